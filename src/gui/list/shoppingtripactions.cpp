// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "gui/list/shoppingtripactions.h"

#include "core/files/filewriter.h"
#include "core/list/listgrouping.h"
#include "core/list/listpage.h"
#include "core/list/listtext.h"
#include "core/list/shoppinglist.h"
#include "core/list/shoppingpage.h"
#include "core/list/shoppingtrip.h"
#include "core/list/tasklines.h"
#include "core/text/itemname.h"
#include "gui/list/listhistory.h"
#include "gui/widgets/filedialog.h"
#include "gui/widgets/plainmessagebox.h"

#include <QAction>
#include <QClipboard>
#include <QDate>
#include <QDir>
#include <QGuiApplication>
#include <QMainWindow>
#include <QStatusBar>

namespace {

// The unmatched lines a message lists before it only counts the rest.
constexpr int ShownUnmatched = 20;
// In milliseconds, so 10 seconds; after that the status bar clears the message by itself.
constexpr int StatusTimeoutMs = 10000;

} // namespace

ShoppingTripActions::ShoppingTripActions(QMainWindow *window, QAction *exportPage,
                                         QAction *pasteResult, QAction *finishTrip,
                                         ShoppingList *list, ListHistory *history,
                                         DatabaseManager *db,
                                         std::function<GroupedList()> shownList)
    : QObject(window)
    , m_window(window)
    , m_list(list)
    , m_history(history)
    , m_db(db)
    , m_shownList(std::move(shownList))
{
    connect(exportPage, &QAction::triggered, this, &ShoppingTripActions::exportPage);
    connect(pasteResult, &QAction::triggered, this, &ShoppingTripActions::pasteResult);
    connect(finishTrip, &QAction::triggered, this, &ShoppingTripActions::finishTrip);
}

// Groups the list's entries afresh from the database and takes only the day from the shown page,
// so the file holds the list as it is now under the heading date the window shows.
bool ShoppingTripActions::writePage(const QString &path, QString *errorString) const
{
    // Of the day the window's page shows, so that its result matches the list.
    const GroupedList grouped =
        ListGrouping::readList(m_db, m_list->storeName, m_list->entries(), pageDate());
    // A new id for every page written: ticks of an earlier page of the list
    // are that page's.
    const ShoppingPage page;
    return FileWriter::write(path, page.html(grouped).toUtf8(), errorString);
}

void ShoppingTripActions::exportPage()
{
    const QString title = tr("Export Shopping Page");
    const QString path = FileDialog::saveFileName(
        m_window, FileDialog::Kind::Export, title, tr("Web Pages (*.html)"), QStringLiteral("html"),
        ListText::suggestedFileName(m_list->storeName, pageDate(), QStringLiteral("html")));
    // An empty path means that no file was chosen, so nothing is written and nothing is said.
    if (path.isEmpty())
        return;
    QString error;
    if (!writePage(path, &error)) {
        PlainMessageBox::warning(m_window, title,
                                 tr("The shopping page could not be saved to \"%1\":\n%2")
                                     .arg(QDir::toNativeSeparators(path), error));
        return;
    }
    m_window->statusBar()->showMessage(
        tr("The shopping page is saved in \"%1\".").arg(QDir::toNativeSeparators(path)),
        StatusTimeoutMs);
}

void ShoppingTripActions::pasteResult()
{
    pasteText(QGuiApplication::clipboard()->text());
}

