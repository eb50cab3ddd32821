// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "gui/mainwindow/mainwindow.h"
#include "gui/widgets/filedialog.h"
#include "gui/widgets/plainmessagebox.h"
#include "testsupport.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLibraryInfo>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QTextBrowser>
#include <QTranslator>
#include <QTreeWidget>

#include <functional>
#include <memory>
#include <vector>

// Every command by keyboard: each menu and menu entry of the window, and each
// button and labelled field of every dialog, has a mnemonic of its own, in
// English and in German. Disabled and hidden entries count as well, so that a
// key means the same command whatever the state.
class TestMnemonics : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void windowMenus_data();
    void windowMenus();
    void dialogs_data();
    void dialogs();

private:
    std::unique_ptr<IsolatedEnvironment> env;
};

namespace {

// The translations a user of `language` gets, for as long as this lives.
class Language
{
public:
    explicit Language(const QString &language)
    {
        const QLocale locale(language);
        QLocale::setDefault(locale);
        add(locale, QStringLiteral("larderbox"), QStringLiteral(LARDERBOX_QM_DIR));
        add(locale, QStringLiteral("qtbase"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    }
    ~Language()
    {
        for (const auto &translator : m_translators)
            QCoreApplication::removeTranslator(translator.get());
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }
    bool loaded() const { return !m_translators.empty(); }

private:
    void add(const QLocale &locale, const QString &name, const QString &directory)
    {
        auto translator = std::make_unique<QTranslator>();
        if (translator->load(locale, name, QStringLiteral("_"), directory)) {
            QCoreApplication::installTranslator(translator.get());
            m_translators.push_back(std::move(translator));
        }
    }
    std::vector<std::unique_ptr<QTranslator>> m_translators;
};

// The letters that the lone '&'s of a text make mnemonics of ("&&" shows one
// ampersand).
QString mnemonicsOf(const QString &text)
{
    QString letters;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) != u'&')
            continue;
        if (i + 1 < text.size() && text.at(i + 1) == u'&') {
            ++i;
            continue;
        }
        letters += i + 1 < text.size() ? text.at(i + 1).toLower() : QChar(u'?');
    }
    return letters;
}

// The texts of one place where Alt and a letter must find one command: a
// menu, a menu bar, or a dialog.
class Place
{
public:
    explicit Place(const QString &where)
        : m_where(where)
    {}
    // An entry that must have a mnemonic, or one that may (a button with its
    // own key, or Qt's own OK and Cancel), which still may not take another's.
    void add(const QString &what, const QString &text, bool required = true)
    {
        const QString letters = mnemonicsOf(text);
        const QString entry = QStringLiteral("%1 \"%2\"").arg(what, text);
        if (letters.size() > 1)
            m_problems << m_where + QStringLiteral(": more than one mnemonic in ") + entry;
        else if (letters.isEmpty() && required)
            m_problems << m_where + QStringLiteral(": no mnemonic in ") + entry;
        if (letters.size() != 1)
            return;
        const QChar letter = letters.at(0);
        if (m_taken.contains(letter))
            m_problems << m_where + QStringLiteral(": %1 and %2 share the mnemonic %3")
                                        .arg(m_taken.value(letter), entry, QString(letter));
        else
            m_taken.insert(letter, entry);
    }
    QStringList problems() const { return m_problems; }
    int size() const { return m_taken.size(); }

private:
    QString m_where;
    QHash<QChar, QString> m_taken;
    QStringList m_problems;
};

// A menu and its submenus, every entry counted, hidden or disabled.
QStringList checkMenu(QMenu *menu, const QString &where)
{
    Place place(where);
    QStringList problems;
    for (QAction *action : menu->actions()) {
        if (action->isSeparator())
            continue;
        place.add(action->objectName(), action->text());
        if (QMenu *sub = action->menu())
            problems << checkMenu(sub, where + QStringLiteral(" › ") + sub->title());
    }
    return place.problems() + problems;
}

