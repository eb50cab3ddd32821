// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/list/listfile.h"

#include "core/files/filewriter.h"
#include "core/files/safefile.h"
#include "core/text/itemname.h"

#include <QCoreApplication>
#include <QStringDecoder>
#include <QStringList>

#include <algorithm>

namespace ListFile {

namespace {

// A namespace declares no tr(); this gives the file's texts their context.
class Texts
{
    Q_DECLARE_TR_FUNCTIONS(ListFile)
};

// Lines of a record in the list file.
constexpr int RecordLines = 4;
// The largest list file and list that read accepts, checked before reading
// and before replacing the list: the page of a longer one stalls the window.
constexpr qint64 MaxFileBytes = 16 * 1024 * 1024;
constexpr qsizetype MaxRecords = 10000;

// A file line quoted in an error message, cut short so a stray binary file
// does not flood the message box.
QString quoted(const QString &line)
{
    constexpr int maxShown = 40;
    if (line.size() <= maxShown)
        return QStringLiteral("\"%1\"").arg(line);
    return QStringLiteral("\"%1...\"").arg(line.left(maxShown));
}

// A tick is a word after the coupon flag: "0 bought", "1 missing". A line
// still to buy has none, so a list without ticks is written as it always was,
// and every file written before ticks reads as before.
const char *tickWord(TickState tick)
{
    switch (tick) {
    case TickState::Bought:
        return " bought";
    case TickState::NotInShop:
        return " missing";
    case TickState::ToBuy:
        break;
    }
    return "";
}

// A name from a database made before names were held to one line: each of
// its line breaks becomes a space, so that it neither splits its record nor
// stops the list from being kept.
QByteArray nameLine(const QString &name)
{
    return ItemName::withoutControls(name).toUtf8();
}

} // namespace

bool write(const QList<ListEntry> &entries, const QString &path, QString *errorString)
{
    // Refuse what read() would refuse or read back differently, so that a
    // written file always reads into the same list.
    if (entries.size() > MaxRecords) {
        *errorString = Texts::tr("The list has %1 entries; a list file holds at most %2.")
                           .arg(entries.size())
                           .arg(MaxRecords);
        return false;
    }
    for (const ListEntry &entry : entries) {
        if (entry.itemId < 1 || entry.quantity < 1) {
            *errorString = Texts::tr("The item %1 has the quantity %2; a list file holds "
                                     "only quantities of 1 or more.")
                               .arg(quoted(entry.name))
                               .arg(entry.quantity);
            return false;
        }
    }

    QByteArray bytes;
    for (const ListEntry &entry : entries) {
        bytes += QByteArray::number(entry.itemId) + '\n' + (entry.coupon ? "1" : "0") +
                 tickWord(entry.tick) + '\n' + nameLine(entry.name) + '\n' +
                 QByteArray::number(entry.quantity) + '\n';
        if (bytes.size() > MaxFileBytes) {
            *errorString = Texts::tr(
                "The list would make a file larger than 16 MiB, which cannot be loaded again.");
            return false;
        }
    }
    return FileWriter::write(path, bytes, errorString);
}

bool read(const QString &path, QList<ListEntry> *entries, QString *errorString)
{
    // A file that grows while it is read is cut off just past the limit.
    const QString tooLarge = Texts::tr("The file is larger than 16 MiB, far more than any list.");
    QByteArray bytes;
    SafeFile::Failure failure = SafeFile::Failure::None;
    if (!SafeFile::readAll(path, MaxFileBytes, tooLarge, &bytes, errorString,
                           SafeFile::Links::Follow, &failure)) {
        if (failure == SafeFile::Failure::Folder)
            *errorString = Texts::tr("It is a folder, not a list file.");
        else if (failure == SafeFile::Failure::NotRegular)
            *errorString = Texts::tr("It is not a regular file but a pipe, a socket or "
                                     "a device, which holds no list.");
        return false;
    }

    QStringDecoder fromUtf8(QStringDecoder::Utf8);
    QString text = fromUtf8.decode(bytes);
    // Blank lines after the last record are ignored, and cut off before the
    // lines are counted and split.
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1).isSpace())
        --end;
    if (end > 0) {
        const qsizetype lineEnd = text.indexOf(u'\n', end);
        text.truncate(lineEnd < 0 ? text.size() : lineEnd);
    } else {
        text.clear();
    }
    const qsizetype lineCount = text.isEmpty() ? 0 : text.count(u'\n') + 1;
    const qsizetype records = (lineCount + RecordLines - 1) / RecordLines;
    if (records > MaxRecords) {
        *errorString = Texts::tr("The file holds %1 entries; a list holds at most %2.")
                           .arg(records)
                           .arg(MaxRecords);
        return false;
    }

    // Read in binary mode and drop one "\r" per line ourselves, so files with
    // Windows line ends load.
    QStringList lines;
    if (!text.isEmpty())
        lines = text.split(u'\n');
    for (QString &line : lines) {
        if (line.endsWith(u'\r'))
            line.chop(1);
    }

    // Checks line `index` (0-based) as a whole number; on failure sets the
    // error naming what the line should hold.
    auto readNumber = [&](qsizetype index, const char *what, int *value) {
        bool ok = false;
        *value = lines.at(index).toInt(&ok, 10);
        if (!ok) {
            *errorString = Texts::tr("Line %1: the %2 %3 is not a whole number.")
                               .arg(index + 1)
                               .arg(Texts::tr(what), quoted(lines.at(index)));
        }
        return ok;
    };

    QList<ListEntry> read;
    for (qsizetype first = 0; first < lines.size(); first += RecordLines) {
        const qsizetype present = std::min<qsizetype>(RecordLines, lines.size() - first);
        ListEntry entry;

        if (!readNumber(first, QT_TRANSLATE_NOOP("ListFile", "item id"), &entry.itemId))
            return false;
        if (entry.itemId < 1) {
            *errorString = Texts::tr("Line %1: the item id %2 is not valid; ids start at 1.")
                               .arg(first + 1)
                               .arg(entry.itemId);
            return false;
        }
        int flag = 0;
        if (present > 1) {
            QString &flagLine = lines[first + 1];
            const qsizetype space = flagLine.indexOf(u' ');
            // Blanks after the flag alone are no tick: files written before
            // ticks existed may end the line so, and always loaded.
            const QStringView word =
                space > 0 ? QStringView(flagLine).mid(space + 1).trimmed() : QStringView();
            if (space > 0 && word.isEmpty()) {
                flagLine.truncate(space);
            } else if (space > 0) {
                if (word == u"bought") {
                    entry.tick = TickState::Bought;
                } else if (word == u"missing") {
                    entry.tick = TickState::NotInShop;
                } else {
                    *errorString = Texts::tr("Line %1: %2 is no coupon flag with a tick.")
                                       .arg(first + 2)
                                       .arg(quoted(flagLine));
                    return false;
                }
                flagLine.truncate(space);
            }
        }
        if (present > 1 &&
            !readNumber(first + 1, QT_TRANSLATE_NOOP("ListFile", "coupon flag"), &flag))
            return false;
        entry.coupon = flag != 0;
        if (present > 2) {
            entry.name = lines.at(first + 2);
            // Only a "\r" right before the "\n" is part of the line break;
            // another could not be written back as read, and write makes none.
            if (entry.name.contains(u'\r')) {
                *errorString = Texts::tr("Line %1: the name holds a carriage return that does not "
                                         "end the line.")
                                   .arg(first + 3);
                return false;
            }
        }
        if (present > 3) {
            if (!readNumber(first + 3, QT_TRANSLATE_NOOP("ListFile", "quantity"), &entry.quantity))
                return false;
            if (entry.quantity < 1) {
                *errorString = Texts::tr("Line %1: the quantity %2 is less than 1.")
                                   .arg(first + 4)
                                   .arg(entry.quantity);
                return false;
            }
        }
        if (present < RecordLines) {
            *errorString = Texts::tr("Line %1: the entry that starts here is cut short; "
                                     "an entry has four lines.")
                               .arg(first + 1);
            return false;
        }
        read.append(entry);
    }

    *entries = read;
    errorString->clear();
    return true;
}

} // namespace ListFile
