// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QSqlQuery>
#include <QString>
#include <QVariant>

#include <optional>
#include <type_traits>
#include <utility>

class DatabaseConnection;

// The one way the storage reads rows: prepare, bind, run, step through the
// rows, and tell a read that failed (at any step) from one that found
// nothing. A failure is reported under the label and makes rows() false;
// the caller then hands out nothing of what it had gathered.
class ReadLoop
{
public:
    // How a failure is told: as a failed read (lastReadFailed() and the
    // window's word), or as the failure of the write the read serves.
    enum class Failure { Read, Write };

    ReadLoop(DatabaseConnection &connection, const char *label, const QString &statement,
             Failure failure = Failure::Read);
    // On a statement prepared once and run many times; it is left prepared.
    ReadLoop(DatabaseConnection &connection, const char *label, QSqlQuery &prepared,
             Failure failure = Failure::Read);

    ReadLoop(const ReadLoop &) = delete;
    ReadLoop &operator=(const ReadLoop &) = delete;

    ReadLoop &bind(const QString &placeholder, const QVariant &value);

    // Runs the statement and calls `row` with the query on each row in turn;
    // a `row` that returns bool stops the loop by returning false.
    template<typename Row>
    bool rows(Row row)
    {
        if (!run())
            return fail();
        while (m_query->next()) {
            if constexpr (std::is_same_v<std::invoke_result_t<Row &, const QSqlQuery &>, bool>) {
                if (!row(std::as_const(*m_query)))
                    break;
            } else {
                row(std::as_const(*m_query));
            }
        }
        return finish();
    }

    // The first row alone, when there is one.
    template<typename Row>
    bool first(Row row)
    {
        return rows([&row](const QSqlQuery &query) {
            row(query);
            return false;
        });
    }

private:
    bool run();
    bool finish();
    bool fail();

    DatabaseConnection &m_connection;
    const char *m_label;
    Failure m_failure;
    std::optional<QSqlQuery> m_own;
    QSqlQuery *m_query;
};
