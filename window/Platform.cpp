/*
 * Sets a window's icon text through Qt and, where built for X11 and running on xcb, writes the
 * same text to the window's WM_ICON_NAME property.
 */
#include "Platform.h"

#include <QWidget>

#ifdef EXPRTREE_X11
#include <QGuiApplication>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <xcb/xcb.h>
#endif

namespace platform {

void SetTaskbarText(QWidget* window, const QString& text) {
    window->setWindowIconText(text);
#ifdef EXPRTREE_X11
    const auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    if (QGuiApplication::platformName() != QLatin1String("xcb") || x11 == nullptr ||
        x11->connection() == nullptr) {
        return;
    }
    // WM_ICON_NAME is Latin-1 text; beyond it, UTF-8 as most clients write.
    const bool latin1 =
        std::all_of(text.begin(), text.end(), [](QChar ch) { return ch.unicode() < 256; });
    const QByteArray bytes = latin1 ? text.toLatin1() : text.toUtf8();
    xcb_atom_t type = XCB_ATOM_STRING;
    if (!latin1) {
        const char name[] = "UTF8_STRING";
        // The 0 has the server create the atom if it does not exist yet; the length leaves out the
        // terminating null, so 11 bytes are sent. The reply is allocated by xcb and must be freed
        // here.
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
            x11->connection(), xcb_intern_atom(x11->connection(), 0, sizeof name - 1, name),
            nullptr);
        if (reply == nullptr) {
            return;
        }
        type = reply->atom;
        std::free(reply);
    }
    xcb_change_property(x11->connection(), XCB_PROP_MODE_REPLACE,
                        static_cast<xcb_window_t>(window->winId()), XCB_ATOM_WM_ICON_NAME, type, 8,
                        static_cast<std::uint32_t>(bytes.size()), bytes.constData());
    // xcb buffers its requests, so without the flush the change could wait unsent.
    xcb_flush(x11->connection());
#endif
}

} // namespace platform
