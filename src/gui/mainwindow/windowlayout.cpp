// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "gui/mainwindow/windowlayout.h"

#include "core/settings/settings.h"

#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>
#include <QSplitter>
#include <QStyle>

namespace {

// A geometry saved on a larger screen, or the form's own at a high scale,
// must not open taller or wider than the screen's free area.
void fitToScreen(QMainWindow *window)
{
    QScreen *screen = QGuiApplication::screenAt(window->geometry().center());
    if (!screen)
        screen = window->screen();
    if (!screen)
        return;
    // The frame is not known before the window is shown: leave room for a
    // title bar and borders.
    const QStyle *style = window->style();
    const QRect fitted = WindowLayout::fitted(window->geometry(), screen->availableGeometry(),
                                              style->pixelMetric(QStyle::PM_DefaultFrameWidth) * 2,
                                              style->pixelMetric(QStyle::PM_TitleBarHeight));
    // A first start leaves the place to the window manager, and so does
    // Wayland always: a window there cannot place itself.
    if (!window->testAttribute(Qt::WA_Moved) ||
        !WindowLayout::canPlaceWindows(QGuiApplication::platformName()))
        window->resize(fitted.size());
    else if (fitted != window->geometry())
        window->setGeometry(fitted);
}

} // namespace

namespace WindowLayout {

void restore(QMainWindow *window, QSplitter *splitter, const Settings &settings)
{
    window->restoreGeometry(settings.windowGeometry());
    splitter->restoreState(settings.splitterState());
    fitToScreen(window);
    window->restoreState(settings.windowState(), 0);
}

void save(const QMainWindow *window, const QSplitter *splitter, Settings *settings)
{
    settings->setWindowGeometry(window->saveGeometry());
    settings->setWindowState(window->saveState(0));
    settings->setSplitterState(splitter->saveState());
}

bool canPlaceWindows(const QString &platformName)
{
    return !platformName.startsWith(QLatin1String("wayland"));
}

QRect fitted(const QRect &geometry, const QRect &available, int border, int titleBar)
{
    // The frame is only guessed at: a window whose inside is on the screen
    // was there with its real frame when it closed, and stays as it was.
    if (available.contains(geometry))
        return geometry;
    const QRect inside = available.adjusted(border, titleBar + border, -border, -border);
    if (inside.width() <= 0 || inside.height() <= 0)
        return geometry;
    QRect result(geometry.topLeft(), geometry.size().boundedTo(inside.size()));
    if (result.right() > inside.right())
        result.moveRight(inside.right());
    if (result.bottom() > inside.bottom())
        result.moveBottom(inside.bottom());
    if (result.left() < inside.left())
        result.moveLeft(inside.left());
    if (result.top() < inside.top())
        result.moveTop(inside.top());
    return result;
}

} // namespace WindowLayout
