// What a screen reader and a keyboard-only user get of the window: roles,
// names and descriptions, the views' text, F6 to the views, the menu key,
// and readable colours under other palettes.

#include "LinkedViews.h"
#include "ModalCloser.h"
#include "RunRecorder.h"
#include "TFormMain.h"
#include "ViewExport.h"
#include "WindowSupport.h"

#include <QAccessible>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTest>
#include <QTextBlock>
#include <QTimer>
#include <memory>

namespace {

// Must equal the text a new form starts with: panes() never types anything, yet expects the views
// and the box's selection to show this text.
const QString DefaultText = QStringLiteral("12+3^5^(-1/2)*(67-8+912)");

QAccessibleInterface* Accessible(QObject* object) {
    return QAccessible::queryAccessibleInterface(object);
}

// Reads the whole text of a widget as a screen reader would. Without a text interface it returns a
// marker that matches no expected text, so the comparison fails with a readable message.
QString TextThroughAccessibility(QObject* view) {
    QAccessibleTextInterface* text = Accessible(view)->textInterface();
    return text == nullptr ? QStringLiteral("<no text interface>")
                           : text->text(0, text->characterCount());
}

// Light, dark and high-contrast palettes, as desktops set them.
QPalette Palette(const QString& name) {
    // Starting from the application's palette keeps each role that a branch doesn't set. A name
    // that matches no branch, such as "light", gets this palette back unchanged.
    QPalette palette = QApplication::palette();
    if (name == QLatin1String("dark")) {
        // Only the first entry spells out std::pair. It fixes the element type of the list, and
        // the plain braces after it are converted to that type.
        for (const auto& [role, colour] : {std::pair{QPalette::Window, QColor(0x2d, 0x2d, 0x2d)},
                                           {QPalette::WindowText, QColor(0xe0, 0xe0, 0xe0)},
                                           {QPalette::Base, QColor(0x1e, 0x1e, 0x1e)},
                                           {QPalette::Text, QColor(0xe0, 0xe0, 0xe0)},
                                           {QPalette::Button, QColor(0x3c, 0x3c, 0x3c)},
                                           {QPalette::ButtonText, QColor(0xe0, 0xe0, 0xe0)},
                                           {QPalette::Highlight, QColor(0x2a, 0x82, 0xda)},
                                           {QPalette::HighlightedText, QColor(0xff, 0xff, 0xff)}}) {
            // Without a colour group, setColor sets the role for active, inactive and disabled
            // widgets alike, so the colours don't depend on which window is active.
            palette.setColor(role, colour);
        }
    } else if (name == QLatin1String("greyText")) {
        // Text that just passes on white would not on a tint.
        palette.setColor(QPalette::Base, Qt::white);
        // This grey has a contrast of 4.54:1 on white, as the GreyOnWhite row below checks. A tint
        // darker than white lowers that, so a highlight that kept this text colour would soon fall
        // under 4.5:1.
        palette.setColor(QPalette::Text, QColor(0x76, 0x76, 0x76));
        palette.setColor(QPalette::Highlight, QColor(0x00, 0x00, 0x80));
        palette.setColor(QPalette::HighlightedText, Qt::white);
    } else if (name == QLatin1String("highContrast")) {
        for (const auto& [role, colour] : {std::pair{QPalette::Window, QColor(Qt::black)},
                                           {QPalette::WindowText, QColor(Qt::white)},
                                           {QPalette::Base, QColor(Qt::black)},
                                           {QPalette::Text, QColor(Qt::white)},
                                           {QPalette::Button, QColor(Qt::black)},
                                           {QPalette::ButtonText, QColor(Qt::white)},
                                           {QPalette::Highlight, QColor(0x1a, 0xeb, 0xff)},
                                           {QPalette::HighlightedText, QColor(Qt::black)}}) {
            palette.setColor(role, colour);
        }
    }
    return palette;
}

} // namespace

