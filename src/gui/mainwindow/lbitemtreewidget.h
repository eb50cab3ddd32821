// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/storage/categoryrecord.h"
#include "core/storage/itemrecord.h"

#include <QList>
#include <QTreeWidget>

// The item tree: categories with their items, each item row holding its id
// in column 1. It remembers the button of the last mouse release, so that a
// double-click can tell a right-button (coupon) add from a plain one.
class LBItemTreeWidget : public QTreeWidget
{
    Q_OBJECT

public:
    explicit LBItemTreeWidget(QWidget *parent = nullptr);
    ~LBItemTreeWidget() override;

    // Shows the catalogue: `items` by name (as getAllItems gives them) under
    // `categories` in their order.
    void showCatalogue(const QList<ItemRecord> &items, const QList<CategoryRecord> &categories);

    Qt::MouseButton lastButton = Qt::NoButton;

signals:
    // Return or Enter (Shift for a coupon) on an item row, as the Add buttons.
    void addKeyPressed(bool coupon);
    // Delete (Shift for a coupon) on an item row, as the Remove buttons.
    void removeKeyPressed(bool coupon);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
};
