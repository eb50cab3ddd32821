// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "gui/widgets/aboutdialog.h"
#include "ui_aboutdialog.h"

#include <QPixmap>

// Fills the form's labels once, on construction, and fixes the window at the size the form gave
// it.
AboutDialog::AboutDialog(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::AboutDialog)
{
    ui->setupUi(this);
    setFixedSize(width(), height());
    ui->labelText->setText(tr("Larderbox %1").arg(QStringLiteral(LARDERBOX_VERSION)));

    const QPixmap picture(QStringLiteral(":/files/cart-large"));
    // The picture becomes 200 pixels high, its width following in proportion, without smoothing.
    ui->labelImage->setPixmap(picture.scaledToHeight(200, Qt::FastTransformation));
}

AboutDialog::~AboutDialog()
{
    delete ui;
}