// Qt Test runs init() before and cleanup() after each test function, and for a function with a
// _data partner around each of its rows. So each row starts with a new window, and no text, focus
// or highlight carries over from the row before.
class AccessibilityTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void rolesAndNames_data();
    void rolesAndNames();
    void boxIsLabelledByCaption();
    void viewsReadAsTheirLines_data();
    void viewsReadAsTheirLines();
    void boxTextSetThroughAccessibility();
    void pressActionConverts();

    void panes_data();
    void panes();
    void paneKeyHighlightsCaretLine();
    void keyboardOpensSaveDialog_data();
    void keyboardOpensSaveDialog();

    void contrastRatioOfKnownPairs_data();
    void contrastRatioOfKnownPairs();
    void readableUnderPalette_data();
    void readableUnderPalette();

private:
    // Owns the window for one row. The tests use its child widgets through plain pointers, which
    // are invalid once cleanup() has run.
    std::unique_ptr<TFormMain> Form;
};

void AccessibilityTest::init() {
    // If this check fails, Qt Test doesn't run the test function, so the tests use Form without
    // checking it again.
    Form = ShowNewForm();
    QVERIFY(Form != nullptr);
}

void AccessibilityTest::cleanup() {
    Form.reset();
}

void AccessibilityTest::rolesAndNames_data() {
    QTest::addColumn<QString>("text");
    // A null string, not just an empty one, marks the row that looks at the window before any
    // conversion.
    QTest::newRow("AtStart") << QString();
    QTest::newRow("AfterConversion") << DefaultText;
    QTest::newRow("AfterInvalidCharacter") << QStringLiteral("1+");
    QTest::newRow("AfterRunTimeError") << QStringLiteral("2147483647");
}

void AccessibilityTest::rolesAndNames() {
    QFETCH(QString, text);
    // Only the null text of AtStart skips the conversion; an empty but non-null text would be set
    // and converted.
    if (!text.isNull()) {
        Form->EditShiki->setText(text);
        // Created before the click because click() runs the connected slots before it returns. A
        // modal box opened by one of them would otherwise hold the test at the click.
        ModalCloser closer;
        Form->ButtonBegin->click();
    }
    struct Expected {
        QObject* object;
        QAccessible::Role role;
        QString name;
        // Whether the control must have a non-empty description; the wording itself is checked
        // only for the box, after the loop.
        bool described;
    };
    const Expected controls[] = {
        {Form.get(), QAccessible::Window, QStringLiteral("FormMain"), false},
        {Form->EditShiki, QAccessible::EditableText, QStringLiteral("数式"), true},
        {Form->ButtonBegin, QAccessible::Button, QStringLiteral("変換"), false},
        {Form->ButtonClose, QAccessible::Button, QStringLiteral("終了"), false},
        {Form->MemoMemory, QAccessible::EditableText, QStringLiteral("内部表現"), true},
        {Form->MemoTree, QAccessible::EditableText, QStringLiteral("木構造"), true},
    };
    for (const Expected& control : controls) {
        QAccessibleInterface* accessible = Accessible(control.object);
        QVERIFY(accessible != nullptr);
        // Passed as the failure message, since the same checks run for each control and the line
        // number alone wouldn't tell which one failed.
        const QByteArray which = control.object->objectName().toUtf8();
        QCOMPARE(accessible->role(), control.role);
        QVERIFY2(accessible->text(QAccessible::Name) == control.name, which);
        // The two sides must differ: with described true the description must not be empty, and
        // with described false it must be empty.
        QVERIFY2(accessible->text(QAccessible::Description).isEmpty() != control.described, which);
    }
    // The box's description has to mention 変換, the name of the button that converts its text.
    QVERIFY(Accessible(Form->EditShiki)->text(QAccessible::Description).contains("変換"));
    // The views share the role EditableText with the box, so only this state tells a screen reader
    // that they can't be typed into.
    QVERIFY(Accessible(Form->MemoMemory)->state().readOnly);
    QVERIFY(Accessible(Form->MemoTree)->state().readOnly);
}

