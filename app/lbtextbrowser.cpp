/*
 * Prints the shown document through a print dialog, which works on the same printer object that
 * the document is then sent to.
 */
#include "lbtextbrowser.h"

#include <QMarginsF>
#include <QPageLayout>
#include <QPrintDialog>
#include <QPrinter>

LBTextBrowser::LBTextBrowser(QWidget *parent)
    : QTextBrowser(parent)
{}

LBTextBrowser::~LBTextBrowser() = default;

void LBTextBrowser::printList()
{
    QPrinter printer(QPrinter::ScreenResolution);
    printer.setPageMargins(QMarginsF(0.25, 0.25, 0.25, 0.25), QPageLayout::Inch);

    QPrintDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    print(&printer);
}
