// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDialog>
#include <QString>

class PhoneServer;

namespace Ui {
class SendToPhoneDialog;
}

// Send to Phone: two QR codes side by side, so the user picks by looking.
// One opens the live page from this computer while it listens, and says
// so, with a button to stop or start it; the other holds the list as text,
// which needs no network, or says why it cannot. Modeless: the window stays
// free while the dialog is open.
class SendToPhoneDialog : public QDialog
{
    Q_OBJECT

public:
    explicit SendToPhoneDialog(QWidget *parent = nullptr);
    ~SendToPhoneDialog() override;

    // Borrowed; the dialog starts and stops it and shows its address.
    // `unavailable` says why there is nothing to listen on, when so.
    void setServer(PhoneServer *server, const QString &unavailable);
    // The list as text, as Copy List copies it.
    void setListText(const QString &text);

signals:
    // The user asked to start listening (the dialog does not choose where).
    void startRequested();

private slots:
    void on_pushButtonListen_clicked();

private:
    void refresh();
    // The side of a QR code on this dialog's screen.
    int codeSide() const;

    Ui::SendToPhoneDialog *ui;
    PhoneServer *m_server = nullptr;
    QString m_unavailable;
    QString m_listText;
};
