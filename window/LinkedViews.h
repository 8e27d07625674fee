#pragma once

#include "NodeTable.h"

#include <QColor>
#include <QPalette>

class QPlainTextEdit;

// Line k of the listing and line k of the diagram describe the same thing:
// the root line and the title, then one node each. The line of the caret is
// shown in both.
namespace linked_views {

// The contrast that text must keep against its background (WCAG's AA level).
inline constexpr double MinimumContrast = 4.5;

// A quarter of the highlight colour over the base colour.
QColor Tint(const QPalette& palette);

// WCAG's contrast ratio of two colours, 1 to 21.
double ContrastRatio(const QColor& a, const QColor& b);

// Tints the whole line, all its wrapped rows, as an extra selection:
// nothing is selected or changed. The tint is a soft one of the palette's
// highlight colour where the text stays readable on it, else the palette's
// own highlight with its highlighted text, as in a high-contrast palette.
// A line that the view does not have, -1 among them, removes the tint.
void Highlight(QPlainTextEdit* view, int line);

// Scrolls the view just enough to show the line, leaving its caret and
// selection as they are.
void ShowLine(QPlainTextEdit* view, int line);

// Highlights the line of the caret in one of the two views, and in the
// other the line linked with it, which it scrolls into view; returns the
// line's node, 0 for none. Shown is the table the views show.
int HighlightCaretLine(QPlainTextEdit* listing, QPlainTextEdit* tree,
                       const exprtree::NodeTable& shown, const QPlainTextEdit* view);

} // namespace linked_views
