// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/phone/phoneaddress.h"

#include <QDialog>
#include <QList>
#include <QString>

class PhoneServer;

namespace Ui {
class SendToPhoneDialog;
}

// Send to Phone: two QR codes side by side, so the user picks by looking.
// One opens the live page from this computer while it listens, and says
// so, with a button to stop or start it; the other holds the list as text,
// which needs no network, or says why it cannot. Where this computer is on
// more than one network, the user picks the one the phone is on. Modeless:
// the window stays free while the dialog is open.
class SendToPhoneDialog : public QDialog
{
    Q_OBJECT

public:
    explicit SendToPhoneDialog(QWidget *parent = nullptr);
    ~SendToPhoneDialog() override;

    // Borrowed; the dialog starts and stops it and shows its address.
    // `unavailable` says why there is nothing to listen on, when so;
    // `listenError` why the last try to listen failed.
    void setServer(PhoneServer *server, const QString &unavailable,
                   const QString &listenError = QString());
    // The list as text, as Copy List copies it.
    void setListText(const QString &text);
    // The addresses a phone may reach this computer on, and the one chosen;
    // offered for choice when there are several.
    void setCandidates(const QList<PhoneAddress::Candidate> &candidates, int chosen);
    // What the user should know of the address beyond where it listens (it
    // changed since a phone had it, say); empty for nothing.
    void setAddressNote(const QString &note);

signals:
    // The user asked to start listening (the dialog does not choose where).
    void startRequested();
    // The user chose another of the candidates, by its place in the list.
    void candidateChosen(int index);

private slots:
    void on_pushButtonListen_clicked();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void refresh();
    void fitHeight();
    void keepOnScreen();
    void fitScreen();
    // The side of a QR code on this dialog's screen.
    int codeSide() const;

    Ui::SendToPhoneDialog *ui;
    PhoneServer *m_server = nullptr;
    bool m_followsScreen = false;
    QString m_unavailable;
    QString m_listenError;
    QString m_listText;
};
