// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/translationloader.h"
#include "core/list/shoppinglist.h"
#include "core/phone/livepagescript.h"
#include "gui/catalogue/manageitemsdialog.h"
#include "gui/mainwindow/mainwindow.h"
#include "gui/widgets/aboutdialog.h"
#include "testsupport.h"

#include <QAction>
#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QLayout>
#include <QLibraryInfo>
#include <QMenu>
#include <QRegularExpression>
#include <QTextBrowser>
#include <QTranslator>
#include <QTreeWidget>
#include <QXmlStreamReader>

#include <memory>

// Runs the program's windows under a German locale, as a user with
// LANG=de_DE.UTF-8 would see them, and keeps the shipped translations
// complete.
class TestTranslations : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void windowSpeaksGerman_data();
    void windowSpeaksGerman();
    void germanTextsFit();
    void messagesOutsideWidgetsAreTranslated();
    void qtsOwnTextsAreTranslated();
    void countsHavePluralForms_data();
    void countsHavePluralForms();
    void shippedTranslationsAreComplete();

private:
    std::unique_ptr<IsolatedEnvironment> env;
};

void TestTranslations::initTestCase()
{
    env = std::make_unique<IsolatedEnvironment>();
    QVERIFY(env->isValid());
    QCOMPARE(QLocale().language(), QLocale::German);
    QVERIFY2(TranslationLoader::install(qApp, QLocale(), {QStringLiteral(LARDERBOX_QM_DIR)}),
             "no German translation in " LARDERBOX_QM_DIR);
}

void TestTranslations::cleanup()
{
    closeLeftoverModals();
}

void TestTranslations::windowSpeaksGerman_data()
{
    QTest::addColumn<QString>("objectName");
    QTest::addColumn<QString>("german");

    // A button, a menu, an action and a label from the form, and a text set in code.
    QTest::newRow("add button") << "btnAdd"
                                << "Hinzufügen";
    QTest::newRow("coupon button") << "btnCouponRem"
                                   << "Mit Coupon weg";
    QTest::newRow("file menu") << "menuFile"
                               << "&Datei";
    QTest::newRow("manage items") << "actionManage_Items"
                                  << "&Artikel verwalten";
    QTest::newRow("store label") << "label"
                                 << "&Geschäft:";
    QTest::newRow("page") << "textBrowser"
                          << "Einkaufsliste für";
}

void TestTranslations::windowSpeaksGerman()
{
    QFETCH(QString, objectName);
    QFETCH(QString, german);

    MainWindow window;
    window.show();
    QObject *object = window.findChild<QObject *>(objectName);
    QVERIFY2(object, qPrintable(objectName));

    QString text;
    if (auto *button = qobject_cast<QAbstractButton *>(object))
        text = button->text();
    else if (auto *menu = qobject_cast<QMenu *>(object))
        text = menu->title();
    else if (auto *action = qobject_cast<QAction *>(object))
        text = action->text();
    else if (auto *label = qobject_cast<QLabel *>(object))
        text = label->text();
    else if (auto *browser = qobject_cast<QTextBrowser *>(object))
        text = browser->toPlainText().left(german.size());
    QCOMPARE(text, german);
}

void TestTranslations::germanTextsFit()
{
    // The About box has a fixed size: every line must fit its width, and the
    // lines with the picture its height, or the picture is cut.
    AboutDialog about;
    about.show();
    QCOMPARE(about.windowTitle(), QStringLiteral("Über Larderbox"));
    const auto labels = about.findChildren<QLabel *>();
    QVERIFY(labels.size() >= 4);
    for (const QLabel *label : labels) {
        QVERIFY2(label->sizeHint().width() <= about.width(),
                 qPrintable(label->text() + " is wider than the About box"));
    }
    const QWidget *content = labels.first()->parentWidget();
    QVERIFY2(content->layout()->minimumSize().height() <= content->height(),
             "the About box's lines and picture do not fit its height");

    // The longer German button texts must not push the window wider than
    // the size it opens with.
    MainWindow window;
    QVERIFY2(window.minimumSizeHint().width() <= 809,
             qPrintable(QString::number(window.minimumSizeHint().width())));
}

void TestTranslations::messagesOutsideWidgetsAreTranslated()
{
    // Texts set in code: the Manage Items header and an error of the list file.
    ManageItemsDialog dialog;
    auto *tree = dialog.findChild<QTreeWidget *>(QStringLiteral("treeWidget"));
    QVERIFY(tree);
    QCOMPARE(tree->headerItem()->text(0), QStringLiteral("Artikel"));
    QCOMPARE(tree->headerItem()->text(1), QStringLiteral("Kategorie"));

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("list.txt"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("1\n0\nMilk\n0\n");
    file.close();
    ShoppingList list(nullptr);
    QVERIFY(!list.load(path));
    QCOMPARE(list.errorString(), QStringLiteral("Zeile 4: Die Menge 0 ist kleiner als 1."));
}

void TestTranslations::qtsOwnTextsAreTranslated()
{
    const QString qtDir = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (!QFile::exists(qtDir + QStringLiteral("/qtbase_de.qm")))
        QSKIP("Qt's German translation is not installed (qt6-translations-l10n)");
    // The Yes of every question box.
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "&Yes"), QStringLiteral("&Ja"));
}

