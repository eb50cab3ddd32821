/*
 * Runs the same SQL through a plain QSqlQuery and through RowReader and requires the same outcome
 * from both, so the driver itself supplies most of the expected values. Each run is collected into
 * a DriverRow, whose integers, strings and error text are then compared. The tests share one named
 * SQLite connection, opened on a file in a temporary directory before the first test and removed
 * after the last. They also share the process-wide switch for direct reads, which is turned back
 * on after each test.
 */
#include "rowreader.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

const char Connection[] = "reader";

// Looked up by name on each call instead of being kept in a member: a QSqlDatabase copy still
// alive at removeDatabase() would make Qt warn that the connection is in use.
QSqlDatabase connection()
{
    return QSqlDatabase::database(QLatin1String(Connection));
}

// Holds the outcome of either path. The two lists run in parallel: entry i of both comes from the
// first column of row i, read once as an integer and once as a string.
struct DriverRow
{
    bool executed = false;
    QList<int> ints;
    QStringList strings;
    QString error;
};

// What a forward-only QSqlQuery makes of the first column of every row.
DriverRow throughTheDriver(const QString &statement,
                           const QList<std::pair<QString, QVariant>> &bindings = {})
{
    DriverRow result;
    QSqlQuery query(connection());
    query.setForwardOnly(true);
    // The result of prepare() is not tested here; a refused statement shows up as executed ==
    // false, with no rows and the driver's error text.
    query.prepare(statement);
    for (const auto &[placeholder, value] : bindings)
        query.bindValue(placeholder, value);
    result.executed = query.exec();
    while (query.next()) {
        result.ints.append(query.value(0).toInt());
        result.strings.append(query.value(0).toString());
    }
    // Read only after the loop, because next() returns false both at the end of the rows and on a
    // failed step; the error text tells the two apart.
    result.error = query.lastError().text();
    return result;
}

// Takes the reader by reference so that the caller can bind values beforehand and ask
// readsDirectly() afterwards.
DriverRow throughTheReader(RowReader &reader)
{
    DriverRow result;
    result.executed = reader.exec();
    while (reader.next()) {
        result.ints.append(reader.intValue(0));
        result.strings.append(reader.stringValue(0));
    }
    result.error = reader.lastError().text();
    return result;
}

// QCOMPARE on strings does not tell a null string from an empty one; the
// driver does, and so do the names the program reads.
QList<bool> nullness(const QStringList &strings)
{
    // A null string and an empty one give {true, false} here, though QCOMPARE would call them
    // equal.
    QList<bool> result;
    for (const QString &s : strings)
        result.append(s.isNull());
    return result;
}

} // namespace

class TestRowReader : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void readsDirectlyHere();
    void valuesMatchTheDriver_data();
    void valuesMatchTheDriver();
    void bindingsMatchTheDriver_data();
    void bindingsMatchTheDriver();
    void statementsLeftToTheDriver_data();
    void statementsLeftToTheDriver();
    void failedStepEndsTheRowsLikeTheDriver();
    void writesGoThroughTheDriverOnce();

private:
    // Outlives the connection: the directory and the database file go when the test object is
    // destroyed, after cleanupTestCase() has closed the database.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestRowReader::initTestCase()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    QSqlDatabase db =
        QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QLatin1String(Connection));
    db.setDatabaseName(m_dir->filePath(QStringLiteral("reader.db")));
    QVERIFY(db.open());
}

void TestRowReader::cleanupTestCase()
{
    connection().close();
    QSqlDatabase::removeDatabase(QLatin1String(Connection));
}

// Qt Test calls this after every test function and every data row, failed ones included, so a row
// that switched direct reads off cannot affect the next.
void TestRowReader::cleanup()
{
    RowReader::setDirectReadsEnabled(true);
}

// The speed of the long reads rests on this; on the systems we build for, the
// driver and the program share one SQLite library.
void TestRowReader::readsDirectlyHere()
{
    QVERIFY(RowReader::directHandle(connection()));
    RowReader reader(connection(), QStringLiteral("SELECT 1"));
    QVERIFY(reader.exec());
    QVERIFY(reader.readsDirectly());

    // The path is chosen at each exec(), not at construction: the same reader, run again after the
    // switch, goes through the driver.
    RowReader::setDirectReadsEnabled(false);
    QVERIFY(!RowReader::directHandle(connection()));
    QVERIFY(reader.exec());
    QVERIFY(!reader.readsDirectly());
    QVERIFY(reader.next());
    QCOMPARE(reader.intValue(0), 1);
}

