#pragma once

#include <QString>

class QPlainTextEdit;

// A view taken out of the program for a handout: its lines as text, or
// drawn whole in the view's font, every line one row, as PNG or PDF.
namespace view_export {

// "名前を付けて保存..." in a view's context menu.
extern const QString SaveActionText;

// The type filter of the save dialog: text, PNG and PDF.
extern const QString FileFilter;

// Saves the view in the format that path's suffix names (txt, png or pdf).
// Writes through a temporary file, so that a failure leaves no file
// behind; returns the reason of a failure, or an empty string.
QString Save(const QPlainTextEdit* view, const QString& path);

} // namespace view_export
