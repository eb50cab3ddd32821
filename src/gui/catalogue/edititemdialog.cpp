// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "gui/catalogue/edititemdialog.h"
#include "ui_edititemdialog.h"

#include "gui/widgets/nameprompt.h"
#include "gui/widgets/plainmessagebox.h"

EditItemDialog::EditItemDialog(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::EditItemDialog)
{
    ui->setupUi(this);
}

EditItemDialog::~EditItemDialog()
{
    delete ui;
}

void EditItemDialog::setCategories(const QStringList &names)
{
    ui->comboBoxCategories->clear();
    ui->comboBoxCategories->addItems(names);
    // The first category is no better a guess than any other: the user
    // chooses, or the opener sets one.
    ui->comboBoxCategories->setCurrentIndex(-1);
}

void EditItemDialog::setName(const QString &name)
{
    m_name = name;
    ui->lineEditName->setText(name);
}

void EditItemDialog::setCategory(const QString &category)
{
    m_category = category;
    // An unknown category leaves nothing selected rather than a wrong guess.
    ui->comboBoxCategories->setCurrentIndex(
        ui->comboBoxCategories->findText(category, Qt::MatchExactly | Qt::MatchCaseSensitive));
}

void EditItemDialog::on_buttonBox_accepted()
{
    // A name refused by the one name check, or no category, keeps the
    // dialog open for the user to put right.
    QString name = ui->lineEditName->text();
    if (!NamePrompt::accept(this, windowTitle(), &name)) {
        ui->lineEditName->setFocus();
        return;
    }
    if (ui->comboBoxCategories->currentIndex() < 0) {
        PlainMessageBox::warning(this, windowTitle(), tr("Choose the item's category."));
        ui->comboBoxCategories->setFocus();
        return;
    }
    m_name = name;
    m_category = ui->comboBoxCategories->currentText();
    accept();
}

void EditItemDialog::on_buttonBox_rejected()
{
    m_name = QString("");
    m_category = QString("");
}
