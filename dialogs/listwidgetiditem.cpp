/*
 * Builds a list item that adds itself to the given view.
 */
#include "listwidgetiditem.h"

ListWidgetIDItem::ListWidgetIDItem(QListWidget *view)
    : QListWidgetItem(view, QListWidgetItem::Type)
{}

ListWidgetIDItem::~ListWidgetIDItem() = default;
