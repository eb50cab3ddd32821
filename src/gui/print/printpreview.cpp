// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "gui/print/printpreview.h"

#include "gui/print/listprinter.h"
#include "gui/print/pageoptionspanel.h"

#include <QAction>
#include <QBoxLayout>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QScreen>
#include <QToolBar>

#include <algorithm>

PrintPreview::PrintPreview(QPrinter *printer, std::function<GroupedList()> list, const QFont &font,
                           QWidget *parent)
    : QObject(parent)
    , m_list(std::move(list))
    , m_font(font)
    , m_dialog(new QPrintPreviewDialog(printer, parent))
    , m_panel(new PageOptionsPanel)
    , m_printerPage(printer->pageLayout())
{
    m_dialog->setObjectName(QStringLiteral("printPreviewDialog"));
    m_preview = m_dialog->findChild<QPrintPreviewWidget *>();
    m_panel->setOptions(PageOptions::load());
    m_panel->setColourDevice(printer->colorMode() == QPrinter::Color);

    // The dialog's own view keeps its tool bar; the options stand to its right.
    m_panel->setParent(m_dialog);
    if (auto *column = qobject_cast<QBoxLayout *>(m_dialog->layout())) {
        auto *row = new QHBoxLayout;
        m_row = row;
        while (QLayoutItem *item = column->takeAt(0))
            row->addItem(item);
        row->addWidget(m_panel, 0, Qt::AlignTop);
        column->addLayout(row);
    } else if (QLayout *other = m_dialog->layout()) {
        // Laid out otherwise, the dialog still shows the options, below its view.
        other->addWidget(m_panel);
    }

    fitToolBar();

    connect(m_dialog, &QPrintPreviewDialog::paintRequested, this, &PrintPreview::paintList);
    connect(m_panel, &PageOptionsPanel::printRequested, this, [this] {
        if (QAction *print = printAction())
            print->trigger();
    });
    connect(m_panel, &PageOptionsPanel::optionsChanged, this, [this] {
        if (m_preview)
            m_preview->updatePreview();
    });
}

PrintPreview::~PrintPreview()
{
    delete m_dialog;
}

void PrintPreview::fitToolBar()
{
    // The tool bar stands over the view, left of the options: the dialog is
    // as wide as both, as far as the screen allows, since a narrower one
    // hides its last tools, Print among them, behind the bar's overflow.
    const auto *toolBar = m_dialog->findChild<QToolBar *>();
    QLayout *layout = m_dialog->layout();
    if (!toolBar || !layout)
        return;
    const QMargins margins = layout->contentsMargins();
    const int spacing = std::max(0, m_row ? m_row->spacing() : layout->spacing());
    const int wanted = toolBar->sizeHint().width() + spacing + m_panel->sizeHint().width() +
                       margins.left() + margins.right();
    if (m_dialog->width() >= wanted)
        return;
    const QScreen *screen = m_dialog->screen();
    const int room = screen ? screen->availableGeometry().width() : wanted;
    // The frame's share, which the window system adds outside the dialog
    // once shown; a typical frame's until then.
    const int shownFrame = m_dialog->frameGeometry().width() - m_dialog->width();
    const int frame = shownFrame > 0 ? shownFrame : 16;
    m_dialog->resize(std::min(wanted, room - frame), m_dialog->height());
}

QAction *PrintPreview::printAction() const
{
    // The tool bar's own Print, which prints what the preview shows; it
    // comes last on the bar.
    const auto *toolBar = m_dialog->findChild<QToolBar *>();
    if (!toolBar)
        return nullptr;
    const QString print = QCoreApplication::translate("QPrintPreviewDialog", "Print");
    QAction *last = nullptr;
    for (QAction *action : toolBar->actions()) {
        if (action->isSeparator())
            continue;
        if (action->text() == print)
            return action;
        last = action;
    }
    return last;
}

int PrintPreview::exec()
{
    return m_dialog->exec();
}

QPrintPreviewDialog *PrintPreview::dialog() const
{
    return m_dialog;
}

void PrintPreview::paintList(QPrinter *printer)
{
    const PageOptions options = m_panel->options();
    // A chosen paper replaces the printer's page only for as long as it is chosen.
    if (m_printerPageChanged)
        printer->setPageLayout(m_printerPage);
    else
        m_printerPage = printer->pageLayout();
    m_printerPageChanged = options.paper != PageOptions::Paper::PrinterDefault;
    m_panel->setColourDevice(printer->colorMode() == QPrinter::Color);
    // The preview's own pages always paint; a printer chosen from the
    // preview may not, and the user is told.
    ListPrinter::printOn(m_dialog, printer, m_list(), m_font, options);
}