void AccessibilityTest::boxIsLabelledByCaption() {
    // Asks only for relations of the kind Label. Each entry pairs the related object's interface
    // with the relation, hence first->object() below.
    const auto relations = Accessible(Form->EditShiki)->relations(QAccessible::Label);
    QCOMPARE(relations.size(), 1);
    QCOMPARE(relations.front().first->object(), Form->PanelCaption);
    // The visible caption starts with a full-width space, while the box's accessible name in
    // rolesAndNames() is 数式 without it.
    QCOMPARE(Form->PanelCaption->text(), QStringLiteral("　数式"));
}

void AccessibilityTest::viewsReadAsTheirLines_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("DefaultText") << DefaultText;
    QTest::newRow("InvalidCharacter") << QStringLiteral("1+");
    // Ninety-nine signs before one number nest inside each other: 99 operator nodes and one leaf,
    // a hundred levels.
    QTest::newRow("HundredLevels") << QString(99, u'-') + u'8';
}

void AccessibilityTest::viewsReadAsTheirLines() {
    QFETCH(QString, text);
    // Before the first conversion the listing holds its own title as text, so this check has to
    // come before the click.
    QCOMPARE(TextThroughAccessibility(Form->MemoMemory), QStringLiteral("内部表現"));
    Form->EditShiki->setText(text);
    ModalCloser closer;
    Form->ButtonBegin->click();
    const ExpectedViews expected = ViewsOf(text);
    // The lines are joined with plain newlines, so text that came through with Qt's paragraph
    // separator U+2029 between the lines would fail here.
    QCOMPARE(TextThroughAccessibility(Form->MemoMemory), expected.listing.join(u'\n'));
    QCOMPARE(TextThroughAccessibility(Form->MemoTree), expected.tree.join(u'\n'));
}

void AccessibilityTest::boxTextSetThroughAccessibility() {
    QAccessibleInterface* box = Accessible(Form->EditShiki);
    QAccessibleEditableTextInterface* editable = box->editableTextInterface();
    QAccessibleTextInterface* text = box->textInterface();
    QVERIFY(editable != nullptr && text != nullptr);
    // The range runs from 0 up to, but not including, characterCount(), so all of the old text is
    // replaced and nothing is left beside "4*5".
    editable->replaceText(0, text->characterCount(), QStringLiteral("4*5"));
    QCOMPARE(Form->EditShiki->text(), QStringLiteral("4*5"));
    // The first argument is the selection's index, then come start and an exclusive end: 1 to 2 in
    // "4*5" covers just "*".
    text->setSelection(0, 1, 2);
    QCOMPARE(Form->EditShiki->selectedText(), QStringLiteral("*"));
    int start = 0;
    int end = 0;
    text->selection(0, &start, &end);
    QCOMPARE(std::pair(start, end), std::pair(1, 2));
}

// As Orca and switch access press 変換: its action, no click.
void AccessibilityTest::pressActionConverts() {
    Form->EditShiki->setText(QStringLiteral("1-2-3"));
    // Has to exist before the action is triggered, to count the run that it starts.
    RunRecorder recorder(Form.get());
    QAccessibleActionInterface* actions = Accessible(Form->ButtonBegin)->actionInterface();
    QVERIFY(actions != nullptr);
    QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
    actions->doAction(QAccessibleActionInterface::pressAction());
    // A press through the action interface may take effect only after doAction() has returned.
    // QTRY_COMPARE keeps processing events until the count is 1 or its time is up; a plain
    // QCOMPARE could look too early.
    QTRY_COMPARE(recorder.runs, 1);
    QVERIFY(ViewsShow(Form->MemoMemory, Form->MemoTree, QStringLiteral("1-2-3")));
}

