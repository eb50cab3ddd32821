// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "gui/mainwindow/itemtreefilter.h"

#include "core/text/itemname.h"
#include "core/text/textfilter.h"

#include <QAbstractItemModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTimer>
#include <QTreeWidget>

#include <algorithm>

ItemTreeFilter::ItemTreeFilter(QLineEdit *field, QTreeWidget *tree, QObject *parent)
    : QObject(parent)
    , m_field(field)
    , m_tree(tree)
{
    connect(m_field, &QLineEdit::textChanged, this, &ItemTreeFilter::setText);
    m_field->installEventFilter(this);

    // The window refills the tree whole after the catalogue changes; fold the
    // names again then, once, rather than on every keystroke.
    QAbstractItemModel *model = m_tree->model();
    connect(model, &QAbstractItemModel::modelReset, this, &ItemTreeFilter::treeChanged);
    connect(model, &QAbstractItemModel::rowsInserted, this, &ItemTreeFilter::treeChanged);
    connect(model, &QAbstractItemModel::rowsRemoved, this, &ItemTreeFilter::treeChanged);
    connect(model, &QAbstractItemModel::dataChanged, this, &ItemTreeFilter::treeChanged);
}

void ItemTreeFilter::setText(const QString &text)
{
    // A pasted name keeps its words on one line.
    const QString oneLine = ItemName::withoutControls(text);
    if (oneLine != text) {
        m_field->setText(oneLine); // comes back here
        return;
    }
    m_text = text;
    apply();
}

QTreeWidgetItem *ItemTreeFilter::currentMatch()
{
    if (m_indexStale)
        apply();
    QTreeWidgetItem *current = m_tree->currentItem();
    if (current && current->parent() && !current->isHidden() && !current->parent()->isHidden() &&
        (m_filtering || current->isSelected()))
        return current;
    if (!m_filtering)
        return nullptr;
    for (const Row &row : std::as_const(m_rows)) {
        if (!row.hidden)
            return row.item;
    }
    return nullptr;
}

bool ItemTreeFilter::eventFilter(QObject *watched, QEvent *event)
{
    // Undo and redo belong to the list, not to the few letters in the field,
    // which has the focus from the start and would otherwise take the keys.
    if (watched == m_field && event->type() == QEvent::ShortcutOverride) {
        const auto *keyEvent = static_cast<QKeyEvent *>(event);
        const QKeyCombination pressed = keyEvent->keyCombination();
        if (keyEvent->matches(QKeySequence::Undo) || keyEvent->matches(QKeySequence::Redo) ||
            pressed == QKeyCombination(Qt::CTRL, Qt::Key_Y) ||
            pressed == QKeyCombination(Qt::CTRL | Qt::SHIFT, Qt::Key_Z)) {
            event->ignore();
            return true;
        }
    }
    // Compared with the hint's parent, not asked of the tree, which may be
    // part way through its destruction.
    if (event->type() == QEvent::Resize && m_hint && watched == m_hint->parentWidget())
        placeHint();
    if (watched != m_field || event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);

    const auto *keyEvent = static_cast<QKeyEvent *>(event);
    const Qt::KeyboardModifiers modifiers = keyEvent->modifiers() & ~Qt::KeypadModifier;
    switch (keyEvent->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        if (modifiers != Qt::NoModifier && modifiers != Qt::ShiftModifier)
            return false;
        const bool coupon = modifiers == Qt::ShiftModifier;
        if (QTreeWidgetItem *match = currentMatch())
            emit addRequested(match, coupon, m_quantity);
        else if (!TextFilter(m_name).isEmpty()) // not blanks or marks alone
            emit noMatchEntered(m_name.trimmed(), coupon, m_quantity);
        // Ready for the next entry: typing replaces the text.
        m_field->selectAll();
        return true;
    }
    case Qt::Key_Down:
        if (modifiers != Qt::NoModifier)
            return false;
        enterTree();
        return true;
    case Qt::Key_Escape:
        if (m_field->text().isEmpty())
            return false;
        m_field->clear();
        return true;
    default:
        return false;
    }
}

void ItemTreeFilter::treeChanged()
{
    m_indexStale = true;
    // A refill while a text is in the field: filter the new rows too, once
    // the refill is complete.
    if (m_reapplyQueued)
        return;
    m_reapplyQueued = true;
    QTimer::singleShot(0, this, [this] {
        m_reapplyQueued = false;
        if (m_indexStale && (m_filtering || !TextFilter(m_text).isEmpty()))
            apply();
    });
}

void ItemTreeFilter::rebuildIndex()
{
    m_rows.clear();
    m_categories.clear();
    const int categoryCount = m_tree->topLevelItemCount();
    m_categories.reserve(categoryCount);
    for (int c = 0; c < categoryCount; ++c) {
        QTreeWidgetItem *category = m_tree->topLevelItem(c);
        const int childCount = category->childCount();
        m_categories.append(
            {category, m_rows.size(), childCount, category->isHidden(), category->isExpanded()});
        for (int i = 0; i < childCount; ++i) {
            QTreeWidgetItem *item = category->child(i);
            m_rows.append({item, TextFilter::fold(item->text(0)), item->isHidden()});
        }
    }
    m_indexStale = false;
}

