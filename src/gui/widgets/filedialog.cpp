// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "gui/widgets/filedialog.h"

#include "core/settings/settings.h"
#include "gui/widgets/filenamecheck.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QList>
#include <QStandardPaths>

namespace {

// Sets up a QFileDialog in the folder for its kind and passes it to ask(), which shows it or takes
// the oldest answer from this one static queue. File names then go through chosen(), which
// completes the suffix, checks the name and remembers its folder. existingFolder() does its own
// check and remembering. A cancelled or refused choice comes back empty and leaves the remembered
// folder as it was.
QList<QString> &nextFileNames()
{
    static QList<QString> names;
    return names;
}

QString kindName(FileDialog::Kind kind)
{
    // These names go into the settings keys: changing one loses the folder remembered under it.
    const char *name = "list";
    switch (kind) {
    case FileDialog::Kind::List:
        name = "list";
        break;
    case FileDialog::Kind::Export:
        name = "export";
        break;
    case FileDialog::Kind::Catalogue:
        name = "catalogue";
        break;
    case FileDialog::Kind::Household:
        name = "household";
        break;
    }
    return QLatin1String(name);
}

// Runs the dialog, or takes the test's answer; a null string when cancelled.
QString ask(QFileDialog *dialog)
{
    if (!nextFileNames().isEmpty()) {
        // A queued answer never passes through the dialog's own suffix handling, so chosen() has
        // to add the suffix.
        const QString name = nextFileNames().takeFirst();
        return name.isEmpty() ? QString() : name;
    }
    // The second test keeps constFirst() from being called on an empty list.
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty())
        return QString();
    return dialog->selectedFiles().constFirst();
}

} // namespace

QString FileDialog::startFolder(Kind kind)
{
    const QString remembered = Settings().lastFolder(kindName(kind));
    // A remembered folder that has since been deleted or is not reachable falls through to
    // Documents, then to the home folder.
    if (!remembered.isEmpty() && QFileInfo(remembered).isDir())
        return remembered;
    // Never the folder the program happened to be started from.
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QFileInfo(documents).isDir())
        return documents;
    return QDir::homePath();
}

QString FileDialog::saveFileName(QWidget *parent, Kind kind, const QString &title,
                                 const QString &filter, const QString &defaultSuffix,
                                 const QString &suggested)
{
    const QString folder = startFolder(kind);
    QFileDialog dialog(parent, title, folder, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(defaultSuffix);
    if (!suggested.isEmpty()) {
        const QFileInfo offered(suggested);
        // "/trips/weekly.txt" opens in /trips whatever folder is remembered, while a bare
        // "weekly.txt" is offered inside the kind's folder.
        if (offered.isAbsolute()) {
            dialog.setDirectory(offered.absolutePath());
            dialog.selectFile(offered.absoluteFilePath());
        } else {
            dialog.selectFile(QDir(folder).filePath(suggested));
        }
    }
    return chosen(parent, kind, title, ask(&dialog), defaultSuffix);
}

QString FileDialog::openFileName(QWidget *parent, Kind kind, const QString &title,
                                 const QString &filter)
{
    QFileDialog dialog(parent, title, startFolder(kind), filter);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    // With an empty default suffix the name of an existing file is left as it is.
    return chosen(parent, kind, title, ask(&dialog), QString());
}

QString FileDialog::existingFolder(QWidget *parent, Kind kind, const QString &title)
{
    QFileDialog dialog(parent, title, startFolder(kind));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    const QString folder = ask(&dialog);
    if (folder.isEmpty() || !FileNameCheck::accept(parent, title, folder))
        return QString();
    // The chosen folder itself is remembered. chosen() would store its parent, and the next dialog
    // would start one level too high.
    Settings().setLastFolder(kindName(kind), QFileInfo(folder).absoluteFilePath());
    return folder;
}

QString FileDialog::chosen(QWidget *parent, Kind kind, const QString &title, QString path,
                           const QString &defaultSuffix)
{
    if (path.isEmpty())
        return QString();
    // As the dialog does it: "weekly" becomes "weekly.txt", "weekly.list"
    // keeps its own suffix.
    if (!defaultSuffix.isEmpty() && QFileInfo(path).suffix().isEmpty() && !path.endsWith(u'/'))
        path += u'.' + defaultSuffix;
    // Checked after the suffix is added, so the test covers exactly the path that is returned.
    if (!FileNameCheck::accept(parent, title, path))
        return QString();
    // For "/lists/weekly.txt" this stores "/lists".
    Settings().setLastFolder(kindName(kind), QFileInfo(path).absolutePath());
    return path;
}

void FileDialog::setNextFileName(const QString &fileName)
{
    // An empty name is queued too, since it stands for one cancelled dialog.
    nextFileNames().append(fileName);
}

int FileDialog::pendingFileNames()
{
    return int(nextFileNames().size());
}

void FileDialog::clearNextFileNames()
{
    // Answers left in the queue would otherwise be taken by later dialogs.
    nextFileNames().clear();
}