// What a standard button says when the program leaves it Qt's own text.
QString qtsOwnText(QDialogButtonBox::StandardButton which)
{
    QDialogButtonBox box;
    return box.addButton(which)->text();
}

// The buttons and the labels with a field of a dialog. In the print
// preview only the program's own options count: its tool bar is Qt's.
QStringList checkDialog(QDialog *dialog)
{
    QWidget *root = dialog;
    if (auto *options = dialog->findChild<QWidget *>(QStringLiteral("pageOptionsPanel")))
        root = options;
    Place place(QString::fromLatin1(dialog->metaObject()->className()) + QStringLiteral(" \"") +
                dialog->windowTitle() + u'"');
    for (QAbstractButton *button : root->findChildren<QAbstractButton *>()) {
        if (!qobject_cast<QPushButton *>(button) && !qobject_cast<QCheckBox *>(button) &&
            !qobject_cast<QRadioButton *>(button))
            continue;
        bool required = true;
        if (auto *box = qobject_cast<QDialogButtonBox *>(button->parentWidget())) {
            const QDialogButtonBox::StandardButton which = box->standardButton(button);
            required = which == QDialogButtonBox::NoButton || button->text() != qtsOwnText(which);
        }
        place.add(button->objectName(), button->text(), required);
    }
    for (QLabel *label : root->findChildren<QLabel *>()) {
        if (label->buddy())
            place.add(label->objectName(), label->text());
    }
    return place.problems();
}

// Checks every dialog the window opens while it lives, and goes one step
// deeper by clicking the next of `path` in it (its first row chosen), or
// closes it. It waits on the dialog's Show event, not on a timer.
class DialogWalker : public QObject
{
public:
    explicit DialogWalker(const QStringList &path)
        : m_path(path)
    {
        qApp->installEventFilter(this);
    }
    ~DialogWalker() override { qApp->removeEventFilter(this); }

    QStringList seen;
    QStringList problems;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *dialog = qobject_cast<QDialog *>(watched);
        if (event->type() == QEvent::Show && dialog && dialog->isWindow() &&
            !m_handled.contains(dialog)) {
            m_handled.append(dialog);
            // After the dialog's own showEvent, inside its exec().
            QMetaObject::invokeMethod(
                this, [this, dialog = QPointer<QDialog>(dialog)] { visit(dialog); },
                Qt::QueuedConnection);
        }
        return false;
    }

private:
    void visit(QPointer<QDialog> dialog)
    {
        if (!dialog)
            return;
        seen << QString::fromLatin1(dialog->metaObject()->className());
        problems << checkDialog(dialog);
        const int depth = int(seen.size()) - 1;
        if (depth < m_path.size()) {
            chooseFirstRow(dialog);
            if (auto *button = dialog->findChild<QPushButton *>(m_path.at(depth)))
                button->click();
            else
                problems << QStringLiteral("no button ") + m_path.at(depth);
        }
        if (dialog)
            dialog->reject();
    }
    static void chooseFirstRow(QDialog *dialog)
    {
        if (auto *list = dialog->findChild<QListWidget *>(); list && list->count() > 0)
            list->setCurrentRow(0);
        if (auto *tree = dialog->findChild<QTreeWidget *>(); tree && tree->topLevelItemCount()) {
            QTreeWidgetItem *item = tree->topLevelItem(0);
            if (item->childCount() > 0)
                item = item->child(0);
            tree->setCurrentItem(item);
        }
    }

    QStringList m_path;
    QList<QPointer<QDialog>> m_handled;
};

// Runs `visit` on the widget named `name` when it is shown, from inside the
// event loop that shows it (a popup's or a dialog's exec()).
class OnShow : public QObject
{
public:
    OnShow(const QString &name, std::function<void(QWidget *)> visit)
        : m_name(name)
        , m_visit(std::move(visit))
    {
        qApp->installEventFilter(this);
    }
    ~OnShow() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType() &&
            watched->objectName() == m_name) {
            QMetaObject::invokeMethod(
                this,
                [this, widget = QPointer<QWidget>(static_cast<QWidget *>(watched))] {
                    if (widget)
                        m_visit(widget);
                },
                Qt::QueuedConnection);
        }
        return false;
    }

