/*
 * Drives the real main window with simulated keys and mouse and checks its focus, its conversions,
 * its message boxes and its drawing. Taking the focus from the expression box to another control
 * starts a run, and clicking the Begin button starts one too, so many tests count runs with a
 * RunRecorder created just before the input that matters. View contents are compared with what the
 * core alone gives for the same text. Where a text is refused, a ModalCloser must exist before the
 * run starts, because the box blocks until something closes it.
 */
#include "Application.h"
#include "ConversionSupport.h"
#include "ModalCloser.h"
#include "RunRecorder.h"
#include "TFormMain.h"
#include "WindowSupport.h"

#include <QAbstractTextDocumentLayout>
#include <QClipboard>
#include <QMenu>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <memory>

namespace {

// The text a new form starts with. Tests that place the caret at 3 rely on its beginning "12+3":
// the caret then stands between + and 3.
const QString DefaultText = QStringLiteral("12+3^5^(-1/2)*(67-8+912)");

} // namespace

// Qt Test calls the private slots in the order declared, with init before and cleanup after each
// run of a test, once per row where a function of the same name ending in _data supplies rows. The
// class is defined in a source file, so its moc output has to be included at the end.
class WindowTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void startsWithInitialLinesAndSelectedText();
    void formHasItsGeometry();
    void resizingKeepsListingWidth();
    void shrinksWithoutMinimumSize();
    void viewsWrapAndCannotBeEdited();
    void namesItsTaskbarEntryAndDesktopFile();
    void qtTextsAreJapanese();

    void keyboard_data();
    void keyboard();
    void clickingBeginFromBoxRunsTwice();
    void clickingBeginOnItselfRunsOnce();
    void clickingIntoViewRuns();
    void clickingIntoBoxOnlyPlacesCaret();
    void clickingCloseFromBoxRunsOnceAndCloses();
    void keyboardCloseClosesWithoutRun();
    void switchingWindowsRunsNothing();
    void arrowsInBoxMoveCaret_data();
    void arrowsInBoxMoveCaret();
    void caretInView_data();
    void caretInView();
    void copyFromView();
    void scrollBarPressKeepsFocusInBox();
    void pressInterruptedByBoxLeavesButtonUp_data();
    void pressInterruptedByBoxLeavesButtonUp();

    void defaultTextShowsWorkedExamples();
    void repeatedClicksAccumulateNothing();
    void shorterTextHidesOlderNodes();

    void messageDialog_data();
    void messageDialog();
    void errorBox_data();
    void errorBox();

    void applicationTitle_data();
    void applicationTitle();
    void viewFontDrawsJoinedBoxes();

private:
    // Changes the text without touching the focus; a test starts the run itself by leaving the box
    // or using a button.
    void SetText(const QString& text) { Form->EditShiki->setText(text); }

    // Both views hold what the core alone gives for text.
    void CompareViews(const QString& text) {
        // Meant for texts that end without a run-time error. After such an error the expected
        // lists are empty while an emptied view still has one block, so errorBox compares plain
        // text instead. A failed comparison returns from this helper only, and the calling test
        // goes on.
        const ExpectedViews expected = ViewsOf(text);
        QCOMPARE(LinesOf(Form->MemoMemory), expected.listing);
        QCOMPARE(LinesOf(Form->MemoTree), expected.tree);
    }

    std::unique_ptr<TFormMain> Form;
};

void WindowTest::init() {
    Form = ShowNewForm();
    // When the window never becomes active this fails, and Qt Test leaves out the test function
    // that would have used the null pointer.
    QVERIFY(Form != nullptr);
}

void WindowTest::cleanup() {
    Form.reset();
}

void WindowTest::startsWithInitialLinesAndSelectedText() {
    QCOMPARE(Form->windowTitle(), QStringLiteral("FormMain"));
    // These heading lines are there only until the first run, which replaces them with the listing
    // and the tree.
    QCOMPARE(LinesOf(Form->MemoMemory), QStringList{QStringLiteral("内部表現")});
    QCOMPARE(LinesOf(Form->MemoTree), QStringList{QStringLiteral("木構造")});
    QCOMPARE(Form->EditShiki->text(), DefaultText);
    QCOMPARE(QApplication::focusWidget(), Form->EditShiki);
    QCOMPARE(Form->EditShiki->selectedText(), DefaultText);
    // A default button would be pressed by Return in the box; the keyboard row
    // ReturnInBoxIsNoDefaultButton checks the same rule by its effect.
    QVERIFY(!Form->ButtonBegin->isDefault());
    QVERIFY(!Form->ButtonClose->isDefault());
}