void TestTranslations::countsHavePluralForms_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("matched");
    // The live page picks between the two by its own count.
    QTest::addColumn<QString>("oneTickWaits");

    const QString german = QStringLiteral("\"waitingOne\":\"%1 Haken wartet auf diesem Telefon");
    const QString english = QStringLiteral("\"waitingOne\":\"%1 tick waits on this phone");
    QTest::newRow("German, one") << "de_DE" << 1 << "1 Zeile des Ergebnisses passte zur Liste."
                                 << german;
    QTest::newRow("German, two") << "de_DE" << 2 << "2 Zeilen des Ergebnisses passten zur Liste."
                                 << german;
    QTest::newRow("English, one") << "en_US" << 1 << "1 line of the result matched the list."
                                  << english;
    QTest::newRow("English, two") << "en_US" << 2 << "2 lines of the result matched the list."
                                  << english;
    // A language without a file of its own reads English, singulars and all.
    QTest::newRow("French, one") << "fr_FR" << 1 << "1 line of the result matched the list."
                                 << english;
    QTest::newRow("French, five") << "fr_FR" << 5 << "5 lines of the result matched the list."
                                  << english;
}

void TestTranslations::countsHavePluralForms()
{
    QFETCH(QString, language);
    QFETCH(int, count);

    // Another language's translators, installed last, speak first; they go
    // again at the end, leaving the German of the other tests.
    const QList<QTranslator *> before = qApp->findChildren<QTranslator *>();
    if (language != QLatin1String("de_DE")) {
        QCOMPARE(
            TranslationLoader::install(qApp, QLocale(language), {QStringLiteral(LARDERBOX_QM_DIR)}),
            language == QLatin1String("en_US"));
    }
    const QString matched = QCoreApplication::translate(
        "ShoppingTripActions", "%n lines of the result matched the list.", nullptr, count);
    const QString script = LivePageScript::script();
    for (QTranslator *translator : qApp->findChildren<QTranslator *>()) {
        if (!before.contains(translator)) {
            QCoreApplication::removeTranslator(translator);
            delete translator;
        }
    }
    QTEST(matched, "matched");
    QFETCH(QString, oneTickWaits);
    QVERIFY2(script.contains(oneTickWaits), qPrintable(oneTickWaits));
}

void TestTranslations::shippedTranslationsAreComplete()
{
    static const QRegularExpression placeholder(QStringLiteral("%\\d"));
    auto placeholders = [](const QString &text) {
        QStringList found;
        for (auto it = placeholder.globalMatch(text); it.hasNext();)
            found << it.next().captured();
        found.sort();
        return found;
    };

    // A mnemonic is a lone '&' ("&&" shows one ampersand); a translation
    // keeps the source's, and never more than one.
    static const QRegularExpression doubled(QStringLiteral("&&"));
    auto mnemonics = [](const QString &text) {
        return QString(text).remove(doubled).count(u'&');
    };
    // An entity that an editor escaped twice shows as its letters.
    static const QRegularExpression entity(QStringLiteral("&?(amp|lt|gt|quot|apos|#\\d+);"));

    int files = 0;
    QDirIterator it(QStringLiteral(LARDERBOX_TS_DIR), {QStringLiteral("*.ts")}, QDir::Files);
    while (it.hasNext()) {
        const QString path = it.next();
        ++files;
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QXmlStreamReader xml(&file);
        QStringList problems;
        int messages = 0;
        QString context;
        QString source;
        while (!xml.atEnd()) {
            xml.readNext();
            if (!xml.isStartElement())
                continue;
            if (xml.name() == QLatin1String("name")) {
                context = xml.readElementText();
            } else if (xml.name() == QLatin1String("source")) {
                source = xml.readElementText();
            } else if (xml.name() == QLatin1String("translation")) {
                const QStringView type = xml.attributes().value(QLatin1String("type"));
                // A count's text has one form per plural of the language
                // ("%n line", "%n lines"); the form for one may leave out %n.
                QStringList forms;
                QString plain;
                bool numerus = false;
                while (xml.readNext() != QXmlStreamReader::Invalid) {
                    if (xml.isEndElement() && xml.name() == QLatin1String("translation"))
                        break;
                    if (xml.isCharacters()) {
                        plain += xml.text();
                    } else if (xml.isStartElement() && xml.name() == QLatin1String("numerusform")) {
                        numerus = true;
                        forms << xml.readElementText();
                    }
                }
                if (!numerus)
                    forms = QStringList{plain};
                // Texts the sources no longer have are not shipped.
                if (type == QLatin1String("vanished") || type == QLatin1String("obsolete"))
                    continue;
                ++messages;
                const QString where = context + QStringLiteral(": ") + source;
                for (const QString &translation : std::as_const(forms)) {
                    if (type == QLatin1String("unfinished") || translation.trimmed().isEmpty())
                        problems << QStringLiteral("unfinished: ") + where;
                    else if (placeholders(translation) != placeholders(source))
                        problems << QStringLiteral("placeholders differ: ") + where;
                    else if (mnemonics(translation) != mnemonics(source) ||
                             mnemonics(translation) > 1)
                        problems << QStringLiteral("mnemonics differ: ") + where;
                    else if (translation.contains(entity) && !source.contains(entity))
                        problems << QStringLiteral("a broken entity: ") + where;
                    else if (numerus && forms.size() < 2)
                        problems << QStringLiteral("one plural form only: ") + where;
                }
            }
        }
        QVERIFY2(!xml.hasError(), qPrintable(path + ": " + xml.errorString()));
        QVERIFY2(messages > 0, qPrintable(path + " has no texts"));
        QVERIFY2(problems.isEmpty(), qPrintable(path + ":\n" + problems.join(u'\n')));
    }
    QVERIFY2(files > 0, "no .ts files in " LARDERBOX_TS_DIR);
}

int main(int argc, char *argv[])
{
    // The locale is read from the environment when the application starts.
    qputenv("LANG", "de_DE.UTF-8");
    qputenv("LC_ALL", "de_DE.UTF-8");
    qunsetenv("LANGUAGE");
    qunsetenv("LC_MESSAGES");
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Quorvane"));
    QCoreApplication::setApplicationName(QStringLiteral("Larderbox"));
    TestTranslations test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_translations.moc"
