// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/singleinstance.h"
#include "testsupport.h"

#include <QDateTime>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QtTest>

#include <memory>

// One Larderbox per data directory. The later start is the real program, run
// against the same directories as this test.
class TestSingleInstance : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void secondStartHandsOverAndExits_data();
    void secondStartHandsOverAndExits();
    void crashedRunDoesNotBlock();
    void unreadableLockIsStale_data();
    void unreadableLockIsStale();
    void realStartOverEmptyLock();
    void unansweredStartSaysSo();
    void dataFolderThatCannotBeMadeIsRefused();

private:
    QString dataDirectory() const;
    // Every file under the test's directories with its bytes and time.
    QMap<QString, QString> filesNow() const;
    std::unique_ptr<QProcess> startProgram();
    // The program with `changes` to the environment and its error output
    // kept for the test to read, run in `folder` when one is given.
    std::unique_ptr<QProcess> startWatched(const QProcessEnvironment &changes = {},
                                           const QString &folder = {});
    // Waits until the program's error output holds `text`; false if it ends
    // or the wait runs out first.
    bool waitForError(QProcess *process, const QString &text, QString *seen);
    static void stop(QProcess *process);

    std::unique_ptr<IsolatedEnvironment> env;
};

void TestSingleInstance::initTestCase()
{
    env = std::make_unique<IsolatedEnvironment>();
    QVERIFY(env->isValid());
    QCoreApplication::setOrganizationName(QStringLiteral("Quorvane"));
    QCoreApplication::setApplicationName(QStringLiteral("Larderbox"));
    QVERIFY(QFile::exists(QStringLiteral(LARDERBOX_PROGRAM)));
}

void TestSingleInstance::init()
{
    QDir(env->path()).removeRecursively();
    QVERIFY(QDir().mkpath(dataDirectory()));
}

QString TestSingleInstance::dataDirectory() const
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

QMap<QString, QString> TestSingleInstance::filesNow() const
{
    QMap<QString, QString> files;
    QDirIterator it(env->path(), QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : "?";
        files.insert(path, QString::fromLatin1(bytes.toHex()) + u' ' +
                               it.fileInfo().lastModified().toString(Qt::ISODateWithMs));
    }
    return files;
}

std::unique_ptr<QProcess> TestSingleInstance::startProgram()
{
    auto process = std::make_unique<QProcess>();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process->setProcessEnvironment(environment); // the XDG paths of this test
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process->start(QStringLiteral(LARDERBOX_PROGRAM), {});
    return process;
}

void TestSingleInstance::secondStartHandsOverAndExits_data()
{
    QTest::addColumn<bool>("oldLock");
    QTest::newRow("just started") << false;
    // A lock file's age says nothing: a program that has run for an hour
    // still holds it.
    QTest::newRow("running for an hour") << true;
}

void TestSingleInstance::secondStartHandsOverAndExits()
{
    QFETCH(bool, oldLock);

    SingleInstance first(dataDirectory());
    QVERIFY(first.claim());
    QSignalSpy activated(&first, &SingleInstance::activationRequested);
    if (oldLock) {
        QFile lock(SingleInstance::lockFilePath(dataDirectory()));
        QVERIFY(lock.open(QIODevice::ReadWrite));
        QVERIFY(lock.setFileTime(QDateTime::currentDateTime().addSecs(-3600),
                                 QFileDevice::FileModificationTime));
    }
    const QMap<QString, QString> before = filesNow();
    QCOMPARE(before.size(), 1); // the lock

    auto second = startProgram();
    QVERIFY(second->waitForStarted());
    // This process answers it, so wait with the event loop running.
    QTRY_VERIFY_WITH_TIMEOUT(second->state() == QProcess::NotRunning, 20000);
    if (second->state() != QProcess::NotRunning) {
        second->kill();
        second->waitForFinished();
        QFAIL("the second start did not exit");
    }
    QCOMPARE(second->exitStatus(), QProcess::NormalExit);
    QCOMPARE(second->exitCode(), 0);
    QCOMPARE(activated.count(), 1);
    // No database, kept list or settings: it wrote nothing at all.
    QCOMPARE(filesNow(), before);
}