void WindowTest::formHasItsGeometry() {
    QCOMPARE(Form->size(), QSize(783, 529));
    QCOMPARE(Form->pos(), QPoint(198, 154));
    QCOMPARE(Form->PanelMain->geometry(), QRect(0, 0, 783, 55));
    QCOMPARE(Form->EditShiki->geometry(), QRect(67, 14, 389, 24));
    QCOMPARE(Form->ButtonBegin->geometry(), QRect(479, 16, 75, 25));
    QCOMPARE(Form->ButtonClose->geometry(), QRect(714, 14, 75, 25));
    // The views share the area under the panel without a gap: 55 + 474 is the form's height of
    // 529, and 325 + 458 its width of 783.
    QCOMPARE(Form->MemoMemory->geometry(), QRect(0, 55, 325, 474));
    QCOMPARE(Form->MemoTree->geometry(), QRect(325, 55, 458, 474));
    QCOMPARE(Form->PanelCaption->text(), QStringLiteral("　数式"));
    QCOMPARE(Form->ButtonBegin->text(), QStringLiteral("変換"));
    QCOMPARE(Form->ButtonClose->text(), QStringLiteral("終了"));
}

void WindowTest::resizingKeepsListingWidth() {
    Form->resize(1000, 600);
    // The layout follows the resize through events, so the first comparison retries. The tree
    // takes all the added width, 1000 - 325 = 675, and both views reach down to 600, which leaves
    // 600 - 55 = 545.
    QTRY_COMPARE(Form->MemoTree->width(), 675);
    QCOMPARE(Form->MemoMemory->width(), 325);
    QCOMPARE(Form->MemoMemory->height(), 545);
    QCOMPARE(Form->ButtonBegin->x(), 479);
    QCOMPARE(Form->ButtonClose->x(), 714);
}

void WindowTest::shrinksWithoutMinimumSize() {
    QCOMPARE(Form->minimumSize(), QSize(0, 0));
    Form->resize(200, 80);
    QTRY_COMPARE(Form->size(), QSize(200, 80));
    // The panel narrows with the form, but the controls on it keep their places even where those
    // lie outside the 200 pixels. The views are left 80 - 55 = 25 pixels of height, and the
    // listing keeps its width of 325.
    QCOMPARE(Form->PanelMain->geometry(), QRect(0, 0, 200, 55));
    QCOMPARE(Form->EditShiki->geometry(), QRect(67, 14, 389, 24));
    QCOMPARE(Form->ButtonBegin->pos(), QPoint(479, 16));
    QCOMPARE(Form->ButtonClose->pos(), QPoint(714, 14));
    QCOMPARE(Form->MemoMemory->geometry(), QRect(0, 55, 325, 25));
}

void WindowTest::namesItsTaskbarEntryAndDesktopFile() {
    // The icon text carries the program's title, while the window title stays FormMain. The
    // desktop file name is what a desktop uses to match the window to its installed entry.
    QCOMPARE(Form->windowIconText(), Application::Title());
    QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral(EXPRTREE_APP_ID));
    QVERIFY(!QApplication::windowIcon().isNull());
}

void WindowTest::qtTextsAreJapanese() {
    const auto texts = [](QMenu* menu) {
        QStringList list;
        for (const QAction* action : menu->actions()) {
            list << action->text();
        }
        // createStandardContextMenu hands its menu to the caller, so the lambda reads the texts
        // and then deletes it.
        delete menu;
        return list.join(u'|');
    };
    const QString box = texts(Form->EditShiki->createStandardContextMenu());
    const QString view = texts(Form->MemoTree->createStandardContextMenu());
    // Checked as a part of the joined text, because Qt may add a mnemonic and a shortcut to an
    // entry. The joined list is also the failure message, which shows what the menu held instead.
    QVERIFY2(box.contains(QStringLiteral("元に戻す")), qPrintable(box));
    QVERIFY2(!box.contains(QStringLiteral("Undo")), qPrintable(box));
    QVERIFY2(view.contains(QStringLiteral("すべてを選択")), qPrintable(view));
}

