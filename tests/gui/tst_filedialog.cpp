// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "gui/widgets/filedialog.h"
#include "gui/widgets/plainmessagebox.h"
#include "testsupport.h"

#include <QSettings>
#include <QStandardPaths>
#include <QtTest>

#include <memory>

// The one file dialog of the program, through its test seam: the suffix, the
// line-break check and the folder each kind of file remembers.
class TestFileDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void chosenName_data();
    void chosenName();
    void eachKindRemembersItsFolder();
    void aFolderGoneFallsBackToDocuments();
    void cancelChangesNothing();
    void aFolderIsChosenAndRemembered();

private:
    // Kept for the whole run, since the documents folder and the folders made by the tests lie
    // below its path.
    std::unique_ptr<IsolatedEnvironment> env;
    // Set once in initTestCase() and then only read: the value startFolder() has to give for a
    // kind with no remembered folder, or with one that is gone.
    QString documents;
};

void TestFileDialog::initTestCase()
{
    env = std::make_unique<IsolatedEnvironment>();
    QVERIFY(env->isValid());
    // On Unix, QStandardPaths builds the documents folder from HOME, so this has to be set before
    // the folder is asked for.
    qputenv("HOME", env->path().toLocal8Bit());
    // A QSettings made without arguments finds its file through these two names, so init() and the
    // tests depend on them.
    QCoreApplication::setOrganizationName(QStringLiteral("Quorvane"));
    QCoreApplication::setApplicationName(QStringLiteral("Larderbox"));
    documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Qt Test runs no test function after a failure here, so the run stops before folders are made
    // outside the environment.
    QVERIFY2(documents.startsWith(env->path()), qPrintable(documents));
    QVERIFY(QDir().mkpath(documents));
}

// Qt Test calls this before each function and each data row. chosenName() needs that: its accepted
// names may teach Export a folder, while its refused names expect Export to start in documents.
void TestFileDialog::init()
{
    QFile::remove(QSettings().fileName());
    // QSettings shares a cache of the file within the process, so removing the file is not enough;
    // sync() makes it look at the disk again.
    QSettings().sync();
}

// The counts are read before the queues are cleared, and compared only afterwards: a failing
// QCOMPARE returns at once, and what was left over would otherwise reach the next test.
void TestFileDialog::cleanup()
{
    const int names = FileDialog::pendingFileNames();
    const int answers = PlainMessageBox::pendingAnswers();
    FileDialog::clearNextFileNames();
    PlainMessageBox::clearAnswers();
    QCOMPARE(names, 0);
    QCOMPARE(answers, 0);
}

void TestFileDialog::chosenName_data()
{
    // The column names and types have to agree with the QFETCH lines in chosenName().
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<QString>("returned"); // empty: refused
    QTest::newRow("a bare name gets the suffix") << "weekly"
                                                 << "txt"
                                                 << "weekly.txt";
    // A name that has a suffix of its own is not completed: with txt asked for, weekly.list does
    // not become weekly.list.txt.
    QTest::newRow("its own suffix stays") << "weekly.list"
                                          << "txt"
                                          << "weekly.list";
    // An empty suffix must not leave a dot behind, as in "weekly.".
    QTest::newRow("no suffix to add") << "weekly"
                                      << ""
                                      << "weekly";
    QTest::newRow("a line break is refused") << "week\nly"
                                             << "md"
                                             << "";
    // The name already ends in .md, so only the carriage return can be the reason for the refusal.
    QTest::newRow("a carriage return is refused") << "week\rly.md"
                                                  << "md"
                                                  << "";
}

void TestFileDialog::chosenName()
{
    QFETCH(QString, typed);
    QFETCH(QString, suffix);
    QFETCH(QString, returned);
    const QDir dir(env->path());
    FileDialog::setNextFileName(dir.filePath(typed));
    // Queued only where a box is due: an answer nobody takes would fail the count in cleanup().
    if (returned.isEmpty())
        PlainMessageBox::setNextAnswer(QMessageBox::Ok);
    const QString path =
        FileDialog::saveFileName(nullptr, FileDialog::Kind::Export, QStringLiteral("Export Text"),
                                 QStringLiteral("Markdown Files (*.md)"), suffix);
    const QList<PlainMessageBox::Answered> boxes = PlainMessageBox::takeAnswered();
    if (returned.isEmpty()) {
        // An empty and a null string compare as equal here, so either counts as no path.
        QCOMPARE(path, QString());
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes.first().title, QStringLiteral("Export Text"));
        QVERIFY2(boxes.first().text.contains(QStringLiteral("line break")),
                 qPrintable(boxes.first().text));
        // A refused name teaches no folder.
        QCOMPARE(FileDialog::startFolder(FileDialog::Kind::Export), documents);
        return;
    }
    QCOMPARE(boxes.size(), 0);
    // The suffix joins the last part of the full path: weekly with txt gives weekly.txt in the
    // same folder.
    QCOMPARE(path, dir.filePath(returned));
}