private:
    QString m_name;
    std::function<void(QWidget *)> m_visit;
};

QStringList languages()
{
    return {QStringLiteral("en_US"), QStringLiteral("de_DE")};
}

} // namespace

void TestMnemonics::initTestCase()
{
    env = std::make_unique<IsolatedEnvironment>();
    QVERIFY(env->isValid());
}

void TestMnemonics::cleanup()
{
    closeLeftoverModals();
    PlainMessageBox::clearAnswers();
    FileDialog::clearNextFileNames();
}

void TestMnemonics::windowMenus_data()
{
    QTest::addColumn<QString>("language");
    for (const QString &language : languages())
        QTest::newRow(qPrintable(language)) << language;
}

void TestMnemonics::windowMenus()
{
    QFETCH(QString, language);
    Language scope(language);
    QVERIFY(scope.loaded());

    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // A name with a '&' in the texts the window makes: a recent list and the
    // step that loaded it. Neither may bring a mnemonic of its own.
    auto *tree = window.findChild<QTreeWidget *>(QStringLiteral("treeWidgetItems"));
    QVERIFY(tree);
    QTRY_VERIFY(tree->topLevelItemCount() > 0 && tree->topLevelItem(0)->childCount() > 0);
    tree->setCurrentItem(tree->topLevelItem(0)->child(0));
    QTest::keyClick(tree, Qt::Key_Return);
    const QString file =
        QDir(env->path()).filePath(QStringLiteral("Fish & Chips %1.txt").arg(language));
    FileDialog::setNextFileName(file);
    window.findChild<QAction *>(QStringLiteral("actionSave_List"))->trigger();
    QVERIFY(QFile::exists(file));
    window.findChild<QAction *>(QStringLiteral("actionNew_List"))->trigger();
    FileDialog::setNextFileName(file);
    window.findChild<QAction *>(QStringLiteral("actionOpen_List"))->trigger();
    QCOMPARE(FileDialog::pendingFileNames(), 0);
    auto *undo = window.findChild<QAction *>(QStringLiteral("actionUndo"));
    QVERIFY(undo);
    QVERIFY2(undo->text().contains(QLatin1String("Fish && Chips")), qPrintable(undo->text()));
    auto *recent = window.findChild<QMenu *>(QStringLiteral("menuOpen_Recent"));
    QVERIFY(recent);
    QVERIFY(!recent->actions().isEmpty());
    QVERIFY2(recent->actions().constFirst()->text().contains(QLatin1String("Fish && Chips")),
             qPrintable(recent->actions().constFirst()->text()));

    // The menu bar and the window's labelled fields share the Alt keys.
    Place bar(QStringLiteral("the window"));
    QStringList problems;
    for (QAction *action : window.menuBar()->actions()) {
        bar.add(action->menu()->objectName(), action->text());
        problems << checkMenu(action->menu(), action->text());
    }
    for (QLabel *label : window.centralWidget()->findChildren<QLabel *>()) {
        if (label->buddy())
            bar.add(label->objectName(), label->text());
    }
    for (QAbstractButton *button : window.centralWidget()->findChildren<QPushButton *>())
        bar.add(button->objectName(), button->text(), false);
    QCOMPARE(bar.size(), 5); // four menus and the store box
    problems << bar.problems();

    // The store box is reached by its label.
    auto *store = window.findChild<QLabel *>(QStringLiteral("label"));
    QCOMPARE(store->buddy(), window.findChild<QWidget *>(QStringLiteral("comboBoxStore")));

    // The page's tick menu, opened from the keyboard on its line.
    auto *page = window.findChild<QTextBrowser *>(QStringLiteral("textBrowser"));
    page->setFocus();
    QTest::keyClick(page, Qt::Key_Tab);
    QVERIFY(!page->textCursor().selectedText().isEmpty());
    bool seen = false;
    OnShow tickMenu(QStringLiteral("lineTickMenu"), [&](QWidget *menu) {
        seen = true;
        problems << checkMenu(static_cast<QMenu *>(menu), QStringLiteral("the tick menu"));
        menu->close();
    });
    QTest::keyClick(page, Qt::Key_F10, Qt::ShiftModifier);
    QTRY_VERIFY(seen);

    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
}

