// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/list/listgrouping.h"

#include <QList>
#include <QTextBrowser>

#include <functional>

// The list page. It prints the list it shows, laid out by the page options.
//
// For the keyboard the page is one stop of Tab, however long the list: Up
// and Down (Home and End) move between its lines, Return takes one off the
// current line as a click does, and the line's menu acts on it. The current
// line and where it stands are told in words to accessibility, since its
// colour and strike-through reach no screen reader.
class LBTextBrowser : public QTextBrowser
{
    Q_OBJECT

public:
    explicit LBTextBrowser(QWidget *parent = nullptr);
    ~LBTextBrowser() override;

    // Shows the page of the list, keeping the keyboard on the line it was on
    // (or on the one now in its place, when that line is gone).
    void showList(const GroupedList &list);
    // The link of the line the keyboard is on; empty when there is none.
    QString currentLine() const;

    // The grouped lines of the page shown, which printList prints.
    void setPrintedList(std::function<GroupedList()> list);
    void printList();

    // A line drawn below the page, as a hint to the user. It is no part of
    // the document, so nothing that prints or exports the page shows it.
    void setHint(const QString &hint);
    QString hint() const { return m_hint; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    bool focusNextPrevChild(bool next) override;

private:
    struct Line
    {
        int start = 0; // the link's span in the document
        int end = 0;
        QString href;
        QString words; // for a reader, see ListPage::lineWords
    };
    // Makes line `index` current: selected, and told to accessibility.
    void selectLine(qsizetype index);

    std::function<GroupedList()> m_printedList;
    QString m_hint;
    QList<Line> m_lines; // in the page's reading order
    qsizetype m_current = -1;
};
