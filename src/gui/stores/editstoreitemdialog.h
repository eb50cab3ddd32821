// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/storage/aislerecord.h"

#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>

namespace Ui {
class EditStoreItemDialog;
}

// Picks the aisle of one item in one store. Knows nothing of the database:
// the opener fills it and reads aisleName() back after an accepted exec().
class EditStoreItemDialog : public QDialog
{
    Q_OBJECT

public:
    explicit EditStoreItemDialog(QWidget *parent = nullptr);
    ~EditStoreItemDialog() override;

    void setAisleNames(const QStringList &names);
    // The store's aisles in walking order, as getAisles gives them: the
    // choice is then one of them, known by its id.
    void setAisles(const QList<AisleRecord> &aisles);
    void setItemName(const QString &name);
    void setAisleName(const QString &name);

    QString aisleName() const { return m_aisleName; }
    QString itemName() const { return m_itemName; }

    // The aisle by its position among the names given, which tells apart two
    // aisles of the same name; -1 when none is chosen. It follows the name:
    // setAisleName and OK set both, Cancel clears both.
    void setAisleIndex(int index);
    int aisleIndex() const { return m_aisleIndex; }
    // Once given setAisles: the aisle of that id is chosen (none when it is
    // not among them), and the id of the one chosen, 0 when none is.
    void setAisleId(int id);
    int aisleId() const;
    // For placing several items at once: the name field says how many.
    void setItemCount(int count);

private slots:
    void on_buttonBox_accepted();
    void on_buttonBox_rejected();

private:
    void updateOkButton();

    Ui::EditStoreItemDialog *ui;
    QString m_aisleName;
    QString m_itemName;
    int m_aisleIndex = -1;
    QList<int> m_aisleIds; // by position, once given setAisles
};
