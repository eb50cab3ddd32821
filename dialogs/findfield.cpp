#include "findfield.h"

#include "textfilter.h"

#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLayout>
#include <QTreeWidget>

FindField::FindField(QWidget *parent)
    : QLineEdit(parent)
{
    setObjectName(QStringLiteral("lineEditFind"));
    setPlaceholderText(tr("Find"));
    setAccessibleName(tr("Find"));
    setClearButtonEnabled(true);
}

FindField *FindField::addAbove(QLayout *layout)
{
    // The layout's menu bar slot sits above all of its items but is not one.
    // It has no margins of its own, so the holder lends it the layout's.
    auto *holder = new QWidget(layout->parentWidget());
    auto *row = new QHBoxLayout(holder);
    const QMargins margins = layout->contentsMargins();
    row->setContentsMargins(margins.left(), margins.top(), margins.right(), 0);
    auto *field = new FindField(holder);
    row->addWidget(field);
    layout->setMenuBar(holder);
    return field;
}

void FindField::filterRows(QTreeWidget *tree, const QStringList &foldedNames, const QString &needle)
{
    const TextFilter filter(needle);
    const int count = tree->topLevelItemCount();
    for (int row = 0; row < count; ++row) {
        QTreeWidgetItem *item = tree->topLevelItem(row);
        const bool hide = !filter.matchesFolded(foldedNames.value(row));
        // Only the rows that change: each change makes the view lay out again.
        if (item->isHidden() != hide)
            item->setHidden(hide);
        if (hide && item->isSelected())
            item->setSelected(false);
    }
    if (QTreeWidgetItem *current = tree->currentItem(); current && current->isHidden())
        tree->selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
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
