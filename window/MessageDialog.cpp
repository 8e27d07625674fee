#include "MessageDialog.h"

#include "Application.h"

#include <QAbstractButton>
#include <QEvent>
#include <QIcon>
#include <QMessageBox>
#include <QScreen>

namespace {

// Moves the box to the centre of its screen once it knows its own size,
// instead of centring it over the window.
class CentreOnScreen : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            auto* box = static_cast<QWidget*>(watched);
            const QRect screen = box->screen()->availableGeometry();
            QRect frame = box->frameGeometry();
            frame.moveCenter(screen.center());
            box->move(frame.topLeft());
        }
        return false;
    }
};

void Show(QWidget* owner, QMessageBox::Icon icon, const QString& message, bool centred) {
    QMessageBox box(icon, Application::Title(), message, QMessageBox::Ok, owner);
    box.setWindowModality(Qt::ApplicationModal);
    box.setDefaultButton(QMessageBox::Ok);
    box.setEscapeButton(QMessageBox::Ok);
    // Some styles decorate dialog buttons with icons; this box has a plain OK.
    box.button(QMessageBox::Ok)->setIcon(QIcon());
    CentreOnScreen centring;
    if (centred) {
        box.installEventFilter(&centring);
    }
    box.exec();
}

} // namespace

void ShowMessageDialog(QWidget* owner, const QString& message) {
    Show(owner, QMessageBox::NoIcon, message, true);
}

void ShowErrorBox(QWidget* owner, const QString& message) {
    Show(owner, QMessageBox::Critical, message, false);
}
