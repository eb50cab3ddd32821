// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "gui/catalogue/edititemdialog.h"
#include "ui_edititemdialog.h"

#include "gui/widgets/nameprompt.h"
#include "gui/widgets/plainmessagebox.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>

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

void EditItemDialog::setAisles(const QString &storeName, const QList<AisleRecord> &aisles)
{
    if (!m_aisles) {
        // Made here rather than in the form, which stays as every other
        // opener knows it.
        m_aisles = new QComboBox(this);
        m_aisles->setObjectName(QStringLiteral("comboBoxAisle"));
        auto *label = new QLabel(this);
        label->setObjectName(QStringLiteral("labelAisle"));
        label->setTextFormat(Qt::PlainText);
        label->setBuddy(m_aisles);
        ui->formLayout->insertRow(ui->formLayout->rowCount() - 1, label, m_aisles);
        setTabOrder(ui->comboBoxCategories, m_aisles);
        setTabOrder(m_aisles, ui->buttonBox);
    }
    // The store's name is the user's: no mnemonic may come of an "&" in it.
    auto *label = qobject_cast<QLabel *>(ui->formLayout->labelForField(m_aisles));
    QString shownName = storeName;
    shownName.replace(QLatin1Char('&'), QLatin1String("&&"));
    label->setTextFormat(Qt::PlainText);
    label->setText(tr("&Aisle in %1:").arg(shownName));
    m_aisles->clear();
    m_aisles->addItem(tr("Unassigned"), 0);
    for (const AisleRecord &aisle : aisles)
        m_aisles->addItem(aisle.name, aisle.id);
    m_aisles->setCurrentIndex(0);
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
    m_aisleId = m_aisles ? m_aisles->currentData().toInt() : 0;
    accept();
}

void EditItemDialog::on_buttonBox_rejected()
{
    m_name = QString("");
    m_category = QString("");
    m_aisleId = 0;
}
