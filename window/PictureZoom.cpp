#include "PictureZoom.h"

#include <QAction>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QWheelEvent>
#include <algorithm>
#include <array>
#include <cmath>
#include <tuple>

namespace {

// The page's sizes, and two smaller ones that show a wide tree whole.
constexpr std::array<double, 6> Factors{0.5, 0.75, 1.0, 1.5, 2.0, 3.0};
constexpr int OwnSize = 2;
// A notch of a mouse's wheel, in eighths of a degree.
constexpr int Notch = 120;

} // namespace

const QString PictureZoom::InText = QStringLiteral("拡大");
const QString PictureZoom::OutText = QStringLiteral("縮小");
const QString PictureZoom::ResetText = QStringLiteral("元の大きさ");

double PictureZoom::Factor() const {
    return Factors[static_cast<std::size_t>(Index)];
}

QSize PictureZoom::Scaled(QSize size) const {
    return {static_cast<int>(std::ceil(size.width() * Factor())),
            static_cast<int>(std::ceil(size.height() * Factor()))};
}

QRect PictureZoom::Scaled(const QRect& rect) const {
    const QRectF scaled(rect.left() * Factor(), rect.top() * Factor(), rect.width() * Factor(),
                        rect.height() * Factor());
    return scaled.toAlignedRect();
}

void PictureZoom::Step(int by) {
    Index = by == 0 ? OwnSize : std::clamp(Index + by, 0, static_cast<int>(Factors.size()) - 1);
}

// Ctrl with + or =, as keyboards without a + key of its own type it, -
// and 0; Shift may be held, as + needs it on many keyboards.
bool PictureZoom::TakeKey(const QKeyEvent& key) {
    const Qt::KeyboardModifiers modifiers =
        key.modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
    if (modifiers != Qt::ControlModifier) {
        return false;
    }
    switch (key.key()) {
    case Qt::Key_Plus:
    case Qt::Key_Equal:
        Step(1);
        return true;
    case Qt::Key_Minus:
        Step(-1);
        return true;
    case Qt::Key_0:
        Step(0);
        return true;
    default:
        return false;
    }
}

bool PictureZoom::TakeWheel(const QWheelEvent& wheel) {
    if ((wheel.modifiers() & ~Qt::ShiftModifier) != Qt::ControlModifier) {
        return false;
    }
    Turned += wheel.angleDelta().y();
    while (std::abs(Turned) >= Notch) {
        Step(Turned > 0 ? 1 : -1);
        Turned -= Turned > 0 ? Notch : -Notch;
    }
    return true;
}

void PictureZoom::AddTo(QMenu& menu, const std::function<void()>& changed) {
    const std::array<std::tuple<QString, QKeySequence, int>, 3> entries{{
        {InText, QKeySequence(Qt::CTRL | Qt::Key_Plus), 1},
        {OutText, QKeySequence(Qt::CTRL | Qt::Key_Minus), -1},
        {ResetText, QKeySequence(Qt::CTRL | Qt::Key_0), 0},
    }};
    for (const auto& [text, keys, by] : entries) {
        QAction* action = menu.addAction(text);
        // Shown in the menu; the picture itself takes the keys.
        action->setShortcut(keys);
        action->setShortcutVisibleInContextMenu(true);
        QObject::connect(action, &QAction::triggered, [this, by, changed] {
            Step(by);
            changed();
        });
    }
}
