// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/singleinstance.h"
#include "testsupport.h"

#include <QDateTime>
#include <QDirIterator>
#include <QFile>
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

private:
    QString dataDirectory() const;
    // Every file under the test's directories with its bytes and time.
    QMap<QString, QString> filesNow() const;
    std::unique_ptr<QProcess> startProgram();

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

QTEST_GUILESS_MAIN(TestSingleInstance)
#include "tst_singleinstance.moc"