void TestSingleInstance::crashedRunDoesNotBlock()
{
    // A real run that dies without any chance to clean up.
    auto crashed = startProgram();
    QVERIFY(crashed->waitForStarted());
    const QString database = QDir(dataDirectory()).filePath(QStringLiteral("Larderbox.db"));
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(database), 20000);
    crashed->kill();
    QVERIFY(crashed->waitForFinished());
    QVERIFY(QFile::exists(SingleInstance::lockFilePath(dataDirectory())));

    SingleInstance next(dataDirectory());
    QVERIFY(next.claim());

    // It also answers later starts, on the socket the crashed run left.
    QSignalSpy activated(&next, &SingleInstance::activationRequested);
    auto later = startProgram();
    QVERIFY(later->waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(later->state() == QProcess::NotRunning, 20000);
    if (later->state() != QProcess::NotRunning) {
        later->kill();
        later->waitForFinished();
        QFAIL("the later start did not exit");
    }
    QCOMPARE(later->exitCode(), 0);
    QCOMPARE(activated.count(), 1);
}

std::unique_ptr<QProcess> TestSingleInstance::startWatched(const QProcessEnvironment &changes,
                                                           const QString &folder)
{
    auto process = std::make_unique<QProcess>();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    const QStringList keys = changes.keys();
    for (const QString &key : keys)
        environment.insert(key, changes.value(key));
    process->setProcessEnvironment(environment);
    if (!folder.isEmpty())
        process->setWorkingDirectory(folder);
    process->start(QStringLiteral(LARDERBOX_PROGRAM), {});
    return process;
}

bool TestSingleInstance::waitForError(QProcess *process, const QString &text, QString *seen)
{
    const QDeadlineTimer deadline(20000);
    while (!deadline.hasExpired()) {
        process->waitForReadyRead(100);
        *seen += QString::fromLocal8Bit(process->readAllStandardError());
        if (seen->contains(text))
            return true;
        if (process->state() == QProcess::NotRunning)
            return false;
    }
    return false;
}

void TestSingleInstance::stop(QProcess *process)
{
    if (process->state() != QProcess::NotRunning) {
        process->kill();
        process->waitForFinished();
    }
}

void TestSingleInstance::unreadableLockIsStale_data()
{
    QTest::addColumn<QByteArray>("contents");
    // As a crash or a full disk can leave it: no holder can be read from it.
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("garbled") << QByteArrayLiteral("not a lock\n");
    // A holder that can be read but is gone, as QLockFile itself judges.
    QTest::newRow("a process that has ended") << QByteArrayLiteral("2147483646\nLarderbox\n");
}

// An empty lock file locked the user out for good: every start waited and
// gave up. A lock file that names no live process is stale, empty or not.
void TestSingleInstance::unreadableLockIsStale()
{
    QFETCH(QByteArray, contents);
    const QString lockPath = SingleInstance::lockFilePath(dataDirectory());
    {
        QFile lock(lockPath);
        QVERIFY(lock.open(QIODevice::WriteOnly));
        QCOMPARE(lock.write(contents), qint64(contents.size()));
    }
    QElapsedTimer clock;
    clock.start();
    SingleInstance instance(dataDirectory());
    QVERIFY(instance.claim());
    // At once: nobody is waited for.
    QVERIFY2(clock.elapsed() < 2000, qPrintable(QString::number(clock.elapsed())));
    QVERIFY(instance.refusal().isEmpty());
    // The lock is ours now, so a later claim in this directory fails.
    QLockFile other(lockPath);
    QVERIFY(!other.tryLock(0));
    qint64 pid = 0;
    QVERIFY(other.getLockInfo(&pid, nullptr, nullptr));
    QCOMPARE(pid, QCoreApplication::applicationPid());
}

// The program itself, started over an empty lock file, opens its window.
void TestSingleInstance::realStartOverEmptyLock()
{
    QVERIFY(QFile(SingleInstance::lockFilePath(dataDirectory())).open(QIODevice::WriteOnly));
    auto program = startProgram();
    QVERIFY(program->waitForStarted());
    const QString database = QDir(dataDirectory()).filePath(QStringLiteral("Larderbox.db"));
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(database) || program->state() == QProcess::NotRunning,
                             20000);
    const bool ran = program->state() == QProcess::Running;
    stop(program.get());
    QVERIFY2(ran, "the start over an empty lock file gave up");
    QVERIFY(QFile::exists(database));
}

