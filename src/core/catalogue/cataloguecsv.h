// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/storage/catalogueentry.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

class DatabaseManager;

// Moves the catalogue in and out as CSV (RFC 4180, UTF-8, an optional byte
// order mark on reading). The header row is "Name", "Category", then one
// column per store, whose cells are aisle names. Parsing and writing go
// through libcsv; what the rows mean goes to DatabaseManager::mergeCatalogue,
// so an import is one transaction. Texts for the user come back translated;
// nothing here shows them.
class CatalogueCsv
{
public:
    explicit CatalogueCsv(DatabaseManager *database);

    // False when nothing was imported; errorString() then says why, naming
    // the line at fault where there is one.
    bool importFile(const QString &path);
    bool importData(const QByteArray &data);

    // Written through QSaveFile: a failed export leaves the file as it was.
    bool exportFile(const QString &path);
    QByteArray exportData();

    QString errorString() const { return m_errorString; }

    // Of the last successful import.
    const CatalogueMergeCounts &counts() const { return m_counts; }
    // Lines of rows skipped for a blank name, too few cells or (for a new
    // item) no category, in file order.
    const QList<int> &skippedLines() const { return m_skippedLines; }
    // One text that sums up the last successful import.
    QString summary() const;

    // Splits CSV text into its header and entries without touching any
    // database. False, with `error` set, for text that is not valid CSV or
    // lacks the first two headers.
    static bool parse(const QByteArray &data, QStringList *storeNames,
                      QList<CatalogueEntry> *entries, QList<int> *skippedLines, QString *error);
    static QByteArray write(const QStringList &storeNames, const QList<CatalogueEntry> &entries);

private:
    DatabaseManager *m_database;
    QString m_errorString;
    CatalogueMergeCounts m_counts;
    QList<int> m_skippedLines;
};
