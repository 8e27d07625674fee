#include "Accessibility.h"

#include "PictureWindow.h"
#include "TFormMain.h"

#include <QAccessibleWidget>

namespace accessibility {
namespace {

QAccessibleInterface* WindowInterface(const QString& className, QObject* object) {
    if (!object->isWidgetType()) {
        return nullptr;
    }
    auto* widget = static_cast<QWidget*>(object);
    // A window's name is its caption.
    if (className == QLatin1String(TFormMain::staticMetaObject.className()) ||
        className == QLatin1String(PictureWindow::staticMetaObject.className())) {
        return new QAccessibleWidget(widget, QAccessible::Window);
    }
    if (className == QLatin1String(PictureCanvas::staticMetaObject.className())) {
        return new QAccessibleWidget(widget, QAccessible::Graphic);
    }
    return nullptr;
}

} // namespace

void AnnounceWindowsAsFrames() {
    QAccessible::installFactory(WindowInterface);
}

} // namespace accessibility
