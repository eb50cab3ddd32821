// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "fuzztargets.h"

#include <QCoreApplication>

void initFuzzing(int *argc, char ***argv)
{
    // The SQL driver is a plugin, found through the application object.
    static QCoreApplication app(*argc, *argv);
    // Failed statements report on the debug channel; thousands of runs a
    // second would drown the fuzzer's own output.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
}
