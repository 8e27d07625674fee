#include "PicturePainter.h"

#include "PictureStyle.h"

#include <QFont>
#include <QPainter>
#include <QPalette>
#include <QPen>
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
    QStringList families;
    for (const std::string_view family : FontFamilies) {
        families << QString::fromUtf8(family.data(), static_cast<qsizetype>(family.size()));
    }
    QFont font(families.front());
    font.setFamilies(families);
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
        painter.drawRoundedRect(RectOf(box), CornerRadius, CornerRadius);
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
