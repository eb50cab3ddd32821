// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "gui/phone/sendtophone.h"

#include "core/phone/phoneaddress.h"
#include "core/settings/settings.h"
#include "core/phone/phoneserver.h"
#include "gui/phone/phonestatusitem.h"
#include "gui/phone/sendtophonedialog.h"

#include <QAction>
#include <QDir>
#include <QIcon>
#include <QStatusBar>
#include <QStyle>
#include <QWidget>

namespace {

// Beside the kept list ("Current list.txt") and its id.
const char addressFileName[] = "Current list.secret";

} // namespace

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
    connect(m_server.get(), &PhoneServer::listeningChanged, this, [this](bool listening) {
        if (listening)
            keepAddress();
    });
}

SendToPhone::~SendToPhone()
{
    // Nothing listens once the window is gone.
    m_server->close();
}

void SendToPhone::keepAddressIn(const QString &dataDir)
{
    m_addressPath = QDir(dataDir).absoluteFilePath(QLatin1String(addressFileName));
    KeptPageAddress::Address kept;
    QString error;
    if (KeptPageAddress::read(m_addressPath, &kept, &error)) {
        // Another list's address (one that did not come back) is of no use.
        if (kept.listId != m_live->listId())
            error.clear();
        else if (m_server->restore(kept.secret, kept.port)) {
            m_keptAddress = kept;
            m_pagePort = kept.port;
            return;
        } else
            error = tr("It is not in the expected form.");
    }
    if (!error.isEmpty())
        m_addressNote =
            tr("The address of this list's page was not taken again from \"%1\": %2 A phone "
               "that had the page needs the new code.")
                .arg(QDir::toNativeSeparators(m_addressPath), error);
    // A new address is kept there once a phone can have it.
    KeptPageAddress::remove(m_addressPath, nullptr);
}

bool SendToPhone::start()
{
    m_candidates = m_candidateSource ? m_candidateSource(&m_unavailable)
                                     : PhoneAddress::candidates(&m_unavailable);
    m_chosen = PhoneAddress::preferred(m_candidates, chosenInterface());
    return m_chosen >= 0 && listenOn(m_chosen);
}

bool SendToPhone::listenOn(int candidate)
{
    if (!m_server->listen(m_candidates.at(candidate).address, &m_listenError))
        return false;
    m_listenError.clear();
    // The server takes the port it had when it is free; when another program
    // holds it, a page already on a phone looks in vain.
    if (m_pagePort != 0 && m_server->port() != m_pagePort)
        m_addressNote = tr("Port %1, where the phone's page looks for this list, is taken by "
                           "another program, so the address changed. Scan the code again; "
                           "ticks waiting on the phone come home by Copy result.")
                            .arg(m_pagePort);
    m_pagePort = m_server->port();
    return true;
}

void SendToPhone::choose(int candidate)
{
    if (candidate < 0 || candidate >= m_candidates.size() || candidate == m_chosen)
        return;
    m_chosen = candidate;
    // Kept by name: the address on an interface may change, its name stays.
    const QString name = m_candidates.at(candidate).interfaceName;
    if (!name.isEmpty())
        Settings().setPhoneInterface(name);
    if (m_server->isListening()) {
        m_server->close();
        listenOn(candidate);
    }
    showInDialog();
}

QString SendToPhone::chosenInterface()
{
    return Settings().phoneInterface();
}

void SendToPhone::setCandidateSource(CandidateSource source)
{
    m_candidateSource = std::move(source);
}

void SendToPhone::stop()
{
    m_server->close();
}

void SendToPhone::listReplaced(PhoneServer::Retirement why)
{
    m_server->renewSecret(why);
    m_live->newList();
    // The old address is gone on purpose; a phone can have only the new one,
    // and only while it listens.
    m_addressNote.clear();
    m_pagePort = m_server->port();
    if (!m_addressPath.isEmpty()) {
        m_keptAddress = {};
        QString error;
        if (!KeptPageAddress::remove(m_addressPath, &error))
            m_addressNote = tr("The old address of the list's page could not be removed from "
                               "\"%1\": %2")
                                .arg(QDir::toNativeSeparators(m_addressPath), error);
        if (m_server->isListening())
            keepAddress();
    }
    // Undo brings the old lines back to the new page: the old one stays
    // retired, so that a tick waiting on it never lands on another list.
    if (m_bar && m_server->isListening())
        m_bar->showMessage(tr("The list has a new page for the phone: scan the new code in Send "
                              "to Phone. Undo brings the lines back, but not the old page."));
    showInDialog();
}

void SendToPhone::keepAddress()
{
    if (m_addressPath.isEmpty())
        return;
    const KeptPageAddress::Address address{m_live->listId(), m_server->secret(), m_server->port()};
    if (address == m_keptAddress)
        return;
    QString error;
    if (KeptPageAddress::write(m_addressPath, address, &error)) {
        m_keptAddress = address;
        return;
    }
    m_addressNote = tr("The address of this list's page could not be kept for the next start "
                       "in \"%1\": %2")
                        .arg(QDir::toNativeSeparators(m_addressPath), error);
    showInDialog();
}

void SendToPhone::showStateIn(QStatusBar *bar)
{
    m_bar = bar;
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

void SendToPhone::showInDialog()
{
    if (!m_dialog)
        return;
    m_dialog->setCandidates(m_candidates, m_chosen);
    m_dialog->setAddressNote(m_addressNote);
    m_dialog->setServer(m_server.get(), m_unavailable, m_listenError);
    m_dialog->setListText(listText());
}

void SendToPhone::open()
{
    if (!m_server->isListening())
        start();
    if (!m_dialog) {
        m_dialog = new SendToPhoneDialog(m_window);
        connect(m_dialog, &SendToPhoneDialog::startRequested, this, [this] {
            start();
            showInDialog();
        });
        connect(m_dialog, &SendToPhoneDialog::candidateChosen, this, &SendToPhone::choose);
    }
    showInDialog();
    m_dialog->show();
    m_dialog->raise();
    m_dialog->activateWindow();
}
