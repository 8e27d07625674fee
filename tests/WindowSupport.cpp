#include "WindowSupport.h"

#include "ConversionSupport.h"

#include <QApplication>
#include <QMenu>
#include <QTextBlock>

std::unique_ptr<TFormMain> ShowNewForm() {
    auto form = std::make_unique<TFormMain>();
    form->show();
    form->activateWindow();
    if (!QTest::qWaitForWindowActive(form.get())) {
        return nullptr;
    }
    return form;
}

QStringList ToQt(const std::vector<std::string>& lines) {
    QStringList list;
    for (const std::string& line : lines) {
        list << QString::fromStdString(line);
    }
    return list;
}

QStringList LinesOf(const QPlainTextEdit* view) {
    QStringList lines;
    for (QTextBlock block = view->document()->begin(); block.isValid(); block = block.next()) {
        lines << block.text();
    }
    return lines;
}

int HighlightedLine(const QPlainTextEdit* view) {
    const QList<QTextEdit::ExtraSelection> selections = view->extraSelections();
    if (selections.isEmpty()) {
        return -1;
    }
    // The whole line, from its start through its end.
    const QTextCursor& cursor = selections.front().cursor;
    const QTextBlock block = view->document()->findBlock(cursor.selectionStart());
    if (selections.size() != 1 ||
        !selections.front().format.boolProperty(QTextFormat::FullWidthSelection) ||
        cursor.selectionStart() != block.position() ||
        cursor.selectionEnd() < block.position() + block.length() - 1 ||
        cursor.selectionEnd() > block.position() + block.length()) {
        return -2;
    }
    return block.blockNumber();
}

ExpectedViews ViewsOf(const QString& text) {
    exprtree::NodeTable table;
    exprtree::RunTimeError error = exprtree::RunTimeError::None;
    exprtree::test::ConvertCollecting(table, text.toStdString(), &error);
    if (error != exprtree::RunTimeError::None) {
        return {true, {}, {}};
    }
    return {false, ToQt(exprtree::test::ListingLines(table)),
            ToQt(exprtree::test::TreeLines(table))};
}

bool ViewsShow(const QPlainTextEdit* listing, const QPlainTextEdit* tree, const QString& text) {
    const ExpectedViews expected = ViewsOf(text);
    if (expected.runTimeError) {
        return listing->document()->isEmpty() && tree->document()->isEmpty();
    }
    return LinesOf(listing) == expected.listing && LinesOf(tree) == expected.tree;
}

QStringList ChooseInOpenMenu(const QString& text) {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (menu == nullptr) {
        return {};
    }
    QStringList entries;
    QAction* chosen = nullptr;
    for (QAction* action : menu->actions()) {
        if (!action->isSeparator()) {
            entries << action->text();
        }
        if (action->text() == text) {
            chosen = action;
        }
    }
    if (chosen == nullptr) {
        QTest::keyClick(menu, Qt::Key_Escape);
        return entries;
    }
    menu->setActiveAction(chosen);
    QTest::keyClick(menu, Qt::Key_Return);
    return entries;
}
