/*
 * Keeps the caret's line tinted in two plain-text views at once. HighlightCaretLine takes the
 * caret's block number in one view, asks the node table for the linked line of the other, and
 * hands each line to Highlight, which replaces that view's extra selections; ShowLine then scrolls
 * the other view only. The colours are worked out from the view's palette at each call, so nothing
 * is kept between calls.
 */
#include "LinkedViews.h"

#include "ViewLines.h"

#include <QFontMetricsF>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <algorithm>
#include <cmath>

namespace linked_views {
namespace {

// The channels are turned from sRGB into linear light before they are weighted. The weights add up
// to 1, so black gives 0 and white 1.
double Luminance(const QColor& colour) {
    const auto channel = [](double value) {
        return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) +
           0.0722 * channel(colour.blueF());
}

} // namespace

QColor Tint(const QPalette& palette) {
    const QColor highlight = palette.color(QPalette::Highlight);
    const QColor base = palette.color(QPalette::Base);
    const auto mix = [](double a, double b) { return 0.25 * a + 0.75 * b; };
    return QColor::fromRgbF(mix(highlight.redF(), base.redF()),
                            mix(highlight.greenF(), base.greenF()),
                            mix(highlight.blueF(), base.blueF()));
}

double ContrastRatio(const QColor& a, const QColor& b) {
    const double lighter = std::max(Luminance(a), Luminance(b));
    const double darker = std::min(Luminance(a), Luminance(b));
    // The 0.05 keeps the divisor above zero: black and white give 1.05 / 0.05 = 21, two equal
    // colours 1.
    return (lighter + 0.05) / (darker + 0.05);
}

void Highlight(QPlainTextEdit* view, int line) {
    if (line < 0 || line >= view->document()->blockCount()) {
        view->setExtraSelections({});
        return;
    }
    QTextEdit::ExtraSelection highlight;
    const QTextBlock block = view->document()->findBlockByNumber(line);
    highlight.cursor = QTextCursor(block);
    // A selection drawn to the full width must take in the line's end.
    if (!highlight.cursor.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor)) {
        // The last line has no next block to move to, so its selection ends with its text.
        highlight.cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    }
    const QPalette& palette = view->palette();
    const QColor tint = Tint(palette);
    if (ContrastRatio(tint, palette.color(QPalette::Text)) >= MinimumContrast) {
        highlight.format.setBackground(tint);
    } else {
        // Both colours change together, as the palette's ordinary text need not be readable on its
        // highlight.
        highlight.format.setBackground(palette.color(QPalette::Highlight));
        highlight.format.setForeground(palette.color(QPalette::HighlightedText));
    }
    highlight.format.setProperty(QTextFormat::FullWidthSelection, true);
    view->setExtraSelections({highlight});
}

// The scroll bar counts rows from the top.
void ShowLine(QPlainTextEdit* view, int line) {
    const QTextBlock block = view->document()->findBlockByNumber(line);
    if (!block.isValid()) {
        return;
    }
    QScrollBar* bar = view->verticalScrollBar();
    // A row cut off at the bottom edge is not counted, so a line that is only partly visible there
    // is scrolled up.
    const int rowsShown =
        qMax(1, int(view->viewport()->height() / QFontMetricsF(view->font()).lineSpacing()));
    const int first = block.firstLineNumber();
    const int last = first + qMax(1, block.lineCount()) - 1;
    if (first < bar->value()) {
        bar->setValue(first);
    } else if (last >= bar->value() + rowsShown) {
        // Puts the line's last row at the bottom: with 10 rows shown and last row 12, the bar goes
        // to 3 and rows 3 to 12 are visible.
        bar->setValue(last - rowsShown + 1);
    }
}

int HighlightCaretLine(QPlainTextEdit* listing, QPlainTextEdit* tree,
                       const exprtree::NodeTable& shown, const QPlainTextEdit* view) {
    const exprtree::View from = view == listing ? exprtree::View::Listing : exprtree::View::Tree;
    const int line = view->textCursor().blockNumber();
    for (QPlainTextEdit* each : {listing, tree}) {
        const int linked = each == view ? line : exprtree::LinkedLine(shown, from, line);
        Highlight(each, linked);
        if (each != view) {
            ShowLine(each, linked);
        }
    }
    return exprtree::NodeOfLine(shown, from, line);
}

} // namespace linked_views
