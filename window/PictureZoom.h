#pragma once

#include <QRect>
#include <QSize>
#include <QString>
#include <functional>

class QKeyEvent;
class QMenu;
class QWheelEvent;

// How large the picture window draws its picture, for a projector or a
// wide tree: one of a few sizes, stepped through by Ctrl++ and Ctrl+-, back
// to the picture's own by Ctrl+0, and by Ctrl and the wheel. What is saved
// and copied keeps its own size.
class PictureZoom {
public:
    // The entries in the picture's menu.
    static const QString InText;
    static const QString OutText;
    static const QString ResetText;

    // The picture's size and places at the zoom, from its own.
    double Factor() const;
    QSize Scaled(QSize size) const;
    QRect Scaled(const QRect& rect) const;

    // Takes a key or a turn of the wheel that asks for another size: true
    // where it asked for one, whether or not the size could change.
    bool TakeKey(const QKeyEvent& key);
    bool TakeWheel(const QWheelEvent& wheel);

    // The three entries, each calling changed once it has changed the size.
    void AddTo(QMenu& menu, const std::function<void()>& changed);

private:
    void Step(int by);

    int Index = 2;
    // What the wheel has turned short of a notch, as a touchpad turns it.
    int Turned = 0;
};