void WindowTest::viewsWrapAndCannotBeEdited() {
    SetText(QString(99, u'-') + u'8');
    Form->ButtonBegin->click();
    for (QPlainTextEdit* view : {Form->MemoMemory, Form->MemoTree}) {
        QVERIFY(view->isReadOnly());
        QCOMPARE(view->lineWrapMode(), QPlainTextEdit::WidgetWidth);
        QCOMPARE(view->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QCOMPARE(view->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    }
    // The number at the bottom of the chain is 99 levels deep, far wider
    // than the view: its line continues on further rows.
    QVERIFY(Form->MemoTree->document()->lastBlock().layout()->lineCount() > 1);

    // Taken before the click, because clicking into the view takes the focus from the box and runs
    // the same text again. Neither that run nor the typed keys and Delete may change the listing.
    const QStringList before = LinesOf(Form->MemoMemory);
    QTest::mouseClick(Form->MemoMemory->viewport(), Qt::LeftButton);
    QTest::keyClicks(Form->MemoMemory, "12");
    QTest::keyClick(Form->MemoMemory, Qt::Key_Delete);
    QCOMPARE(LinesOf(Form->MemoMemory), before);
}

// The runs column is the total over all keys of the row, not the effect of the last one:
// TabBackRunsNone expects 1, from the first Tab, because coming back adds nothing.
// TabAgainRunsAgain leaves the box twice and so expects 2, and SpaceClicksBegin gets its second
// run from the click. Tab goes back and forth between the box and Begin, while Close is reached
// with the arrow keys.
void WindowTest::keyboard_data() {
    QTest::addColumn<QTestEventList>("keys");
    QTest::addColumn<int>("runs");
    QTest::addColumn<QString>("focus");

    const auto keys = [](std::initializer_list<Qt::Key> list) {
        QTestEventList events;
        for (Qt::Key key : list) {
            events.addKeyClick(key);
        }
        return events;
    };
    using Q = Qt::Key;
    QTest::newRow("TabRunsOnce") << keys({Q::Key_Tab}) << 1 << "ButtonBegin";
    QTest::newRow("TabBackRunsNone") << keys({Q::Key_Tab, Q::Key_Tab}) << 1 << "EditShiki";
    QTest::newRow("ShiftTabRunsOnce") << keys({Q::Key_Backtab}) << 1 << "ButtonBegin";
    QTest::newRow("ShiftTabBackRunsNone")
        << keys({Q::Key_Backtab, Q::Key_Backtab}) << 1 << "EditShiki";
    QTest::newRow("TabAgainRunsAgain")
        << keys({Q::Key_Tab, Q::Key_Tab, Q::Key_Tab}) << 2 << "ButtonBegin";
    QTest::newRow("SpaceClicksBegin") << keys({Q::Key_Tab, Q::Key_Space}) << 2 << "ButtonBegin";
    QTest::newRow("ReturnClicksBegin") << keys({Q::Key_Tab, Q::Key_Return}) << 2 << "ButtonBegin";
    QTest::newRow("EnterClicksBegin") << keys({Q::Key_Tab, Q::Key_Enter}) << 2 << "ButtonBegin";
    QTest::newRow("ReturnInBoxIsNoDefaultButton") << keys({Q::Key_Return}) << 0 << "EditShiki";
    QTest::newRow("ArrowsInBoxMoveCaret")
        << keys({Q::Key_Left, Q::Key_Right, Q::Key_Up, Q::Key_Down}) << 0 << "EditShiki";
    QTest::newRow("RightFromBeginToClose")
        << keys({Q::Key_Tab, Q::Key_Right}) << 1 << "ButtonClose";
    QTest::newRow("DownFromBeginToClose") << keys({Q::Key_Tab, Q::Key_Down}) << 1 << "ButtonClose";
    QTest::newRow("RightFromCloseWrapsToBox")
        << keys({Q::Key_Tab, Q::Key_Right, Q::Key_Right}) << 1 << "EditShiki";
    QTest::newRow("LeftFromBeginToBox") << keys({Q::Key_Tab, Q::Key_Left}) << 1 << "EditShiki";
    QTest::newRow("UpFromBeginToBox") << keys({Q::Key_Tab, Q::Key_Up}) << 1 << "EditShiki";
    QTest::newRow("LeftFromCloseToBegin")
        << keys({Q::Key_Tab, Q::Key_Right, Q::Key_Left}) << 1 << "ButtonBegin";
    QTest::newRow("ArrowIntoBoxThenTabRunsAgain")
        << keys({Q::Key_Tab, Q::Key_Left, Q::Key_Tab}) << 2 << "ButtonBegin";
    QTest::newRow("TabFromCloseToBox")
        << keys({Q::Key_Tab, Q::Key_Right, Q::Key_Tab}) << 1 << "EditShiki";
    QTest::newRow("ShiftTabFromCloseToBegin")
        << keys({Q::Key_Tab, Q::Key_Right, Q::Key_Backtab}) << 1 << "ButtonBegin";
}

// Each key goes to whichever control has the focus at that moment, as
// typing does.
void WindowTest::keyboard() {
    QFETCH(QTestEventList, keys);
    QFETCH(int, runs);
    QFETCH(QString, focus);

    RunRecorder counter(Form.get());
    // Drops the selection a new form starts with, so a full selection at the end can only come
    // from entering the box again.
    Form->EditShiki->setCursorPosition(3);
    // The list's own simulate would send every key to one widget; going through the events one by
    // one lets the target follow the focus.
    for (QTestEvent* key : keys) {
        key->simulate(QApplication::focusWidget());
    }
    QCOMPARE(counter.runs, runs);
    QCOMPARE(QApplication::focusWidget()->objectName(), focus);
    // Coming back to the box by key selects its whole text. With no runs the focus never left, and
    // the caret set above has nothing selected.
    if (focus == "EditShiki" && runs > 0) {
        QCOMPARE(Form->EditShiki->selectedText(), DefaultText);
    }
    // Without a run the views still hold their initial lines, which no conversion would give.
    if (runs > 0) {
        CompareViews(DefaultText);
    }
}

void WindowTest::clickingBeginFromBoxRunsTwice() {
    RunRecorder counter(Form.get());
    // The press takes the focus from the box, which is the first run; the release completes the
    // click, which is the second.
    QTest::mouseClick(Form->ButtonBegin, Qt::LeftButton);
    QCOMPARE(counter.runs, 2);
    QCOMPARE(QApplication::focusWidget(), Form->ButtonBegin);
}

void WindowTest::clickingBeginOnItselfRunsOnce() {
    // Tab has already left the box and caused its run before the recorder exists, so only the
    // click is counted.
    QTest::keyClick(Form->EditShiki, Qt::Key_Tab);
    RunRecorder counter(Form.get());
    QTest::mouseClick(Form->ButtonBegin, Qt::LeftButton);
    QCOMPARE(counter.runs, 1);
}

void WindowTest::clickingIntoViewRuns() {
    RunRecorder counter(Form.get());
    // In a scrolling view the viewport receives the mouse, but the focus goes to the view itself,
    // as the last check shows.
    QTest::mouseClick(Form->MemoTree->viewport(), Qt::LeftButton);
    QCOMPARE(counter.runs, 1);
    QCOMPARE(QApplication::focusWidget(), Form->MemoTree);
}

void WindowTest::clickingIntoBoxOnlyPlacesCaret() {
    // The box starts with the focus and all its text selected, so the test leaves it first.
    // Entering it by mouse must place the caret at the click, unlike entering by key, which
    // selects everything.
    QTest::keyClick(Form->EditShiki, Qt::Key_Tab);
    QTest::mouseClick(Form->EditShiki, Qt::LeftButton, {}, QPoint(40, 12));
    QCOMPARE(QApplication::focusWidget(), Form->EditShiki);
    QVERIFY(!Form->EditShiki->hasSelectedText());
    QVERIFY(Form->EditShiki->cursorPosition() > 0);
}

void WindowTest::clickingCloseFromBoxRunsOnceAndCloses() {
    RunRecorder counter(Form.get());
    QTest::mouseClick(Form->ButtonClose, Qt::LeftButton);
    // The one run comes from the press taking the focus out of the box; the click itself only
    // closes the form.
    QCOMPARE(counter.runs, 1);
    QVERIFY(!Form->isVisible());
}

void WindowTest::keyboardCloseClosesWithoutRun() {
    QTest::keyClick(Form->EditShiki, Qt::Key_Tab);
    QTest::keyClick(Form->ButtonBegin, Qt::Key_Right);
    // Created after Tab has left the box, so it shows that neither pressing Close nor closing the
    // form converts anything.
    RunRecorder counter(Form.get());
    QTest::keyClick(Form->ButtonClose, Qt::Key_Space);
    QCOMPARE(counter.runs, 0);
    QVERIFY(!Form->isVisible());
}

void WindowTest::switchingWindowsRunsNothing() {
    RunRecorder counter(Form.get());
    QWidget other;
    other.setFocusPolicy(Qt::StrongFocus);
    other.show();
    other.activateWindow();
    // Waiting until the other window is really active makes sure the box has lost the focus to it.
    // Losing it to another window must not count as leaving the box, and the selection must
    // survive the return.
    QVERIFY(QTest::qWaitForWindowActive(&other));
    Form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Form.get()));
    QCOMPARE(counter.runs, 0);
    QCOMPARE(QApplication::focusWidget(), Form->EditShiki);
    QCOMPARE(Form->EditShiki->selectedText(), DefaultText);
}