void AccessibilityTest::panes_data() {
    QTest::addColumn<QTestEventList>("keys");
    QTest::addColumn<int>("runs");
    QTest::addColumn<QString>("focus");

    // Turns a list of keys with modifiers into an event list for one row. Each entry is a full
    // click, press and release.
    const auto keys = [](std::initializer_list<std::pair<Qt::Key, Qt::KeyboardModifiers>> list) {
        QTestEventList events;
        for (const auto& [key, modifiers] : list) {
            events.addKeyClick(key, modifiers);
        }
        return events;
    };
    // The modifiers are given their full type even when empty, so that F6, ShiftF6 and Tab are
    // pairs of the same type and fit in one initializer list.
    const auto F6 = std::pair{Qt::Key_F6, Qt::KeyboardModifiers()};
    const auto ShiftF6 = std::pair{Qt::Key_F6, Qt::KeyboardModifiers(Qt::ShiftModifier)};
    const auto Tab = std::pair{Qt::Key_Tab, Qt::KeyboardModifiers()};
    // The rows walk a ring of box, listing, tree and back to the box. Going from the box to a view
    // converts, while moving between the views or back to the box adds no run.
    QTest::newRow("F6FromBoxToListingConverts") << keys({F6}) << 1 << "MemoMemory";
    QTest::newRow("F6TwiceToTree") << keys({F6, F6}) << 1 << "MemoTree";
    QTest::newRow("F6ThriceBackToBox") << keys({F6, F6, F6}) << 1 << "EditShiki";
    // Three presses return to the box after one run. The fourth leaves it for the listing again
    // and so makes the second run.
    QTest::newRow("F6FourTimesConvertsAgain") << keys({F6, F6, F6, F6}) << 2 << "MemoMemory";
    QTest::newRow("ShiftF6FromBoxToTree") << keys({ShiftF6}) << 1 << "MemoTree";
    QTest::newRow("ShiftF6TwiceToListing") << keys({ShiftF6, ShiftF6}) << 1 << "MemoMemory";
    QTest::newRow("ShiftF6ThriceToBox") << keys({ShiftF6, ShiftF6, ShiftF6}) << 1 << "EditShiki";
    // Tab first moves the focus from the box to the 変換 button. F6 has to convert and enter the
    // ring from there as it does from the box.
    QTest::newRow("F6FromBeginToListing") << keys({Tab, F6}) << 1 << "MemoMemory";
    QTest::newRow("ShiftF6FromBeginToTree") << keys({Tab, ShiftF6}) << 1 << "MemoTree";
    // Tab from the listing must go to the box and not to the tree, though the tree comes next for
    // F6.
    QTest::newRow("TabFromViewSkipsViews") << keys({F6, Tab}) << 1 << "EditShiki";
}

// Each key goes to whichever control has the focus at that moment.
void AccessibilityTest::panes() {
    QFETCH(QTestEventList, keys);
    QFETCH(int, runs);
    QFETCH(QString, focus);

    RunRecorder recorder(Form.get());
    for (QTestEvent* key : keys) {
        key->simulate(QApplication::focusWidget());
    }
    QCOMPARE(recorder.runs, runs);
    QCOMPARE(QApplication::focusWidget()->objectName(), focus);
    // The rows only move the focus, so the views must show the starting text however often it was
    // converted.
    QVERIFY(ViewsShow(Form->MemoMemory, Form->MemoTree, DefaultText));
    // Coming back to the box must select its whole text, so that typing replaces it.
    if (focus == QLatin1String("EditShiki")) {
        QCOMPARE(Form->EditShiki->selectedText(), DefaultText);
    }
}

