// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/files/safefile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// The one way a file is read from a path: judged on what was opened, bounded.
class TestSafeFile : public QObject
{
    Q_OBJECT

private slots:
    void readAll_data();
    void readAll();
};

// The kind column is a word that readAll() turns into a path; a word it does not know leaves the
// plain file in place. The rows assume the limit of 8 bytes that readAll() passes.
void TestSafeFile::readAll_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("refuseLinks");
    QTest::addColumn<QByteArray>("bytes"); // what is read; null: refused
    QTest::addColumn<int>("failure");
    QTest::addColumn<QString>("error");

    const int none = int(SafeFile::Failure::None);
    // Eight bytes are exactly the limit and still pass; the nine of "long" are the first size
    // refused.
    QTest::newRow("a file") << "file" << false << QByteArray("12345678") << none << QString();
    // QByteArray("") is empty but not null. With QByteArray() this row would mean a refused file.
    QTest::newRow("an empty file") << "empty" << false << QByteArray("") << none << QString();
    QTest::newRow("one byte over the limit")
        << "long" << false << QByteArray() << int(SafeFile::Failure::TooLarge) << "too large";
    QTest::newRow("a link to a file")
        << "link" << false << QByteArray("12345678") << none << QString();
    QTest::newRow("a link, while links are refused")
        << "link" << true << QByteArray() << int(SafeFile::Failure::Link)
        << "It is a link, not a regular file.";
    QTest::newRow("a folder") << "folder" << false << QByteArray() << int(SafeFile::Failure::Folder)
                              << "It is a folder, not a file.";
    const QString notRegular = "It is not a regular file but a pipe, a socket or a device.";
    QTest::newRow("a device") << "device" << false << QByteArray()
                              << int(SafeFile::Failure::NotRegular) << notRegular;
    QTest::newRow("a named pipe") << "pipe" << false << QByteArray()
                                  << int(SafeFile::Failure::NotRegular) << notRegular;
    // The expected text is the system's own message for a missing path, in English.
    QTest::newRow("nothing there")
        << "missing" << false << QByteArray() << int(SafeFile::Failure::Missing)
        << "No such file or directory";
}

void TestSafeFile::readAll()
{
    QFETCH(QString, kind);
    QFETCH(bool, refuseLinks);
    QFETCH(QByteArray, bytes);
    QFETCH(int, failure);
    QFETCH(QString, error);

    QTemporaryDir dir;
    // The file is made for each kind, since the link needs a target.
    const QString file = dir.filePath("file");
    {
        // The inner scope closes the file, so its bytes are on disk before they are read back.
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        QCOMPARE(out.write(kind == "long"    ? "123456789"
                           : kind == "empty" ? ""
                                             : "12345678"),
                 kind == "long"    ? 9
                 : kind == "empty" ? 0
                                   : 8);
    }
    QString path = file;
    // Stays -1 unless a pipe is opened, and so tells whether there is a descriptor to close.
    int held = -1;
    if (kind == "link") {
        path = dir.filePath("link");
        QVERIFY(QFile::link(file, path));
    } else if (kind == "folder") {
        path = dir.path();
    } else if (kind == "device") {
        path = "/dev/null";
    } else if (kind == "missing") {
        path = dir.filePath("missing");
    } else if (kind == "pipe") {
        // Both ends held, and full: even a read that waits returns.
        path = dir.filePath("pipe");
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        // Opening with O_RDWR holds both ends at once, so the open does not wait for a partner.
        // O_NONBLOCK lets the write below stop when the pipe is full instead of hanging the test.
        held = ::open(QFile::encodeName(path).constData(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
        QVERIFY(held >= 0);
        const QByteArray fill(1024 * 1024, 'x');
        // The pipe may take less than the whole megabyte, so any positive count will do.
        QVERIFY(::write(held, fill.constData(), size_t(fill.size())) > 0);
    }

    QByteArray read = "untouched";
    QString reason = "untouched";
    // No row expects Other, so a call that does not set the failure is noticed, even when the read
    // succeeds.
    SafeFile::Failure why = SafeFile::Failure::Other;
    const bool ok =
        SafeFile::readAll(path, 8, "too large", &read, &reason,
                          refuseLinks ? SafeFile::Links::Refuse : SafeFile::Links::Follow, &why);
    // Closed before the comparisons, because a failing QCOMPARE returns at once and would leave
    // the descriptor open. It must not be closed before readAll() returns, or the pipe would lose
    // its held ends.
    if (held >= 0)
        ::close(held);
    QCOMPARE(ok, !bytes.isNull());
    QCOMPARE(int(why), failure);
    QCOMPARE(reason, error);
    QCOMPARE(read, bytes.isNull() ? QByteArray("untouched") : bytes);
}

QTEST_GUILESS_MAIN(TestSafeFile)
#include "tst_safefile.moc"
