// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/quitsignals.h"
#include "app/singleinstance.h"
#include "app/translationloader.h"
#include "core/storage/databaseconnection.h"
#include "gui/mainwindow/mainwindow.h"
#include "gui/widgets/plainmessagebox.h"

#include <QApplication>
#include <QIcon>
#include <QStyleFactory>

int main(int argc, char *argv[])
{
    // Before anything is written: a file-size limit fails a write, not the program.
    QuitSignals::ignoreFileSizeSignal();
    QApplication app(argc, argv);
    // Settings and the data directory derive from these names.
    QCoreApplication::setOrganizationName(QStringLiteral("Quorvane"));
    QCoreApplication::setApplicationName(QStringLiteral("Larderbox"));
    QCoreApplication::setApplicationVersion(QStringLiteral(LARDERBOX_VERSION));
    // Lets the desktop match the window to its launcher and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.quorvane.Larderbox"));
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    // Texts in the user's language, where a translation exists.
    TranslationLoader::install(&app);

    // Before any window: a second start must not open the database or the
    // kept list that the first one writes. No other folder stands in for the
    // data folder, and a start that gives up always says why.
    QString refusal;
    SingleInstance instance(DatabaseConnection::dataDirectory(&refusal));
    if (refusal.isEmpty() && !instance.claim()) {
        refusal = instance.refusal();
        if (refusal.isEmpty())
            return 0; // the running one shows its window
    }
    if (!refusal.isEmpty()) {
        qWarning("%s", qPrintable(refusal));
        PlainMessageBox::critical(nullptr, QCoreApplication::applicationName(), refusal);
        return 1;
    }

    MainWindow window;
    window.setWindowIcon(QIcon(QStringLiteral(":/files/cart.ico")));
    QObject::connect(&instance, &SingleInstance::activationRequested, &window, [&window] {
        window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
        window.show();
        window.raise();
        window.activateWindow();
    });
    // A log-out or shut-down closes the window as Quit does: the list is
    // kept and the lock released. Quitting also ends any dialog still open.
    QuitSignals quitSignals;
    QObject::connect(&quitSignals, &QuitSignals::quitRequested, &window, [&window] {
        window.close();
        QCoreApplication::quit();
    });
    window.show();
    return app.exec();
}
