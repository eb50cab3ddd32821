// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/catalogue/cataloguecsv.h"

#include "core/files/filewriter.h"
#include "core/files/safefile.h"
#include "core/storage/databasemanager.h"
#include "core/text/itemname.h"
#include "core/text/namecheck.h"

#include <QCoreApplication>
#include <QHash>
#include <QStringDecoder>

#include <algorithm>

#include <csv.h>

namespace {

struct Row
{
    int line = 0; // where the row begins
    QList<QByteArray> cells;
};

// What libcsv's callbacks build. The text is fed one line at a time, so the
// line being fed is known whenever a row ends, and the next row begins on
// the line after it.
struct Reader
{
    QList<Row> rows;
    QList<QByteArray> cells;
    int line = 1;
    int rowStart = 1;
    bool rowEndedAtCr = false;
};

void onCell(void *cell, size_t size, void *data)
{
    auto *reader = static_cast<Reader *>(data);
    reader->cells.append(QByteArray(static_cast<const char *>(cell), qsizetype(size)));
    reader->rowEndedAtCr = false;
}

void onRowEnd(int terminator, void *data)
{
    auto *reader = static_cast<Reader *>(data);
    // Every line break is reported, so an empty line shows as an empty row;
    // the LF of a CR LF that has just ended a row is no row at all.
    const bool secondHalfOfCrLf =
        reader->cells.isEmpty() && terminator == '\n' && reader->rowEndedAtCr;
    reader->rowEndedAtCr = false;
    if (secondHalfOfCrLf)
        return;
    reader->rows.append(Row{reader->rowStart, reader->cells});
    reader->cells.clear();
    reader->rowStart = reader->line + 1;
    reader->rowEndedAtCr = terminator == '\r';
}

// One line: up to and including its line break, or the rest of the text.
qsizetype lineEnd(const QByteArray &data, qsizetype from)
{
    for (qsizetype i = from; i < data.size(); ++i) {
        if (data.at(i) == '\n' ||
            (data.at(i) == '\r' && (i + 1 == data.size() || data.at(i + 1) != '\n')))
            return i + 1;
    }
    return data.size();
}

// With a tab between cells, only a blank is space around a cell.
int isBlankSpace(unsigned char c)
{
    return c == ' ';
}

bool splitRows(const QByteArray &data, char separator, QList<Row> *rows, QString *error)
{
    csv_parser parser;
    // Strict: a quote inside an unquoted cell, text after a closing quote or
    // a quoted cell still open at the end is an error, never a guess.
    if (csv_init(&parser, CSV_STRICT | CSV_STRICT_FINI | CSV_REPALL_NL) != 0) {
        *error = CatalogueCsv::tr("There is not enough memory to read the file.");
        return false;
    }
    // The cell buffer grows by this much at a time: a long cell then takes
    // a few reallocations, not thousands.
    csv_set_blk_size(&parser, 64 * 1024);
    csv_set_delim(&parser, static_cast<unsigned char>(separator));
    if (separator == '\t')
        csv_set_space_func(&parser, isBlankSpace);
    Reader reader;
    qsizetype position = data.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    bool ok = true;
    while (ok && position < data.size()) {
        const qsizetype end = lineEnd(data, position);
        const size_t size = size_t(end - position);
        if (csv_parse(&parser, data.constData() + position, size, onCell, onRowEnd, &reader) !=
            size) {
            *error = csv_error(&parser) == CSV_EPARSE
                         ? CatalogueCsv::tr(
                               "Line %1 is not valid CSV: a quotation mark is out of place.")
                               .arg(reader.line)
                         : CatalogueCsv::tr("There is not enough memory to read the file.");
            ok = false;
        }
        const char last = data.at(end - 1);
        if (last == '\n' || last == '\r')
            ++reader.line;
        position = end;
    }
    if (ok && csv_fini(&parser, onCell, onRowEnd, &reader) != 0) {
        *error = CatalogueCsv::tr("Line %1 is not valid CSV: a quoted cell is never closed.")
                     .arg(reader.rowStart);
        ok = false;
    }
    csv_free(&parser);
    if (ok)
        *rows = std::move(reader.rows);
    return ok;
}

// The header words, as files are written and as a user of the window's
// language types them.
const char *const HeaderWords[] = {
    QT_TRANSLATE_NOOP("CatalogueCsv", "Name"),
    QT_TRANSLATE_NOOP("CatalogueCsv", "Category"),
    QT_TRANSLATE_NOOP("CatalogueCsv", "Store"),
    QT_TRANSLATE_NOOP("CatalogueCsv", "Aisle"),
};

bool isHeader(const QString &cell, const char *header)
{
    Q_ASSERT(std::any_of(std::begin(HeaderWords), std::end(HeaderWords),
                         [header](const char *word) { return qstrcmp(word, header) == 0; }));
    const QString text = cell.trimmed();
    return text.compare(QLatin1String(header), Qt::CaseInsensitive) == 0 ||
           text.compare(CatalogueCsv::tr(header), Qt::CaseInsensitive) == 0;
}

// The text as UTF-8: a file with the byte order mark of UTF-16 (a
// spreadsheet's "Unicode text") is turned into UTF-8, one with UTF-8's mark
// or none is left as it is. False for UTF-16 that does not decode.
bool asUtf8(const QByteArray &data, QByteArray *utf8)
{
    const bool little = data.startsWith("\xFF\xFE");
    if (!little && !data.startsWith("\xFE\xFF")) {
        *utf8 = data;
        return true;
    }
    if (data.size() % 2 != 0)
        return false;
    QStringDecoder decoder(little ? QStringConverter::Utf16LE : QStringConverter::Utf16BE,
                           QStringConverter::Flag::Stateless);
    const QString text = decoder.decode(QByteArrayView(data).sliced(2));
    // Half of a character that takes two units would be turned into another
    // character without a word.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar unit = text.at(i);
        if (unit.isLowSurrogate())
            return false;
        if (unit.isHighSurrogate() && (++i == text.size() || !text.at(i).isLowSurrogate()))
            return false;
    }
    *utf8 = text.toUtf8();
    return !decoder.hasError();
}

