// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/storage/readloop.h"

#include "core/storage/databaseconnection.h"

#include <QSqlError>

ReadLoop::ReadLoop(DatabaseConnection &connection, const char *label, const QString &statement,
                   Failure failure)
    : m_connection(connection)
    , m_label(label)
    , m_failure(failure)
    , m_own(connection.readQuery())
    , m_query(&*m_own)
{
    // A statement that cannot be prepared fails when it is run.
    m_own->prepare(statement);
}

ReadLoop::ReadLoop(DatabaseConnection &connection, const char *label, QSqlQuery &prepared,
                   Failure failure)
    : m_connection(connection)
    , m_label(label)
    , m_failure(failure)
    , m_query(&prepared)
{}

ReadLoop &ReadLoop::bind(const QString &placeholder, const QVariant &value)
{
    m_query->bindValue(placeholder, value);
    return *this;
}

bool ReadLoop::run()
{
    return m_query->exec();
}

bool ReadLoop::finish()
{
    // next() ends the same way after the last row and after a failed step:
    // only the error tells them apart.
    if (m_query->lastError().isValid())
        return fail();
    // The statement lets go of the file, as a transaction's commit needs.
    m_query->finish();
    return true;
}

bool ReadLoop::fail()
{
    if (m_failure == Failure::Read)
        m_connection.reportReadFailure(m_label, *m_query);
    else
        m_connection.reportFailure(m_label, *m_query);
    m_query->finish();
    return false;
}
