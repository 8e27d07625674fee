/*
 * Draws a tree layout with QPainter, for the window in its palette's colours and for export on
 * white paper. Paint works from back to front: background, links, dashed places of missing
 * operands, then boxes with their labels, so that boxes cover the ends of links. It skips what
 * lies outside the area asked for. With a BoxStamps, boxes are copied from pixmaps kept between
 * calls; without one they are drawn as shapes.
 */
#include "PicturePainter.h"

#include "PictureStyle.h"

#include <QFont>
#include <QLineF>
#include <QPaintDevice>
#include <QPainter>
#include <QPalette>
#include <QPen>
#include <QPixmap>
#include <QStringList>

namespace picture_painter {
namespace {

using Box = exprtree::TreeLayout::Box;

using namespace exprtree::picture_style;

// The node chosen, which only the window marks, is drawn with a heavier pen.
constexpr qreal MarkedStrokeWidth = 2 * StrokeWidth;

QRectF RectOf(const Box& box) {
    return QRectF(box.Left, box.Top(), box.Width, exprtree::TreeLayout::BoxHeight);
}

// Where a link meets a box: the middle of its width, as the document
// rounds it.
qreal CentreOf(const Box& box) {
    // The half is a whole number: a box at 10 that is 25 wide has its centre at 10 + 12 = 22.
    return box.Left + box.Width / 2;
}

QPen PenOf(const QColor& colour, qreal width, bool dashed) {
    QPen pen(colour, width);
    if (dashed) {
        // The document's dash array is in pixels, Qt's in pen widths.
        pen.setDashPattern({DashLength / width, DashGap / width});
    }
    return pen;
}

// The rectangle is normalized because a child to the left of its parent would give it a negative
// width. A link straight down has a width of zero, which Qt never finds intersecting anything; the
// margin of 1 makes it count.
void Link(QPainter& painter, const Box& parent, const Box& child, const QRectF& area) {
    const QLineF line(QPointF(CentreOf(parent), parent.Top() + exprtree::TreeLayout::BoxHeight),
                      QPointF(CentreOf(child), child.Top()));
    // A link's pen reaches past its ends' box by a stroke's width at most.
    if (QRectF(line.p1(), line.p2()).normalized().adjusted(-1, -1, 1, 1).intersects(area)) {
        painter.drawLine(line);
    }
}

// The labels' face, made once: finding it among the families is not free.
const QFont& LabelFont() {
    static const QFont font = [] {
        QStringList families;
        for (const std::string_view family : FontFamilies) {
            families << QString::fromUtf8(family.data(), static_cast<qsizetype>(family.size()));
        }
        QFont made(families.front());
        made.setFamilies(families);
        made.setStyleHint(QFont::Monospace);
        // Pixels, not points, keep the labels in the layout's own units, whatever the resolution
        // of the device.
        made.setPixelSize(FontPixels);
        return made;
    }();
    return font;
}

// A box's outline and fill, its label aside.
void DrawBox(QPainter& painter, const QRectF& rect, bool chosen, const Colours& colours) {
    painter.setPen(PenOf(colours.ink, chosen ? MarkedStrokeWidth : StrokeWidth, false));
    painter.setBrush(chosen ? colours.markFill : colours.boxFill);
    painter.drawRoundedRect(rect, CornerRadius, CornerRadius);
}

bool operator==(const Colours& a, const Colours& b) {
    return a.background == b.background && a.ink == b.ink && a.boxFill == b.boxFill &&
           a.markFill == b.markFill && a.markInk == b.markInk;
}

} // namespace

// Boxes of the same width and state share one stamp, as the label is not part of it. Colours and
// pixel ratio are not in the key, so a change of either empties the cache. The reference is to the
// cache's own entry: use it before the next call, which may clear it.
const QPixmap& BoxStamps::Of(int width, bool chosen, const Colours& colours, qreal ratio) {
    if (!(colours == MadeFor) || ratio != MadeAt) {
        Made.clear();
        MadeFor = colours;
        MadeAt = ratio;
    }
    // A key not met before gets a null pixmap here, which is the sign to draw it.
    QPixmap& stamp = Made[{width, chosen}];
    if (stamp.isNull()) {
        const QSize size(width + 2 * StampMargin,
                         exprtree::TreeLayout::BoxHeight + 2 * StampMargin);
        // The pixmap holds device pixels but is drawn in logical ones: at ratio 2, a stamp 120
        // wide has 240 pixels across and still covers 120.
        stamp = QPixmap(size * ratio);
        stamp.setDevicePixelRatio(ratio);
        // A new pixmap's contents are undefined; the transparent fill also lets the links show
        // around the rounded corners.
        stamp.fill(Qt::transparent);
        QPainter painter(&stamp);
        painter.setRenderHint(QPainter::Antialiasing);
        DrawBox(painter, QRectF(StampMargin, StampMargin, width, exprtree::TreeLayout::BoxHeight),
                chosen, colours);
    }
    return stamp;
}

Colours Paper() {
    return {Qt::white, Qt::black, Qt::white, QColor(0xff, 0xe9, 0xa8), Qt::black};
}

Colours OfPalette(const QPalette& palette) {
    return {palette.color(QPalette::Base), palette.color(QPalette::Text),
            palette.color(QPalette::Base), palette.color(QPalette::Highlight),
            palette.color(QPalette::HighlightedText)};
}

QSize SizeOf(const exprtree::TreeLayout& layout) {
    return {layout.Width, layout.Height};
}

void Paint(QPainter& painter, const exprtree::TreeLayout& layout, const Colours& colours,
           int marked, const QRect& area, BoxStamps* stamps) {
    // A box's heavier pen reaches a stroke's width past its rectangle.
    const QRectF shown = QRectF(area).adjusted(-MarkedStrokeWidth, -MarkedStrokeWidth,
                                               MarkedStrokeWidth, MarkedStrokeWidth);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(QRect(QPoint(0, 0), SizeOf(layout)) & area, colours.background);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(PenOf(colours.ink, StrokeWidth, false));
    // Nodes are numbered from 1 and boxes from 0, so node 3 has its box at index 2.
    for (const exprtree::TreeLayout::Edge& edge : layout.Edges) {
        Link(painter, layout.Boxes[edge.Parent - 1], layout.Boxes[edge.Child - 1], shown);
    }
    painter.setPen(PenOf(colours.ink, StrokeWidth, true));
    for (const exprtree::TreeLayout::Missing& missing : layout.Missings) {
        // Box is already an index into Boxes, unlike Parent, which is a node number and needs the
        // 1 taken off.
        const Box& place = layout.Boxes[missing.Box];
        Link(painter, layout.Boxes[missing.Parent - 1], place, shown);
        if (RectOf(place).intersects(shown)) {
            painter.drawRect(RectOf(place));
        }
    }
    painter.setFont(LabelFont());
    for (const Box& box : layout.Boxes) {
        // A box with node 0 is the place of a missing operand, drawn dashed above and without a
        // label. Skipping it also means that a marked node of 0 marks nothing.
        if (box.Node == 0 || !RectOf(box).intersects(shown)) {
            continue;
        }
        const bool chosen = box.Node == marked;
        if (stamps != nullptr) {
            painter.drawPixmap(
                QPoint(box.Left - StampMargin, box.Top() - StampMargin),
                stamps->Of(box.Width, chosen, colours, painter.device()->devicePixelRatioF()));
        } else {
            DrawBox(painter, RectOf(box), chosen, colours);
        }
        // Set anew for each box, since DrawBox leaves the outline's pen behind and the chosen box
        // may have another ink.
        painter.setPen(chosen ? colours.markInk : colours.ink);
        const QString label = QString::fromStdString(box.Label);
        const qreal width = painter.fontMetrics().horizontalAdvance(label);
        // The text starts half its measured width left of the centre: with the centre at 50 and a
        // label 30 wide, at 35.
        painter.drawText(
            QPointF(CentreOf(box) - width / 2,
                    box.Top() + exprtree::TreeLayout::BoxHeight / 2 + BaselineBelowMiddle),
            label);
    }
    painter.restore();
}

view_export::Drawing PaperDrawing(const exprtree::TreeLayout& layout) {
    // The layout is captured by value, so the drawing can be run after the caller's layout is
    // gone. No node is marked on paper, and without stamps the boxes stay shapes that scale
    // cleanly instead of pixmaps.
    return {SizeOf(layout), 2, [layout](QPainter& painter) {
                Paint(painter, layout, Paper(), 0, QRect(QPoint(0, 0), SizeOf(layout)), nullptr);
            }};
}

} // namespace picture_painter