// The separator between the cells: the one that splits the header row (the
// first row that is not empty) into "Name" and "Category" first, of a comma,
// a semicolon and a tab, as European spreadsheets save with the last two;
// a comma when none does.
char separatorOf(const QByteArray &data)
{
    qsizetype start = data.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    QByteArray line;
    while (start < data.size() && line.isEmpty()) {
        const qsizetype end = lineEnd(data, start);
        line = data.mid(start, end - start).trimmed();
        start = end;
    }
    auto headerCell = [](QByteArray cell, const char *word) {
        cell = cell.trimmed();
        if (cell.size() >= 2 && cell.startsWith('"') && cell.endsWith('"'))
            cell = cell.mid(1, cell.size() - 2);
        return isHeader(QString::fromUtf8(cell), word);
    };
    for (const char separator : {',', ';', '\t'}) {
        const QList<QByteArray> cells = line.split(separator);
        if (cells.size() >= 2 && headerCell(cells.at(0), "Name") &&
            headerCell(cells.at(1), "Category"))
            return separator;
    }
    return ',';
}

// Whether the text is UTF-8 (with or without its byte order mark) or
// begins as UTF-16 does.
bool isUnicode(const QByteArray &data)
{
    if (data.startsWith("\xFF\xFE") || data.startsWith("\xFE\xFF"))
        return true;
    // Whatever is not UTF-8 comes back changed, as replacement characters;
    // the decoder takes a byte order mark off.
    const QByteArrayView body =
        data.startsWith("\xEF\xBB\xBF") ? QByteArrayView(data).sliced(3) : QByteArrayView(data);
    return QString::fromUtf8(body).toUtf8() == body;
}

// False for bytes that are not UTF-8.
bool decode(const QByteArray &bytes, QString *text)
{
    *text = QString::fromUtf8(bytes);
    return !text->contains(QChar::ReplacementCharacter) || bytes.contains("\xEF\xBF\xBD");
}

// A spreadsheet runs a cell that begins with one of these as a formula.
bool startsLikeFormula(const QString &text)
{
    qsizetype i = 0;
    while (i < text.size() && text.at(i) == u'\'')
        ++i;
    return i < text.size() && QStringView(u"=+-@\t\r").contains(text.at(i));
}

// Such a cell is written behind a ' so that a spreadsheet shows it as text,
// and a cell that already begins with ' before one gets a second, so that
// reading takes off exactly what writing put on.
QString guarded(const QString &text)
{
    return startsLikeFormula(text) ? QLatin1Char('\'') + text : text;
}

QString unguarded(const QString &text)
{
    return text.startsWith(u'\'') && startsLikeFormula(text) ? text.mid(1) : text;
}

bool isBlank(const QList<QByteArray> &cells)
{
    return std::all_of(cells.cbegin(), cells.cend(),
                       [](const QByteArray &cell) { return cell.trimmed().isEmpty(); });
}

