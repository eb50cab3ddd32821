// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/list/listgrouping.h"
#include "core/list/pageoptions.h"

#include <QFont>
#include <QObject>
#include <QPageLayout>

#include <functional>

class PageOptionsPanel;
class QAction;
class QPrintPreviewDialog;
class QPrintPreviewWidget;
class QLayout;
class QPrinter;
class QWidget;

// Print Preview: the printed list beside its page options. A change of
// option is kept and shown in the preview at once; printing from the
// preview prints what it shows.
class PrintPreview : public QObject
{
    Q_OBJECT

public:
    // `list` gives the list as the page shows it, read at each repaint;
    // `font` is the page's font.
    PrintPreview(QPrinter *printer, std::function<GroupedList()> list, const QFont &font,
                 QWidget *parent);
    ~PrintPreview() override;

    int exec();
    QPrintPreviewDialog *dialog() const;

private:
    void paintList(QPrinter *printer);
    void fitToolBar();
    QAction *printAction() const;

    std::function<GroupedList()> m_list;
    QFont m_font;
    QPrintPreviewDialog *m_dialog;
    PageOptionsPanel *m_panel;
    QPrintPreviewWidget *m_preview = nullptr;
    QLayout *m_row = nullptr; // the view and its tool bar, then the options
    // The printer's own page, restored when the paper goes back to it.
    QPageLayout m_printerPage;
    bool m_printerPageChanged = false;
};
