#include "lbitemtreewidget.h"

#include <QMouseEvent>

LBItemTreeWidget::LBItemTreeWidget(QWidget *parent)
    : QTreeWidget(parent)
{}

LBItemTreeWidget::~LBItemTreeWidget() = default;

void LBItemTreeWidget::mouseReleaseEvent(QMouseEvent *event)
{
    QTreeWidget::mouseReleaseEvent(event);
    lastButton = event->button();
}