// The cells a row uses: a spreadsheet fills every row out to the widest
// with empty cells.
qsizetype usedCells(const QList<QByteArray> &cells)
{
    qsizetype used = cells.size();
    while (used > 0 && cells.at(used - 1).trimmed().isEmpty())
        --used;
    return used;
}

enum class Table { Items, Stores, Categories };

// The header that begins the store or the category table, as the item
// table's header may, allows blanks and ignores case; a spreadsheet adds
// empty cells to fill its rows out to the widest.
bool tableHeader(const QList<QByteArray> &cells, Table *table)
{
    const qsizetype used = usedCells(cells);
    auto named = [&cells](qsizetype i, const char *header) {
        return isHeader(QString::fromUtf8(cells.at(i)), header);
    };
    if (used == 2 && named(0, "Store") && named(1, "Aisle")) {
        *table = Table::Stores;
        return true;
    }
    if (used == 1 && named(0, "Category")) {
        *table = Table::Categories;
        return true;
    }
    return false;
}

// A row that begins as the item table's header does.
bool isItemHeader(const QList<QByteArray> &cells)
{
    return cells.size() >= 2 && isHeader(QString::fromUtf8(cells.at(0)), "Name") &&
           isHeader(QString::fromUtf8(cells.at(1)), "Category");
}

// Rows the user added after the store or the category table would become
// stores or categories, and their items would never be added: a row wider
// than its table, or the item table's header again after a blank row, is
// refused.
bool fitsTable(const Row &row, Table table, bool afterBlank, QString *error)
{
    const bool stores = table == Table::Stores;
    if (afterBlank && isItemHeader(row.cells)) {
        *error = (stores ? CatalogueCsv::tr(
                               "Line %1 repeats the item table's header after the store table. "
                               "Item rows go in the first table, before the store table.")
                         : CatalogueCsv::tr(
                               "Line %1 repeats the item table's header after the category table. "
                               "Item rows go in the first table, before the store table."))
                     .arg(row.line);
        return false;
    }
    if (usedCells(row.cells) > (stores ? 2 : 1)) {
        *error = (stores ? CatalogueCsv::tr(
                               "Line %1 has more cells than the store table's two columns (Store, "
                               "Aisle). Item rows go in the first table, before the store table.")
                         : CatalogueCsv::tr(
                               "Line %1 has more cells than the category table's one column "
                               "(Category). Item rows go in the first table, before the store "
                               "table."))
                     .arg(row.line);
        return false;
    }
    return true;
}

void appendCell(QByteArray *out, const QString &text)
{
    const QByteArray utf8 = guarded(text).toUtf8();
    // Every cell is quoted, each quote doubled: at most twice the text and
    // the two quotes.
    QByteArray quoted(2 * utf8.size() + 2, Qt::Uninitialized);
    const size_t written =
        csv_write(quoted.data(), size_t(quoted.size()), utf8.constData(), size_t(utf8.size()));
    out->append(quoted.constData(), qsizetype(written));
}

// Reads the cells of a row as names: UTF-8, the guard against formulas taken
// off, then through the one check of a name (controls to spaces, blanks and
// invisible marks at the ends gone, no longer than a name may be). A missing
// or blank cell reads as an empty name.
class RowReader
{
public:
    RowReader(const Row &row, QString *error)
        : m_row(row)
        , m_error(error)
    {}

    bool name(qsizetype column, QString *name) const
    {
        if (column >= m_row.cells.size()) {
            name->clear();
            return true;
        }
        QString text;
        if (!decode(m_row.cells.at(column), &text)) {
            *m_error = CatalogueCsv::tr("Line %1 is not UTF-8 text.").arg(m_row.line);
            return false;
        }
        // A blank cell names nothing: the row is skipped, the item has no
        // category or is placed in no aisle, as a missing cell.
        text = unguarded(text);
        if (NameCheck::isBlank(text)) {
            name->clear();
            return true;
        }
        QString reason;
        if (!NameCheck::check(text, name, &reason)) {
            *m_error = CatalogueCsv::tr("Line %1: %2").arg(QString::number(m_row.line), reason);
            return false;
        }
        return true;
    }

private:
    const Row &m_row;
    QString *m_error;
};

} // namespace

CatalogueCsv::CatalogueCsv(DatabaseManager *database)
    : m_database(database)
{}

