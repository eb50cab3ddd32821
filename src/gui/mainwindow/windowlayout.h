// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QRect>

class QMainWindow;
class QSettings;
class QSplitter;

// The window's size, place, toolbars and splitter, kept in the settings from
// one run to the next, and fitted to the screen it opens on.
namespace WindowLayout {

void restore(QMainWindow *window, QSplitter *splitter, const QSettings &settings);
void save(const QMainWindow *window, const QSplitter *splitter, QSettings *settings);

// `geometry` shrunk to fit `available`, less a frame of `border` on each side
// and a title bar of `titleBar` on top, and moved inside it.
QRect fitted(const QRect &geometry, const QRect &available, int border, int titleBar);

} // namespace WindowLayout
