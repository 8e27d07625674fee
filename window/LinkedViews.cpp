#include "LinkedViews.h"

#include <QFontMetricsF>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>

namespace linked_views {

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
        highlight.cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    }
    QColor tint = view->palette().color(QPalette::Highlight);
    tint.setAlpha(64);
    highlight.format.setBackground(tint);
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
    const int rowsShown =
        qMax(1, int(view->viewport()->height() / QFontMetricsF(view->font()).lineSpacing()));
    const int first = block.firstLineNumber();
    const int last = first + qMax(1, block.lineCount()) - 1;
    if (first < bar->value()) {
        bar->setValue(first);
    } else if (last >= bar->value() + rowsShown) {
        bar->setValue(last - rowsShown + 1);
    }
}

} // namespace linked_views