// Reached by F6, a view shows the caret's line in both views, and the
// caret keys move it as after a click.
void AccessibilityTest::paneKeyHighlightsCaretLine() {
    QTest::keyClick(Form->EditShiki, Qt::Key_F6);
    QPlainTextEdit* listing = Form->MemoMemory;
    // Taken from the caret instead of assumed, so the test doesn't depend on the line where a
    // conversion leaves it.
    const int caretLine = listing->textCursor().blockNumber();
    QCOMPARE(HighlightedLine(listing), caretLine);
    QCOMPARE(HighlightedLine(Form->MemoTree), caretLine);
    QTest::keyClick(listing, Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClick(listing, Qt::Key_Down);
    QTest::keyClick(listing, Qt::Key_Down);
    QCOMPARE(HighlightedLine(Form->MemoTree), 2);
    QTest::keyClick(listing, Qt::Key_F6);
    QCOMPARE(QApplication::focusWidget(), Form->MemoTree);
    // With the focus in the tree the roles are swapped: the listing now has to follow the tree's
    // caret.
    QCOMPARE(HighlightedLine(Form->MemoMemory), Form->MemoTree->textCursor().blockNumber());
    QAccessibleTextInterface* text = Accessible(Form->MemoTree)->textInterface();
    // The accessible caret position is a character offset in the whole text; findBlock() turns it
    // into the line that holds it.
    const QTextBlock caretBlock = Form->MemoTree->document()->findBlock(text->cursorPosition());
    QCOMPARE(caretBlock.blockNumber(), HighlightedLine(Form->MemoTree));
}

void AccessibilityTest::keyboardOpensSaveDialog_data() {
    QTest::addColumn<QString>("view");
    // Presses of F6 from the box: one reaches the listing, two the tree.
    QTest::addColumn<int>("paneKeys");
    QTest::addColumn<bool>("menuKey");
    QTest::newRow("MenuKeyInListing") << "MemoMemory" << 1 << true;
    QTest::newRow("ShiftF10InTree") << "MemoTree" << 2 << false;
}

// F6 to a view, its menu by the keyboard, Up to its last entry and Enter:
// the save dialog, without a mouse.
void AccessibilityTest::keyboardOpensSaveDialog() {
    QFETCH(QString, view);
    QFETCH(int, paneKeys);
    QFETCH(bool, menuKey);

    QList<QFileDialog::AcceptMode> dialogs;
    // Stands in for showing the dialog, so no real one waits for input. It captures the local list
    // by reference and must not be called after this function ends; cleanup() destroys the form
    // right afterwards.
    Form->RunSaveDialog = [&](QFileDialog& dialog) {
        dialogs << dialog.acceptMode();
        return false;
    };
    // Keys sent to the window, not to a chosen widget, are passed on by Qt to whatever has the
    // focus, as from a real keyboard.
    QWindow* window = Form->windowHandle();
    for (int i = 0; i < paneKeys; ++i) {
        QTest::keyClick(window, Qt::Key_F6);
    }
    auto* focused = qobject_cast<QPlainTextEdit*>(QApplication::focusWidget());
    QVERIFY(focused != nullptr);
    QCOMPARE(focused->objectName(), view);

    // The user, once the menu is up: Up past its last two entries, which
    // show the steps and the picture, to the one before, then Enter.
    QString chosen;
    QTimer poll;
    // The calls that open the menu below must not return before it has closed, as the results are
    // compared right after them. The user's keys therefore come from a timer that fires while the
    // menu is open.
    connect(&poll, &QTimer::timeout, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu == nullptr || !menu->isVisible()) {
            return;
        }
        // Stopped before any key is sent, because handling the keys may process events, and
        // another tick would then press them a second time.
        poll.stop();
        // The first Up wraps to the last entry, the second goes to the one before it and the third
        // to the save entry. An entry added at the end of the menu changes this count.
        for (int up = 0; up < 3; ++up) {
            QTest::keyClick(menu, Qt::Key_Up);
        }
        // Read before Enter, which closes the menu and may leave no active entry.
        chosen = menu->activeAction() != nullptr ? menu->activeAction()->text() : QString();
        QTest::keyClick(menu, Qt::Key_Return);
    });
    poll.start(5);
    if (menuKey) {
        // The Menu key reaches a widget as the keyboard's context menu
        // event, which X11's and Windows' platforms make of it.
        QContextMenuEvent event(QContextMenuEvent::Keyboard, focused->cursorRect().center(),
                                focused->viewport()->mapToGlobal(focused->cursorRect().center()));
        QApplication::sendEvent(focused, &event);
    } else {
        QTest::keyClick(window, Qt::Key_F10, Qt::ShiftModifier);
    }
    QCOMPARE(chosen, view_export::SaveActionText);
    // Compares the whole list, so no dialog, a second one or one in open mode fails too.
    QCOMPARE(dialogs, QList{QFileDialog::AcceptSave});
}

