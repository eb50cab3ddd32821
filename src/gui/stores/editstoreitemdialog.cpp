// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "gui/stores/editstoreitemdialog.h"
#include "ui_editstoreitemdialog.h"

#include <QPushButton>

// Lets the user choose one aisle from a combo box, with a line edit naming the item. The opener
// fills in the aisles first, then presets a choice by name, index or id, which writes both the
// widgets and the members. What the user changes after that stays in the widgets until OK copies
// it to the members the getters read, while Cancel empties them.
EditStoreItemDialog::EditStoreItemDialog(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::EditStoreItemDialog)
{
    ui->setupUi(this);
    // OK with no aisle chosen would hand back a name that maps to no aisle id.
    connect(ui->comboBoxAisles, &QComboBox::currentIndexChanged, this,
            &EditStoreItemDialog::updateOkButton);
    updateOkButton();
}

EditStoreItemDialog::~EditStoreItemDialog()
{
    delete ui;
}

void EditStoreItemDialog::setAisleNames(const QStringList &names)
{
    // Ids of an earlier list must not be matched by position to these names.
    m_aisleIds.clear();
    ui->comboBoxAisles->clear();
    ui->comboBoxAisles->insertItems(ui->comboBoxAisles->count(), names);
}

void EditStoreItemDialog::setAisles(const QList<AisleRecord> &aisles)
{
    QStringList names;
    QList<int> ids;
    names.reserve(aisles.size());
    ids.reserve(aisles.size());
    for (const AisleRecord &aisle : aisles) {
        names.append(aisle.name);
        ids.append(aisle.id);
    }
    setAisleNames(names);
    // Set last, since setAisleNames empties the ids.
    m_aisleIds = ids;
}

void EditStoreItemDialog::setAisleId(int id)
{
    // With ids 7 and 3, id 3 gives index 1; 0 or an id not listed gives -1, no choice.
    setAisleIndex(id ? int(m_aisleIds.indexOf(id)) : -1);
}

int EditStoreItemDialog::aisleId() const
{
    // Names given without ids leave the list empty, so even a chosen index yields 0.
    return m_aisleIndex >= 0 && m_aisleIndex < m_aisleIds.size() ? m_aisleIds.at(m_aisleIndex) : 0;
}

void EditStoreItemDialog::setItemName(const QString &name)
{
    m_itemName = name;
    ui->lineEditName->setText(name);
}

void EditStoreItemDialog::setAisleName(const QString &name)
{
    m_aisleName = name;
    // An unknown name (such as "<UNASSIGNED>") yields -1: nothing is preselected.
    ui->comboBoxAisles->setCurrentIndex(
        ui->comboBoxAisles->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive));
    // Of two aisles with one name this is the first; setAisleId afterwards can pick the other.
    m_aisleIndex = ui->comboBoxAisles->currentIndex();
}

void EditStoreItemDialog::setAisleIndex(int index)
{
    ui->comboBoxAisles->setCurrentIndex(index < ui->comboBoxAisles->count() ? index : -1);
    m_aisleIndex = ui->comboBoxAisles->currentIndex();
    m_aisleName = ui->comboBoxAisles->currentText();
}

void EditStoreItemDialog::setItemCount(int count)
{
    setItemName(tr("%n items", nullptr, count));
}

void EditStoreItemDialog::on_buttonBox_accepted()
{
    m_itemName = ui->lineEditName->text();
    m_aisleName = ui->comboBoxAisles->currentText();
    m_aisleIndex = ui->comboBoxAisles->currentIndex();
    accept();
}

void EditStoreItemDialog::on_buttonBox_rejected()
{
    m_itemName.clear();
    m_aisleName.clear();
    m_aisleIndex = -1;
    reject();
}

void EditStoreItemDialog::updateOkButton()
{
    if (QPushButton *ok = ui->buttonBox->button(QDialogButtonBox::Ok))
        ok->setEnabled(ui->comboBoxAisles->currentIndex() >= 0);
}
