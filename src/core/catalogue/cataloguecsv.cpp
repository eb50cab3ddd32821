// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/catalogue/cataloguecsv.h"

#include "core/files/filewriter.h"

#include "core/storage/databasemanager.h"

#include <QCoreApplication>
#include <QFile>

#include <algorithm>

#include <csv.h>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("CatalogueCsv", text);
}

// A line ends at LF, at CR LF, or at a CR alone.
int countLineBreaks(const char *data, size_t size)
{
    int breaks = 0;
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == '\n' || (data[i] == '\r' && (i + 1 == size || data[i + 1] != '\n')))
            ++breaks;
    }
    return breaks;
}

struct Row
{
    int line = 0; // where the row begins
    QList<QByteArray> cells;
};

// What libcsv's callbacks build. The text is fed one line at a time, so the
// line being fed is known whenever a row ends; the line breaks inside its
// quoted cells tell where it began.
struct Reader
{
    QList<Row> rows;
    QList<QByteArray> cells;
    int line = 1;
    int breaksInRow = 0;
    bool rowEndedAtCr = false;
};

void onCell(void *cell, size_t size, void *data)
{
    auto *reader = static_cast<Reader *>(data);
    const char *text = static_cast<const char *>(cell);
    reader->breaksInRow += countLineBreaks(text, size);
    reader->cells.append(QByteArray(text, qsizetype(size)));
    reader->rowEndedAtCr = false;
}

void onRowEnd(int terminator, void *data)
{
    auto *reader = static_cast<Reader *>(data);
    if (reader->cells.isEmpty()) {
        // Every line break is reported, so an empty line shows as an empty
        // row; the LF of a CR LF that has just ended a row is no row at all.
        const bool secondHalfOfCrLf = terminator == '\n' && reader->rowEndedAtCr;
        if (!secondHalfOfCrLf)
            reader->rows.append(Row{reader->line, {}});
        reader->rowEndedAtCr = false;
        return;
    }
    reader->rows.append(Row{reader->line - reader->breaksInRow, reader->cells});
    reader->cells.clear();
    reader->breaksInRow = 0;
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

bool splitRows(const QByteArray &data, QList<Row> *rows, QString *error)
{
    csv_parser parser;
    // Strict: a quote inside an unquoted cell, text after a closing quote or
    // a quoted cell still open at the end is an error, never a guess.
    if (csv_init(&parser, CSV_STRICT | CSV_STRICT_FINI | CSV_REPALL_NL) != 0) {
        *error = QCoreApplication::translate("CatalogueCsv",
                                             "There is not enough memory to read the file.");
        return false;
    }
    Reader reader;
    qsizetype position = data.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    bool ok = true;
    while (ok && position < data.size()) {
        const qsizetype end = lineEnd(data, position);
        const size_t size = size_t(end - position);
        if (csv_parse(&parser, data.constData() + position, size, onCell, onRowEnd, &reader) !=
            size) {
            *error = csv_error(&parser) == CSV_EPARSE
                         ? QCoreApplication::translate(
                               "CatalogueCsv",
                               "Line %1 is not valid CSV: a quotation mark is out of place.")
                               .arg(reader.line)
                         : QCoreApplication::translate(
                               "CatalogueCsv", "There is not enough memory to read the file.");
            ok = false;
        }
        if (countLineBreaks(data.constData() + end - 1, 1) > 0)
            ++reader.line;
        position = end;
    }
    if (ok) {
        // Where the row began, should the end of the text find a quoted cell
        // still open: the cell read so far is libcsv's entry buffer.
        const int firstLineOfRow =
            reader.line - reader.breaksInRow -
            countLineBreaks(reinterpret_cast<const char *>(parser.entry_buf), parser.entry_pos);
        if (csv_fini(&parser, onCell, onRowEnd, &reader) != 0) {
            *error = QCoreApplication::translate(
                         "CatalogueCsv", "Line %1 is not valid CSV: a quoted cell is never closed.")
                         .arg(qMax(1, firstLineOfRow));
            ok = false;
        }
    }
    csv_free(&parser);
    if (ok)
        *rows = std::move(reader.rows);
    return ok;
}

// False for bytes that are not UTF-8.
bool decode(const QByteArray &bytes, QString *text)
{
    *text = QString::fromUtf8(bytes);
    return !text->contains(QChar::ReplacementCharacter) || bytes.contains("\xEF\xBF\xBD");
}

bool isHeader(const QString &cell, const char *header)
{
    return cell.trimmed().compare(QLatin1String(header), Qt::CaseInsensitive) == 0;
}

void appendCell(QByteArray *out, const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    // Every cell is quoted, each quote doubled: at most twice the text and
    // the two quotes.
    QByteArray quoted(2 * utf8.size() + 2, Qt::Uninitialized);
    const size_t written =
        csv_write(quoted.data(), size_t(quoted.size()), utf8.constData(), size_t(utf8.size()));
    out->append(quoted.constData(), qsizetype(written));
}

} // namespace