void ItemTreeFilter::splitQuantity()
{
    m_name = m_text;
    m_quantity = 1;
    // "3 apples" or "apples 3", the quantity apart by a blank, also written
    // as a count of times: "2x apples", "2 × apples", "apples x2", "apples ×2".
    static const QRegularExpression before(
        QStringLiteral("^\\s*(\\d{1,3})(?:\\s*[xX\\x{00D7}])?\\s+(\\S.*)$"));
    static const QRegularExpression after(
        QStringLiteral("^(.*?\\S)\\s+(?:[xX\\x{00D7}]\\s*)?(\\d{1,3})(?:\\s*[xX\\x{00D7}])?\\s*$"));
    QRegularExpressionMatch match = before.match(m_text);
    int number = 1;
    QString name;
    if (match.hasMatch()) {
        number = match.captured(1).toInt();
        name = match.captured(2);
    } else if ((match = after.match(m_text)).hasMatch()) {
        number = match.captured(2).toInt();
        name = match.captured(1);
    } else {
        return;
    }
    if (number < 1 || number > MaxQuantity)
        return;
    // A name that holds the number itself ("Pepsi 2 l") is found as typed.
    const TextFilter whole(m_text);
    for (const Row &row : std::as_const(m_rows)) {
        if (whole.matchesFolded(row.folded))
            return;
    }
    m_name = name;
    m_quantity = number;
}

void ItemTreeFilter::apply()
{
    const bool wasFiltering = m_filtering;
    if (m_indexStale)
        rebuildIndex();
    splitQuantity();
    const TextFilter filter(m_name);
    m_filtering = !filter.isEmpty();
    QTreeWidgetItem *whole = nullptr;
    QTreeWidgetItem *start = nullptr;
    QTreeWidgetItem *firstShown = nullptr;
    // How well the current row matches, when it is shown: it keeps its place
    // against rows that match no better.
    QTreeWidgetItem *current = m_tree->currentItem();
    int currentRank = -1;

    // Only rows whose state changes are touched: each change costs the view.
    for (Category &category : m_categories) {
        if (m_filtering && !wasFiltering)
            category.expandedBefore = category.item->isExpanded();
        bool anyShown = false;
        for (qsizetype i = category.firstRow; i < category.firstRow + category.rowCount; ++i) {
            Row &row = m_rows[i];
            const bool hide = !filter.matchesFolded(row.folded);
            if (row.hidden != hide) {
                row.item->setHidden(hide);
                row.hidden = hide;
            }
            anyShown = anyShown || !hide;
            if (hide)
                continue;
            if (!firstShown)
                firstShown = row.item;
            if (!whole && filter.isWholeFolded(row.folded))
                whole = row.item;
            else if (!start && filter.isStartOfFolded(row.folded))
                start = row.item;
            if (row.item == current)
                currentRank = filter.isWholeFolded(row.folded)     ? 2
                              : filter.isStartOfFolded(row.folded) ? 1
                                                                   : 0;
        }
        const bool hideCategory = m_filtering && !anyShown;
        if (category.hidden != hideCategory) {
            category.item->setHidden(hideCategory);
            category.hidden = hideCategory;
        }
    }
    // Expanding after the hiding lets the view lay itself out once.
    for (const Category &category : std::as_const(m_categories)) {
        if (m_filtering) {
            if (!category.hidden && !category.item->isExpanded())
                category.item->setExpanded(true);
        } else if (wasFiltering && category.item->isExpanded() != category.expandedBefore) {
            category.item->setExpanded(category.expandedBefore);
        }
    }
    updateHint(!m_filtering || firstShown);
    if (!m_filtering)
        return;
    // What Return adds is the tree's current row, highlighted.
    const int bestRank = whole ? 2 : start ? 1 : 0;
    QTreeWidgetItem *target = whole ? whole : start ? start : firstShown;
    if (currentRank >= bestRank)
        target = current;
    if (target && (target != current || !target->isSelected()))
        m_tree->setCurrentItem(target);
}

void ItemTreeFilter::updateHint(bool anyShown)
{
    if (anyShown || TextFilter(m_name).isEmpty()) {
        if (m_hint)
            m_hint->hide();
        return;
    }
    if (!m_hint) {
        // In the empty tree, where the user looks for the match.
        m_hint = new QLabel(m_tree->viewport());
        m_hint->setObjectName(QStringLiteral("labelFindHint"));
        m_hint->setTextFormat(Qt::PlainText); // the user's name, as typed
        m_hint->setWordWrap(true);
        m_hint->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        m_hint->setForegroundRole(QPalette::PlaceholderText);
        m_tree->viewport()->installEventFilter(this);
    }
    const QString name = ItemName::forDisplay(m_name.trimmed());
    m_hint->setText(m_quantity == 1
                        ? tr("Return adds \"%1\" to the catalogue.").arg(name)
                        : tr("Return adds \"%1\" to the catalogue, and %2 of it to the list.")
                              .arg(name)
                              .arg(m_quantity));
    placeHint();
    m_hint->show();
}

void ItemTreeFilter::placeHint()
{
    const QWidget *viewport = m_tree->viewport();
    const int margin = m_tree->fontMetrics().averageCharWidth();
    const int width = std::max(0, viewport->width() - 2 * margin);
    m_hint->setGeometry(margin, margin, width, m_hint->heightForWidth(width));
}

void ItemTreeFilter::enterTree()
{
    // Down lands on the row Return would add, so the user can walk on from
    // there; without a filter the tree keeps its own current row.
    QTreeWidgetItem *target = m_filtering ? currentMatch() : m_tree->currentItem();
    if (!target && !m_filtering)
        target = m_tree->topLevelItem(0);
    if (target)
        m_tree->setCurrentItem(target);
    m_tree->setFocus(Qt::TabFocusReason);
}
