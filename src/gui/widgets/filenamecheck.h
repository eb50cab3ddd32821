// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QCoreApplication>
#include <QString>

class QWidget;

// The one check of a file name the user chose, for every Save, Export and
// Import: a pasted name can carry a line break, which would end up in the
// window title, in every message and in the file system.
class FileNameCheck
{
    Q_DECLARE_TR_FUNCTIONS(FileNameCheck)

public:
    // True when fileName is one line without control characters; otherwise
    // says so under title and returns false.
    static bool accept(QWidget *parent, const QString &title, const QString &fileName);
};
