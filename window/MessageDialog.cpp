#include "MessageDialog.h"

#include "Application.h"

#include <QAbstractButton>
#include <QEvent>
#include <QIcon>
#include <QMessageBox>
#include <QScreen>
#include <QWindow>

namespace {

// Moves the box to the centre of its screen once it knows its own size,
// instead of centring it over the window. The box is centred with its
// frame; before the box is mapped its frame is not known yet, and that of
// the window, drawn by the same window manager, stands in for it.
class CentreOnScreen : public QObject {
public:
    explicit CentreOnScreen(QWidget* owner) : Owner(owner) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            auto* box = static_cast<QWidget*>(watched);
            QMargins margins = FrameMargins(box);
            if (margins.isNull() && Owner != nullptr) {
                margins = FrameMargins(Owner->window());
            }
            QRect frame = box->geometry().marginsAdded(margins);
            frame.moveCenter(box->screen()->availableGeometry().center());
            box->move(frame.topLeft());
        }
        return false;
    }

private:
    static QMargins FrameMargins(const QWidget* window) {
        return window->windowHandle() != nullptr ? window->windowHandle()->frameMargins()
                                                 : QMargins();
    }

    QWidget* Owner;
};

void Show(QWidget* owner, QMessageBox::Icon icon, const QString& message, bool centred) {
    QMessageBox box(icon, Application::Title(), message, QMessageBox::Ok, owner);
    box.setWindowModality(Qt::ApplicationModal);
    box.setDefaultButton(QMessageBox::Ok);
    box.setEscapeButton(QMessageBox::Ok);
    // Some styles decorate dialog buttons with icons, and Qt's translations
    // may name the button otherwise; this box has a plain "OK".
    QAbstractButton* ok = box.button(QMessageBox::Ok);
    ok->setIcon(QIcon());
    ok->setText(QStringLiteral("OK"));
    CentreOnScreen centring(owner);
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
