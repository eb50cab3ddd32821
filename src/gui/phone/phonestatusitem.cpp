// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "gui/phone/phonestatusitem.h"

#include "core/phone/phoneserver.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

// Shows in a status bar where the phone server listens, with one button that asks for the dialog
// and one that closes the server. The server's own state drives what is seen: its listening signal
// leads to a refresh, which reads that state anew.
PhoneStatusItem::PhoneStatusItem(PhoneServer *server, QWidget *parent)
    : QWidget(parent)
    , m_server(server)
    , m_label(new QLabel(this))
    , m_show(new QToolButton(this))
    , m_stop(new QToolButton(this))
{
    setObjectName(QStringLiteral("phoneStatusItem"));
    m_label->setObjectName(QStringLiteral("labelPhoneListening"));
    m_show->setObjectName(QStringLiteral("toolButtonPhoneShow"));
    m_stop->setObjectName(QStringLiteral("toolButtonPhoneStop"));
    m_show->setText(tr("Show"));
    m_show->setToolTip(tr("Show Send to Phone"));
    m_stop->setText(tr("Stop"));
    m_stop->setToolTip(tr("Stop listening: the phone's ticks then wait on the phone"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_label);
    layout->addWidget(m_show);
    layout->addWidget(m_stop);
    connect(m_show, &QToolButton::clicked, this, &PhoneStatusItem::showRequested);
    connect(m_stop, &QToolButton::clicked, m_server, &PhoneServer::close);
    connect(m_server, &PhoneServer::listeningChanged, this, &PhoneStatusItem::refresh);
    // The signal tells only of later changes, so a server already listening, or not yet, is
    // matched here.
    refresh();
}

void PhoneStatusItem::refresh()
{
    const bool listening = m_server->isListening();
    // The address is read only while listening; otherwise the old text stays, unseen, since the
    // whole item is hidden below.
    if (listening)
        m_label->setText(tr("Phone: listening on %1").arg(m_server->address().toString()));
    setVisible(listening);
}
