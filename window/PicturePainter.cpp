#include "PicturePainter.h"

#include <QFont>
#include <QPainter>
#include <QPalette>
#include <QPen>

namespace picture_painter {
namespace {

using Box = exprtree::TreeLayout::Box;

constexpr qreal StrokeWidth = 1.5;
constexpr qreal MarkedStrokeWidth = 3;
constexpr qreal Corner = 4;
// The SVG document's font size, in pixels, and its baseline below a box's
// middle.
constexpr int FontPixels = 15;
constexpr int BaselineBelowMiddle = 5;

QRectF RectOf(const Box& box) {
    return QRectF(box.Left, box.Top(), box.Width, exprtree::TreeLayout::BoxHeight);
}

// Where a link meets a box: the middle of its width, as the document
// rounds it.
qreal CentreOf(const Box& box) {
    return box.Left + box.Width / 2;
}

QPen PenOf(const QColor& colour, qreal width, bool dashed) {
    QPen pen(colour, width);
    if (dashed) {
        // The document's dash array "4 3", in units of the pen's width.
        pen.setDashPattern({4 / width, 3 / width});
    }
    return pen;
}

void Link(QPainter& painter, const Box& parent, const Box& child) {
    painter.drawLine(QPointF(CentreOf(parent), parent.Top() + exprtree::TreeLayout::BoxHeight),
                     QPointF(CentreOf(child), child.Top()));
}

} // namespace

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
           int marked) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(QRect(QPoint(0, 0), SizeOf(layout)), colours.background);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(PenOf(colours.ink, StrokeWidth, false));
    for (const exprtree::TreeLayout::Edge& edge : layout.Edges) {
        Link(painter, layout.Boxes[edge.Parent - 1], layout.Boxes[edge.Child - 1]);
    }
    painter.setPen(PenOf(colours.ink, StrokeWidth, true));
    for (const exprtree::TreeLayout::Missing& missing : layout.Missings) {
        const Box& place = layout.Boxes[missing.Box];
        Link(painter, layout.Boxes[missing.Parent - 1], place);
        painter.drawRect(RectOf(place));
    }
    QFont font(QStringLiteral("BIZ UDGothic"));
    font.setFamilies({QStringLiteral("BIZ UDGothic"), QStringLiteral("DejaVu Sans Mono")});
    font.setStyleHint(QFont::Monospace);
    font.setPixelSize(FontPixels);
    painter.setFont(font);
    for (const Box& box : layout.Boxes) {
        if (box.Node == 0) {
            continue;
        }
        const bool chosen = box.Node == marked;
        painter.setPen(PenOf(colours.ink, chosen ? MarkedStrokeWidth : StrokeWidth, false));
        painter.setBrush(chosen ? colours.markFill : colours.boxFill);
        painter.drawRoundedRect(RectOf(box), Corner, Corner);
        painter.setPen(chosen ? colours.markInk : colours.ink);
        const QString label = QString::fromStdString(box.Label);
        const qreal width = painter.fontMetrics().horizontalAdvance(label);
        painter.drawText(
            QPointF(CentreOf(box) - width / 2,
                    box.Top() + exprtree::TreeLayout::BoxHeight / 2 + BaselineBelowMiddle),
            label);
    }
    painter.restore();
}

view_export::Drawing PaperDrawing(const exprtree::TreeLayout& layout) {
    return {SizeOf(layout), 2, [layout](QPainter& painter) { Paint(painter, layout, Paper()); }};
}

} // namespace picture_painter
