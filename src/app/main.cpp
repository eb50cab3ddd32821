// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/storage/databaseconnection.h"
#include "gui/mainwindow/mainwindow.h"
#include "app/singleinstance.h"
#include "app/translationloader.h"

#include <QApplication>
#include <QIcon>
#include <QStyleFactory>

int main(int argc, char *argv[])
{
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
    // kept list that the first one writes.
    SingleInstance instance(DatabaseConnection::dataDirectory());
    if (!instance.claim())
        return 0;

    MainWindow window;
    window.setWindowIcon(QIcon(QStringLiteral(":/files/cart.ico")));
    QObject::connect(&instance, &SingleInstance::activationRequested, &window, [&window] {
        window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
        window.show();
        window.raise();
        window.activateWindow();
    });
    window.show();
    return app.exec();
}
