// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QSettings>
#include <QString>
#include <QStringList>

struct PageOptions;

// Everything the program keeps between runs, in the per-user settings store
// of the organisation and application names. Every key, with its type and
// default, is listed here; nothing else opens the store.
//
//   mainWindowGeometry       bytes        empty: the form's size
//   mainWindowState          bytes        empty: the form's toolbars
//   window/splitter          bytes        empty: the form's split
//   list/recent              text list    none (newest first)
//   list/store               text         none: the first store
//   print/paper, print/textSize, print/columns, print/quantityFirst,
//   print/tickBoxes, print/couponMark     PageOptions' defaults
//   files/lastFolder/<kind>  text         none: the Documents folder
//   phone/interface          text         none: the default route's
//
// The window's geometry and state keep the names they have had from the
// first release. Keys of earlier releases are moved to their present names
// when the store is opened (see migrate()), so no user loses a setting.
class Settings
{
public:
    Settings();
    Settings(const Settings &) = delete;
    Settings &operator=(const Settings &) = delete;

    // window/
    QByteArray windowGeometry() const;
    void setWindowGeometry(const QByteArray &geometry);
    QByteArray windowState() const;
    void setWindowState(const QByteArray &state);
    QByteArray splitterState() const;
    void setSplitterState(const QByteArray &state);

    // list/
    // At most `limit` paths, newest first.
    QStringList recentLists(int limit) const;
    void setRecentLists(const QStringList &paths);
    QString store() const;
    void setStore(const QString &name);

    // print/: a value out of its range reads as the default.
    PageOptions pageOptions() const;
    void setPageOptions(const PageOptions &options);

    // files/: `kind` names a kind of file whose folder is kept apart.
    QString lastFolder(const QString &kind) const;
    void setLastFolder(const QString &kind, const QString &folder);

    // phone/: the network Send to Phone listens on, by interface name.
    QString phoneInterface() const;
    void setPhoneInterface(const QString &name);

    // Writes what waits to the store.
    void sync();

private:
    void migrate();

    QSettings m_store;
};