// The caret starts at 3. Up acts as Left and goes to 2, Down acts as Right and goes to 4; with
// Shift they select the character passed over, + or 3.
void WindowTest::arrowsInBoxMoveCaret_data() {
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<int>("caret");
    QTest::addColumn<QString>("selected");
    QTest::newRow("UpAsLeft") << Qt::Key_Up << Qt::KeyboardModifiers() << 2 << "";
    QTest::newRow("DownAsRight") << Qt::Key_Down << Qt::KeyboardModifiers() << 4 << "";
    QTest::newRow("ShiftUpSelectsBack")
        << Qt::Key_Up << Qt::KeyboardModifiers(Qt::ShiftModifier) << 2 << "+";
    QTest::newRow("ShiftDownSelectsOn")
        << Qt::Key_Down << Qt::KeyboardModifiers(Qt::ShiftModifier) << 4 << "3";
}

void WindowTest::arrowsInBoxMoveCaret() {
    QFETCH(Qt::Key, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(int, caret);
    QFETCH(QString, selected);

    RunRecorder counter(Form.get());
    Form->EditShiki->setCursorPosition(3);
    QTest::keyClick(Form->EditShiki, key, modifiers);
    QCOMPARE(Form->EditShiki->cursorPosition(), caret);
    QCOMPARE(Form->EditShiki->selectedText(), selected);
    QCOMPARE(QApplication::focusWidget(), Form->EditShiki);
    QCOMPARE(counter.runs, 0);
}

void WindowTest::caretInView_data() {
    QTest::addColumn<QTestEventList>("keys");
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("column");

    const auto keys = [](std::initializer_list<std::pair<Qt::Key, Qt::KeyboardModifiers>> list) {
        QTestEventList events;
        for (const auto& [key, modifiers] : list) {
            events.addKeyClick(key, modifiers);
        }
        return events;
    };
    const Qt::KeyboardModifiers none;
    QTest::newRow("DownToNextLine") << keys({{Qt::Key_Down, none}}) << 1 << 0;
    QTest::newRow("DownAndUp") << keys({{Qt::Key_Down, none}, {Qt::Key_Up, none}}) << 0 << 0;
    QTest::newRow("RightAlongLine")
        << keys({{Qt::Key_Right, none}, {Qt::Key_Right, none}}) << 0 << 2;
    QTest::newRow("EndOfLine") << keys({{Qt::Key_Down, none}, {Qt::Key_End, none}}) << 1 << 25;
    QTest::newRow("CtrlEndToLastLine") << keys({{Qt::Key_End, Qt::ControlModifier}}) << 16 << 26;
    QTest::newRow("CtrlHomeBack") << keys({{Qt::Key_Down, none},
                                           {Qt::Key_Home, Qt::ControlModifier}})
                                  << 0 << 0;
    QTest::newRow("PageDownToLastLine") << keys({{Qt::Key_PageDown, none}}) << 16 << 0;
}

// The listing of the default text: the caret is placed at the start of its
// first line by a click there, then moved by keys.
void WindowTest::caretInView() {
    QFETCH(QTestEventList, keys);
    QFETCH(int, line);
    QFETCH(int, column);

    Form->ButtonBegin->click();
    // This click takes the focus from the box and so runs the conversion a second time; the caret
    // check below therefore also shows that refilling the view leaves it at the start.
    QTest::mouseClick(Form->MemoMemory->viewport(), Qt::LeftButton, {}, QPoint(2, 2));
    QCOMPARE(QApplication::focusWidget(), Form->MemoMemory);
    QVERIFY(Form->MemoMemory->textInteractionFlags().testFlag(Qt::TextSelectableByKeyboard));
    QVERIFY(Form->MemoMemory->isReadOnly());
    QCOMPARE(Form->MemoMemory->textCursor().position(), 0);
    // All keys stay in one view here, so the list can be sent to it as a whole.
    keys.simulate(Form->MemoMemory);
    const QTextCursor caret = Form->MemoMemory->textCursor();
    QCOMPARE(caret.blockNumber(), line);
    QCOMPARE(caret.positionInBlock(), column);
    CompareViews(DefaultText);
}

void WindowTest::copyFromView() {
    Form->ButtonBegin->click();
    QTest::mouseClick(Form->MemoTree->viewport(), Qt::LeftButton, {}, QPoint(2, 2));
    // From the start of the first line, Shift+Down selects that line with its line break, which is
    // why the clipboard ends in a newline.
    QTest::keyClick(Form->MemoTree, Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(Form->MemoTree, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("Route\n"));
    // Cut and typing are tried after the copy; the view has to ignore both and keep the whole
    // tree.
    QTest::keyClick(Form->MemoTree, Qt::Key_X, Qt::ControlModifier);
    QTest::keyClicks(Form->MemoTree, "1");
    CompareViews(DefaultText);
}

// A view's scroll bar takes no focus: scrolling it starts no run.
void WindowTest::scrollBarPressKeepsFocusInBox() {
    // A chain this deep gives more lines than the view can show, so the bar has room to move.
    SetText(QString(99, u'-') + u'8');
    Form->ButtonBegin->click();
    QTest::mouseClick(Form->EditShiki, Qt::LeftButton);
    // Text that is refused makes an unwanted run visible twice over: the recorder counts it and a
    // message box appears. It is set only after the last intended run.
    SetText("1+a");
    RunRecorder counter(Form.get());
    ModalCloser closer;
    QScrollBar* bar = Form->MemoTree->verticalScrollBar();
    // A click three pixels above the lower end of the bar moves it down, so a value above 0 proves
    // the press reached the bar.
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() / 2, bar->height() - 3));
    QVERIFY(bar->value() > 0);
    QCOMPARE(QApplication::focusWidget(), Form->EditShiki);
    QCOMPARE(counter.runs, 0);
    QVERIFY(closer.seen.isEmpty());
}

