// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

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

    QString getName() const { return m_name; }
    QString getCategory() const { return m_category; }

private slots:
    void on_buttonBox_accepted();
    void on_buttonBox_rejected();

private:
    Ui::EditItemDialog *ui;
    QString m_category;
    QString m_name;
};
