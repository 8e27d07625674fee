#pragma once

#include "TreeLayout.h"
#include "ViewExport.h"

#include <QColor>
#include <QSize>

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

// The size the layout takes, in pixels.
QSize SizeOf(const exprtree::TreeLayout& layout);

// Paints the layout, node marked (0 for none) in the mark's colours.
void Paint(QPainter& painter, const exprtree::TreeLayout& layout, const Colours& colours,
           int marked = 0);

// The layout black on white at twice its size, as it is saved and copied.
view_export::Drawing PaperDrawing(const exprtree::TreeLayout& layout);

} // namespace picture_painter
