/*
 * Lets the user edit an item's name and pick its aisle. The opener fills in the aisle names, then
 * the item's name and current aisle, runs the dialog and takes the result from m_itemName and
 * m_aisleName. OK copies the widgets into both; Cancel empties them.
 */
#include "editstoreitemdialog.h"
#include "ui_editstoreitemdialog.h"

#include <QPushButton>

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
    ui->comboBoxAisles->clear();
    ui->comboBoxAisles->insertItems(ui->comboBoxAisles->count(), names);
}

void EditStoreItemDialog::setItemName(const QString &name)
{
    m_itemName = name;
    ui->lineEditName->setText(name);
}

// Call it after setAisleNames(): the name is looked up among the entries already in the box, and
// refilling the box later would lose this selection.
void EditStoreItemDialog::setAisleName(const QString &name)
{
    m_aisleName = name;
    // An unknown name (such as "<UNASSIGNED>") yields -1: nothing is preselected.
    ui->comboBoxAisles->setCurrentIndex(
        ui->comboBoxAisles->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive));
}

void EditStoreItemDialog::on_buttonBox_accepted()
{
    m_itemName = ui->lineEditName->text();
    m_aisleName = ui->comboBoxAisles->currentText();
    accept();
}

void EditStoreItemDialog::on_buttonBox_rejected()
{
    m_itemName.clear();
    m_aisleName.clear();
    reject();
}

void EditStoreItemDialog::updateOkButton()
{
    if (QPushButton *ok = ui->buttonBox->button(QDialogButtonBox::Ok))
        ok->setEnabled(ui->comboBoxAisles->currentIndex() >= 0);
}
