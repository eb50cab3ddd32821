// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QTextBrowser>

// The list page. It prints the document it shows.
class LBTextBrowser : public QTextBrowser
{
    Q_OBJECT

public:
    explicit LBTextBrowser(QWidget *parent = nullptr);
    ~LBTextBrowser() override;

    void printList();

    // A line drawn below the page, as a hint to the user. It is no part of
    // the document, so nothing that prints or exports the page shows it.
    void setHint(const QString &hint);
    QString hint() const { return m_hint; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_hint;
};