void TestMnemonics::dialogs_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("action");
    // The buttons clicked in each dialog on the way to the next.
    QTest::addColumn<QStringList>("path");
    QTest::addColumn<QStringList>("dialogs");

    struct Row
    {
        const char *name;
        const char *action;
        QStringList path;
        QStringList dialogs;
    };
    const Row rows[] = {
        {"manage categories", "actionManage_Categories", {}, {"ManageCategoriesDialog"}},
        {"add category",
         "actionManage_Categories",
         {"pushButtonAdd"},
         {"ManageCategoriesDialog", "QInputDialog"}},
        {"rename category",
         "actionManage_Categories",
         {"pushButtonRename"},
         {"ManageCategoriesDialog", "QInputDialog"}},
        {"move and delete category",
         "actionManage_Categories",
         {"pushButtonDelete"},
         {"ManageCategoriesDialog", "QInputDialog"}},
        {"manage items", "actionManage_Items", {}, {"ManageItemsDialog"}},
        {"add item",
         "actionManage_Items",
         {"pushButtonAdd"},
         {"ManageItemsDialog", "EditItemDialog"}},
        {"edit item",
         "actionManage_Items",
         {"pushButtonEdit"},
         {"ManageItemsDialog", "EditItemDialog"}},
        {"manage stores", "actionManage_Stores", {}, {"ManageStoresDialog"}},
        {"add store",
         "actionManage_Stores",
         {"pushButtonAdd"},
         {"ManageStoresDialog", "QInputDialog"}},
        {"aisles",
         "actionManage_Stores",
         {"pushButtonEditAisles"},
         {"ManageStoresDialog", "ManageStoreAisles"}},
        {"add aisle",
         "actionManage_Stores",
         {"pushButtonEditAisles", "pushButtonAdd"},
         {"ManageStoresDialog", "ManageStoreAisles", "QInputDialog"}},
        {"rename aisle",
         "actionManage_Stores",
         {"pushButtonEditAisles", "pushButtonRename"},
         {"ManageStoresDialog", "ManageStoreAisles", "QInputDialog"}},
        {"place items",
         "actionManage_Stores",
         {"pushButtonEditItems"},
         {"ManageStoresDialog", "ManageStoreItems"}},
        {"place an item",
         "actionManage_Stores",
         {"pushButtonEditItems", "pushButtonEdit"},
         {"ManageStoresDialog", "ManageStoreItems", "EditStoreItemDialog"}},
        {"print preview", "actionPrint_Preview", {}, {"QPrintPreviewDialog"}},
        {"send to phone", "actionSend_to_Phone", {}, {"SendToPhoneDialog"}},
        {"about", "actionAbout", {}, {"AboutDialog"}},
    };
    for (const QString &language : languages()) {
        for (const Row &row : rows) {
            QTest::addRow("%s, %s", row.name, qPrintable(language))
                << language << QString::fromLatin1(row.action) << row.path << row.dialogs;
        }
    }
}

void TestMnemonics::dialogs()
{
    QFETCH(QString, language);
    QFETCH(QString, action);
    QFETCH(QStringList, path);
    QFETCH(QStringList, dialogs);
    Language scope(language);
    QVERIFY(scope.loaded());

    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto *trigger = window.findChild<QAction *>(action);
    QVERIFY(trigger);

    DialogWalker walker(path);
    QTRY_VERIFY(trigger->isEnabled());
    trigger->trigger();
    QTRY_COMPARE(walker.seen, dialogs);
    QVERIFY2(walker.problems.isEmpty(), qPrintable(walker.problems.join(u'\n')));
}

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Quorvane"));
    QCoreApplication::setApplicationName(QStringLiteral("Larderbox"));
    TestMnemonics test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_mnemonics.moc"
