// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/phone/livelist.h"
#include "gui/phone/sendtophonedialog.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

class PhoneServer;
class PhoneStatusItem;
class QAction;
class QStatusBar;
class QWidget;

// Send to Phone, from the window's action to the server: it listens only
// once the user opens the dialog, and until the user stops it (in the dialog
// or on the status bar), the trip is finished or the program quits. The
// dialog leaves the window free, so the list can be fixed while ticks
// arrive. One list, one address: a new list gets a new secret, and the old
// page finds its list gone.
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

    // The action is the form's; it is shown and connected here.
    SendToPhone(QWidget *window, QAction *action, Sources sources);
    ~SendToPhone() override;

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
    // The list was replaced (New List, Load): a new secret and list id.
    void listReplaced();

    PhoneServer *server() const { return m_server.get(); }
    LiveList *liveList() const { return m_live.get(); }
    // The dialog once opened; it stays, hidden, when closed.
    SendToPhoneDialog *dialog() const { return m_dialog; }

private:
    QString listText() const;

    QWidget *m_window;
    Sources m_sources;
    std::unique_ptr<LiveList> m_live;
    std::unique_ptr<PhoneServer> m_server;
    QString m_unavailable;
    QPointer<SendToPhoneDialog> m_dialog;
};
