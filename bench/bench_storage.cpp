// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// The database at start: the health check and the daily backup.

#include "benchfixture.h"

void BenchLarderbox::healthCheck_data()
{
    catalogueRows(false);
}

// Start-up on the GUI thread, the window built, filled and shown, with the
// damage check running on its own thread against the same start without
// the check. The check's verdict comes later, queued: "check, to verdict"
// times the start until it has been taken (the file open for writing),
// which includes any wait for the check's thread, and "check, GUI CPU" the
// same in the GUI thread's CPU time alone, which no other thread (here or
// elsewhere on the machine) inflates. Both are told, not judged.
void BenchLarderbox::healthCheck()
{
    QFETCH(int, n);
    if (reportMeasured(HealthCheckKind, n, 0))
        return;
    const Catalogue *c = catalogue(n);
    QVERIFY(c);
    QVERIFY(installInDataDirectory(*c));

    auto window = [] {
        auto w = std::make_unique<MainWindow>();
        w->show();
        (void)QTest::qWaitForWindowExposed(w.get());
        return Leftover(std::move(w));
    };
    auto toVerdict = [] {
        auto w = std::make_unique<MainWindow>();
        w->show();
        (void)QTest::qWaitForWindowExposed(w.get());
        const QAction *manage = w->findChild<QAction *>(QStringLiteral("actionManage_Items"));
        const QDeadlineTimer deadline(10000);
        while (!manage->isEnabled() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
        return Leftover(std::move(w));
    };
    auto unchecked = [] {
        DatabaseHealth::setDamageCheckEnabled(false);
        auto w = std::make_unique<MainWindow>();
        w->show();
        (void)QTest::qWaitForWindowExposed(w.get());
        DatabaseHealth::setDamageCheckEnabled(true);
        return Leftover(std::move(w));
    };
    // The file is sound: the verdict lets it be written.
    {
        Leftover checked = toVerdict();
        QVERIFY(checked->findChild<QAction *>(QStringLiteral("actionManage_Items"))->isEnabled());
    }
    settle();

    record(HealthCheckKind, n, 0, measurePair(n, window, unchecked));
    record(HealthVerdictKind, n, 0, measurePair(n, toVerdict, unchecked));
    record(HealthCpuKind, n, 0, measurePair(n, toVerdict, unchecked, Clock::ThreadCpu));
}

void BenchLarderbox::backup_data()
{
    catalogueRows(false);
}

// One daily backup (VACUUM INTO, then pruning to seven) against copying the
// file.
void BenchLarderbox::backup()
{
    QFETCH(int, n);
    if (reportMeasured(BackupKind, n, 0))
        return;
    const Catalogue *c = catalogue(n);
    QVERIFY(c);
    const QString dir = QDir(m_env->path()).filePath(QStringLiteral("backup-%1").arg(n));
    QVERIFY(QDir().mkpath(dir));
    const QString path = QDir(dir).filePath(QStringLiteral("Larderbox.db"));
    QFile::remove(path);
    QVERIFY(QFile::copy(c->path, path));
    const QString copy = QDir(dir).filePath(QStringLiteral("copy.db"));

    DatabaseManager db(path, DatabaseManager::OpenMode::Checked);
    DatabaseHealth health(&db);
    QCOMPARE(health.open(), DatabaseHealth::State::Healthy);
    // Two days on at every run, so that each one is due.
    QDateTime now = QDateTime::currentDateTime();
    record(BackupKind, n, 0,
           measurePair(
               n,
               [&] {
                   now = now.addDays(2);
                   if (!health.backUpIfDue(now))
                       qWarning("backup failed: %s", qPrintable(health.backupError()));
                   return Leftover();
               },
               [&] {
                   QFile::remove(copy);
                   QFile::copy(path, copy);
                   return Leftover();
               }));
    QCOMPARE(health.backups().size(), DatabaseHealth::KeptBackups);
}
