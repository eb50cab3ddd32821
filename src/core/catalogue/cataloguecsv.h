// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/storage/catalogueentry.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QList>
#include <QString>
#include <QStringList>

class DatabaseManager;

// Moves the catalogue in and out as CSV (RFC 4180): read as UTF-8 with or
// without a byte order mark, or UTF-16 with one, its cells separated by
// commas, semicolons or tabs (whichever splits the header row); written as
// UTF-8 with a byte order mark and commas. The item table's header row is "Name", "Category",
// then one column per store, whose cells are aisle names. After a blank row
// may follow the store table ("Store", "Aisle": every store's aisles in
// walking order) and, after another, the category table ("Category"), so
// that empty aisles, stores and categories travel too. Parsing and writing go
// through libcsv; what the rows mean goes to the database in one transaction.
// Texts for the user come back translated; nothing here shows them.
class CatalogueCsv
{
    Q_DECLARE_TR_FUNCTIONS(CatalogueCsv)

public:
    explicit CatalogueCsv(DatabaseManager *database);

    // How a file that is neither UTF-8 nor UTF-16 is read: not at all until
    // the user has been asked (needsConfirmation()), since a guess would
    // change names without a word; or as Windows-1252 (Western European),
    // once the user agreed.
    enum class Fallback { Ask, Windows1252 };

    // False when nothing was imported; `error` then says why, naming the
    // line at fault where there is one.
    bool importFile(const QString &path, QString *error, Fallback fallback = Fallback::Ask);
    bool importData(const QByteArray &data, QString *error, Fallback fallback = Fallback::Ask);
    // After a failed import: whether it stopped because the file is not
    // UTF-8, to be imported again as Windows-1252 if the user agrees.
    bool needsConfirmation() const { return m_needsConfirmation; }

    // Written through FileWriter: a failed export leaves the file as it was.
    // False, with `error` saying why, when the catalogue could not be read
    // or the file not written.
    bool exportFile(const QString &path, QString *error);
    bool exportData(QByteArray *data, QString *error);

    // Of the last successful import.
    const CatalogueMergeCounts &counts() const { return m_counts; }
    // Lines of rows skipped for a blank name, too few cells or (for a new
    // item) no category, in file order. Blank rows at the end are not
    // skipped rows.
    const QList<int> &skippedLines() const { return m_skippedLines; }
    // One text that sums up the last successful import.
    QString summary() const;

    // Splits CSV text into its tables without touching any database. Names
    // come out as they would enter: the guard against formulas taken off,
    // then through NameCheck (a blank cell is an empty name). False, with
    // `error` naming the line, for text that is not valid CSV, lacks the
    // first two headers, names a store in two columns or holds a name that
    // NameCheck refuses.
    static bool parse(const QByteArray &data, CatalogueTables *tables, QList<int> *skippedLines,
                      QString *error);
    // Windows-1252 text as UTF-8, as importData reads it once the user agreed.
    static QByteArray windows1252AsUtf8(const QByteArray &data);
    // Cells that a spreadsheet would run as formulas are written behind a '.
    static QByteArray write(const CatalogueTables &tables);

private:
    DatabaseManager *m_database;
    CatalogueMergeCounts m_counts;
    QList<int> m_skippedLines;
    bool m_needsConfirmation = false;
};
