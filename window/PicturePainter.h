#pragma once

#include "TreeLayout.h"
#include "ViewExport.h"

#include <QColor>
#include <QPixmap>
#include <QRect>
#include <QSize>
#include <map>
#include <utility>

class QPainter;
class QPalette;

// The core's layout drawn with QPainter as its SVG document draws it: the
// same boxes, links, labels and dashed places, so that what the window
// shows and what it saves place every node alike.
namespace picture_painter {

struct Colours {
    QColor background;
    QColor ink;
    QColor boxFill;
    // The node chosen: its box's fill and its label.
    QColor markFill;
    QColor markInk;
};

// Black on white, as the saved files are.
Colours Paper();

// The palette's: its base and text, and its highlight for the node chosen,
// so that a dark or high-contrast palette is followed.
Colours OfPalette(const QPalette& palette);

// How far a stamp reaches past its box on each side, for the heavier pen.
inline constexpr int StampMargin = 2;

// The boxes of each width drawn once, plain and chosen, and copied where
// they stand: a rounded outline costs more to draw than all the rest of a
// picture, and a tree's labels take only a few widths.
class BoxStamps {
public:
    // The box of width in the colours given, at the device's pixel ratio.
    const QPixmap& Of(int width, bool chosen, const Colours& colours, qreal ratio);

private:
    std::map<std::pair<int, bool>, QPixmap> Made;
    Colours MadeFor;
    qreal MadeAt = 0;
};

// The size the layout takes, in pixels.
QSize SizeOf(const exprtree::TreeLayout& layout);

// Paints the layout, node marked (0 for none) in the mark's colours. Only
// what meets area is drawn: a window shows a tall tree a few rows at a
// time, and drawing the boxes out of view cost more than the views' text.
// The boxes are copied from stamps where given, and drawn where not, as
// for paper at another scale.
void Paint(QPainter& painter, const exprtree::TreeLayout& layout, const Colours& colours,
           int marked, const QRect& area, BoxStamps* stamps);

// The layout black on white at twice its size, as it is saved and copied.
view_export::Drawing PaperDrawing(const exprtree::TreeLayout& layout);

} // namespace picture_painter
