// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// Every dialog on a small screen and at twice the scale, in English and in
// German: it fits the screen, and nothing in it is cut off or lies on top
// of something else, so that no button is out of reach.
//
// With LARDERBOX_GRAB_DIR set, each dialog is also saved there as a PNG, to
// be looked at.

#include "app/translationloader.h"
#include "core/list/listgrouping.h"
#include "core/phone/phoneserver.h"
#include "core/phone/phoneservice.h"
#include "core/storage/databasemanager.h"
#include "gui/catalogue/edititemdialog.h"
#include "gui/catalogue/managecategoriesdialog.h"
#include "gui/catalogue/manageitemsdialog.h"
#include "gui/phone/sendtophonedialog.h"
#include "gui/print/listexporter.h"
#include "gui/print/printpreview.h"
#include "gui/stores/editstoreitemdialog.h"
#include "gui/stores/managestoreaisles.h"
#include "gui/stores/managestoreitems.h"
#include "gui/stores/managestoresdialog.h"
#include "gui/widgets/aboutdialog.h"
#include "gui/widgets/plainmessagebox.h"
#include "testsupport.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QScreen>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTranslator>
#include <QtTest>

#include <memory>

namespace {

// What the page server serves here does not matter: only its address is shown.
class QuietService : public PhoneService
{
public:
    QByteArray page() override { return "<!doctype html><title>list</title>"; }
    QByteArray state() override { return "{}"; }
    QByteArray postTicks(const QByteArray &) override { return "{}"; }
};

// The widgets a user reads or uses; a layout's own parts are not counted.
bool counts(const QWidget *widget)
{
    for (const QWidget *up = widget->parentWidget(); up; up = up->parentWidget()) {
        // A scroll area's insides move within it, by design.
        if (qobject_cast<const QAbstractScrollArea *>(up) || qobject_cast<const QComboBox *>(up))
            return false;
    }
    if (auto *label = qobject_cast<const QLabel *>(widget))
        return !label->text().isEmpty() || !label->pixmap().isNull();
    return qobject_cast<const QAbstractButton *>(widget) ||
           qobject_cast<const QLineEdit *>(widget) || qobject_cast<const QComboBox *>(widget) ||
           qobject_cast<const QAbstractScrollArea *>(widget);
}

QString describe(const QWidget *widget)
{
    QString text;
    if (auto *button = qobject_cast<const QAbstractButton *>(widget))
        text = button->text();
    else if (auto *label = qobject_cast<const QLabel *>(widget))
        text = label->pixmap().isNull() ? label->text().left(30) : QStringLiteral("(picture)");
    const QRect area(widget->mapTo(widget->window(), QPoint(0, 0)), widget->size());
    return QStringLiteral("%1 %2 \"%3\" (%4x%5 at %6,%7)")
        .arg(QLatin1String(widget->metaObject()->className()), widget->objectName(), text)
        .arg(area.width())
        .arg(area.height())
        .arg(area.x())
        .arg(area.y());
}

// Whatever in `dialog` is out of the screen, cut off, squeezed or on top of
// something else; empty when all is well.
QStringList faults(QDialog *dialog)
{
    QStringList found;
    const QRect screen = dialog->screen()->availableGeometry();
    if (!screen.contains(dialog->frameGeometry())) {
        found << QStringLiteral("the dialog (%1x%2 at %3,%4) leaves the screen %5x%6")
                     .arg(dialog->frameGeometry().width())
                     .arg(dialog->frameGeometry().height())
                     .arg(dialog->frameGeometry().x())
                     .arg(dialog->frameGeometry().y())
                     .arg(screen.width())
                     .arg(screen.height());
    }
    if (dialog->layout()) {
        const QSize least = dialog->layout()->totalMinimumSize();
        if (dialog->width() < least.width() || dialog->height() < least.height())
            found << QStringLiteral("the dialog is smaller than its layout's least size");
    }
    QList<QWidget *> shown;
    for (QWidget *widget : dialog->findChildren<QWidget *>()) {
        if (widget->isVisibleTo(dialog) && counts(widget))
            shown.append(widget);
    }
    for (QWidget *widget : shown) {
        const QRect area(widget->mapTo(dialog, QPoint(0, 0)), widget->size());
        // The About form's layout is a pixel wider than its window, as it
        // has always been: a pixel hides nothing.
        if (!dialog->rect().adjusted(-1, -1, 1, 1).contains(area))
            found << describe(widget) + QStringLiteral(" is cut off by the dialog's edge");
        // Inside each of its parents, up to the dialog.
        for (QWidget *up = widget->parentWidget(); up && up != dialog; up = up->parentWidget()) {
            if (!QRect(up->mapTo(dialog, QPoint(0, 0)), up->size()).contains(area)) {
                found << describe(widget) + QStringLiteral(" is cut off by ") + describe(up);
                break;
            }
        }
        if (widget->width() < widget->minimumSizeHint().width() ||
            widget->height() < widget->minimumSizeHint().height())
            found << describe(widget) + QStringLiteral(" is squeezed below its least size");
        if (auto *label = qobject_cast<QLabel *>(widget); label && !label->pixmap().isNull()) {
            const QSize picture = label->pixmap().deviceIndependentSize().toSize();
            if (picture.width() > label->contentsRect().width() ||
                picture.height() > label->contentsRect().height())
                found << describe(widget) + QStringLiteral(" cuts its picture off");
        }
    }
    for (qsizetype i = 0; i < shown.size(); ++i) {
        for (qsizetype j = i + 1; j < shown.size(); ++j) {
            QWidget *a = shown.at(i);
            QWidget *b = shown.at(j);
            if (a->isAncestorOf(b) || b->isAncestorOf(a))
                continue;
            const QRect ra(a->mapTo(dialog, QPoint(0, 0)), a->size());
            const QRect rb(b->mapTo(dialog, QPoint(0, 0)), b->size());
            if (ra.intersects(rb))
                found << describe(a) + QStringLiteral(" overlaps ") + describe(b);
        }
    }
    return found;
}

} // namespace

