// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

class QLabel;
class QLineEdit;
class QTreeWidget;
class QTreeWidgetItem;

// Find as you type for the item tree: shows only the item rows whose name
// contains the field's text, ignoring case and accents, under their expanded
// categories. The row Return adds is made current as the user types: the
// item named exactly so, else one whose name starts so, else the current row
// while it is shown, else the first shown. A number before or after the name
// ("3 apples", "apples 3", "2x apples", "apples ×2") is a quantity, unless the
// whole text is found as it stands. It also gives the field its keys: Return
// (Shift+Return) asks to add the current match (with a coupon), Down moves
// into the tree and Escape clears the field. When nothing matches, the empty
// tree says that Return adds the name to the catalogue. Line breaks and other
// control characters in the field become spaces.
class ItemTreeFilter : public QObject
{
    Q_OBJECT

public:
    // The most a typed quantity may be.
    static constexpr int MaxQuantity = 999;

    ItemTreeFilter(QLineEdit *field, QTreeWidget *tree, QObject *parent = nullptr);

    // Shows the rows that match `text`; an empty text shows the whole tree
    // again, with the categories opened or closed as they were before.
    void setText(const QString &text);
    // The item row Return adds: the current item row while it is shown, or
    // else, while filtering, the first item row shown. None when nothing
    // matches, or when the field is empty and no item row is current.
    QTreeWidgetItem *currentMatch();

signals:
    void addRequested(QTreeWidgetItem *itemRow, bool coupon, int quantity);
    // Return on a text that matches no item: the name without its quantity.
    void noMatchEntered(const QString &name, bool coupon, int quantity);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Row
    {
        QTreeWidgetItem *item;
        QString folded; // the name as the filter compares it
        bool hidden;
    };
    struct Category
    {
        QTreeWidgetItem *item;
        qsizetype firstRow; // its rows in m_rows
        qsizetype rowCount;
        bool hidden;
        bool expandedBefore; // when the filter started
    };

    void treeChanged();
    // The name part of the text and its quantity, when the text as it
    // stands matches nothing.
    void splitQuantity();
    void rebuildIndex();
    void apply();
    void enterTree();
    // Shows, in the tree, what Return does when no row matches.
    void updateHint(bool anyShown);
    void placeHint();

    QLineEdit *m_field;  // not owned
    QTreeWidget *m_tree; // not owned
    // A child of the tree's viewport, made when first needed.
    QPointer<QLabel> m_hint;
    QString m_text;
    QString m_name; // m_text without its quantity
    int m_quantity = 1;
    QList<Row> m_rows;
    QList<Category> m_categories;
    bool m_indexStale = true;
    bool m_reapplyQueued = false;
    bool m_filtering = false; // the tree shows a filtered view
};
