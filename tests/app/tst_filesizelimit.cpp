// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/quitsignals.h"
#include "gui/mainwindow/lbitemtreewidget.h"
#include "gui/mainwindow/mainwindow.h"
#include "gui/widgets/filedialog.h"
#include "gui/widgets/plainmessagebox.h"
#include "testsupport.h"

#include <QAction>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QtTest>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <memory>
#include <sys/resource.h>

// Every write of the window under a file-size limit (prlimit --fsize, ulimit
// -f): the write fails with its reason, as on a full disk, and the program
// carries on. Without ignoring SIGXFSZ as main() does, the test process dies.
class TestFileSizeLimit : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void writePastTheLimitFailsWithItsReason_data();
    void writePastTheLimitFailsWithItsReason();
    void programOutlivesTheLimit();

private:
    std::unique_ptr<IsolatedEnvironment> env;
};

namespace {

// Lowers the process's file-size limit for as long as it lives.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        m_ok = ::getrlimit(RLIMIT_FSIZE, &m_old) == 0;
        struct rlimit low = m_old;
        low.rlim_cur = bytes;
        m_ok = m_ok && ::setrlimit(RLIMIT_FSIZE, &low) == 0;
    }
    ~FileSizeLimit()
    {
        if (m_ok)
            ::setrlimit(RLIMIT_FSIZE, &m_old);
    }
    bool isSet() const { return m_ok; }

private:
    struct rlimit m_old = {};
    bool m_ok = false;
};

} // namespace

void TestFileSizeLimit::initTestCase()
{
    env = std::make_unique<IsolatedEnvironment>();
    QVERIFY(env->isValid());
    QCoreApplication::setOrganizationName(QStringLiteral("Quorvane"));
    QCoreApplication::setApplicationName(QStringLiteral("Larderbox"));
    // What main() does first.
    QuitSignals::ignoreFileSizeSignal();
}

void TestFileSizeLimit::cleanup()
{
    FileDialog::clearNextFileNames();
    PlainMessageBox::clearAnswers();
}

void TestFileSizeLimit::writePastTheLimitFailsWithItsReason_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("name");
    QTest::newRow("Export Text") << "actionExport_Text"
                                 << "Export Text"
                                 << "list.md";
    QTest::newRow("Export PDF") << "actionExport_PDF"
                                << "Export PDF"
                                << "list.pdf";
    QTest::newRow("Save List") << "actionSave_List"
                               << "Save File"
                               << "list.txt";
}

void TestFileSizeLimit::writePastTheLimitFailsWithItsReason()
{
    QFETCH(QString, action);
    QFETCH(QString, title);
    QFETCH(QString, name);
    QDir folder(QDir(env->path()).filePath(QStringLiteral("out-") + name));
    QVERIFY(folder.removeRecursively() && QDir().mkpath(folder.path()));
    const QString target = folder.filePath(name);

    MainWindow window;
    window.show();
    // A list longer than the limit in every form.
    auto *tree = window.findChild<LBItemTreeWidget *>(QStringLiteral("treeWidgetItems"));
    for (const char *item : {"Apples", "Oranges", "Pepsi"}) {
        const auto found =
            tree->findItems(QLatin1String(item), Qt::MatchExactly | Qt::MatchRecursive, 0);
        QVERIFY2(!found.isEmpty(), item);
        tree->setCurrentItem(found.first());
        QTest::mouseClick(window.findChild<QPushButton *>(QStringLiteral("btnAdd")),
                          Qt::LeftButton);
    }

    FileDialog::setNextFileName(target);
    PlainMessageBox::setNextAnswer(QMessageBox::Ok);
    {
        // The seams answer at once, so nothing else of the program writes
        // while the limit holds.
        const FileSizeLimit limit(16);
        QVERIFY(limit.isSet());
        window.findChild<QAction *>(action)->trigger();
    }
    QCOMPARE(FileDialog::pendingFileNames(), 0);
    const QList<PlainMessageBox::Answered> boxes = PlainMessageBox::takeAnswered();
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes.first().icon, QMessageBox::Warning);
    QCOMPARE(boxes.first().title, title);
    const QString reason = QString::fromLocal8Bit(std::strerror(EFBIG));
    QVERIFY2(boxes.first().text.contains(QDir::toNativeSeparators(target)),
             qPrintable(boxes.first().text));
    QVERIFY2(boxes.first().text.contains(reason), qPrintable(boxes.first().text));
    // Nothing cut short is left, neither the file nor a half-written copy.
    QCOMPARE(folder.entryList(QDir::Files | QDir::Hidden), QStringList());
    // The window carries on: the same write goes through once the limit is gone.
    FileDialog::setNextFileName(target);
    window.findChild<QAction *>(action)->trigger();
    QCOMPARE(PlainMessageBox::takeAnswered().size(), 0);
    QVERIFY(QFileInfo(target).size() > 16);
}

// The real program on a first start under a limit smaller than its new
// database: it says why the database could not be made, and lives on.
void TestFileSizeLimit::programOutlivesTheLimit()
{
    QTemporaryDir home;
    QVERIFY(home.isValid());
    const QDir dir(home.path());
    QVERIFY(QDir().mkpath(dir.filePath("runtime")));
    QVERIFY(QFile::setPermissions(dir.filePath("runtime"), QFileDevice::ReadOwner |
                                                               QFileDevice::WriteOwner |
                                                               QFileDevice::ExeOwner));
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_CONFIG_HOME", dir.filePath("config"));
    environment.insert("XDG_DATA_HOME", dir.filePath("data"));
    environment.insert("XDG_RUNTIME_DIR", dir.filePath("runtime"));
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    program.setProcessEnvironment(environment);
    program.setChildProcessModifier([] {
        // As a shell starts it: this process ignores SIGXFSZ, which a child
        // would inherit.
        ::signal(SIGXFSZ, SIG_DFL);
        struct rlimit limit = {};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = 4096;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    });
    QByteArray output;
    connect(&program, &QProcess::readyReadStandardError, this,
            [&] { output += program.readAllStandardError(); });
    program.start(QStringLiteral(LARDERBOX_PROGRAM), {});
    QVERIFY(program.waitForStarted());
    // What it says once the database refused to grow; or its end, if it ends.
    QTRY_VERIFY_WITH_TIMEOUT(
        output.contains("Error creating tables") || program.state() == QProcess::NotRunning, 60000);
    const bool running = program.state() == QProcess::Running;
    const int status = program.exitStatus() == QProcess::CrashExit ? -1 : program.exitCode();
    program.kill();
    program.waitForFinished();
    QVERIFY2(
        running,
        qPrintable(
            QStringLiteral("ended with %1: %2").arg(status).arg(QString::fromLocal8Bit(output))));
}

QTEST_MAIN(TestFileSizeLimit)
#include "tst_filesizelimit.moc"
