// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/storage/aislerecord.h"

#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>

class QComboBox;

namespace Ui {
class EditItemDialog;
}

// Asks for one catalogue item's name and category. Has no database access: the
// opener fills it, runs it and reads the values back after an OK.
class EditItemDialog : public QDialog
{
    Q_OBJECT

public:
    explicit EditItemDialog(QWidget *parent = nullptr);
    ~EditItemDialog() override;

    // The categories to choose from, none of them chosen.
    void setCategories(const QStringList &names);
    void setName(const QString &name);
    // Selects among the entries already present, so call it after setCategories.
    void setCategory(const QString &category);

    // A new item can be placed in one store in the same step: a row "Aisle
    // in <store>:" offers the store's aisles (in walking order, as
    // getAisles gives them) after "Unassigned", which is chosen. Without
    // this call the form has no such row.
    void setAisles(const QString &storeName, const QList<AisleRecord> &aisles);

    QString getName() const { return m_name; }
    QString getCategory() const { return m_category; }
    // The aisle chosen on OK; 0 for none, or when the form offered none.
    int getAisleId() const { return m_aisleId; }

private slots:
    void on_buttonBox_accepted();
    void on_buttonBox_rejected();

private:
    Ui::EditItemDialog *ui;
    QComboBox *m_aisles = nullptr; // once setAisles made the row
    int m_aisleId = 0;
    QString m_category;
    QString m_name;
};
