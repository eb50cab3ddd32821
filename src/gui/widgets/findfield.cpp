// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "gui/widgets/findfield.h"

#include "core/text/textfilter.h"

#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QTreeWidget>

FindField::FindField(QWidget *parent)
    : QLineEdit(parent)
{
    setObjectName(QStringLiteral("lineEditFind"));
    setPlaceholderText(tr("Find"));
    setAccessibleName(tr("Find"));
    setClearButtonEnabled(true);
}

void FindField::filterRows(QTreeWidget *tree, const QStringList &foldedNames,
                           QList<bool> *hiddenRows, const QString &needle)
{
    const TextFilter filter(needle);
    const int count = tree->topLevelItemCount();
    hiddenRows->resize(count, false);
    QItemSelectionModel *selection = tree->selectionModel();
    const bool anySelected = selection->hasSelection();
    QItemSelection deselect;
    for (int row = 0; row < count; ++row) {
        const bool hide = !filter.matchesFolded(foldedNames.value(row));
        // Only the rows that change, and by row number: an item finds its
        // own row by searching its siblings the first time.
        if ((*hiddenRows)[row] == hide)
            continue;
        (*hiddenRows)[row] = hide;
        tree->setRowHidden(row, QModelIndex(), hide);
        if (hide && anySelected && selection->isRowSelected(row, QModelIndex())) {
            const QModelIndex index = tree->model()->index(row, 0);
            deselect.select(index, index);
        }
    }
    if (!deselect.isEmpty())
        selection->select(deselect, QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
    const QModelIndex current = tree->currentIndex();
    if (current.isValid() && hiddenRows->value(current.row()))
        selection->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
}

void FindField::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && !text().isEmpty()) {
        clear();
        event->accept();
        return;
    }
    // Return would reach the dialog's default button (Add, say), which the
    // user did not aim at: it and Down go on to the list instead.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter ||
        event->key() == Qt::Key_Down) {
        event->accept();
        focusNextChild();
        return;
    }
    QLineEdit::keyPressEvent(event);
}
