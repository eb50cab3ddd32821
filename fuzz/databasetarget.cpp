// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "fuzztargets.h"

#include "core/storage/databasehealth.h"
#include "core/storage/databasemanager.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

namespace {

// Hands the input to the database layer as the program's database file. Each run clears the
// folder, writes the bytes, opens them through DatabaseManager and DatabaseHealth and does a round
// of reads. On an unusable file it also tries writes, table creation and a backup. Once both
// objects are gone, a file whose state is not Healthy must still equal the input, and no backups
// folder may exist.
[[noreturn]] void failed(const char *property, const QString &detail)
{
    std::fprintf(stderr, "Database property failed: %s\n%s\n", property, qUtf8Printable(detail));
    std::abort();
}

// A file that cannot be opened reads as empty, so with non-empty input a vanished file counts as a
// change.
QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

struct DatabaseFixture
{
    DatabaseFixture()
        // Memory-backed when the system has it: set-ups sync the file.
        : dir(QFileInfo(QStringLiteral("/dev/shm")).isWritable()
                  ? QStringLiteral("/dev/shm/larderbox-fuzz-XXXXXX")
                  : QDir::tempPath() + QStringLiteral("/larderbox-fuzz-XXXXXX"))
        , path(QDir(dir.path()).filePath(QStringLiteral("Larderbox.db")))
    {}

    // Each run starts from the input alone: no journal, no backups.
    void reset()
    {
        QDir folder(dir.path());
        for (const QString &name : folder.entryList(QDir::Files | QDir::Hidden))
            folder.remove(name);
        // The listing above takes files alone, so this folder is removed separately; a left-over
        // one would fail the backup check of a later run.
        QDir(folder.filePath(QStringLiteral("backups"))).removeRecursively();
    }

    QTemporaryDir dir;
    QString path;
};

// What the program would write while it runs: every kind of change.
void tryWrites(DatabaseManager &db)
{
    // Results are ignored: the file's bytes decide afterwards whether a write got through.
    db.addCategory(QStringLiteral("Fuzzed"));
    db.addItemToCategory(QStringLiteral("Fuzzed item"), QStringLiteral("Produce"));
    db.renameCategory(QStringLiteral("Produce"), QStringLiteral("Fruit"));
    db.updateItem(1, QStringLiteral("Pears"), QStringLiteral("Produce"));
    db.addStore(QStringLiteral("Fuzzed store"));
    db.addAisle(QStringLiteral("Kroger"), QStringLiteral("9"));
    db.setItemAisle(QStringLiteral("Kroger"), 1, 1);
    db.setAisleOrders({3, 2, 1});
    db.renameAisle(1, QStringLiteral("Fruit"));
    db.deleteItem(2);
    db.deleteAisle(3);
    db.deleteStore(QStringLiteral("Kroger"));
    db.deleteCategory(QStringLiteral("Miscellaneous"));
}

} // namespace

int fuzzDatabase(const uint8_t *data, size_t size)
{
    static DatabaseFixture fixture;
    fixture.reset();
    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));
    {
        // The inner block closes the file, and so flushes it, before the database is opened.
        QFile file(fixture.path);
        if (!file.open(QIODevice::WriteOnly) || file.write(input) != input.size())
            failed("the input could not be written", fixture.path);
    }

    // Outlives the block so that the bytes are compared after the manager is destroyed, which
    // includes whatever closing the database does to the file.
    DatabaseHealth::State state;
    {
        DatabaseManager db(fixture.path, DatabaseManager::OpenMode::Checked);
        DatabaseHealth health(&db);
        state = health.open();
        if (!health.isUsable() && health.reason().isEmpty())
            failed("an unusable file gave no reason", QString::number(int(state)));

        // Everything the window reads at start, then the writes.
        db.getCategoryNames();
        db.getAllItems();
        db.getCategoryNamesById();
        db.getStoreNames();
        db.getAisles(QStringLiteral("Kroger"));
        db.getStoreItems(QStringLiteral("Kroger"));
        db.getItemAisleIds(QStringLiteral("Kroger"), {1, 2, 3});
        // A usable file gets the reads alone, since writes to it are allowed and would prove
        // nothing here.
        if (!health.isUsable()) {
            tryWrites(db);
            db.createTables();
            health.backUpIfDue();
        }
    }

    if (state != DatabaseHealth::State::Healthy) {
        if (readBytes(fixture.path) != input)
            failed("an unusable database was changed", QString::number(int(state)));
        if (QFileInfo::exists(QDir(fixture.dir.path()).filePath(QStringLiteral("backups"))))
            failed("an unusable database was backed up", QString::number(int(state)));
    }
    return 0;
}
