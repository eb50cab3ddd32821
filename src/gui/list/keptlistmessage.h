// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QCoreApplication>

class ListKeeper;
class QWidget;

// The one message a kept list that could not be read gets at start: why, and
// where the file is now.
class KeptListMessage
{
    Q_DECLARE_TR_FUNCTIONS(KeptListMessage)

public:
    static void show(QWidget *parent, const ListKeeper &keeper);
};
