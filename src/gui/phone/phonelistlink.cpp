// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "gui/phone/phonelistlink.h"

#include "core/phone/livelist.h"
#include "gui/list/keptlistsession.h"
#include "gui/phone/sendtophone.h"

PhoneListLink::PhoneListLink(SendToPhone *phone, KeptListSession *keptList,
                             const QString &dataFolder, QObject *parent)
    : QObject(parent)
    , m_phone(phone)
    , m_keptList(keptList)
{
    // The phone's page of the kept list finds it again after a restart. A new
    // list's id is kept once a phone can have it: nothing is written at start.
    m_phone->liveList()->setListId(m_keptList->listId());
    m_phone->keepAddressIn(dataFolder);
    connect(m_phone->server(), &PhoneServer::listeningChanged, this, [this](bool listening) {
        if (listening)
            m_keptList->setListId(m_phone->liveList()->listId());
    });
}

void PhoneListLink::listReplaced(PhoneServer::Retirement why)
{
    m_phone->listReplaced(why);
    // Kept while a phone can have the page; else the next start makes one.
    m_keptList->setListId(m_phone->server()->isListening() ? m_phone->liveList()->listId()
                                                           : QString());
}

void PhoneListLink::tripFinished(bool changed)
{
    m_phone->stop();
    if (changed)
        listReplaced(PhoneServer::Retirement::TripFinished);
}
