// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// The daily copies of the database in "backups" beside it. Only a file with
// a real date in its name that SQLite opens as a sound database holding our
// tables counts as a backup; anything else in the folder is left alone.
class DatabaseBackups
{
    Q_DECLARE_TR_FUNCTIONS(DatabaseBackups)

public:
    static constexpr int Kept = 7;

    explicit DatabaseBackups(const QString &databasePath);

    QString folder() const;
    // Backups, newest first by the date in their names.
    QStringList backups() const;
    // The newest backup's path, or an empty string when there is none.
    QString newest() const;
    // Writes a dated copy of the database open on `connection` once each
    // calendar day (when none of today's date is there), then keeps the Kept
    // newest. The copy is written under a temporary name,
    // checked, and only then given its name. On false, *error says why.
    bool backUpIfDue(const QSqlDatabase &connection, const QDateTime &now, QString *error);
    // Puts the newest backup in the database's place; the database must not
    // be open for writing. On false, *error says why and the file is as it was.
    bool restoreNewest(QString *error) const;

    // Whether SQLite opens the file as a sound database holding our tables.
    static bool isSound(const QString &path);

private:
    struct Dated
    {
        QDate date;
        QString path;
    };
    // Files named as backups with a real date, newest first.
    QList<Dated> dated() const;
    QString nameFor(const QDate &date) const;

    QString m_databasePath;
};
