#pragma once

class QPlainTextEdit;

// Line k of the listing and line k of the diagram describe the same thing:
// the root line and the title, then one node each. The line of the caret is
// shown in both.
namespace linked_views {

// Tints the whole line, all its wrapped rows, in a soft tint of the
// highlight colour, as an extra selection: nothing is selected or changed.
// A line that the view does not have, -1 among them, removes the tint.
void Highlight(QPlainTextEdit* view, int line);

// Scrolls the view just enough to show the line, leaving its caret and
// selection as they are.
void ShowLine(QPlainTextEdit* view, int line);

} // namespace linked_views