// Parses first, then checks the heading, and only then touches the list, so a text without task
// lines or a refused question leaves both the list and the undo history alone.
void ShoppingTripActions::pasteText(const QString &text)
{
    const QString title = tr("Paste Shopping Result");
    const QList<TaskLines::TaskLine> result = TaskLines::parse(text);
    if (result.isEmpty()) {
        PlainMessageBox::information(
            m_window, title,
            tr("The clipboard holds no shopping result. Copy the result on the shopping page "
               "first; it has lines such as \"- [x] Milk \u00d7"
               "2\"."));
        return;
    }
    if (!resultIsOfThisList(text))
        return;
    // Filled inside the step below and read after it for the messages, which is why it lives
    // outside the lambda.
    ShoppingTrip::PasteOutcome outcome;
    // The ticks go onto a copy, which is set back only when a line changed. A result pasted twice
    // can still match lines the second time, but with nothing changed the list is not set and no
    // undo step is pushed.
    m_history->change(title, [&] {
        QList<ListEntry> entries = m_list->entries();
        outcome = ShoppingTrip::applyResult(result, &entries);
        if (outcome.changed > 0)
            m_list->setEntries(entries);
    });
    m_window->statusBar()->showMessage(
        tr("%n lines of the result matched the list.", nullptr, outcome.matched), StatusTimeoutMs);
    if (outcome.unmatched.isEmpty())
        return;
    QStringList shown;
    // With 23 unmatched lines, this lists the first 20 and the message ends with "…and 3 more.";
    // with exactly 20 there is no such ending.
    for (qsizetype i = 0; i < outcome.unmatched.size() && i < ShownUnmatched; ++i)
        shown.append(ItemName::forDisplay(outcome.unmatched.at(i).source));
    QString message = tr("%n lines of the result match no line of the list, or more than one, "
                         "and were left as they are:",
                         nullptr, int(outcome.unmatched.size()));
    message += u'\n' + shown.join(u'\n');
    if (outcome.unmatched.size() > ShownUnmatched)
        message += u'\n' + tr("…and %1 more.").arg(outcome.unmatched.size() - ShownUnmatched);
    PlainMessageBox::information(m_window, title, message);
}

bool ShoppingTripActions::resultIsOfThisList(const QString &text)
{
    // A result without a heading, as a messenger may leave it, is taken as it
    // is: nothing says it is of another trip.
    TaskLines::Heading result;
    if (!TaskLines::readHeading(text, &result))
        return true;
    const QDate today = pageDate();
    TaskLines::Heading page;
    // The list's own heading is built as Markdown and read back by the same parser as the
    // result's, so store and date are compared in the same form, after the same escaping and
    // reading. If it cannot be read back, there is nothing to compare and the result is accepted.
    if (!TaskLines::readHeading(
            QStringLiteral("# ") +
                ListPage::heading(ListText::escapeMarkdown(m_list->storeName), today),
            &page))
        return true;
    // A result whose day was read as a valid date is compared by that date; otherwise the two date
    // texts must be equal as written.
    const bool sameDay = result.day.isValid() ? result.day == today : result.date == page.date;
    if (sameDay && result.store == page.store)
        return true;
    // No is the default button, so pressing Return without reading does not apply another trip's
    // ticks.
    const QMessageBox::StandardButton answer = PlainMessageBox::question(
        m_window, tr("Paste Shopping Result"),
        tr("This result is of the list for \"%1\" on %2, but the list here is for \"%3\" "
           "on %4.\n\nApply its ticks to this list all the same?")
            .arg(result.store, result.date, page.store, page.date),
        QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    return answer == QMessageBox::Yes;
}

// Both the exported page and the check of a pasted result take their day from here. An export at
// 23:50 pasted at 00:10 still matches while the window shows the earlier day, where the current
// date would already differ.
QDate ShoppingTripActions::pageDate() const
{
    // Before the window first shows the list, its day is today.
    const QDate shown = m_shownList ? m_shownList().date : QDate();
    return shown.isValid() ? shown : QDate::currentDate();
}

// Sets the entries back even when nothing was bought; change itself compares the list and pushes
// no step if it stayed the same.
void ShoppingTripActions::finishTrip()
{
    ShoppingTrip::FinishOutcome outcome;
    const bool changed = m_history->change(tr("Finish Trip"), [&] {
        QList<ListEntry> entries = m_list->entries();
        outcome = ShoppingTrip::finish(&entries);
        m_list->setEntries(entries);
    });
    // Without a timeout, unlike the other messages here, so the counts stay until another message
    // replaces them or the bar is cleared.
    m_window->statusBar()->showMessage(
        tr("%1 bought, %2 carried over").arg(outcome.bought).arg(outcome.carriedOver));
    // Sent even when nothing changed, with the flag telling the receiver which case it was.
    emit tripFinished(changed);
}