void TestFileDialog::eachKindRemembersItsFolder()
{
    const QDir dir(env->path());
    // The folders have to exist, because a remembered folder that is missing gives way to
    // documents.
    for (const char *folder : {"lists", "exports"})
        QVERIFY(dir.mkpath(QLatin1String(folder)));
    // With all four kinds at documents first, a different folder further down can only come from
    // the calls in between.
    for (FileDialog::Kind kind : {FileDialog::Kind::List, FileDialog::Kind::Export,
                                  FileDialog::Kind::Catalogue, FileDialog::Kind::Household})
        QCOMPARE(FileDialog::startFolder(kind), documents);

    FileDialog::setNextFileName(dir.filePath("lists/weekly.txt"));
    // Nothing is written to weekly.txt; choosing the name is enough for its folder to be
    // remembered.
    QVERIFY(!FileDialog::saveFileName(nullptr, FileDialog::Kind::List, "Save File", "", "txt")
                 .isEmpty());
    FileDialog::setNextFileName(dir.filePath("exports/weekly.pdf"));
    QVERIFY(!FileDialog::saveFileName(nullptr, FileDialog::Kind::Export, "Export PDF", "", "pdf")
                 .isEmpty());
    // Opening goes through the same memory as saving: List must still point to lists after Export
    // has stored a folder of its own.
    FileDialog::setNextFileName(dir.filePath("lists/other.txt"));
    QVERIFY(!FileDialog::openFileName(nullptr, FileDialog::Kind::List, "Open File", "").isEmpty());

    QCOMPARE(FileDialog::startFolder(FileDialog::Kind::List), dir.filePath("lists"));
    QCOMPARE(FileDialog::startFolder(FileDialog::Kind::Export), dir.filePath("exports"));
    QCOMPARE(FileDialog::startFolder(FileDialog::Kind::Catalogue), documents);
    // Kept in the settings, for the next run.
    QCOMPARE(QSettings().value("files/lastFolder/list").toString(), dir.filePath("lists"));
    QCOMPARE(QSettings().value("files/lastFolder/export").toString(), dir.filePath("exports"));
}

void TestFileDialog::aFolderGoneFallsBackToDocuments()
{
    const QString gone = QDir(env->path()).filePath("unmounted");
    QVERIFY(QDir().mkpath(gone));
    FileDialog::setNextFileName(QDir(gone).filePath("items.csv"));
    QVERIFY(!FileDialog::saveFileName(nullptr, FileDialog::Kind::Catalogue, "Export Catalogue", "",
                                      "csv")
                 .isEmpty());
    // Proves that the folder was stored. Without this, the fallback below would also pass if
    // nothing had been remembered.
    QCOMPARE(FileDialog::startFolder(FileDialog::Kind::Catalogue), gone);
    QVERIFY(QDir(gone).removeRecursively());
    // No dialog is used in between, so the folder's existence has to be looked at when
    // startFolder() is asked.
    QCOMPARE(FileDialog::startFolder(FileDialog::Kind::Catalogue), documents);
}

void TestFileDialog::cancelChangesNothing()
{
    // An empty name stands for a cancelled dialog. Each call uses up one entry, so it is queued
    // again for openFileName().
    FileDialog::setNextFileName(QString());
    QCOMPARE(FileDialog::saveFileName(nullptr, FileDialog::Kind::List, "Save File", "", "txt"),
             QString());
    FileDialog::setNextFileName(QString());
    QCOMPARE(FileDialog::openFileName(nullptr, FileDialog::Kind::List, "Open File", ""), QString());
    QCOMPARE(FileDialog::startFolder(FileDialog::Kind::List), documents);
    // startFolder() gives documents for a missing key and for a vanished folder alike, so the key
    // itself is checked too.
    QVERIFY(!QSettings().contains("files/lastFolder/list"));
}

void TestFileDialog::aFolderIsChosenAndRemembered()
{
    const QString shared = QDir(env->path()).filePath("household");
    QVERIFY(QDir().mkpath(shared));
    FileDialog::setNextFileName(shared);
    QCOMPARE(FileDialog::existingFolder(nullptr, FileDialog::Kind::Household, "Household Folder"),
             shared);
    // For a folder the choice itself is remembered, not its parent as with a file: household, not
    // the folder that holds it.
    QCOMPARE(FileDialog::startFolder(FileDialog::Kind::Household), shared);
    QCOMPARE(FileDialog::startFolder(FileDialog::Kind::List), documents);
}

// Supplies main(), which creates the application object and runs the private slots in the order
// they are declared.
QTEST_MAIN(TestFileDialog)
#include "tst_filedialog.moc"
