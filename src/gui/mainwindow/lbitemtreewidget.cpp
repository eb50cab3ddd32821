// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "gui/mainwindow/lbitemtreewidget.h"

#include <QHash>
#include <QKeyEvent>
#include <QMouseEvent>

LBItemTreeWidget::LBItemTreeWidget(QWidget *parent)
    : QTreeWidget(parent)
{}

LBItemTreeWidget::~LBItemTreeWidget() = default;

void LBItemTreeWidget::keyPressEvent(QKeyEvent *event)
{
    const QTreeWidgetItem *current = currentItem();
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    // Category rows, and keys with other modifiers, keep the tree's own keys.
    if (current && current->parent() &&
        (modifiers == Qt::NoModifier || modifiers == Qt::ShiftModifier)) {
        const bool coupon = modifiers == Qt::ShiftModifier;
        switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            emit addKeyPressed(coupon);
            event->accept();
            return;
        case Qt::Key_Delete:
            emit removeKeyPressed(coupon);
            event->accept();
            return;
        default:
            break;
        }
    }
    QTreeWidget::keyPressEvent(event);
}

void LBItemTreeWidget::mouseReleaseEvent(QMouseEvent *event)
{
    QTreeWidget::mouseReleaseEvent(event);
    lastButton = event->button();
}

void LBItemTreeWidget::showCatalogue(const QList<ItemRecord> &items,
                                     const QList<CategoryRecord> &categories)
{
    clear();
    // Items keep their order within each category, so equal names stay in
    // the order the items were made.
    QHash<int, QList<const ItemRecord *>> itemsByCategory;
    for (const ItemRecord &item : items)
        itemsByCategory[item.categoryId].append(&item);

    // The rows go into the tree together, which announces them to the view
    // once instead of once each.
    QList<QTreeWidgetItem *> categoryRows;
    categoryRows.reserve(categories.size());
    for (const CategoryRecord &category : categories) {
        auto *categoryRow = new QTreeWidgetItem(QStringList(category.name));
        // A category without a name is found by no name, as with getItems.
        const int categoryId = category.name.isNull() ? 0 : category.id;
        for (const ItemRecord *item : itemsByCategory.value(categoryId))
            new QTreeWidgetItem(categoryRow, {item->name, QString::number(item->id)});
        categoryRows.append(categoryRow);
    }
    addTopLevelItems(categoryRows);
}