// Both buttons are tried with a refused character, and Begin also with a number too large to
// convert, since the two cases bring up different boxes.
void WindowTest::pressInterruptedByBoxLeavesButtonUp_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("text");
    QTest::newRow("BeginAfterMessage") << "ButtonBegin"
                                       << "1+a";
    QTest::newRow("CloseAfterMessage") << "ButtonClose"
                                       << "1+a";
    QTest::newRow("BeginAfterErrorBox") << "ButtonBegin"
                                        << "2147483647";
}

// The press that left the box brings up a box, which takes the release; the
// press then reaches the button, which must not stay drawn pressed. Such a
// press does not become a click.
void WindowTest::pressInterruptedByBoxLeavesButtonUp() {
    QFETCH(QString, button);
    QFETCH(QString, text);

    auto* pressed = Form->findChild<QPushButton*>(button);
    SetText(text);
    RunRecorder counter(Form.get());
    ModalCloser closer;
    QTest::mousePress(pressed, Qt::LeftButton);
    // The box has opened and been closed by the time mousePress returns, so exactly one is
    // recorded here.
    QCOMPARE(closer.seen.size(), 1);
    // The button may come up only after further events, so this waits for it.
    QTRY_VERIFY(!pressed->isDown());
    QTest::mouseRelease(pressed, Qt::LeftButton);
    // Still only the run from leaving the box: the late release adds no click, and with the Close
    // button the form stays open.
    QCOMPARE(counter.runs, 1);
    QVERIFY(Form->isVisible());
    QVERIFY(!pressed->isDown());
}

