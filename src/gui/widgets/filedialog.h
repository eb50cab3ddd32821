// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QCoreApplication>
#include <QString>

class QWidget;

// Every file dialog of the program. Each kind of file remembers the folder it
// was last chosen in (in the settings, under files/lastFolder/<kind>; the
// Documents folder the first time), a chosen name without a suffix gets the
// default one, and a name holding a line break is refused here, with a word,
// so no caller has to check again.
class FileDialog
{
    Q_DECLARE_TR_FUNCTIONS(FileDialog)

public:
    // The kinds of file whose folders are remembered apart.
    enum class Kind {
        List,      // saved shopping lists (.txt)
        Export,    // PDF, Markdown and shopping pages made from the list
        Catalogue, // the catalogue's CSV files
        Household, // the household's shared folder
    };

    // Asks for a file to write. `suggested` is the name offered: a bare name
    // goes into the kind's folder, an absolute path is offered where it is.
    // Returns the chosen path, or an empty string when the user cancelled or
    // the name was refused.
    static QString saveFileName(QWidget *parent, Kind kind, const QString &title,
                                const QString &filter, const QString &defaultSuffix,
                                const QString &suggested = QString());
    // Asks for an existing file to read; empty when cancelled or refused.
    static QString openFileName(QWidget *parent, Kind kind, const QString &title,
                                const QString &filter);
    // Asks for a folder; empty when cancelled or refused.
    static QString existingFolder(QWidget *parent, Kind kind, const QString &title);

    // The folder the next dialog of this kind starts in.
    static QString startFolder(Kind kind);

    // For tests: the next dialog is not shown but answered with `fileName`
    // at once, as if the user had typed it and pressed Save or Open; an empty
    // name is Cancel. Names queue up, one per dialog, oldest first. The name
    // still gets the default suffix and the line-break check.
    static void setNextFileName(const QString &fileName);
    // Names still waiting; a test that expected a dialog checks this is 0.
    static int pendingFileNames();
    static void clearNextFileNames();

private:
    static QString chosen(QWidget *parent, Kind kind, const QString &title, QString path,
                          const QString &defaultSuffix);
};
