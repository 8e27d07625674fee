/*
 * Turns the lines of a view, or anything packed as a Drawing, into a file. Save reads the lines
 * once and hands WriteFile a callback that puts the chosen format on the open device. PNG and PDF
 * run the same paint callback, so both share one layout. A writer's failure comes back as false
 * and leaves WriteFile as a message.
 */
#include "ViewExport.h"

#include <QFileInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPlainTextEdit>
#include <QSaveFile>
#include <QStringList>
#include <QTextBlock>
#include <cmath>

namespace view_export {

const QString SaveActionText = QStringLiteral("名前を付けて保存...");
namespace {

// Png and Pdf stand above the two lists that copy them, since globals in one source file are
// constructed in order.
const FileType Png = {Format::Png, QStringLiteral("PNG 画像 (*.png)"), QStringLiteral("png")};
const FileType Pdf = {Format::Pdf, QStringLiteral("PDF (*.pdf)"), QStringLiteral("pdf")};

} // namespace

const QList<FileType> FileTypes = {
    {Format::Text, QStringLiteral("テキスト (*.txt)"), QStringLiteral("txt")},
    Png,
    Pdf,
};

const QList<FileType> PictureFileTypes = {
    {Format::Svg, QStringLiteral("SVG 画像 (*.svg)"), QStringLiteral("svg")},
    Png,
    Pdf,
};

const FileType& TypeOfFilter(const QList<FileType>& types, const QString& filter) {
    for (const FileType& type : types) {
        if (type.filter == filter) {
            return type;
        }
    }
    // The list must not be empty, and must outlive the reference returned.
    return types.front();
}

const FileType& TypeToWrite(const QList<FileType>& types, const QString& path,
                            const QString& filter) {
    // Only the part after the last dot counts: "a.b.PNG" gives "PNG" and matches png, while
    // "notes" gives nothing and falls to the filter.
    const QString suffix = QFileInfo(path).suffix();
    for (const FileType& type : types) {
        if (suffix.compare(type.suffix, Qt::CaseInsensitive) == 0) {
            return type;
        }
    }
    return TypeOfFilter(types, filter);
}

QImage ImageOf(const Drawing& drawing) {
    // A 300 x 200 drawing at ratio 2 gets 600 x 400 pixels; the ratio set next lets the painter
    // still work in 300 x 200.
    QImage image((drawing.size * drawing.pixelRatio).toSize(), QImage::Format_RGB32);
    image.setDevicePixelRatio(drawing.pixelRatio);
    image.fill(Qt::white);
    QPainter painter(&image);
    drawing.paint(painter);
    painter.end();
    return image;
}

bool WritePng(const Drawing& drawing, QIODevice& file) {
    return ImageOf(drawing).save(&file, "PNG");
}

bool WritePdf(const Drawing& drawing, QIODevice& file) {
    QPdfWriter pdf(&file);
    pdf.setResolution(96);
    // At 96 units per inch a painter unit is one drawing pixel. The page is given in points, 72
    // per inch, so 960 pixels become 720 points.
    pdf.setPageLayout(QPageLayout(QPageSize(drawing.size * 72.0 / 96.0, QPageSize::Point),
                                  QPageLayout::Portrait, QMarginsF()));
    pdf.setCreator(QStringLiteral("exprtree"));
    QPainter painter;
    if (!painter.begin(&pdf)) {
        return false;
    }
    drawing.paint(painter);
    return painter.end();
}

QString WriteFile(const QString& path, const std::function<bool(QIODevice& file)>& write) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return file.errorString();
    }
    if (!write(file)) {
        // The reason is read first because cancelWriting sets an error of its own. A file already
        // at path is replaced only by commit.
        const QString reason = file.errorString();
        file.cancelWriting();
        return reason.isEmpty() ? QStringLiteral("書き込めませんでした") : reason;
    }
    return file.commit() ? QString() : file.errorString();
}

namespace {

constexpr qreal Margin = 8;

QStringList Lines(const QPlainTextEdit* view) {
    QStringList lines;
    // An empty document still has one block, so an empty view gives one empty line.
    for (QTextBlock block = view->document()->begin(); block.isValid(); block = block.next()) {
        lines << block.text();
    }
    return lines;
}

// The size that holds every line unwrapped, in the view's pixels.
QSizeF ContentSize(const QPlainTextEdit* view, const QStringList& lines) {
    const QFontMetricsF metrics(view->font());
    qreal width = 0;
    for (const QString& line : lines) {
        width = std::max(width, metrics.horizontalAdvance(line));
    }
    // Rounded up so that no edge is cut: width 100.2 becomes 117 with both margins.
    return {std::ceil(width + 2 * Margin),
            std::ceil(lines.size() * metrics.lineSpacing() + 2 * Margin)};
}

void Draw(QPainter& painter, const QPlainTextEdit* view, const QStringList& lines) {
    const QFontMetricsF metrics(view->font());
    painter.setFont(view->font());
    painter.setPen(Qt::black);
    // drawText places text by its baseline, so the first row starts one ascent below the margin.
    qreal baseline = Margin + metrics.ascent();
    for (const QString& line : lines) {
        painter.drawText(QPointF(Margin, baseline), line);
        baseline += metrics.lineSpacing();
    }
}

bool WriteText(const QStringList& lines, QIODevice& file) {
    QByteArray bytes;
    for (const QString& line : lines) {
        bytes += line.toUtf8() + '\n';
    }
    // A partial write counts as failure.
    return file.write(bytes) == bytes.size();
}

// Every line on white, at the screen's pixel ratio; the PDF embeds the
// font, so that the box characters join wherever it is opened.
Drawing DrawingOf(const QPlainTextEdit* view, const QStringList& lines) {
    // The lines are copied into the callback but the view is not, so it must outlive the Drawing.
    return {ContentSize(view, lines), view->devicePixelRatioF(),
            [view, lines](QPainter& painter) { Draw(painter, view, lines); }};
}

} // namespace

QString Save(const QPlainTextEdit* view, const QString& path, Format format) {
    const QStringList lines = Lines(view);
    return WriteFile(path, [&](QIODevice& file) {
        switch (format) {
        case Format::Png:
            return WritePng(DrawingOf(view, lines), file);
        case Format::Pdf:
            return WritePdf(DrawingOf(view, lines), file);
        case Format::Text:
        case Format::Svg:
            break;
        }
        return WriteText(lines, file);
    });
}

} // namespace view_export
