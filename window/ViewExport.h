#pragma once

#include <QImage>
#include <QList>
#include <QSizeF>
#include <QString>
#include <functional>

class QIODevice;
class QPainter;
class QPlainTextEdit;

// A view taken out of the program for a handout: its lines as text, or
// drawn whole in the view's font, every line one row, as PNG or PDF; and
// the files of the picture, written the same way.
namespace view_export {

// "名前を付けて保存..." in a view's context menu.
extern const QString SaveActionText;

enum class Format { Text, Png, Pdf, Svg };

// One entry of the save dialog's type list.
struct FileType {
    Format format;
    // "PNG 画像 (*.png)"
    QString filter;
    // "png", given to a name typed without one.
    QString suffix;
};

// A view's types, text, PNG and PDF, in the order the dialog lists them.
extern const QList<FileType> FileTypes;
// The picture's: SVG, PNG and PDF.
extern const QList<FileType> PictureFileTypes;

// The entry of types whose filter this is; the first for a filter not
// among them.
const FileType& TypeOfFilter(const QList<FileType>& types, const QString& filter);

// The type to write to path: the one of types its suffix names, in any
// case, since the name the user typed says what they want; else the one of
// the filter chosen.
const FileType& TypeToWrite(const QList<FileType>& types, const QString& path,
                            const QString& filter);

// Something drawn black on white for PNG and PDF: its size in pixels, the
// pixel ratio of its image, and how to paint it.
struct Drawing {
    QSizeF size;
    qreal pixelRatio = 1;
    std::function<void(QPainter& painter)> paint;
};

// The drawing as an image, on white.
QImage ImageOf(const Drawing& drawing);

// Writes a file through a temporary one, so that a failure leaves no file
// behind; returns the reason of a failure, or an empty string.
QString WriteFile(const QString& path, const std::function<bool(QIODevice& file)>& write);

bool WritePng(const Drawing& drawing, QIODevice& file);
// One page exactly the size of the drawing, at 96 pixels per inch.
bool WritePdf(const Drawing& drawing, QIODevice& file);

// Saves the view in the format given, text, PNG or PDF, whatever the
// path's suffix, as WriteFile does.
QString Save(const QPlainTextEdit* view, const QString& path, Format format);

} // namespace view_export
