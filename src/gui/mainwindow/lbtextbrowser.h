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
};