// A start that holds no lock and cannot reach the running Larderbox (its
// socket is elsewhere, or it hangs) said nothing and exited. It gives the
// running one the whole hand-over time, which may still be starting, and
// then says why, having written nothing.
void TestSingleInstance::unansweredStartSaysSo()
{
    // A live holder with no socket: this test, through the same lock file.
    QLockFile running(SingleInstance::lockFilePath(dataDirectory()));
    QVERIFY(running.tryLock(0));
    const QMap<QString, QString> before = filesNow();

    constexpr std::chrono::milliseconds handOver{300};
    SingleInstance later(dataDirectory());
    later.setHandOverTimeout(handOver);
    QElapsedTimer clock;
    clock.start();
    QVERIFY(!later.claim());
    const qint64 waited = clock.elapsed();
    QVERIFY2(waited >= handOver.count(), qPrintable(QString::number(waited)));
    QVERIFY2(waited < SingleInstance::DefaultHandOverTimeout.count(),
             qPrintable(QString::number(waited)));
    QVERIFY2(later.refusal().contains(QStringLiteral("does not answer")),
             qPrintable(later.refusal()));
    QVERIFY2(later.refusal().contains(QDir::toNativeSeparators(dataDirectory())),
             qPrintable(later.refusal()));
    QCOMPARE(filesNow(), before);
}

// When the data folder cannot be made, the program fell back to the home
// folder, where it could take the user's own files for its own.
void TestSingleInstance::dataFolderThatCannotBeMadeIsRefused()
{
    const QString home = QDir(env->path()).filePath(QStringLiteral("home"));
    QVERIFY(QDir().mkpath(home));
    {
        QFile own(QDir(home).filePath(QStringLiteral("Current list.txt")));
        QVERIFY(own.open(QIODevice::WriteOnly));
        QVERIFY(own.write("the user's own notes\n") > 0);
    }
    // A file stands where the data folder's parent should be.
    const QString blocker = QDir(env->path()).filePath(QStringLiteral("blocker"));
    QVERIFY(QFile(blocker).open(QIODevice::WriteOnly));
    QProcessEnvironment changes;
    changes.insert(QStringLiteral("HOME"), home);
    changes.insert(QStringLiteral("XDG_DATA_HOME"), QDir(blocker).filePath(QStringLiteral("data")));
    // Qt's minimal screen saves each picture it shows to the program's working
    // folder: the first is the message, on the screen.
    changes.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("minimal"));
    changes.insert(QStringLiteral("QT_DEBUG_BACKINGSTORE"), QStringLiteral("1"));
    QTemporaryDir screen;
    QVERIFY(screen.isValid());
    const QString shown = QDir(screen.path()).filePath(QStringLiteral("output0000.png"));
    const QMap<QString, QString> before = filesNow();

    auto program = startWatched(changes, screen.path());
    QVERIFY(program->waitForStarted());
    QString seen;
    const bool said = waitForError(program.get(), QStringLiteral("cannot be made"), &seen);
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(shown) || program->state() == QProcess::NotRunning,
                             20000);
    // The message stays until the user has read it.
    const bool waiting = program->state() == QProcess::Running;
    stop(program.get());
    QVERIFY2(said, qPrintable(seen));
    QVERIFY2(QFile::exists(shown), "no message was shown");
    // Where it should be, and why it failed.
    QVERIFY2(seen.contains(QDir::toNativeSeparators(
                 QDir(blocker).filePath(QStringLiteral("data/Quorvane/Larderbox")))),
             qPrintable(seen));
    QVERIFY2(seen.contains(QStringLiteral("Not a directory")), qPrintable(seen));
    QVERIFY(waiting);
    // Nothing was written anywhere, least of all in the home folder.
    QCOMPARE(filesNow(), before);
}

QTEST_GUILESS_MAIN(TestSingleInstance)
#include "tst_singleinstance.moc"
