#pragma once

#include <QList>

class QWidget;

// The panes of a window, cycled by F6 and Shift+F6 as in Windows programs.
namespace panes {

// The pane after (or, backwards, before) the one holding focus, in a ring;
// the first pane when focus is in none of them.
QWidget* Next(const QList<QWidget*>& panes, const QWidget* focus, bool forward);

} // namespace panes
