// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "gui/phone/sendtophonedialog.h"
#include "ui_sendtophonedialog.h"

#include "core/phone/phoneserver.h"
#include "gui/phone/qrcodeimage.h"

#include <QComboBox>
#include <QLayout>
#include <QLocale>
#include <QPixmap>
#include <QSignalBlocker>

namespace {

// Large enough to scan off a screen: a code of the address is about 30
// modules across, of a long list up to 177.
QPixmap codePixmap(const QByteArray &data, int side)
{
    const QImage probe = QrCodeImage::encode(data, 1);
    if (probe.isNull())
        return {};
    const int moduleSize = qMax(2, side / probe.width());
    return QPixmap::fromImage(QrCodeImage::encode(data, moduleSize));
}

constexpr int CodeSide = 280;

} // namespace

SendToPhoneDialog::SendToPhoneDialog(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::SendToPhoneDialog)
{
    ui->setupUi(this);
    setModal(false);
    connect(ui->comboBoxNetwork, &QComboBox::activated, this, &SendToPhoneDialog::candidateChosen);
    setCandidates({}, -1);
    refresh();
}

SendToPhoneDialog::~SendToPhoneDialog()
{
    delete ui;
}

void SendToPhoneDialog::setServer(PhoneServer *server, const QString &unavailable,
                                  const QString &listenError)
{
    if (m_server)
        disconnect(m_server, nullptr, this, nullptr);
    m_server = server;
    m_unavailable = unavailable;
    m_listenError = listenError;
    if (m_server)
        connect(m_server, &PhoneServer::listeningChanged, this, &SendToPhoneDialog::refresh);
    refresh();
}

void SendToPhoneDialog::setListText(const QString &text)
{
    // The window shows the list anew on every change; most leave the text.
    if (text == m_listText)
        return;
    m_listText = text;
    refresh();
}

void SendToPhoneDialog::setCandidates(const QList<PhoneAddress::Candidate> &candidates, int chosen)
{
    const QSignalBlocker blocker(ui->comboBoxNetwork);
    ui->comboBoxNetwork->clear();
    for (const PhoneAddress::Candidate &candidate : candidates) {
        const QString address = candidate.address.toString();
        ui->comboBoxNetwork->addItem(
            candidate.interfaceName.isEmpty()
                ? address
                : QStringLiteral("%1 (%2)").arg(address, candidate.interfaceName));
    }
    ui->comboBoxNetwork->setCurrentIndex(chosen);
    // One network leaves nothing to choose.
    const bool choice = candidates.size() > 1;
    ui->labelNetwork->setVisible(choice);
    ui->comboBoxNetwork->setVisible(choice);
    fitHeight();
}

void SendToPhoneDialog::setAddressNote(const QString &note)
{
    ui->labelAddressNote->setText(note);
    ui->labelAddressNote->setVisible(!note.isEmpty());
    fitHeight();
}

void SendToPhoneDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    fitHeight();
}

void SendToPhoneDialog::fitHeight()
{
    // A window whose labels wrap has no minimum height for Qt to keep, and
    // its first size guesses their width: at the width the codes leave them,
    // a long note would run over the code. Grown to fit, never shrunk.
    if (!isVisible() || !layout()->hasHeightForWidth())
        return;
    const int needed = layout()->totalHeightForWidth(width());
    if (needed > height())
        resize(width(), needed);
}

void SendToPhoneDialog::on_pushButtonListen_clicked()
{
    if (!m_server)
        return;
    if (m_server->isListening())
        m_server->close();
    else
        emit startRequested();
    refresh();
}

void SendToPhoneDialog::refresh()
{
    const bool listening = m_server && m_server->isListening();
    if (listening) {
        const QString address = m_server->pageUrl().toString(QUrl::FullyEncoded);
        ui->labelLiveCode->setPixmap(codePixmap(address.toUtf8(), CodeSide));
        ui->labelAddress->setText(address);
        ui->labelListening->setText(
            tr("Listening on %1 until you stop it, finish the trip or quit. Anyone on this "
               "network who has the address can see and tick the list while it listens.")
                .arg(m_server->address().toString()));
        ui->pushButtonListen->setText(tr("Stop Listening"));
        ui->pushButtonListen->setEnabled(true);
    } else {
        ui->labelLiveCode->setPixmap(QPixmap());
        ui->labelLiveCode->setText(tr("Not listening"));
        ui->labelAddress->clear();
        const QString why = m_unavailable.isEmpty() ? m_listenError : m_unavailable;
        ui->labelListening->setText(why.isEmpty() ? tr("Not listening: nothing on the network can "
                                                       "reach the list.")
                                                  : why);
        ui->pushButtonListen->setText(tr("Start Listening"));
        ui->pushButtonListen->setEnabled(m_server && m_unavailable.isEmpty());
    }

    const QByteArray text = m_listText.toUtf8();
    const QLocale locale;
    if (text.isEmpty()) {
        ui->labelTextCode->setPixmap(QPixmap());
        ui->labelTextCode->setText(tr("The list is empty."));
        ui->labelTextNote->clear();
    } else if (text.size() > QrCodeImage::MaxBytes) {
        ui->labelTextCode->setPixmap(QPixmap());
        ui->labelTextCode->setText(tr("Too long for a QR code"));
        ui->labelTextNote->setText(
            tr("The list as text is %1 bytes; a QR code holds at most %2. Open the live page "
               "instead.")
                .arg(locale.toString(text.size()), locale.toString(QrCodeImage::MaxBytes)));
    } else {
        ui->labelTextCode->setPixmap(codePixmap(text, CodeSide));
        ui->labelTextNote->setText(tr("The same text as Copy List. It needs no network: most "
                                      "phone cameras offer to copy or share it."));
    }
    fitHeight();
}
