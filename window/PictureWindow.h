#pragma once

#include "Notation.h"
#include "PicturePainter.h"
#include "PictureZoom.h"
#include "TreeLayout.h"

#include <QString>
#include <QWidget>
#include <array>
#include <functional>

class QLabel;
class QLineEdit;
class QPainter;
class QScrollArea;

// The picture's surface, as large as the layout, painted by its window; a
// screen reader meets it as an image.
class PictureCanvas : public QWidget {
    Q_OBJECT

public:
    // paint draws what meets the rectangle given, the part to be painted.
    explicit PictureCanvas(std::function<void(QPainter&, const QRect&)> paint)
        : PaintWith(std::move(paint)) {}

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::function<void(QPainter&, const QRect&)> PaintWith;
};

// The tree as a picture, top-down, in a window of its own beside the main
// one: the core's layout of the table last converted, drawn in the
// palette's colours, and under it the tree's three notations as the core
// writes them, each in a field of its own to select and copy. A node
// chosen here is told to the views, and the views' line is marked here.
class PictureWindow : public QWidget {
    Q_OBJECT

public:
    // "図を表示..." in a view's context menu.
    static const QString ShowActionText;
    // "コピー" in the picture's own menu.
    static const QString CopyActionText;

    // The notations shown, in their order under the picture, and each
    // one's name: "前置記法", "後置記法", "完全括弧付き中置記法".
    static constexpr std::array<exprtree::Notation, 3> Notations = {
        exprtree::Notation::Prefix, exprtree::Notation::Postfix, exprtree::Notation::Infix};
    static QString NameOf(exprtree::Notation notation);

    explicit PictureWindow(QWidget* owner);

    // Shows the layout of a conversion of text, as it must be before the
    // window is first shown; why says why no node is drawn, after a
    // run-time error, and is empty otherwise; description is what a
    // screen reader is told of the picture; lines are the notations'
    // lines, in the order of Notations.
    void ShowConversion(const QString& text, exprtree::TreeLayout layout, const QString& why,
                        const QString& description, const std::array<QString, 3>& lines);

    // Marks node k, 0 for none, as the views' chosen line.
    void MarkNode(int node);
    int MarkedNode() const { return Marked; }

    const exprtree::TreeLayout& Layout() const { return Shown; }
    // The picture itself, which takes the keys and the clicks.
    QWidget* Canvas() const { return CanvasWidget; }
    // The field showing a notation's line.
    QLineEdit* NotationField(exprtree::Notation notation) const;

    // Where node k's box lies in the canvas, at the zoom.
    QRect BoxOf(int node) const;

    // The picture drawn black on white at twice its size, as copied.
    QImage Image() const;

signals:
    // The user chose a node, by click or key.
    void NodeChosen(int node);
    // The user asked to save the picture, from its menu.
    void SaveRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Choose(int node);
    void ShowMenu(const QPoint& position);
    // The canvas at the zoom's size, drawn again, the chosen node in view.
    void FollowZoom();

    exprtree::TreeLayout Shown;
    int Marked = 0;
    picture_painter::BoxStamps Stamps;
    QWidget* CanvasWidget = nullptr;
    QScrollArea* Scroll = nullptr;
    QLabel* Said = nullptr;
    std::array<QLineEdit*, 3> Fields{};
    PictureZoom Zoom;
};
