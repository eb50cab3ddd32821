// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/list/listgrouping.h"

#include <QTextBrowser>

#include <functional>

// The list page. It prints the list it shows, laid out by the page options.
class LBTextBrowser : public QTextBrowser
{
    Q_OBJECT

public:
    explicit LBTextBrowser(QWidget *parent = nullptr);
    ~LBTextBrowser() override;

    // The grouped lines of the page shown, which printList prints.
    void setPrintedList(std::function<GroupedList()> list);
    void printList();

    // A line drawn below the page, as a hint to the user. It is no part of
    // the document, so nothing that prints or exports the page shows it.
    void setHint(const QString &hint);
    QString hint() const { return m_hint; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::function<GroupedList()> m_printedList;
    QString m_hint;
};
