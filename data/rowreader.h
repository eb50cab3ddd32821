#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QVariant>

#include <optional>
#include <utility>

struct sqlite3;
struct sqlite3_stmt;
struct sqlite3_value;

// Reads the rows of one SELECT, like a forward-only QSqlQuery, and gives the
// same values and errors as one.
//
// When the connection's driver runs the very SQLite library this program is
// linked with, the rows come straight from SQLite: on the way through the
// driver every value becomes a QVariant and every text is turned into UTF-16
// by SQLite first, which on a long catalogue costs several times the read
// itself. Otherwise, and whenever SQLite refuses to start the statement, the
// reader is a plain QSqlQuery, so failures are reported in the driver's words.
class RowReader
{
public:
    RowReader(const QSqlDatabase &db, const QString &statement);
    ~RowReader();

    RowReader(const RowReader &) = delete;
    RowReader &operator=(const RowReader &) = delete;

    // Values are bound by the ":name" placeholders of the statement.
    void bindValue(const QString &placeholder, const QVariant &value);
    bool exec();
    bool next();

    // What QSqlQuery::value(column) converted with toInt() or toString()
    // gives for the current row.
    int intValue(int column) const;
    QString stringValue(int column) const;

    QSqlError lastError() const;
    // False when the rows come through the driver.
    bool readsDirectly() const { return m_direct; }

    // The connection's SQLite handle, if this program may use it: the
    // driver must run the same SQLite source with the same compile options.
    static sqlite3 *directHandle(const QSqlDatabase &db);
    // Turns direct reads off (or back on) for the whole program, so that
    // tests can compare both ways of reading.
    static void setDirectReadsEnabled(bool enabled);

private:
    bool execDirectly(sqlite3 *handle);
    bool execThroughDriver();
    void finalize();
    sqlite3_value *columnValue(int column) const;
    QVariant driverValue(int column) const;

    QSqlDatabase m_db;
    QString m_statement;
    QList<std::pair<QString, QVariant>> m_bindings;
    sqlite3_stmt *m_stmt = nullptr;
    bool m_rowPending = false; // the first row, stepped to by exec()
    bool m_direct = false;
    QSqlError m_error;
    std::optional<QSqlQuery> m_query;
};
