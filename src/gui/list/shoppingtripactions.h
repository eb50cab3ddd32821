// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/list/listgrouping.h"

#include <QDate>
#include <QObject>
#include <QString>

#include <functional>

class DatabaseManager;
class ListHistory;
class QAction;
class QMainWindow;
class ShoppingList;

// The trip to the shop: Export Shopping Page… writes the page for the phone,
// Paste Shopping Result takes the ticks it sends back (asking first when they
// are of another store, or of another day than the list's page shows), and
// Finish Trip takes
// the bought lines off the list. The actions are the form's; each change of
// the list is one undo step.
class ShoppingTripActions : public QObject
{
    Q_OBJECT

public:
    // Everything is borrowed and must outlive this object. `shownList` is the
    // list's page as the window shows it, whose day is the trip's.
    ShoppingTripActions(QMainWindow *window, QAction *exportPage, QAction *pasteResult,
                        QAction *finishTrip, ShoppingList *list, ListHistory *history,
                        DatabaseManager *db, std::function<GroupedList()> shownList);

    // Writes the shopping page of the list as it stands to path; on false,
    // *errorString says why.
    bool writePage(const QString &path, QString *errorString) const;
    // Applies the task lines of text to the list as one step, and tells the
    // user what did not match.
    void pasteText(const QString &text);

signals:
    // Finish Trip ran; `changed` is false when it left the list as it was
    // (nothing bought, nothing ticked).
    void tripFinished(bool changed);

private:
    void exportPage();
    void pasteResult();
    void finishTrip();
    // True when the result's heading names the store and the day of the list
    // here, or names none; else the user is asked, naming both.
    bool resultIsOfThisList(const QString &text);
    // The day the list's page shows: a page made before midnight is still
    // that evening's trip after it.
    QDate pageDate() const;

    QMainWindow *m_window;
    ShoppingList *m_list;
    ListHistory *m_history;
    DatabaseManager *m_db;
    std::function<GroupedList()> m_shownList;
};