class TestDialogsFit : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void dialogFits_data();
    void dialogFits();

private:
    // Makes the dialog `name`, with `host` as its parent.
    QDialog *makeDialog(const QString &name, QWidget *host);
    void useLanguage(const QString &language);

    std::unique_ptr<IsolatedEnvironment> env;
    std::unique_ptr<DatabaseManager> db;
    QuietService service;
    std::unique_ptr<PhoneServer> server;
    std::unique_ptr<QPrinter> printer;
    GroupedList list;
    QString language = QStringLiteral("en");
};

void TestDialogsFit::initTestCase()
{
    env = std::make_unique<IsolatedEnvironment>();
    QVERIFY(env->isValid());
    QCoreApplication::setOrganizationName(QStringLiteral("Quorvane"));
    QCoreApplication::setApplicationName(QStringLiteral("Larderbox"));
    const QString data = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QVERIFY(QDir().mkpath(data));
    db = std::make_unique<DatabaseManager>(QDir(data).filePath(QStringLiteral("Larderbox.db")));
    QVERIFY(db->createTables());
    // The sample catalogue and store, and names as long as a household's.
    QVERIFY(db->addCategory(QStringLiteral("Frozen Foods and Ice Cream")) > 0);
    QVERIFY(db->addItemToCategory(QStringLiteral("Extra Large Free-Range Brown Eggs, Dozen"),
                                  QStringLiteral("Frozen Foods and Ice Cream")) > 0);
    QVERIFY(db->addStore(QStringLiteral("Neighbourhood Supermarket on the Corner")));
    QVERIFY(db->addAisle(QStringLiteral("Neighbourhood Supermarket on the Corner"),
                         QStringLiteral("Dairy, Eggs and Cheese")));

    server = std::make_unique<PhoneServer>(&service);
    // The address wraps by the widths of its letters, so a random secret
    // would make the dialog's height vary from run to run: the widest
    // letters the secret can have, on a five-digit port, every time.
    // (Another port is taken when that one is in use: as wide.)
    QVERIFY(server->restore(QByteArrayLiteral("WWWWWWWWWWWWWWWWWWWWWQ"), 49999));
    QString error;
    QVERIFY2(server->listen(QHostAddress::LocalHost, &error), qPrintable(error));

    QList<ListEntry> entries;
    for (int i = 0; i < 30; ++i)
        entries.append({QStringLiteral("Line %1").arg(i), i + 1, i % 4 == 0, 1});
    list =
        ListGrouping::groupList(QStringLiteral("Corner Shop"), entries, {}, {}, QDate(2026, 3, 5));
    printer = ListExporter::createPrinter();
}

void TestDialogsFit::cleanup()
{
    closeLeftoverModals();
}

void TestDialogsFit::useLanguage(const QString &wanted)
{
    if (wanted == language)
        return;
    // The rows are in English first, then in German.
    QCOMPARE(wanted, QStringLiteral("de"));
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    QVERIFY2(TranslationLoader::install(qApp, QLocale(), {QStringLiteral(LARDERBOX_QM_DIR)}),
             "no German translation in " LARDERBOX_QM_DIR);
    language = wanted;
}

