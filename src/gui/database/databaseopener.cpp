// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "gui/database/databaseopener.h"

#include "core/storage/databasehealth.h"

DatabaseOpener::DatabaseOpener(DatabaseHealth *health, QObject *parent)
    : QObject(parent)
    , m_health(health)
{}

DatabaseOpener::~DatabaseOpener()
{
    // The check's thread ends before anything it could call back to goes.
    if (m_health->isChecking())
        m_health->finishOpen();
}

void DatabaseOpener::open()
{
    // Creates the tables of a new file; anything else not fit to be written
    // stays open read-only.
    const int round = ++m_round;
    const bool readable = m_health->beginOpen([this, round] {
        QMetaObject::invokeMethod(
            this,
            [this, round] {
                if (round == m_round && m_health->isChecking())
                    settle(true);
            },
            Qt::QueuedConnection);
    });
    if (readable)
        emit this->readable();
    // A file that is set up, or not fit to be read, takes the verdict at
    // once: there is nothing to show before it.
    if (!readable || !m_health->isChecking())
        settle(readable);
}

bool DatabaseOpener::ready()
{
    if (m_health->isChecking())
        settle(true);
    return m_writable;
}

bool DatabaseOpener::isWritable() const
{
    return m_writable;
}

// Takes the check's verdict: only now may the file be opened for writing.
void DatabaseOpener::settle(bool shown)
{
    m_health->finishOpen();
    m_writable = m_health->isUsable();
    if (m_writable)
        m_health->backUpIfDue();
    emit settled(shown);
}
