// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/storage/databaseconnection.h"

#include <utility>

// The last result of one read, handed out again while the database has not
// changed, so that a dialog opened again need not read the whole catalogue
// again. A failed read is never kept.
template<typename Value, typename Key = int>
class ReadCache
{
public:
    template<typename Read>
    Value get(const DatabaseConnection &connection, const Key &key, Read read)
    {
        const DatabaseConnection::ChangeStamp stamp = connection.changeStamp();
        if (m_held && stamp.isValid() && stamp == m_stamp && key == m_key)
            return m_value;
        Value value = read();
        m_held = stamp.isValid() && !connection.lastReadFailed();
        if (m_held) {
            m_stamp = stamp;
            m_key = key;
            m_value = value;
        } else {
            m_value = Value();
        }
        return value;
    }

private:
    bool m_held = false;
    DatabaseConnection::ChangeStamp m_stamp;
    Key m_key{};
    Value m_value;
};