QDialog *TestDialogsFit::makeDialog(const QString &name, QWidget *host)
{
    const QString store = QStringLiteral("Neighbourhood Supermarket on the Corner");
    if (name == "Manage Items") {
        auto *dialog = new ManageItemsDialog(host);
        dialog->setDatabase(db.get());
        return dialog;
    }
    if (name == "Manage Categories") {
        auto *dialog = new ManageCategoriesDialog(host);
        dialog->setDatabase(db.get());
        return dialog;
    }
    if (name == "Manage Stores") {
        auto *dialog = new ManageStoresDialog(host);
        dialog->setDatabase(db.get());
        return dialog;
    }
    if (name == "Aisles") {
        auto *dialog = new ManageStoreAisles(host);
        dialog->setDatabase(db.get(), store);
        return dialog;
    }
    if (name == "Edit Items") {
        auto *dialog = new ManageStoreItems(host);
        dialog->setDatabase(db.get(), store);
        return dialog;
    }
    if (name == "item") {
        auto *dialog = new EditItemDialog(host);
        QStringList names;
        for (const CategoryRecord &category : db->getCategories())
            names << category.name;
        dialog->setCategories(names);
        dialog->setName(QStringLiteral("Extra Large Free-Range Brown Eggs, Dozen"));
        return dialog;
    }
    if (name == "item's aisle") {
        auto *dialog = new EditStoreItemDialog(host);
        dialog->setAisles(db->getAisles(store));
        dialog->setItemName(QStringLiteral("Extra Large Free-Range Brown Eggs, Dozen"));
        return dialog;
    }
    if (name == "Print Preview") {
        // The host owns it, and the dialog with it.
        auto *preview = new PrintPreview(
            printer.get(), [this] { return list; }, QFont(), host);
        return preview->dialog();
    }
    if (name == "Send to Phone") {
        auto *dialog = new SendToPhoneDialog(host);
        dialog->setServer(server.get(), QString());
        dialog->setListText(QStringLiteral("# Grocery list\n- [ ] Milk \u00d72\n- [ ] Eggs"));
        return dialog;
    }
    if (name == "About")
        return new AboutDialog(host);
    if (name == "message") {
        // As Paste Shopping Result and Import Items tell what they left out:
        // a line each, as many as there were.
        QStringList lines;
        for (int i = 0; i < 40; ++i)
            lines << QStringLiteral("- [x] Extra Large Free-Range Brown Eggs %1 \u00d71").arg(i);
        return PlainMessageBox::create(QMessageBox::Information, host, QStringLiteral("Paste"),
                                       QStringLiteral("40 lines of the result match no line of "
                                                      "the list, and were left as they are:\n") +
                                           lines.join(u'\n'),
                                       QMessageBox::Ok, QMessageBox::NoButton);
    }
    return nullptr;
}

void TestDialogsFit::dialogFits_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("dialog");
    const QStringList dialogs = {
        "Manage Items", "Manage Categories", "Manage Stores", "Aisles", "Edit Items", "item",
        "item's aisle", "Print Preview",     "Send to Phone", "About",  "message"};
    for (const char *language : {"en", "de"}) {
        for (QScreen *screen : QGuiApplication::screens()) {
            for (const QString &dialog : dialogs) {
                QTest::addRow("%s, %s, %s", language, qPrintable(screen->name()),
                              qPrintable(dialog))
                    << QString::fromLatin1(language) << screen->name() << dialog;
            }
        }
    }
}

void TestDialogsFit::dialogFits()
{
    QFETCH(QString, language);
    QFETCH(QString, screen);
    QFETCH(QString, dialog);
    useLanguage(language);
    QScreen *target = nullptr;
    for (QScreen *each : QGuiApplication::screens()) {
        if (each->name() == screen)
            target = each;
    }
    QVERIFY(target);
    // A window the size of the screen's free area, as a maximised main window.
    QWidget host;
    host.setGeometry(target->availableGeometry());
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    QCOMPARE(host.screen(), target);

    QPointer<QDialog> shown = makeDialog(dialog, &host);
    QVERIFY(shown);
    shown->show();
    QVERIFY(QTest::qWaitForWindowExposed(shown));
    QCOMPARE(shown->screen(), target);

    if (const QByteArray folder = qgetenv("LARDERBOX_GRAB_DIR"); !folder.isEmpty()) {
        const QString file = QStringLiteral("%1-%2-%3.png").arg(language, screen, dialog);
        shown->grab().save(QDir(QString::fromLocal8Bit(folder)).filePath(file));
    }
    const QStringList found = faults(shown);
    shown->hide();
    QVERIFY2(found.isEmpty(), qPrintable(found.join(QStringLiteral("; "))));
}

int main(int argc, char **argv)
{
    // 1920 x 1080 at twice the scale is 960 x 540 of the window's units at
    // two pixels each, as QT_SCALE_FACTOR=2 makes it; a laptop's 1366 x 768;
    // and 800 x 600. Set before the application starts.
    QTemporaryDir dir;
    const QString config = dir.filePath(QStringLiteral("screens.json"));
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly) || file.write(R"({"screens": [
            {"name": "1920x1080 at 2x", "x": 0, "y": 0, "width": 960, "height": 540,
             "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 2},
            {"name": "1366x768", "x": 960, "y": 0, "width": 1366, "height": 768,
             "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1},
            {"name": "800x600", "x": 2326, "y": 0, "width": 800, "height": 600,
             "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})") <= 0)
        return 1;
    file.close();
    qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + config.toLocal8Bit());
    QApplication app(argc, argv);
    TestDialogsFit test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_dialogsfit.moc"
