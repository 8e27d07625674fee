#include "Accessibility.h"

#include "PictureWindow.h"
#include "StepperWindow.h"
#include "TFormMain.h"

#include <QAccessibleWidget>
#include <QScrollArea>

namespace accessibility {
namespace {

// The widgets a reader meets below a window, a scroll area standing for
// the widget it scrolls: the area and its viewport have nothing to say of
// themselves, and a reader would meet them as nameless fillers.
QWidgetList ChildrenOf(const QWidget* window) {
    QWidgetList children;
    for (QObject* object : window->children()) {
        auto* child = qobject_cast<QWidget*>(object);
        if (child == nullptr || child->isWindow()) {
            continue;
        }
        auto* scroll = qobject_cast<QScrollArea*>(child);
        children << (scroll != nullptr && scroll->widget() != nullptr ? scroll->widget() : child);
    }
    return children;
}

// The picture window and the stepper window: a frame holding its controls
// and the picture itself.
class PictureWindowInterface : public QAccessibleWidget {
public:
    explicit PictureWindowInterface(QWidget* window)
        : QAccessibleWidget(window, QAccessible::Window) {}

    int childCount() const override { return static_cast<int>(ChildrenOf(widget()).size()); }
    QAccessibleInterface* child(int index) const override {
        const QWidgetList children = ChildrenOf(widget());
        return index >= 0 && index < children.size()
                   ? QAccessible::queryAccessibleInterface(children[index])
                   : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return child == nullptr ? -1
                                : static_cast<int>(ChildrenOf(widget()).indexOf(
                                      qobject_cast<QWidget*>(child->object())));
    }
};

// The picture, an image whose parent is its window, as the window tells.
class PictureInterface : public QAccessibleWidget {
public:
    explicit PictureInterface(QWidget* canvas) : QAccessibleWidget(canvas, QAccessible::Graphic) {}

    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(widget()->window());
    }
};

QAccessibleInterface* WindowInterface(const QString& className, QObject* object) {
    if (!object->isWidgetType()) {
        return nullptr;
    }
    auto* widget = static_cast<QWidget*>(object);
    // A window's name is its caption.
    if (className == QLatin1String(TFormMain::staticMetaObject.className())) {
        return new QAccessibleWidget(widget, QAccessible::Window);
    }
    if (className == QLatin1String(PictureWindow::staticMetaObject.className()) ||
        className == QLatin1String(StepperWindow::staticMetaObject.className())) {
        return new PictureWindowInterface(widget);
    }
    if (className == QLatin1String(PictureCanvas::staticMetaObject.className())) {
        return new PictureInterface(widget);
    }
    return nullptr;
}

} // namespace

void AnnounceWindowsAsFrames() {
    QAccessible::installFactory(WindowInterface);
}

} // namespace accessibility
