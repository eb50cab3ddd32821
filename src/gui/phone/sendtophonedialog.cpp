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
#include <QScreen>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QWindow>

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

int SendToPhoneDialog::codeSide() const
{
    // Smaller on a low screen (1080 lines at twice the scale are 540), so
    // that the address and the buttons keep their room below the codes.
    const QScreen *shown = screen();
    return shown ? qMin(CodeSide, shown->availableGeometry().height() / 3) : CodeSide;
}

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
    // Only now is there a screen it shows on, and it may still move to
    // another: the codes and the words under them are sized for the screen
    // they are on, not for the one the dialog was made on.
    if (QWindow *window = windowHandle(); window && !m_followsScreen) {
        m_followsScreen = true;
        connect(window, &QWindow::screenChanged, this, [this] { fitScreen(); });
    }
    fitScreen();
}

void SendToPhoneDialog::fitScreen()
{
    refresh();
    adjustSize();
    fitHeight();
    keepOnScreen();
}

void SendToPhoneDialog::fitHeight()
{
    // The codes and the words under them scroll, Close stays below them: as
    // tall as they need, but where the screen is lower than that (German at
    // twice the scale on 1080 lines), as tall as the screen leaves, with a
    // scroll bar beside them. The words' heights were set for the width of
    // a code, so the contents' least size is all they need.
    QLayout *contents = ui->scrollAreaContents->layout();
    contents->activate();
    const QSize needed = contents->totalMinimumSize();
    const QScreen *shown = screen();
    const QRect room = shown ? shown->availableGeometry() : QRect();
    const int frame = isVisible() ? frameGeometry().height() - height() : 0;
    const QMargins margins = layout()->contentsMargins();
    const int below =
        margins.top() + margins.bottom() + layout()->spacing() + ui->buttonBox->sizeHint().height();
    const int most = room.isValid() ? room.height() - frame - below : needed.height();
    const int high = qMin(needed.height(), most);
    const int bar =
        high < needed.height() ? ui->scrollArea->verticalScrollBar()->sizeHint().width() : 0;
    ui->scrollArea->setMinimumSize(needed.width() + bar, high);
    if (!isVisible())
        return;
    // Grown to fit, and shrunk back where a taller screen leaves room.
    layout()->activate();
    resize(qMax(width(), minimumWidth()), minimumHeight());
    keepOnScreen();
}

void SendToPhoneDialog::keepOnScreen()
{
    // Placed over its window, a dialog nearly as tall as a low screen can
    // hang off its foot: moved up rather than cut off.
    const QScreen *shown = screen();
    if (!shown)
        return;
    const QRect room = shown->availableGeometry();
    const QRect outer = frameGeometry();
    if (outer.bottom() > room.bottom())
        move(x(), qMax(room.top(), y() - (outer.bottom() - room.bottom())));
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
        ui->labelLiveCode->setPixmap(codePixmap(address.toUtf8(), codeSide()));
        ui->labelAddress->setText(address);
        ui->labelListening->setText(
            tr("Listening on %1 until you stop it, finish the trip or quit. Anyone on this "
               "network who has the address can see and tick the list while it listens.")
                .arg(m_server->address().toString()));
        ui->pushButtonListen->setText(tr("&Stop Listening"));
        ui->pushButtonListen->setEnabled(true);
    } else {
        ui->labelLiveCode->setPixmap(QPixmap());
        ui->labelLiveCode->setText(tr("Not listening"));
        ui->labelAddress->clear();
        const QString why = m_unavailable.isEmpty() ? m_listenError : m_unavailable;
        ui->labelListening->setText(why.isEmpty() ? tr("Not listening: nothing on the network can "
                                                       "reach the list.")
                                                  : why);
        ui->pushButtonListen->setText(tr("&Start Listening"));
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
        ui->labelTextCode->setPixmap(codePixmap(text, codeSide()));
        ui->labelTextNote->setText(tr("The same text as Copy List. It needs no network: most "
                                      "phone cameras offer to copy or share it."));
    }

    const int side = codeSide();
    ui->labelLiveCode->setMinimumSize(side, side);
    ui->labelTextCode->setMinimumSize(side, side);
    // A window's least size leaves out the height of wrapped text, and its
    // first size is at most two thirds of the screen: without these the
    // address and the words below it would lie on the code. Each is at
    // least as wide as a code, the last as two.
    for (QLabel *label : {ui->labelAddress, ui->labelListening, ui->labelTextNote})
        label->setMinimumHeight(qMax(0, label->heightForWidth(side)));
    ui->labelShop->setMinimumHeight(qMax(0, ui->labelShop->heightForWidth(2 * side)));
    fitHeight();
}
