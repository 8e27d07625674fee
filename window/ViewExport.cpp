#include "ViewExport.h"

#include <QFileInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPlainTextEdit>
#include <QSaveFile>
#include <QTextBlock>
#include <cmath>

namespace view_export {

const QString SaveActionText = QStringLiteral("名前を付けて保存...");
const QList<FileType> FileTypes = {
    {Format::Text, QStringLiteral("テキスト (*.txt)"), QStringLiteral("txt")},
    {Format::Png, QStringLiteral("PNG 画像 (*.png)"), QStringLiteral("png")},
    {Format::Pdf, QStringLiteral("PDF (*.pdf)"), QStringLiteral("pdf")},
};

const FileType& TypeOfFilter(const QString& filter) {
    for (const FileType& type : FileTypes) {
        if (type.filter == filter) {
            return type;
        }
    }
    return FileTypes.front();
}

const FileType& TypeToWrite(const QString& path, const QString& filter) {
    const QString suffix = QFileInfo(path).suffix();
    for (const FileType& type : FileTypes) {
        if (suffix.compare(type.suffix, Qt::CaseInsensitive) == 0) {
            return type;
        }
    }
    return TypeOfFilter(filter);
}

namespace {

constexpr qreal Margin = 8;

QStringList Lines(const QPlainTextEdit* view) {
    QStringList lines;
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
    return {std::ceil(width + 2 * Margin),
            std::ceil(lines.size() * metrics.lineSpacing() + 2 * Margin)};
}

void Draw(QPainter& painter, const QPlainTextEdit* view, const QStringList& lines) {
    const QFontMetricsF metrics(view->font());
    painter.setFont(view->font());
    painter.setPen(Qt::black);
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
    return file.write(bytes) == bytes.size();
}

// Every line on white, at the screen's pixel ratio.
bool WritePng(const QPlainTextEdit* view, const QStringList& lines, QIODevice& file) {
    const qreal ratio = view->devicePixelRatioF();
    QImage image((ContentSize(view, lines) * ratio).toSize(), QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    QPainter painter(&image);
    Draw(painter, view, lines);
    painter.end();
    return image.save(&file, "PNG");
}

// One page exactly the size of the drawing, at the screen's 96 pixels per
// inch; the PDF embeds the font, so that the box characters join wherever
// it is opened.
bool WritePdf(const QPlainTextEdit* view, const QStringList& lines, QIODevice& file) {
    const QSizeF size = ContentSize(view, lines);
    QPdfWriter pdf(&file);
    pdf.setResolution(96);
    pdf.setPageLayout(QPageLayout(QPageSize(size * 72.0 / 96.0, QPageSize::Point),
                                  QPageLayout::Portrait, QMarginsF()));
    pdf.setCreator(QStringLiteral("exprtree"));
    QPainter painter;
    if (!painter.begin(&pdf)) {
        return false;
    }
    Draw(painter, view, lines);
    return painter.end();
}

} // namespace

QString Save(const QPlainTextEdit* view, const QString& path, Format format) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return file.errorString();
    }
    const QStringList lines = Lines(view);
    bool written = false;
    switch (format) {
    case Format::Text:
        written = WriteText(lines, file);
        break;
    case Format::Png:
        written = WritePng(view, lines, file);
        break;
    case Format::Pdf:
        written = WritePdf(view, lines, file);
        break;
    }
    if (!written) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return reason.isEmpty() ? QStringLiteral("書き込めませんでした") : reason;
    }
    return file.commit() ? QString() : file.errorString();
}

} // namespace view_export
