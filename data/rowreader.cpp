#include "rowreader.h"

#include <QByteArrayView>
#include <QCoreApplication>
#include <QSqlDriver>
#include <QStringList>

#include <sqlite3.h>

#include <atomic>

namespace {

std::atomic<bool> g_directReadsEnabled{true};

enum class Verdict { Unknown, Same, Different };
// Which SQLite the driver runs is one fact for the whole program, so it is
// asked once (once it can be asked: a file that is not a database answers no
// statement at all).
std::atomic<Verdict> g_driverLibrary{Verdict::Unknown};

// Direct use of the driver's handle is only sound if both sides agree on what
// a handle is: the same SQLite source built with the same options.
Verdict compareLibraries(const QSqlDatabase &db)
{
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.exec(QStringLiteral("SELECT sqlite_source_id()")) || !query.next())
        return Verdict::Unknown;
    if (query.value(0).toString() != QLatin1String(sqlite3_sourceid()))
        return Verdict::Different;

    QStringList theirs;
    if (!query.exec(QStringLiteral("PRAGMA compile_options")))
        return Verdict::Unknown;
    while (query.next())
        theirs.append(query.value(0).toString());
    QStringList ours;
    for (int i = 0; const char *option = sqlite3_compileoption_get(i); ++i)
        ours.append(QLatin1String(option));
    return theirs == ours ? Verdict::Same : Verdict::Different;
}

// The driver treats a null string as SQL NULL, as it does an invalid variant.
bool isNullValue(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return true;
    return value.typeId() == QMetaType::QString && value.toString().isNull();
}

bool isAscii(QByteArrayView text)
{
    unsigned char bits = 0;
    for (const char c : text)
        bits |= static_cast<unsigned char>(c);
    return bits < 0x80;
}

QString utf16Text(sqlite3_stmt *stmt, int column)
{
    const auto *text = static_cast<const QChar *>(sqlite3_column_text16(stmt, column));
    return QString(text, sqlite3_column_bytes16(stmt, column) / qsizetype(sizeof(QChar)));
}

} // namespace

RowReader::RowReader(const QSqlDatabase &db, const QString &statement)
    : m_db(db)
    , m_statement(statement)
{}

RowReader::~RowReader()
{
    finalize();
}

sqlite3 *RowReader::directHandle(const QSqlDatabase &db)
{
    if (!g_directReadsEnabled || !db.isOpen() || !db.driver())
        return nullptr;
    const QVariant handle = db.driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    sqlite3 *const native = *static_cast<sqlite3 *const *>(handle.constData());
    if (!native)
        return nullptr;

    Verdict verdict = g_driverLibrary.load();
    if (verdict == Verdict::Unknown) {
        verdict = compareLibraries(db);
        if (verdict != Verdict::Unknown)
            g_driverLibrary.store(verdict);
    }
    return verdict == Verdict::Same ? native : nullptr;
}

void RowReader::setDirectReadsEnabled(bool enabled)
{
    g_directReadsEnabled = enabled;
}

void RowReader::bindValue(const QString &placeholder, const QVariant &value)
{
    m_bindings.append({placeholder, value});
}

bool RowReader::exec()
{
    finalize();
    m_query.reset();
    m_error = QSqlError();
    m_rowPending = false;
    m_direct = false;
    if (sqlite3 *handle = directHandle(m_db); handle && execDirectly(handle)) {
        m_direct = true;
        return true;
    }
    return execThroughDriver();
}

// Prepares, binds and steps to the first row, as the driver's exec does. Any
// refusal leaves the statement to the driver, which then reports it its way.
bool RowReader::execDirectly(sqlite3 *handle)
{
    const QByteArray sql = m_statement.toUtf8();
    if (sqlite3_prepare_v2(handle, sql.constData(), int(sql.size()), &m_stmt, nullptr) !=
            SQLITE_OK ||
        !m_stmt) {
        finalize();
        return false;
    }
    // Only reads: a write that failed here would run a second time below.
    if (!sqlite3_stmt_readonly(m_stmt) ||
        sqlite3_bind_parameter_count(m_stmt) != m_bindings.size()) {
        finalize();
        return false;
    }
    for (const auto &[placeholder, value] : std::as_const(m_bindings)) {
        const int index = sqlite3_bind_parameter_index(m_stmt, placeholder.toUtf8().constData());
        int bound = SQLITE_MISUSE;
        if (index == 0) {
            // An unknown placeholder, like a value of a type not handled
            // below, is left to the driver.
        } else if (isNullValue(value)) {
            bound = sqlite3_bind_null(m_stmt, index);
        } else if (value.typeId() == QMetaType::Int || value.typeId() == QMetaType::LongLong) {
            bound = sqlite3_bind_int64(m_stmt, index, value.toLongLong());
        } else if (value.typeId() == QMetaType::QString) {
            const QString text = value.toString();
            bound = sqlite3_bind_text16(m_stmt, index, text.utf16(),
                                        int(text.size() * sizeof(QChar)), SQLITE_TRANSIENT);
        }
        if (bound != SQLITE_OK) {
            finalize();
            return false;
        }
    }
    switch (sqlite3_step(m_stmt)) {
    case SQLITE_ROW:
        m_rowPending = true;
        return true;
    case SQLITE_DONE:
        finalize();
        return true;
    default:
        finalize();
        return false;
    }
}

