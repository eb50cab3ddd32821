// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QLineEdit>
#include <QStringList>

class QKeyEvent;
class QTreeWidget;

// The find-as-you-type field of a dialog's flat list. Escape clears it while
// it holds text and otherwise reaches the dialog, which then closes as usual.
// Return and Down go on to the list, which must follow it in the tab order.
class FindField : public QLineEdit
{
    Q_OBJECT

public:
    explicit FindField(QWidget *parent = nullptr);

    // Hides the top-level rows whose folded name (TextFilter::fold, one per
    // row, in row order) does not match `needle`. A hidden row is also
    // deselected and cannot stay current, so nothing acts on a row the user
    // does not see. `hiddenRows` holds what is hidden now (all false after a
    // rebuild): asking the view costs more than the filtering itself.
    static void filterRows(QTreeWidget *tree, const QStringList &foldedNames,
                           QList<bool> *hiddenRows, const QString &needle);

protected:
    void keyPressEvent(QKeyEvent *event) override;
};
