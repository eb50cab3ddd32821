// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/phone/phoneserver.h"

#include <QObject>
#include <QString>

class KeptListSession;
class SendToPhone;

// Keeps the phone's page and the kept list one list: the page's id and
// address come back after a restart, and a list replaced on the computer (New
// List, Open, a finished trip) is a new list for the phone, so that a tick
// still waiting there never lands on another list's line.
class PhoneListLink : public QObject
{
    Q_OBJECT

public:
    PhoneListLink(SendToPhone *phone, KeptListSession *keptList, const QString &dataFolder,
                  QObject *parent);

    // A new address and id, kept with the list.
    void listReplaced(PhoneServer::Retirement why = PhoneServer::Retirement::Replaced);
    // Stops listening; a trip that changed the list retires its page.
    void tripFinished(bool changed);

private:
    SendToPhone *m_phone;
    KeptListSession *m_keptList;
};