bool RowReader::execThroughDriver()
{
    m_query.emplace(m_db);
    m_query->setForwardOnly(true);
    m_query->prepare(m_statement);
    for (const auto &[placeholder, value] : std::as_const(m_bindings))
        m_query->bindValue(placeholder, value);
    return m_query->exec();
}

bool RowReader::next()
{
    if (m_query)
        return m_query->next();
    if (m_rowPending) {
        m_rowPending = false;
        return true;
    }
    // A finished or failed statement has been finalized.
    if (!m_stmt)
        return false;

    const int result = sqlite3_step(m_stmt);
    if (result == SQLITE_ROW)
        return true;
    if (result != SQLITE_DONE) {
        // The driver's own words for a failed step.
        sqlite3 *handle = sqlite3_db_handle(m_stmt);
        m_error = QSqlError(QCoreApplication::translate("QSQLiteResult", "Unable to fetch row"),
                            QString(static_cast<const QChar *>(sqlite3_errmsg16(handle))),
                            QSqlError::ConnectionError, QString::number(result));
    }
    finalize();
    return false;
}

int RowReader::intValue(int column) const
{
    if (m_query) {
        // The driver hands integers over as qlonglong; casting gives what
        // toInt() gives without its general conversion.
        const QVariant value = m_query->value(column);
        return value.typeId() == QMetaType::LongLong ? int(value.toLongLong()) : value.toInt();
    }
    if (!m_stmt)
        return 0;
    sqlite3_value *value = columnValue(column);
    switch (sqlite3_value_type(value)) {
    case SQLITE_INTEGER:
        return int(sqlite3_value_int64(value));
    case SQLITE_NULL:
        return 0;
    default:
        return driverValue(column).toInt();
    }
}

QString RowReader::stringValue(int column) const
{
    if (m_query)
        return m_query->value(column).toString();
    if (!m_stmt)
        return QString();
    sqlite3_value *value = columnValue(column);
    switch (sqlite3_value_type(value)) {
    case SQLITE_TEXT: {
        // Valid UTF-8 decodes the same in Qt as through SQLite's UTF-16,
        // only faster; anything else is left to SQLite's own conversion. Qt
        // drops a leading byte-order mark, which SQLite keeps.
        const auto *bytes = reinterpret_cast<const char *>(sqlite3_value_text(value));
        const QByteArrayView text(bytes, sqlite3_value_bytes(value));
        // Most names are plain ASCII, which reads the same in every encoding
        // and is widened fastest as Latin-1.
        if (isAscii(text))
            return QString::fromLatin1(text);
        if (text.isValidUtf8() && !text.startsWith("\xEF\xBB\xBF"))
            return QString::fromUtf8(text);
        return utf16Text(m_stmt, column);
    }
    case SQLITE_NULL:
        return QString();
    default:
        return driverValue(column).toString();
    }
}

// The column's value in the current row, as it stands in the statement.
// Asking the value for its type and contents, rather than the statement each
// time, saves a lock and a check per call, which over thousands of rows is a
// quarter of the read. SQLite only warns that such a value must not be shared
// between threads, and this reader, like its connection, is used by one.
sqlite3_value *RowReader::columnValue(int column) const
{
    return sqlite3_column_value(m_stmt, column);
}

// The value as the driver builds it, for the column types our tables never
// hold but a file written by another program might.
QVariant RowReader::driverValue(int column) const
{
    switch (sqlite3_column_type(m_stmt, column)) {
    case SQLITE_BLOB:
        return QByteArray(static_cast<const char *>(sqlite3_column_blob(m_stmt, column)),
                          sqlite3_column_bytes(m_stmt, column));
    case SQLITE_INTEGER:
        return qlonglong(sqlite3_column_int64(m_stmt, column));
    case SQLITE_FLOAT:
        return sqlite3_column_double(m_stmt, column);
    case SQLITE_NULL:
        return QVariant(QMetaType::fromType<QString>());
    default:
        return utf16Text(m_stmt, column);
    }
}

QSqlError RowReader::lastError() const
{
    return m_query ? m_query->lastError() : m_error;
}

void RowReader::finalize()
{
    if (m_stmt) {
        sqlite3_finalize(m_stmt);
        m_stmt = nullptr;
    }
}