void WindowTest::defaultTextShowsWorkedExamples() {
    QTest::keyClick(Form->EditShiki, Qt::Key_Tab);
    QCOMPARE(LinesOf(Form->MemoMemory), ToQt(exprtree::test::ReadFixture("default-listing.txt")));
    QCOMPARE(LinesOf(Form->MemoTree), ToQt(exprtree::test::ReadFixture("default-tree.txt")));
}

void WindowTest::repeatedClicksAccumulateNothing() {
    // The first click comes from the box and runs twice, the next two run once each. After these
    // four runs the views must look as they do after one.
    for (int i = 0; i < 3; ++i) {
        QTest::mouseClick(Form->ButtonBegin, Qt::LeftButton);
    }
    CompareViews(DefaultText);
}

void WindowTest::shorterTextHidesOlderNodes() {
    // The longer default text is converted first, so the table has sixteen nodes filled before
    // "4*5" uses three.
    Form->ButtonBegin->click();
    SetText("4*5");
    Form->ButtonBegin->click();
    CompareViews("4*5");
}

// The number in the message is the 1-based place of the first character that does not fit, or one
// past the end when the text stops too early: "1+" gives 3 and empty text gives 1. A space after a
// number is refused, as in "12 +3", but spaces after an operator are passed over. So the last row
// skips 252 of them and reports the x at 2 + 252 + 1 = 255.
void WindowTest::messageDialog_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<ModalCloser::Closing>("closing");
    QTest::addColumn<QString>("message");

    using C = ModalCloser::Closing;
    QTest::newRow("OperatorAtEnd") << "1+" << C::Click << "3文字目が不適当です";
    QTest::newRow("ClosedByEnter") << "12 +3" << C::Enter << "3文字目が不適当です";
    QTest::newRow("ClosedByEscape") << "(1" << C::Escape << "3文字目が不適当です";
    QTest::newRow("Empty") << "" << C::Click << "1文字目が不適当です";
    QTest::newRow("FullWidthDigit") << "1+２" << C::Click << "3文字目が不適当です";
    QTest::newRow("AtLastPosition")
        << "1+" + QString(252, u' ') + "x" << C::Click << "255文字目が不適当です";
}