CatalogueCsv::CatalogueCsv(DatabaseManager *database)
    : m_database(database)
{}

bool CatalogueCsv::parse(const QByteArray &data, QStringList *storeNames,
                         QList<CatalogueEntry> *entries, QList<int> *skippedLines, QString *error)
{
    QList<Row> rows;
    if (!splitRows(data, &rows, error))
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
    QStringList headers;
    for (const QByteArray &cell : header.cells) {
        QString text;
        if (!decode(cell, &text)) {
            *error = tr("Line %1 is not UTF-8 text.").arg(header.line);
            return false;
        }
        headers.append(text);
    }
    if (headers.size() < 2 || !isHeader(headers.at(0), "Name") ||
        !isHeader(headers.at(1), "Category")) {
        *error = tr("Line %1 does not begin with the headers \"Name\" and \"Category\".")
                     .arg(header.line);
        return false;
    }
    QStringList stores = headers.mid(2);
    // A column without a store's name places nothing.
    QList<bool> usable;
    for (const QString &store : std::as_const(stores))
        usable.append(!store.trimmed().isEmpty());

    QList<CatalogueEntry> found;
    QList<int> skipped;
    found.reserve(rows.size() - index - 1);
    for (++index; index < rows.size(); ++index) {
        const Row &row = rows.at(index);
        QString texts[2];
        for (int i = 0; i < 2 && i < row.cells.size(); ++i) {
            if (!decode(row.cells.at(i), &texts[i])) {
                *error = tr("Line %1 is not UTF-8 text.").arg(row.line);
                return false;
            }
        }
        if (row.cells.size() < 2 || texts[0].trimmed().isEmpty()) {
            skipped.append(row.line);
            continue;
        }
        CatalogueEntry entry{texts[0], texts[1], QStringList(), row.line};
        entry.aisles.reserve(stores.size());
        for (qsizetype column = 0; column < stores.size(); ++column) {
            QString aisle;
            if (!decode(row.cells.value(column + 2), &aisle)) {
                *error = tr("Line %1 is not UTF-8 text.").arg(row.line);
                return false;
            }
            entry.aisles.append(usable.at(column) ? aisle : QString());
        }
        found.append(entry);
    }
    *storeNames = stores;
    *entries = found;
    *skippedLines = skipped;
    return true;
}

QByteArray CatalogueCsv::write(const QStringList &storeNames, const QList<CatalogueEntry> &entries)
{
    QByteArray out;
    auto appendRow = [&out](const QStringList &cells) {
        for (qsizetype i = 0; i < cells.size(); ++i) {
            if (i > 0)
                out.append(',');
            appendCell(&out, cells.at(i));
        }
        out.append("\r\n");
    };
    appendRow(QStringList{QStringLiteral("Name"), QStringLiteral("Category")} + storeNames);
    for (const CatalogueEntry &entry : entries)
        appendRow(QStringList{entry.name, entry.category} + entry.aisles);
    return out;
}

bool CatalogueCsv::importFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        m_errorString = file.errorString();
        return false;
    }
    return importData(file.readAll());
}

bool CatalogueCsv::importData(const QByteArray &data)
{
    m_counts = CatalogueMergeCounts();
    m_skippedLines.clear();
    QStringList storeNames;
    QList<CatalogueEntry> entries;
    QList<int> skipped;
    if (!parse(data, &storeNames, &entries, &skipped, &m_errorString))
        return false;

    CatalogueMergeCounts counts;
    if (!m_database->mergeCatalogue(storeNames, entries, &counts)) {
        m_errorString = tr("The database refused the import, so nothing was imported: %1")
                            .arg(m_database->lastErrorText());
        return false;
    }
    skipped += counts.skippedLines;
    std::sort(skipped.begin(), skipped.end());
    m_counts = counts;
    m_skippedLines = skipped;
    m_errorString.clear();
    return true;
}

bool CatalogueCsv::exportFile(const QString &path)
{
    const QByteArray data = exportData();
    if (!m_errorString.isEmpty())
        return false;
    return FileWriter::write(path, data, &m_errorString);
}

QByteArray CatalogueCsv::exportData()
{
    QStringList storeNames;
    QList<CatalogueEntry> entries;
    if (!m_database->getCatalogue(&storeNames, &entries)) {
        m_errorString = tr("The catalogue could not be read from the database: %1")
                            .arg(m_database->lastErrorText());
        return QByteArray();
    }
    m_errorString.clear();
    return write(storeNames, entries);
}

QString CatalogueCsv::summary() const
{
    QString text = tr("Items added: %1\nCategories added: %2\nStores added: %3\nAisles added: "
                      "%4\nItems placed in aisles: %5")
                       .arg(m_counts.itemsAdded)
                       .arg(m_counts.categoriesAdded)
                       .arg(m_counts.storesAdded)
                       .arg(m_counts.aislesAdded)
                       .arg(m_counts.placed);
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
