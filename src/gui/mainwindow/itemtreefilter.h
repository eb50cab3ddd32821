// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QList>
#include <QObject>
#include <QString>

class QLineEdit;
class QTreeWidget;
class QTreeWidgetItem;

// Find as you type for the item tree: shows only the item rows whose name
// contains the field's text, ignoring case and accents, under their expanded
// categories. It also gives the field its keys: Return (Shift+Return) asks to
// add the current match (with a coupon), Down moves into the tree and Escape
// clears the field.
class ItemTreeFilter : public QObject
{
    Q_OBJECT

public:
    ItemTreeFilter(QLineEdit *field, QTreeWidget *tree, QObject *parent = nullptr);

    // Shows the rows that match `text`; an empty text shows the whole tree
    // again, with the categories opened or closed as they were before.
    void setText(const QString &text);
    // The item row Return adds: the selected item row when it is shown, or
    // else the first item row shown. None when nothing matches, or when the
    // field is empty and no item row is selected.
    QTreeWidgetItem *currentMatch();

signals:
    void addRequested(QTreeWidgetItem *itemRow, bool coupon);
    // Return on a text that matches no item.
    void noMatchEntered(const QString &text, bool coupon);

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
    void rebuildIndex();
    void apply();
    void enterTree();

    QLineEdit *m_field;  // not owned
    QTreeWidget *m_tree; // not owned
    QString m_text;
    QList<Row> m_rows;
    QList<Category> m_categories;
    bool m_indexStale = true;
    bool m_reapplyQueued = false;
    bool m_filtering = false; // the tree shows a filtered view
};
