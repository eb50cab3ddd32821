// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QTreeWidget>

// The item tree. It remembers the button of the last mouse release, so that a
// double-click can tell a right-button (coupon) add from a plain one.
class LBItemTreeWidget : public QTreeWidget
{
    Q_OBJECT

public:
    explicit LBItemTreeWidget(QWidget *parent = nullptr);
    ~LBItemTreeWidget() override;

    Qt::MouseButton lastButton = Qt::NoButton;

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
};
