// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "gui/phone/sendtophone.h"

#include "core/phone/phoneaddress.h"
#include "core/phone/phoneserver.h"
#include "gui/phone/phonestatusitem.h"
#include "gui/phone/sendtophonedialog.h"

#include <QAction>
#include <QIcon>
#include <QStatusBar>
#include <QStyle>
#include <QWidget>

SendToPhone::SendToPhone(QWidget *window, QAction *action, Sources sources)
    : QObject(window)
    , m_window(window)
    , m_sources(std::move(sources))
    , m_live(std::make_unique<LiveList>(m_sources.live))
    , m_server(std::make_unique<PhoneServer>(m_live.get()))
{
    // The desktop's phone icon where it has one.
    if (action->icon().isNull())
        action->setIcon(QIcon::fromTheme(QStringLiteral("phone"),
                                         window->style()->standardIcon(QStyle::SP_DriveNetIcon)));
    action->setVisible(true);
    connect(action, &QAction::triggered, this, &SendToPhone::open);
}

SendToPhone::~SendToPhone()
{
    // Nothing listens once the window is gone.
    m_server->close();
}

bool SendToPhone::start()
{
    const PhoneAddress::Choice choice = PhoneAddress::choose();
    m_unavailable = choice.error;
    if (choice.address.isNull())
        return false;
    return m_server->listen(choice.address);
}

void SendToPhone::stop()
{
    m_server->close();
}

void SendToPhone::listReplaced()
{
    m_server->renewSecret();
    m_live->newList();
    if (m_dialog) {
        m_dialog->setServer(m_server.get(), m_unavailable);
        m_dialog->setListText(listText());
    }
}

void SendToPhone::showStateIn(QStatusBar *bar)
{
    auto *item = new PhoneStatusItem(m_server.get(), bar);
    bar->addPermanentWidget(item);
    connect(item, &PhoneStatusItem::showRequested, this, &SendToPhone::open);
}

void SendToPhone::listShown()
{
    // Only a dialog on screen shows the code; an opened one is brought up to
    // date then.
    if (m_dialog && m_dialog->isVisible())
        m_dialog->setListText(listText());
}

QString SendToPhone::listText() const
{
    return m_sources.listText ? m_sources.listText() : QString();
}

void SendToPhone::open()
{
    if (!m_server->isListening())
        start();
    if (!m_dialog) {
        m_dialog = new SendToPhoneDialog(m_window);
        connect(m_dialog, &SendToPhoneDialog::startRequested, this, [this] {
            start();
            m_dialog->setServer(m_server.get(), m_unavailable);
        });
    }
    m_dialog->setServer(m_server.get(), m_unavailable);
    m_dialog->setListText(listText());
    m_dialog->show();
    m_dialog->raise();
    m_dialog->activateWindow();
}
