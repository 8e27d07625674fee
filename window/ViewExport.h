#pragma once

#include <QList>
#include <QString>

class QPlainTextEdit;

// A view taken out of the program for a handout: its lines as text, or
// drawn whole in the view's font, every line one row, as PNG or PDF.
namespace view_export {

// "名前を付けて保存..." in a view's context menu.
extern const QString SaveActionText;

enum class Format { Text, Png, Pdf };

// One entry of the save dialog's type list.
struct FileType {
    Format format;
    // "PNG 画像 (*.png)"
    QString filter;
    // "png", given to a name typed without one.
    QString suffix;
};

// Text, PNG and PDF, in the order the dialog lists them.
extern const QList<FileType> FileTypes;

// The entry whose filter this is; text for a filter not among them.
const FileType& TypeOfFilter(const QString& filter);

// The type to write to path: the one its suffix names, in any case, where
// that is one of FileTypes' suffixes, since the name the user typed says
// what they want; else the one of the filter chosen.
const FileType& TypeToWrite(const QString& path, const QString& filter);

// Saves the view in the format given, whatever the path's suffix. Writes
// through a temporary file, so that a failure leaves no file behind;
// returns the reason of a failure, or an empty string.
QString Save(const QPlainTextEdit* view, const QString& path, Format format);

} // namespace view_export
