// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/settings/settings.h"

#include "core/list/pageoptions.h"

namespace {

// The keys, grouped as the store shows them.
const char WindowGeometryKey[] = "mainWindowGeometry";
const char WindowStateKey[] = "mainWindowState";
const char SplitterKey[] = "window/splitter";
const char RecentListsKey[] = "list/recent";
const char StoreKey[] = "list/store";
const char PaperKey[] = "print/paper";
const char TextSizeKey[] = "print/textSize";
const char ColumnsKey[] = "print/columns";
const char QuantityFirstKey[] = "print/quantityFirst";
const char TickBoxesKey[] = "print/tickBoxes";
const char CouponMarkKey[] = "print/couponMark";
// A prefix rather than a whole key: lastFolder() and setLastFolder() append the kind to it, so
// each kind has an entry of its own.
const char LastFolderGroup[] = "files/lastFolder/";
const char PhoneInterfaceKey[] = "phone/interface";

// Keys of earlier releases and where their values live now.
struct Moved
{
    const char *from;
    const char *to;
};
// Rows are worked through in order. Should two old keys ever share a target, the earlier row would
// win, since the later one would find the target already present.
const Moved movedKeys[] = {
    {"mainWindowSplitter", SplitterKey},
    {"recentLists", RecentListsKey},
    {"store", StoreKey},
};

// Reads a whole number and gives the fallback when the key is missing, the value does not convert
// or it lies outside lowest to highest, both included. With a range of 0 to 4 and a fallback of 2,
// a stored 4 is returned, while 5 or "abc" gives 2.
int readInt(const QSettings &store, const char *key, int lowest, int highest, int fallback)
{
    bool ok = false;
    const int value = store.value(QLatin1String(key), fallback).toInt(&ok);
    return ok && value >= lowest && value <= highest ? value : fallback;
}

} // namespace

Settings::Settings()
{
    // Runs before any getter can be called, so the getters need to know only the present keys.
    migrate();
}

// A value under an old key is taken only when the new key has none: a newer
// release that ran in between wrote the value that counts.
void Settings::migrate()
{
    for (const Moved &moved : movedKeys) {
        const QString from = QLatin1String(moved.from);
        if (!m_store.contains(from))
            continue;
        const QString to = QLatin1String(moved.to);
        if (!m_store.contains(to))
            m_store.setValue(to, m_store.value(from));
        // Removed whether or not the value was copied, so a later start finds nothing to move.
        // With both "store" and "list/store" present, the latter keeps its value and the former
        // just goes.
        m_store.remove(from);
    }
}

QByteArray Settings::windowGeometry() const
{
    return m_store.value(QLatin1String(WindowGeometryKey)).toByteArray();
}

void Settings::setWindowGeometry(const QByteArray &geometry)
{
    m_store.setValue(QLatin1String(WindowGeometryKey), geometry);
}

QByteArray Settings::windowState() const
{
    return m_store.value(QLatin1String(WindowStateKey)).toByteArray();
}

void Settings::setWindowState(const QByteArray &state)
{
    m_store.setValue(QLatin1String(WindowStateKey), state);
}

QByteArray Settings::splitterState() const
{
    return m_store.value(QLatin1String(SplitterKey)).toByteArray();
}

void Settings::setSplitterState(const QByteArray &state)
{
    m_store.setValue(QLatin1String(SplitterKey), state);
}

QStringList Settings::recentLists(int limit) const
{
    // A list shorter than the limit comes back whole, and a missing key gives an empty list.
    return m_store.value(QLatin1String(RecentListsKey)).toStringList().mid(0, limit);
}

void Settings::setRecentLists(const QStringList &paths)
{
    m_store.setValue(QLatin1String(RecentListsKey), paths);
}

QString Settings::store() const
{
    return m_store.value(QLatin1String(StoreKey)).toString();
}

void Settings::setStore(const QString &name)
{
    m_store.setValue(QLatin1String(StoreKey), name);
}

PageOptions Settings::pageOptions() const
{
    using Paper = PageOptions::Paper;
    using TextSize = PageOptions::TextSize;
    using CouponMark = PageOptions::CouponMark;
    // A fresh object supplies the defaults: each read below passes the member's own initial value
    // as its fallback.
    PageOptions options;
    // The cast is sound because readInt() has already held the number between the two named
    // enumerators. An enumerator added outside those bounds would be read back as the default
    // until the bounds here are widened.
    options.paper = Paper(readInt(m_store, PaperKey, int(Paper::PrinterDefault), int(Paper::Roll80),
                                  int(options.paper)));
    options.textSize = TextSize(readInt(m_store, TextSizeKey, int(TextSize::Normal),
                                        int(TextSize::ExtraLarge), int(options.textSize)));
    options.columns = readInt(m_store, ColumnsKey, 0, PageOptions::MaxColumns, options.columns);
    // The two switches have no range check: toBool() takes any text but an empty one, "0" or
    // "false" as true.
    options.quantityFirst =
        m_store.value(QLatin1String(QuantityFirstKey), options.quantityFirst).toBool();
    options.tickBoxes = m_store.value(QLatin1String(TickBoxesKey), options.tickBoxes).toBool();
    options.couponMark = CouponMark(readInt(m_store, CouponMarkKey, int(CouponMark::Automatic),
                                            int(CouponMark::Off), int(options.couponMark)));
    return options;
}

void Settings::setPageOptions(const PageOptions &options)
{
    // Enumerations are stored as their numbers, so renumbering one changes what existing stores
    // mean. Nothing is checked on writing; pageOptions() does that on reading.
    m_store.setValue(QLatin1String(PaperKey), int(options.paper));
    m_store.setValue(QLatin1String(TextSizeKey), int(options.textSize));
    m_store.setValue(QLatin1String(ColumnsKey), options.columns);
    m_store.setValue(QLatin1String(QuantityFirstKey), options.quantityFirst);
    m_store.setValue(QLatin1String(TickBoxesKey), options.tickBoxes);
    m_store.setValue(QLatin1String(CouponMarkKey), int(options.couponMark));
}

QString Settings::lastFolder(const QString &kind) const
{
    return m_store.value(QLatin1String(LastFolderGroup) + kind).toString();
}

void Settings::setLastFolder(const QString &kind, const QString &folder)
{
    // The kind goes into the key unchanged, so it must be spelled the same here as in
    // lastFolder(); a slash in it would open a deeper group.
    m_store.setValue(QLatin1String(LastFolderGroup) + kind, folder);
}

QString Settings::phoneInterface() const
{
    return m_store.value(QLatin1String(PhoneInterfaceKey)).toString();
}

void Settings::setPhoneInterface(const QString &name)
{
    m_store.setValue(QLatin1String(PhoneInterfaceKey), name);
}

void Settings::sync()
{
    // QSettings also writes by itself from time to time and on destruction; this call forces it
    // now and takes in changes other processes have made to the store.
    m_store.sync();
}
