/*
 * Gives the window tests their common tools: opening a form, reading its views as lists of lines,
 * working out what those should hold, and driving the views' popup menus. Expected lines come from
 * a separate conversion on a fresh table, so the window is checked against the core and not
 * against itself. A menu is handled from a timer set before it opens, because the code that opens
 * it regains control only after it closes.
 */
#include "WindowSupport.h"

#include "ConversionSupport.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTextBlock>
#include <QTimer>

std::unique_ptr<TFormMain> ShowNewForm() {
    auto form = std::make_unique<TFormMain>();
    form->show();
    form->activateWindow();
    // Focus and key handling depend on the window being active, so a form that does not become
    // active in time is destroyed and reported as null.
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
    // A block's length counts its separator, so the selection may end at the last character or
    // just past the separator. A block at position 6 holding "ab" has length 3, and ends 8 and 9
    // both pass.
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
        // An empty document still has one empty block, so LinesOf would give one empty string and
        // never match an empty list.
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
        // A separator's text is empty, as is the text asked for to choose
        // nothing.
        if (action->isSeparator()) {
            // The entries are gathered to the end even after a match, since callers check the
            // whole menu.
            continue;
        }
        entries << action->text();
        if (action->text() == text) {
            chosen = action;
        }
    }
    if (chosen == nullptr) {
        // The menu must be closed on this path too, or the code that opened it would go on
        // waiting.
        QTest::keyClick(menu, Qt::Key_Escape);
        return entries;
    }
    menu->setActiveAction(chosen);
    QTest::keyClick(menu, Qt::Key_Return);
    return entries;
}

void AddViewMenuRows() {
    QTest::addColumn<QString>("view");
    QTest::addColumn<int>("reason");
    for (const QString& view : {QStringLiteral("MemoMemory"), QStringLiteral("MemoTree")}) {
        QTest::newRow(qPrintable(view + "ByMouse")) << view << int(QContextMenuEvent::Mouse);
        QTest::newRow(qPrintable(view + "ByMenuKey")) << view << int(QContextMenuEvent::Keyboard);
        QTest::newRow(qPrintable(view + "ByShiftF10")) << view << -1;
    }
}

QStringList ChooseInViewMenu(const TFormMain& form, const QString& view, int reason,
                             const QString& entry) {
    auto* shown = form.findChild<QPlainTextEdit*>(view);
    shown->setFocus();
    QStringList entries;
    // Set before the menu opens, so that it fires in the menu's own event loop. The lambda holds
    // references to locals and has to run before this function returns.
    QTimer::singleShot(0, [&] { entries = ChooseInOpenMenu(entry); });
    if (reason < 0) {
        QTest::keyClick(shown, Qt::Key_F10, Qt::ShiftModifier);
    } else {
        // The event goes to the viewport with a point in its coordinates and the same point on the
        // screen, while Shift+F10 above goes to the view, which has the focus.
        QContextMenuEvent event(QContextMenuEvent::Reason(reason), QPoint(4, 4),
                                shown->viewport()->mapToGlobal(QPoint(4, 4)));
        QApplication::sendEvent(shown->viewport(), &event);
    }
    return entries;
}

QStringList BoxesOf(const exprtree::TreeLayout& layout) {
    QStringList boxes;
    for (const exprtree::TreeLayout::Box& box : layout.Boxes) {
        boxes << QStringLiteral("%1 %2 %3 %4 %5")
                     .arg(box.Node)
                     .arg(QString::fromStdString(box.Label))
                     .arg(box.Row)
                     .arg(box.Left)
                     .arg(box.Width);
    }
    return boxes;
}

void FormFixture::init() {
    Form = ShowNewForm();
    // Qt Test skips the test function when init fails, so the functions can use Form without
    // checking it.
    QVERIFY(Form != nullptr);
}

void FormFixture::cleanup() {
    Form.reset();
}

void FormFixture::Convert(const QString& text) {
    Form->EditShiki->setText(text);
    // click() does not move the focus, so the text is converted by the button alone and not also
    // by leaving the box.
    Form->ButtonBegin->click();
}

QStringList FormFixture::OpenFromMenu(const QString& view, int reason) {
    return ChooseInViewMenu(*Form, view, reason, MenuEntry);
}