void AccessibilityTest::contrastRatioOfKnownPairs_data() {
    QTest::addColumn<QColor>("a");
    QTest::addColumn<QColor>("b");
    QTest::addColumn<double>("ratio");
    // WCAG 2's own figures: the extremes, and the lightest grey that passes
    // 4.5:1 on white.
    QTest::newRow("WhiteOnBlack") << QColor(Qt::white) << QColor(Qt::black) << 21.0;
    // The same pair turned round. The lighter colour counts as the upper one in either order: (1 +
    // 0.05) / (0 + 0.05) = 21.
    QTest::newRow("BlackOnWhite") << QColor(Qt::black) << QColor(Qt::white) << 21.0;
    QTest::newRow("SameColour") << QColor("#767676") << QColor("#767676") << 1.0;
    QTest::newRow("GreyOnWhite") << QColor("#767676") << QColor(Qt::white) << 4.54;
    QTest::newRow("GreyOnBlack") << QColor("#767676") << QColor(Qt::black) << 4.62;
    // Red has a relative luminance of 0.2126, so the ratio is 1.05 / 0.2626, about 3.998, which is
    // within the tolerance of 4.00.
    QTest::newRow("PureRedOnWhite") << QColor(Qt::red) << QColor(Qt::white) << 4.00;
}

// Against the published values, so that a wrong formula cannot pass the
// palette rows below by judging itself.
void AccessibilityTest::contrastRatioOfKnownPairs() {
    QFETCH(QColor, a);
    QFETCH(QColor, b);
    QFETCH(double, ratio);
    const double found = linked_views::ContrastRatio(a, b);
    // The table gives two decimals, so half a unit of the second is allowed.
    QVERIFY2(qAbs(found - ratio) < 0.005, qPrintable(QString::number(found, 'f', 4)));
}

void AccessibilityTest::readableUnderPalette_data() {
    QTest::addColumn<QString>("palette");
    QTest::newRow("Light") << "light";
    QTest::newRow("Dark") << "dark";
    QTest::newRow("HighContrast") << "highContrast";
    QTest::newRow("GreyText") << "greyText";
}

// The views draw in the palette's colours, and the linked line keeps its
// text readable; only a saved picture is black on white.
void AccessibilityTest::readableUnderPalette() {
    QFETCH(QString, palette);
    const QPalette colours = Palette(palette);
    // Set on the form only. The views take it over by inheritance, which the last check in the
    // loop confirms for the text colour.
    Form->setPalette(colours);
    QTest::keyClick(Form->EditShiki, Qt::Key_F6);
    // Puts the highlight on the first line, away from the bottom of the view where a pixel is
    // sampled below.
    QTest::keyClick(Form->MemoMemory, Qt::Key_Home, Qt::ControlModifier);
    QCOMPARE(HighlightedLine(Form->MemoTree), 0);
    for (QPlainTextEdit* view : {Form->MemoMemory, Form->MemoTree}) {
        const QTextCharFormat format = view->extraSelections().front().format;
        const QColor background = format.background().color();
        // A highlight that sets no foreground leaves the text in the palette's colour, so that is
        // the colour the reader sees on the tint.
        const QColor text = format.hasProperty(QTextFormat::ForegroundBrush)
                                ? format.foreground().color()
                                : colours.color(QPalette::Text);
        QVERIFY2(linked_views::ContrastRatio(background, text) >= linked_views::MinimumContrast,
                 qPrintable(background.name() + " against " + text.name()));
        // Below the last line the view shows its base colour.
        const QImage shown = view->viewport()->grab().toImage();
        // Samples the middle of the view, two pixels above the bottom edge. The text must be short
        // enough to leave that spot empty.
        QCOMPARE(shown.pixelColor(shown.width() / 2, shown.height() - 2),
                 colours.color(QPalette::Base));
        QCOMPARE(view->palette().color(QPalette::Text), colours.color(QPalette::Text));
    }
}

int main(int argc, char** argv) {
    return RunInApplication<AccessibilityTest>(argc, argv);
}

#include "AccessibilityTest.moc"
