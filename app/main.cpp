#include "mainwindow.h"
#include "translationloader.h"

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

    MainWindow window;
    window.setWindowIcon(QIcon(QStringLiteral(":/files/cart.ico")));
    window.show();
    return app.exec();
}
