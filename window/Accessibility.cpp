#include "Accessibility.h"

#include "TFormMain.h"

#include <QAccessibleWidget>

namespace accessibility {
namespace {

QAccessibleInterface* MainWindowInterface(const QString& className, QObject* object) {
    if (className != QLatin1String(TFormMain::staticMetaObject.className()) ||
        !object->isWidgetType()) {
        return nullptr;
    }
    // A window's name is its caption.
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
}

} // namespace

void AnnounceMainWindowAsFrame() {
    QAccessible::installFactory(MainWindowInterface);
}

} // namespace accessibility