void WindowTest::messageDialog() {
    QFETCH(QString, text);
    QFETCH(ModalCloser::Closing, closing);
    QFETCH(QString, message);

    SetText(text);
    // Must come before the key: Tab leaves the box, and the message then blocks inside keyClick
    // until the closer answers it.
    ModalCloser closer(closing);
    QTest::keyClick(Form->EditShiki, Qt::Key_Tab);

    QCOMPARE(closer.seen.size(), 1);
    const ModalCloser::Seen& box = closer.seen.front();
    QCOMPARE(box.text, message);
    QCOMPARE(box.title, Application::Title());
    QCOMPARE(box.icon, QMessageBox::NoIcon);
    QCOMPARE(box.buttons, QStringList{"OK"});
    // OK has to answer both Enter and Escape, because the rows close the box by each of them.
    QVERIFY(box.okIsDefault);
    QVERIFY(box.okIsEscape);
    QVERIFY(box.closed);
    const QPoint offCentre = box.frame.center() - Form->screen()->availableGeometry().center();
    // Allows two pixels in all, horizontal and vertical together, for rounding when halving odd
    // sizes.
    QVERIFY2(offCentre.manhattanLength() <= 2, "the message box is not centred on the screen");

    // Refused text is not an error for the views: they show the part of the tree built before the
    // stop.
    CompareViews(text);
    // The box took the focus from the window, not from its control.
    QCOMPARE(Form->focusWidget(), Form->ButtonBegin);
}

// Each row goes one step over a limit. Two signs, 49 pairs and a number make 2 + 98 + 1 = 101
// nodes, where 100 still fit. 2147483600 is one more than the largest number accepted. The
// parentheses and their digit fill 127 + 1 + 127 = 255 places with nothing to refuse, so reading
// has to go on past the last place.
void WindowTest::errorBox_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");

    using exprtree::test::Repeat;
    QTest::newRow("HundredAndFirstNode")
        << QString::fromStdString("--" + Repeat("1+", 49) + "1") << "範囲チェックエラー.";
    QTest::newRow("LiteralTooLarge") << "2147483600"
                                     << "整数のオーバーフロー.";
    QTest::newRow("PastLastPosition")
        << QString(127, u'(') + u'1' + QString(127, u')') << "整数のオーバーフロー.";
}

