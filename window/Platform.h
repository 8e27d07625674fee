#pragma once

#include <QString>

class QWidget;

// What the window needs of the platform beyond Qt.
namespace platform {

// Gives the window the text of its taskbar entry, which its caption does
// not show: taskbars that name windows by their icon name show it. On X11
// Qt sets only _NET_WM_ICON_NAME; older taskbars read WM_ICON_NAME.
void SetTaskbarText(QWidget* window, const QString& text);

} // namespace platform