bool CatalogueCsv::parse(const QByteArray &data, CatalogueTables *tables, QList<int> *skippedLines,
                         QString *error)
{
    QByteArray text;
    if (!asUtf8(data, &text)) {
        *error = tr("The file begins as UTF-16 text but is not valid UTF-16.");
        return false;
    }
    QList<Row> rows;
    if (!splitRows(text, separatorOf(text), &rows, error))
        return false;

    // Empty lines before the header are no rows of the catalogue.
    qsizetype index = 0;
    while (index < rows.size() && rows.at(index).cells.isEmpty())
        ++index;
    if (index == rows.size()) {
        *error = tr("The file is empty: it has no header row.");
        return false;
    }

    const Row &header = rows.at(index);
    const RowReader headerCells(header, error);
    QStringList headers;
    for (qsizetype column = 0; column < header.cells.size(); ++column) {
        QString text;
        if (!headerCells.name(column, &text))
            return false;
        headers.append(text);
    }
    if (headers.size() < 2 || !isHeader(headers.at(0), "Name") ||
        !isHeader(headers.at(1), "Category")) {
        *error = tr("Line %1 does not begin with the headers \"Name\" and \"Category\".")
                     .arg(header.line);
        return false;
    }
    CatalogueTables found;
    found.storeNames = headers.mid(2);
    // A column without a store's name places nothing. Store names match
    // ignoring case, so two columns of one store would contradict each other.
    QList<bool> usable;
    QHash<QString, qsizetype> columnOfStore;
    for (qsizetype i = 0; i < found.storeNames.size(); ++i) {
        const QString &store = found.storeNames.at(i);
        usable.append(!store.trimmed().isEmpty());
        if (!usable.last())
            continue;
        const auto seen = columnOfStore.constFind(store.toCaseFolded());
        if (seen == columnOfStore.cend()) {
            columnOfStore.insert(store.toCaseFolded(), i);
        } else {
            *error = tr("Line %1: column %2 repeats the store \"%3\" of column %4.")
                         .arg(header.line)
                         .arg(i + 3)
                         .arg(store)
                         .arg(*seen + 3);
            return false;
        }
    }

    QList<int> skipped;
    Table table = Table::Items;
    // Whether a blank row came since the last row of the store or category
    // table: what follows one may be a table the user added after them.
    bool afterBlank = false;
    for (++index; index < rows.size(); ++index) {
        const Row &row = rows.at(index);
        if (isBlank(row.cells)) {
            // Blank rows before the header of a table only keep it apart.
            qsizetype next = index + 1;
            while (next < rows.size() && isBlank(rows.at(next).cells))
                ++next;
            Table following;
            if (next == rows.size()) {
                // A spreadsheet leaves blank rows at the end: nothing is
                // missing there.
                break;
            }
            if (tableHeader(rows.at(next).cells, &following)) {
                table = following;
                index = next;
                afterBlank = false;
            } else if (table == Table::Items) {
                skipped.append(row.line);
            } else {
                afterBlank = true;
            }
            continue;
        }
        const RowReader cells(row, error);
        QString first;
        QString second;
        if (!cells.name(0, &first) || !cells.name(1, &second))
            return false;
        if (table != Table::Items && !fitsTable(row, table, afterBlank, error))
            return false;
        afterBlank = false;
        if (first.trimmed().isEmpty() || (table == Table::Items && row.cells.size() < 2)) {
            skipped.append(row.line);
            continue;
        }
        switch (table) {
        case Table::Items: {
            CatalogueEntry entry{first, second, QStringList(), row.line};
            entry.aisles.reserve(found.storeNames.size());
            for (qsizetype column = 0; column < found.storeNames.size(); ++column) {
                QString aisle;
                if (!cells.name(column + 2, &aisle))
                    return false;
                entry.aisles.append(usable.at(column) ? aisle : QString());
            }
            found.entries.append(entry);
            break;
        }
        case Table::Stores:
            found.aisleRows.append(CatalogueAisleRow{first, second, row.line});
            break;
        case Table::Categories:
            found.categories.append(first);
            break;
        }
    }
    *tables = std::move(found);
    *skippedLines = skipped;
    return true;
}