void WindowTest::errorBox() {
    QFETCH(QString, text);
    QFETCH(QString, message);

    SetText(text);
    ModalCloser closer;
    QTest::mouseClick(Form->ButtonBegin, Qt::LeftButton);

    // Asks for at least one box and holds every one to the same text and look, without fixing how
    // many a click on Begin brings up.
    QVERIFY(!closer.seen.isEmpty());
    for (const ModalCloser::Seen& box : closer.seen) {
        QCOMPARE(box.text, message);
        QCOMPARE(box.title, Application::Title());
        QCOMPARE(box.icon, QMessageBox::Critical);
        QCOMPARE(box.buttons, QStringList{"OK"});
        QVERIFY(box.closed);
    }
    // A run-time error empties both views, where refused text would leave a partial tree.
    QCOMPARE(Form->MemoMemory->toPlainText(), QString());
    QCOMPARE(Form->MemoTree->toPlainText(), QString());
    QVERIFY(Form->isVisible());

    // The form must stay usable: the next good text converts as if the error had not happened.
    SetText("1");
    Form->ButtonBegin->click();
    CompareViews("1");
}

// The title is the file name up to its first dot, with the first letter kept as it is and the rest
// in lower case: EXPRTREE.EXE gives Exprtree, while exprtree stays as it is.
void WindowTest::applicationTitle_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("title");
    QTest::newRow("Plain") << "/usr/local/bin/exprtree"
                           << "exprtree";
    QTest::newRow("WindowsName") << "C:/Tools/EXPRTREE.EXE"
                                 << "Exprtree";
    QTest::newRow("CutAtFirstDot") << "/opt/My.Tool.bin"
                                   << "My";
    QTest::newRow("Mixed") << "build/ExprTree"
                           << "Exprtree";
}

void WindowTest::applicationTitle() {
    QFETCH(QString, path);
    QFETCH(QString, title);
    QCOMPARE(Application::TitleFromProgramPath(path), title);
}

// The tree joins up only where the box characters are two cells wide and
// the vertical stroke fills the whole line, so that the strokes of
// neighbouring lines meet.
void WindowTest::viewFontDrawsJoinedBoxes() {
    // Runs the default text, so that the tree's first line, measured below, is a real one.
    QTest::keyClick(Form->EditShiki, Qt::Key_Tab);
    for (QPlainTextEdit* view : {Form->MemoMemory, Form->MemoTree}) {
        const QFont font = view->font();
        // QFontInfo describes the font actually in use, which can differ from the one asked for.
        QCOMPARE(QFontInfo(font).pixelSize(), 16);
        const QFontMetricsF metrics(font);
        const qreal cell = metrics.horizontalAdvance(u'1');
        // The full-width equals sign and space belong to the listing, whose columns line up under
        // the same two-cell rule.
        for (const QChar wide : QStringLiteral("│┌└┤┐＝　")) {
            QVERIFY2(qFuzzyCompare(metrics.horizontalAdvance(wide), 2 * cell),
                     qPrintable(QStringLiteral("%1 is not two cells wide").arg(wide)));
        }
    }

    const QFont font = Form->MemoTree->font();
    const QTextBlock firstLine = Form->MemoTree->document()->begin();
    // The height comes from the laid-out line and not from the font's metrics, because any extra
    // space between lines would open a gap in the strokes.
    const int lineHeight =
        qRound(Form->MemoTree->document()->documentLayout()->blockBoundingRect(firstLine).height());
    const QFontMetricsF metrics(font);
    QImage glyph(qCeil(metrics.horizontalAdvance(u'│')), lineHeight, QImage::Format_ARGB32);
    glyph.fill(Qt::transparent);
    QPainter painter(&glyph);
    painter.setFont(font);
    painter.setPen(Qt::black);
    // drawText places the baseline, so drawing at the ascent puts the top of the character at row
    // 0 of the image, as in a line of the view.
    painter.drawText(QPointF(0, metrics.ascent()), QStringLiteral("│"));
    // Painting has to end before the pixels are read.
    painter.end();
    for (int y = 0; y < lineHeight; ++y) {
        int ink = 0;
        for (int x = 0; x < glyph.width(); ++x) {
            ink = qMax(ink, qAlpha(glyph.pixel(x, y)));
        }
        // Every row of the line needs a pixel at least half opaque. A row with only faint
        // smoothing at the tip of the stroke counts as a gap.
        QVERIFY2(ink >= 128, qPrintable(QStringLiteral("no ink in row %1 of %2: the vertical "
                                                       "strokes of the tree do not join")
                                            .arg(y)
                                            .arg(lineHeight)));
    }
}

int main(int argc, char** argv) {
    return RunInApplication<WindowTest>(argc, argv);
}

#include "WindowTest.moc"
