// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/phone/keptpageaddress.h"
#include "core/phone/livelist.h"
#include "core/phone/phoneaddress.h"
#include "core/phone/phoneserver.h"
#include "gui/phone/sendtophonedialog.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

class PhoneStatusItem;
class QAction;
class QStatusBar;
class QWidget;

// Send to Phone, from the window's action to the server: it listens only
// once the user opens the dialog, and until the user stops it (in the dialog
// or on the status bar), the trip is finished or the program quits. The
// dialog leaves the window free, so the list can be fixed while ticks
// arrive. One list, one address: a new list gets a new secret, and the old
// page finds its list gone. The same list keeps its address across a
// restart, so that a page on a phone finds it again.
class SendToPhone : public QObject
{
    Q_OBJECT

public:
    // What the feature reads and changes of the list; the window provides
    // it, since ticks are undo steps of the window's history.
    struct Sources
    {
        LiveList::Sources live;
        // The list as text, as Copy List copies it.
        std::function<QString()> listText;
    };
    // Where a phone may reach this computer, best first, as
    // PhoneAddress::candidates() finds them.
    using CandidateSource = std::function<QList<PhoneAddress::Candidate>(QString *error)>;

    // The action is the form's; it is shown and connected here.
    SendToPhone(QWidget *window, QAction *action, Sources sources);
    ~SendToPhone() override;

    // Keeps the page's address in the data folder for the next start, once a
    // phone can have it; takes the one kept there again when it is of the
    // live list's id (the kept list's, set before).
    void keepAddressIn(const QString &dataDir);
    // Opens the dialog, listening first when not yet; raises it when open.
    void open();
    // Shows on the bar, while the server listens, that it does, with Stop.
    void showStateIn(QStatusBar *bar);
    // The window shows the list anew: the dialog's list as text follows.
    void listShown();
    // Starts listening on the chosen home-network address; false when there
    // is none or it cannot be had, with the reason in the dialog.
    bool start();
    void stop();
    // The list was replaced (New List, Load) or its trip finished: a new
    // secret and list id, and the old page says which. While it listens, the
    // status bar says that the phone needs the new code, which an Undo of
    // the list does not take back.
    void listReplaced(PhoneServer::Retirement why = PhoneServer::Retirement::Replaced);

    // For tests, which must listen on loopback alone: the candidates from
    // here instead of this machine's interfaces.
    void setCandidateSource(CandidateSource source);
    // The interface the user chose last in the dialog; empty before.
    static QString chosenInterface();

    PhoneServer *server() const { return m_server.get(); }
    LiveList *liveList() const { return m_live.get(); }
    // The dialog once opened; it stays, hidden, when closed.
    SendToPhoneDialog *dialog() const { return m_dialog; }

private:
    QString listText() const;
    bool listenOn(int candidate);
    void choose(int candidate);
    void keepAddress();
    void showInDialog();

    QWidget *m_window;
    Sources m_sources;
    std::unique_ptr<LiveList> m_live;
    std::unique_ptr<PhoneServer> m_server;
    CandidateSource m_candidateSource;
    QList<PhoneAddress::Candidate> m_candidates;
    int m_chosen = -1;
    QString m_unavailable;
    // Why the last try to listen failed; empty once one succeeds.
    QString m_listenError;
    // Where the address is kept, what was written there last, and the port
    // a page on a phone looks for (0 when no phone can have it).
    QString m_addressPath;
    KeptPageAddress::Address m_keptAddress;
    quint16 m_pagePort = 0;
    // What the dialog says of the address beyond where it listens: why it
    // changed, or could not be kept.
    QString m_addressNote;
    QPointer<SendToPhoneDialog> m_dialog;
    QPointer<QStatusBar> m_bar;
};