void TestRowReader::valuesMatchTheDriver_data()
{
    QTest::addColumn<bool>("direct");
    QTest::addColumn<QString>("expression");

    // Our own tables hold integers and valid text; the rest can come from a
    // file another program wrote.
    const std::pair<const char *, const char *> values[] = {
        {"integer", "42"},
        {"negative integer", "-7"},
        {"integer beyond int", "4294967298"},
        {"real", "2.75"},
        {"negative real", "-2.5"},
        {"numeric text", "'17'"},
        {"padded numeric text", "' 17 '"},
        {"text", "'Crazy Hat'"},
        {"empty text", "''"},
        {"null", "NULL"},
        {"accented text", "'Crème brûlée'"},
        {"text beyond the basic plane", "'🥕 carrots'"},
        {"text with a nul", "'a' || char(0) || 'b'"},
        {"text starting with a byte-order mark", "char(65279) || 'Milk'"},
        {"truncated UTF-8", "CAST(x'4dc3' AS TEXT)"},
        {"UTF-8 of a surrogate", "CAST(x'eda080' AS TEXT)"},
        {"overlong UTF-8", "CAST(x'c0af' AS TEXT)"},
        {"Latin-1 byte", "CAST(x'4361666509' AS TEXT) || CAST(x'e9' AS TEXT)"},
        {"blob", "x'00ff41'"},
        {"blob of text", "CAST('Milk' AS BLOB)"},
        {"blob of a number", "CAST('12' AS BLOB)"},
    };
    // Every expression is listed twice, so the fallback through the driver is held to the same
    // results as the direct path.
    for (bool direct : {true, false}) {
        for (const auto &[name, expression] : values)
            QTest::addRow("%s, %s", direct ? "direct" : "driver", name)
                << direct << QString::fromUtf8(expression);
    }
}

void TestRowReader::valuesMatchTheDriver()
{
    QFETCH(bool, direct);
    QFETCH(QString, expression);
    RowReader::setDirectReadsEnabled(direct);

    // Three rows, so that values after the first row are read as well.
    const QString statement =
        QStringLiteral("SELECT %1 FROM (VALUES (1), (2), (3))").arg(expression);
    const DriverRow expected = throughTheDriver(statement);
    // Without these two checks, a statement that failed on both paths would compare equal with
    // empty lists.
    QVERIFY(expected.executed);
    QCOMPARE(expected.ints.size(), 3);

    RowReader reader(connection(), statement);
    const DriverRow actual = throughTheReader(reader);
    // Guards against a silent fallback, which would only compare the driver with itself.
    QCOMPARE(reader.readsDirectly(), direct);
    QCOMPARE(actual.executed, true);
    QCOMPARE(actual.ints, expected.ints);
    QCOMPARE(actual.strings, expected.strings);
    QCOMPARE(nullness(actual.strings), nullness(expected.strings));
    QCOMPARE(actual.error, expected.error);
}

void TestRowReader::bindingsMatchTheDriver_data()
{
    QTest::addColumn<bool>("direct");
    QTest::addColumn<QVariant>("value");

    // The long long is 2 to the power 40, 1099511627776, so binding it as a 32-bit int would
    // change the value.
    const std::pair<const char *, QVariant> values[] = {
        {"int", QVariant(5)},
        {"long long", QVariant(qlonglong(1) << 40)},
        {"string", QVariant(QStringLiteral("Milk"))},
        {"empty string", QVariant(QStringLiteral(""))},
        {"null string", QVariant(QString())},
        {"string beyond the basic plane", QVariant(QStringLiteral("🥕 carrots"))},
        {"string with a nul", QVariant(QStringLiteral("a") + QChar(0) + QStringLiteral("b"))},
        {"invalid variant", QVariant()},
    };
    for (bool direct : {true, false}) {
        for (const auto &[name, value] : values)
            QTest::addRow("%s, %s", direct ? "direct" : "driver", name) << direct << value;
    }
}

void TestRowReader::bindingsMatchTheDriver()
{
    QFETCH(bool, direct);
    QFETCH(QVariant, value);
    RowReader::setDirectReadsEnabled(direct);

    // What SQLite received: its type, and its exact value or NULL.
    const QString statement = QStringLiteral(
        "SELECT typeof(v) || ':' || coalesce(hex(v), 'null') FROM (SELECT :value AS v)");
    // The integer 5 comes back as "integer:35" and the text '5' would be "text:35": hex() renders
    // both as the digit's character code, so only the typeof() part separates them.
    const DriverRow expected = throughTheDriver(statement, {{QStringLiteral(":value"), value}});
    QVERIFY(expected.executed);
    QCOMPARE(expected.strings.size(), 1);

    RowReader reader(connection(), statement);
    reader.bindValue(QStringLiteral(":value"), value);
    const DriverRow actual = throughTheReader(reader);
    QCOMPARE(reader.readsDirectly(), direct);
    QCOMPARE(actual.strings, expected.strings);
}

