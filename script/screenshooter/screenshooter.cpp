// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// Starts Larderbox's real main window on a fresh data directory, fills a
// realistic catalogue and shopping list the way a user would, and writes
// PNGs of the window, the Manage Items dialog and the About box.
// Usage: larderbox_screenshooter <output-dir> [file-name-suffix]
// Run it with its own XDG_DATA_HOME and XDG_CONFIG_HOME (script/screenshots
// does): it creates the database there.

#include "gui/widgets/aboutdialog.h"
#include "core/storage/databasemanager.h"
#include "gui/mainwindow/mainwindow.h"
#include "app/translationloader.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QPushButton>
#include <QStandardPaths>
#include <QStyleFactory>
#include <QTimer>
#include <QTreeWidget>

#include <cstdio>

namespace {

struct Category
{
    const char *name;
    QStringList items;
};

// The catalogue and the store a household might keep, with each item's aisle.
const QList<Category> catalogue = {
    {"Bakery", {"Bagels", "Sourdough Bread", "Tortillas"}},
    {"Dairy", {"Butter", "Cheddar", "Eggs", "Greek Yogurt", "Milk"}},
    {"Drinks", {"Coffee Beans", "Orange Juice", "Sparkling Water", "Tea"}},
    {"Frozen", {"Frozen Peas", "Ice Cream"}},
    {"Household", {"Dish Soap", "Paper Towels", "Trash Bags"}},
    {"Meat & Fish", {"Chicken Thighs", "Ground Beef", "Salmon"}},
    {"Pantry",
     {"Canned Tomatoes", "Chickpeas", "Oats", "Olive Oil", "Peanut Butter", "Rice", "Spaghetti"}},
    {"Produce",
     {"Avocados", "Bananas", "Carrots", "Garlic", "Lemons", "Onions", "Spinach", "Tomatoes"}},
};

const char storeName[] = "Greenfield Market";

struct Aisle
{
    const char *name;
    QStringList items;
};

// In the order a shopper walks the store.
const QList<Aisle> aisles = {
    {"Produce",
     {"Avocados", "Bananas", "Carrots", "Garlic", "Lemons", "Onions", "Spinach", "Tomatoes",
      "Apples", "Oranges"}},
    {"Bakery", {"Bagels", "Sourdough Bread", "Tortillas"}},
    {"Aisle 3 - Pasta & Canned",
     {"Canned Tomatoes", "Chickpeas", "Rice", "Spaghetti", "Olive Oil"}},
    {"Aisle 4 - Breakfast", {"Oats", "Peanut Butter", "Coffee Beans", "Tea"}},
    {"Aisle 7 - Household", {"Dish Soap", "Paper Towels", "Trash Bags"}},
    {"Meat & Fish", {"Chicken Thighs", "Ground Beef", "Salmon"}},
    {"Dairy", {"Butter", "Cheddar", "Eggs", "Greek Yogurt", "Milk", "Orange Juice"}},
    {"Frozen", {"Frozen Peas", "Ice Cream"}},
};

// The list: item, units without a coupon, units with one. "Sparkling Water"
// has no aisle in the store, so the page shows it under its last heading.
struct Line
{
    const char *item;
    int plain;
    int coupon;
};
const QList<Line> list = {
    {"Bananas", 1, 0},        {"Spinach", 2, 0},
    {"Tomatoes", 4, 0},       {"Lemons", 2, 0},
    {"Garlic", 1, 0},         {"Sourdough Bread", 1, 0},
    {"Spaghetti", 2, 0},      {"Canned Tomatoes", 3, 0},
    {"Olive Oil", 0, 1},      {"Coffee Beans", 1, 0},
    {"Oats", 1, 0},           {"Paper Towels", 0, 1},
    {"Chicken Thighs", 1, 0}, {"Salmon", 2, 0},
    {"Milk", 2, 0},           {"Eggs", 1, 0},
    {"Greek Yogurt", 2, 1},   {"Cheddar", 1, 0},
    {"Ice Cream", 0, 1},      {"Sparkling Water", 6, 0},
};

void buildCatalogue(const QString &databasePath)
{
    DatabaseManager db(databasePath);
    db.createTables();
    // Keep the sample fruit, drop the rest of the sample store and catalogue.
    db.deleteStore(QStringLiteral("Kroger"));
    for (const ItemRecord &item : db.getAllItems()) {
        if (item.name != QLatin1String("Apples") && item.name != QLatin1String("Oranges"))
            db.deleteItem(item.id);
    }
    db.deleteCategory(QStringLiteral("Miscellaneous"));

    for (const Category &category : catalogue) {
        const QString name = QString::fromUtf8(category.name);
        if (db.getCategoryId(name) == 0)
            db.addCategory(name);
        for (const QString &item : category.items)
            db.addItemToCategory(item, name);
    }

    const QString store = QString::fromUtf8(storeName);
    db.addStore(store);
    QHash<QString, int> itemIds;
    for (const ItemRecord &item : db.getAllItems())
        itemIds.insert(item.name, item.id);
    for (const Aisle &aisle : aisles) {
        db.addAisle(store, QString::fromUtf8(aisle.name));
        const int aisleId = db.getAisleIds(store).constLast();
        for (const QString &item : aisle.items)
            db.setItemAisle(store, itemIds.value(item), aisleId);
    }
}

bool save(QWidget *widget, const QString &path)
{
    const bool ok = widget->grab().save(path);
    std::fprintf(ok ? stdout : stderr, "%s %s\n", ok ? "wrote" : "could not write",
                 qPrintable(QDir::toNativeSeparators(path)));
    return ok;
}

// Clicks `button` once the item row of `name` is current, as a user would.
void clickForItem(QTreeWidget *tree, const QString &name, QPushButton *button, int times)
{
    const QList<QTreeWidgetItem *> rows =
        tree->findItems(name, Qt::MatchExactly | Qt::MatchRecursive, 0);
    if (rows.isEmpty()) {
        std::fprintf(stderr, "no item %s in the tree\n", qPrintable(name));
        return;
    }
    tree->setCurrentItem(rows.first());
    for (int i = 0; i < times; ++i)
        button->click();
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <output-dir> [file-name-suffix]\n", argv[0]);
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    const QString suffix = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    if (!out.mkpath(QStringLiteral(".")))
        return 1;

    // As the program's main() sets them up.
    QCoreApplication::setOrganizationName(QStringLiteral("Quorvane"));
    QCoreApplication::setApplicationName(QStringLiteral("Larderbox"));
    QCoreApplication::setApplicationVersion(QStringLiteral(LARDERBOX_VERSION));
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    TranslationLoader::install(&app, QLocale(), {QStringLiteral(LARDERBOX_QM_DIR)});

    const QString dataDir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    const QString databasePath = QDir(dataDir).filePath(QStringLiteral("Larderbox.db"));
    if (QFileInfo::exists(databasePath)) {
        std::fprintf(stderr, "%s exists: run with a fresh XDG_DATA_HOME\n",
                     qPrintable(databasePath));
        return 1;
    }
    QDir().mkpath(dataDir);
    buildCatalogue(databasePath);

    MainWindow window;
    window.setWindowIcon(QIcon(QStringLiteral(":/files/cart.ico")));
    window.resize(960, 640);
    window.show();

    auto *combo = window.findChild<QComboBox *>(QStringLiteral("comboBoxStore"));
    combo->setCurrentIndex(combo->findText(QString::fromUtf8(storeName)));
    auto *tree = window.findChild<QTreeWidget *>(QStringLiteral("treeWidgetItems"));
    auto *add = window.findChild<QPushButton *>(QStringLiteral("btnAdd"));
    auto *addCoupon = window.findChild<QPushButton *>(QStringLiteral("btnCouponAdd"));
    for (const Line &line : list) {
        clickForItem(tree, QString::fromUtf8(line.item), add, line.plain);
        clickForItem(tree, QString::fromUtf8(line.item), addCoupon, line.coupon);
    }
    // Leave a category open and an item chosen, as during use.
    tree->collapseAll();
    const QList<QTreeWidgetItem *> produce =
        tree->findItems(QStringLiteral("Produce"), Qt::MatchExactly, 0);
    if (!produce.isEmpty()) {
        produce.first()->setExpanded(true);
        tree->setCurrentItem(produce.first()->child(produce.first()->childCount() - 1));
    }
    QCoreApplication::processEvents();

    bool ok = save(&window, out.filePath(QStringLiteral("main-window%1.png").arg(suffix)));

    // The dialogs are modal: grab each once it is up, then close it.
    auto grabModal = [&](const QString &name) {
        QTimer::singleShot(200, &app, [&, name] {
            if (QWidget *dialog = QApplication::activeModalWidget()) {
                ok = save(dialog, out.filePath(name.arg(suffix))) && ok;
                dialog->close();
            } else {
                std::fprintf(stderr, "no dialog for %s\n", qPrintable(name));
                ok = false;
            }
        });
    };
    grabModal(QStringLiteral("manage-items%1.png"));
    window.findChild<QAction *>(QStringLiteral("actionManage_Items"))->trigger();
    grabModal(QStringLiteral("about%1.png"));
    window.findChild<QAction *>(QStringLiteral("actionAbout"))->trigger();

    return ok ? 0 : 1;
}