// Windows-1252 as UTF-8: Latin-1 but for 0x80 to 0x9F, where it has
// typographic marks; its five unassigned bytes stay controls.
QByteArray CatalogueCsv::windows1252AsUtf8(const QByteArray &data)
{
    static const char16_t high[32] = {
        0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
    QString text;
    text.reserve(data.size());
    for (const char byte : data) {
        const auto code = static_cast<unsigned char>(byte);
        text.append(code >= 0x80 && code < 0xA0 ? QChar(high[code - 0x80]) : QChar(code));
    }
    return text.toUtf8();
}

QByteArray CatalogueCsv::write(const CatalogueTables &tables)
{
    // UTF-8's byte order mark tells spreadsheet programs the encoding, so
    // that they show accents right.
    QByteArray out("\xEF\xBB\xBF");
    auto appendRow = [&out](const QStringList &cells) {
        for (qsizetype i = 0; i < cells.size(); ++i) {
            if (i > 0)
                out.append(',');
            appendCell(&out, cells.at(i));
        }
        out.append("\r\n");
    };
    appendRow(QStringList{QStringLiteral("Name"), QStringLiteral("Category")} + tables.storeNames);
    for (const CatalogueEntry &entry : tables.entries)
        appendRow(QStringList{entry.name, entry.category} + entry.aisles);
    out.append("\r\n");
    appendRow({QStringLiteral("Store"), QStringLiteral("Aisle")});
    for (const CatalogueAisleRow &row : tables.aisleRows)
        appendRow({row.store, row.aisle});
    out.append("\r\n");
    appendRow({QStringLiteral("Category")});
    for (const QString &category : tables.categories)
        appendRow({category});
    return out;
}

bool CatalogueCsv::importFile(const QString &path, QString *error, Fallback fallback)
{
    // Far more than any catalogue; /dev/zero or a huge file would fill the
    // memory, and a named pipe is refused before it is read.
    constexpr qint64 maxBytes = 64 * 1024 * 1024;
    m_needsConfirmation = false;
    QByteArray data;
    if (!SafeFile::readAll(path, maxBytes,
                           QCoreApplication::translate(
                               "CatalogueCsv", "The file is larger than 64 MiB, far more than "
                                               "any catalogue."),
                           &data, error))
        return false;
    return importData(data, error, fallback);
}

bool CatalogueCsv::importData(const QByteArray &data, QString *error, Fallback fallback)
{
    m_counts = CatalogueMergeCounts();
    m_skippedLines.clear();
    m_needsConfirmation = false;
    QByteArray text = data;
    if (!isUnicode(data)) {
        if (fallback == Fallback::Ask) {
            m_needsConfirmation = true;
            *error = tr("The file is not UTF-8 text.");
            return false;
        }
        text = windows1252AsUtf8(data);
    }
    CatalogueTables tables;
    QList<int> skipped;
    if (!parse(text, &tables, &skipped, error))
        return false;

    CatalogueMergeCounts counts;
    if (!m_database->mergeCatalogue(tables, &counts)) {
        *error = tr("The database refused the import, so nothing was imported: %1")
                     .arg(m_database->lastErrorText());
        return false;
    }
    skipped += counts.skippedLines;
    std::sort(skipped.begin(), skipped.end());
    m_counts = counts;
    m_skippedLines = skipped;
    return true;
}

bool CatalogueCsv::exportFile(const QString &path, QString *error)
{
    QByteArray data;
    return exportData(&data, error) && FileWriter::write(path, data, error);
}

bool CatalogueCsv::exportData(QByteArray *data, QString *error)
{
    CatalogueTables tables;
    if (!m_database->getCatalogue(&tables)) {
        *error = tr("The catalogue could not be read from the database: %1")
                     .arg(m_database->lastErrorText());
        return false;
    }
    *data = write(tables);
    return true;
}

QString CatalogueCsv::summary() const
{
    QString text;
    if (m_counts.changedNothing()) {
        text = tr("Nothing changed: the catalogue already holds everything in the file.");
    } else {
        text = tr("Items added: %1\nCategories added: %2\nStores added: %3\nAisles added: "
                  "%4\nItems placed in aisles: %5")
                   .arg(m_counts.itemsAdded)
                   .arg(m_counts.categoriesAdded)
                   .arg(m_counts.storesAdded)
                   .arg(m_counts.aislesAdded)
                   .arg(m_counts.placed);
        if (m_counts.itemsMoved > 0)
            text += QLatin1Char('\n') +
                    tr("Items moved to another category: %1").arg(m_counts.itemsMoved);
        if (m_counts.storesReordered > 0)
            text += QLatin1Char('\n') +
                    tr("Stores whose walking order changed: %1").arg(m_counts.storesReordered);
    }
    if (m_skippedLines.isEmpty())
        return text;
    // The first few lines are enough to find the pattern in the file.
    constexpr qsizetype shown = 5;
    QStringList lines;
    for (qsizetype i = 0; i < m_skippedLines.size() && i < shown; ++i)
        lines.append(QString::number(m_skippedLines.at(i)));
    if (m_skippedLines.size() > shown)
        lines.append(QStringLiteral("…"));
    return text + QLatin1Char('\n') +
           tr("Rows skipped (blank name, too few cells or no category): %1, on lines %2")
               .arg(m_skippedLines.size())
               .arg(lines.join(QStringLiteral(", ")));
}