// Statements SQLite refuses, and placeholders that do not match the
// statement, are run by the driver, which reports them in its own words.
void TestRowReader::statementsLeftToTheDriver_data()
{
    QTest::addColumn<QString>("statement");
    QTest::addColumn<QStringList>("placeholders");
    QTest::addColumn<bool>("refused");

    QTest::newRow("missing table")
        << QStringLiteral("SELECT Name FROM Nowhere") << QStringList() << true;
    QTest::newRow("syntax error") << QStringLiteral("SELEC 1") << QStringList() << true;
    QTest::newRow("unknown placeholder")
        << QStringLiteral("SELECT :a") << QStringList({":a", ":b"}) << false;
    QTest::newRow("unbound placeholder")
        << QStringLiteral("SELECT :a, :b") << QStringList({":a"}) << false;
}

void TestRowReader::statementsLeftToTheDriver()
{
    QFETCH(QString, statement);
    QFETCH(QStringList, placeholders);
    QFETCH(bool, refused);

    QList<std::pair<QString, QVariant>> bindings;
    for (const QString &placeholder : placeholders)
        bindings.append({placeholder, QVariant(1)});
    const DriverRow expected = throughTheDriver(statement, bindings);
    QCOMPARE(expected.executed, !refused);

    RowReader reader(connection(), statement);
    for (const auto &[placeholder, value] : std::as_const(bindings))
        reader.bindValue(placeholder, value);
    const DriverRow actual = throughTheReader(reader);
    // Direct reads are enabled here, so a false answer means the reader itself turned to the
    // driver.
    QVERIFY(!reader.readsDirectly());
    QCOMPARE(actual.executed, expected.executed);
    QCOMPARE(actual.ints, expected.ints);
    QCOMPARE(actual.strings, expected.strings);
    QCOMPARE(nullness(actual.strings), nullness(expected.strings));
    QCOMPARE(actual.error, expected.error);
}

// A statement that fails on its third row: the rows before it come, then the
// reading stops with the driver's report.
void TestRowReader::failedStepEndsTheRowsLikeTheDriver()
{
    const QString statement = QStringLiteral(
        "SELECT CASE WHEN n < 3 THEN n ELSE abs(n - 3 - 9223372036854775807 - 1) END FROM "
        "(SELECT column1 AS n FROM (VALUES (1), (2), (3), (4)))");
    // For n = 3 the argument of abs() is -9223372036854775808, which has no positive 64-bit
    // counterpart, so SQLite reports an overflow. For n = 4 it is -9223372036854775807, which
    // abs() accepts, so reading on past the error would yield another row.
    const DriverRow expected = throughTheDriver(statement);
    QCOMPARE(expected.ints, QList<int>({1, 2}));
    QVERIFY(expected.error.contains(QLatin1String("integer overflow")));

    RowReader reader(connection(), statement);
    const DriverRow actual = throughTheReader(reader);
    // Still direct after the failure: starting over through the driver at this point would deliver
    // rows 1 and 2 a second time.
    QVERIFY(reader.readsDirectly());
    QVERIFY(actual.executed);
    QCOMPARE(actual.ints, expected.ints);
    QCOMPARE(actual.error, expected.error);
    // The end has to be remembered, since stepping a failed SQLite statement again can restart it
    // from its first row.
    QVERIFY(!reader.next());
}

// Only reads are run directly: a write refused there would be run again by
// the driver.
void TestRowReader::writesGoThroughTheDriverOnce()
{
    // The table stays in the shared database file for the rest of the run, so no other test can
    // create one of the same name.
    QSqlQuery query(connection());
    QVERIFY(query.exec(QStringLiteral("CREATE TABLE Written (n INTEGER)")));

    RowReader writer(connection(), QStringLiteral("INSERT INTO Written VALUES (:n)"));
    writer.bindValue(QStringLiteral(":n"), 7);
    QVERIFY(writer.exec());
    QVERIFY(!writer.readsDirectly());

    RowReader reader(connection(), QStringLiteral("SELECT n FROM Written"));
    QVERIFY(reader.exec());
    QVERIFY(reader.readsDirectly());
    QVERIFY(reader.next());
    QCOMPARE(reader.intValue(0), 7);
    // A single row shows that the insert ran once; a second run would have left another 7.
    QVERIFY(!reader.next());
}

// Supplies main() with a QCoreApplication, so no display is needed. The moc output is included
// below because the Q_OBJECT class is defined in a source file, not a header.
QTEST_GUILESS_MAIN(TestRowReader)
#include "tst_rowreader.moc"
