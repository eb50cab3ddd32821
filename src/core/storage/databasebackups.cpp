// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/storage/databasebackups.h"

#include "core/files/filewriter.h"
#include "core/storage/databasemanager.h"
#include "core/storage/sqliteresult.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QtEndian>

#include <algorithm>

namespace {

// A look at a file's header, for the checks made on every start: a copy cut
// short is smaller than the pages its header counts.
bool looksWhole(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray header = file.read(100);
    if (header.size() < 100 || !header.startsWith(QByteArrayLiteral("SQLite format 3\0")))
        return false;
    const auto *bytes = reinterpret_cast<const uchar *>(header.constData());
    quint32 pageSize = qFromBigEndian<quint16>(bytes + 16);
    if (pageSize == 1)
        pageSize = 65536;
    if (pageSize < 512)
        return false;
    const quint32 pages = qFromBigEndian<quint32>(bytes + 28);
    const quint32 changes = qFromBigEndian<quint32>(bytes + 24);
    const quint32 validFor = qFromBigEndian<quint32>(bytes + 92);
    const qint64 size = file.size();
    // The page count is only kept by writers that also set "valid for".
    if (pages > 0 && validFor == changes)
        return size == qint64(pages) * pageSize;
    return size > 0 && size % pageSize == 0;
}

} // namespace

DatabaseBackups::DatabaseBackups(const QString &databasePath)
    : m_databasePath(databasePath)
{}

QString DatabaseBackups::folder() const
{
    return QFileInfo(m_databasePath).dir().filePath(QStringLiteral("backups"));
}

QString DatabaseBackups::nameFor(const QDate &date) const
{
    return QDir(folder()).filePath(QFileInfo(m_databasePath).completeBaseName() + u'-' +
                                   date.toString(QStringLiteral("yyyy-MM-dd")) +
                                   QStringLiteral(".db"));
}

QList<DatabaseBackups::Dated> DatabaseBackups::dated() const
{
    const QString base = QFileInfo(m_databasePath).completeBaseName();
    const QRegularExpression pattern(QRegularExpression::anchoredPattern(
        QRegularExpression::escape(base) + QStringLiteral("-(\\d{4}-\\d{2}-\\d{2})\\.db")));
    const QDir dir(folder());
    QList<Dated> found;
    const QStringList names = dir.entryList(QDir::Files);
    for (const QString &name : names) {
        const QRegularExpressionMatch match = pattern.match(name);
        if (!match.hasMatch())
            continue;
        const QDate date = QDate::fromString(match.captured(1), QStringLiteral("yyyy-MM-dd"));
        if (date.isValid())
            found.append({date, dir.filePath(name)});
    }
    std::sort(found.begin(), found.end(),
              [](const Dated &a, const Dated &b) { return a.date > b.date; });
    return found;
}

bool DatabaseBackups::isSound(const QString &path)
{
    if (!QFileInfo(path).isFile())
        return false;
    DatabaseManager copy(path, DatabaseManager::OpenMode::ReadOnly);
    if (copy.schemaState() != DatabaseManager::SchemaState::Complete)
        return false;
    QSqlQuery query(copy.connection());
    return query.exec(QStringLiteral("PRAGMA quick_check(1)")) && query.next() &&
           query.value(0).toString() == QLatin1String("ok");
}

QStringList DatabaseBackups::backups() const
{
    QStringList sound;
    const QList<Dated> files = dated();
    for (const Dated &file : files) {
        if (isSound(file.path))
            sound.append(file.path);
    }
    return sound;
}

QString DatabaseBackups::newest() const
{
    const QList<Dated> files = dated();
    for (const Dated &file : files) {
        if (isSound(file.path))
            return file.path;
    }
    return QString();
}

bool DatabaseBackups::backUpIfDue(const QSqlDatabase &connection, const QDateTime &now,
                                  QString *error)
{
    // Today's copy is there already. One a calendar day: yesterday
    // evening's copy does not stand in for today's, whatever the hours between.
    const QString target = nameFor(now.date());
    if (looksWhole(target))
        return true;
    if (!QDir().mkpath(folder())) {
        *error = tr("The folder \"%1\" cannot be created.").arg(QDir::toNativeSeparators(folder()));
        return false;
    }

    // Written aside and checked first, so that a copy cut short (a kill, a
    // full disk) never bears a backup's name.
    const QString partial = QDir(folder()).filePath(
        QStringLiteral(".") + QFileInfo(target).fileName() + QStringLiteral(".part"));
    QFile::remove(partial);
    {
        // A bound value, not text spliced into the statement: the path is the
        // user's.
        QSqlQuery query(connection);
        query.prepare(QStringLiteral("VACUUM INTO :file"));
        query.bindValue(QStringLiteral(":file"), partial);
        if (!query.exec()) {
            *error = SqliteResult::reason(query.lastError());
            QFile::remove(partial);
            return false;
        }
    }
    if (!isSound(partial)) {
        *error = tr("The copy \"%1\" does not read back as a sound database.")
                     .arg(QDir::toNativeSeparators(partial));
        QFile::remove(partial);
        return false;
    }
    // What stands under today's name is no whole copy (it was checked above).
    QFile::remove(target);
    QFile copy(partial);
    if (!copy.rename(target)) {
        *error = copy.errorString();
        QFile::remove(partial);
        return false;
    }

    // The newest by the date in their names are kept, and always the one just
    // written, even when the clock once ran ahead of today.
    int kept = 1;
    const QList<Dated> all = dated();
    for (const Dated &file : all) {
        if (file.path == target || !looksWhole(file.path))
            continue;
        if (kept < Kept)
            ++kept;
        else
            QFile::remove(file.path);
    }
    return true;
}

bool DatabaseBackups::restoreNewest(QString *error) const
{
    const QString source = newest();
    if (source.isEmpty()) {
        *error = tr("There is no sound backup in \"%1\".").arg(QDir::toNativeSeparators(folder()));
        return false;
    }
    QFile file(source);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.errorString();
        return false;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        *error = file.errorString();
        return false;
    }
    // A journal left beside an empty file belongs to no page of the backup.
    QFile::remove(m_databasePath + QStringLiteral("-journal"));
    return FileWriter::write(m_databasePath, bytes, error);
}
