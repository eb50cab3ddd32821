// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QRect>
#include <QString>

class QMainWindow;
class QSplitter;
class Settings;

// The window's size, place (not on Wayland), toolbars and splitter, kept in
// the settings from one run to the next, and fitted to the screen it opens on
// when it does not fit.
namespace WindowLayout {

void restore(QMainWindow *window, QSplitter *splitter, const Settings &settings);
void save(const QMainWindow *window, const QSplitter *splitter, Settings *settings);

// `geometry` as it is when it lies inside `available`; otherwise shrunk to
// fit `available`, less a frame of `border` on each side and a title bar of
// `titleBar` on top, and moved inside it.
QRect fitted(const QRect &geometry, const QRect &available, int border, int titleBar);

// False on Wayland, where a window keeps only its size: its place is the
// compositor's.
bool canPlaceWindows(const QString &platformName);

} // namespace WindowLayout
