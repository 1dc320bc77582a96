#pragma once

#include <QString>
#include <QStringView>

#include <span>

namespace core {

// One item of the main window's menu, in menu order. An item without a
// window and without an action of its own holds a submenu. Item names are
// the menu entries' names, so the rights table finds them.
struct MenuItem {
    const char *name;
    const char *caption;
    const char *parent;  // nullptr for the menu bar's one item
    const QString *window; // the registry name of the window it shows, if any
};

std::span<const MenuItem> menuTree();
const MenuItem *menuItem(QStringView name);

// Whether the logged-in user may choose the entry: its own right and the
// rights of every entry above it (a submenu switched off takes its entries
// with it). An unknown name is refused.
bool menuEntryAllowed(QStringView name);

} // namespace core
