// The picture window: opened from either view's menu, titled and named,
// following the conversions, linked with the views both ways, moved
// through by keys, copied, and closed with the main window.

#include "PictureWindow.h"

#include "Convert.h"
#include "ModalCloser.h"
#include "Notation.h"
#include "PictureKeyCases.h"
#include "ResultViews.h"
#include "TFormMain.h"
#include "TreeLayout.h"
#include "WindowSupport.h"

#include <QAccessible>
#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QRegularExpression>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTimer>
#include <QWheelEvent>
#include <QtMath>
#include <algorithm>
#include <map>
#include <memory>
#include <string>

namespace {

// Its 16 nodes are numbered as their characters come, parentheses taking no number: 12 is node 1,
// the root + node 2, the first ^ node 4, the / node 9 and 912 node 16. Tests below use these
// numbers directly.
const QString DefaultText = QStringLiteral("12+3^5^(-1/2)*(67-8+912)");

// What view makes of the table of text converted on a fresh table, as
// the companion shows it: empty after a run-time error.
template <typename View> auto ShownAs(const QString& text, View view) {
    // Fresh on each call, so no slot of an earlier text is left. The table ends with the call:
    // view has to return a value of its own, with no pointer into the table.
    exprtree::NodeTable table;
    // Kept in a variable because the string_view below points into it; the size is given, so the
    // text does not end at a zero byte.
    const QByteArray bytes = text.toUtf8();
    const exprtree::ConvertResult result =
        exprtree::Convert(table, std::string_view(bytes.constData(), bytes.size()));
    return view(exprtree::TableShown(table, result));
}

// The core's layout of text, as the companion draws it.
exprtree::TreeLayout LayoutOf(const QString& text) {
    return ShownAs(text, [](const exprtree::NodeTable& shown) { return exprtree::LayOut(shown); });
}

// The core's line of text in a notation.
QString NotationOf(const QString& text, exprtree::Notation notation) {
    return ShownAs(text, [notation](const exprtree::NodeTable& shown) {
        return QString::fromStdString(exprtree::NotationLine(shown, notation));
    });
}

// What exprtree-cli --format=svg writes for text.
QByteArray CompanionSvg(const QString& text) {
    QProcess companion;
    // The -- ends the options, so that a text starting with a minus is taken as the text.
    companion.start(QStringLiteral(EXPRTREE_CLI_PATH),
                    {QStringLiteral("--format=svg"), QStringLiteral("--"), text});
    companion.waitForFinished(30000);
    return companion.readAllStandardOutput();
}

// The entries of the picture's own menu.
QStringList PictureMenu() {
    return {view_export::SaveActionText, PictureWindow::CopyActionText, PictureZoom::InText,
            PictureZoom::OutText, PictureZoom::ResetText};
}

// Null as long as the form has no picture window among its children, so tests open one before they
// use it.
PictureWindow* PictureOf(const TFormMain& form) {
    return form.findChild<PictureWindow*>();
}

} // namespace

// Qt Test runs the private slots in the order declared and, for a slot with a partner of the same
// name plus _data, once for each row that partner adds. The column names must match the QFETCH
// names in the slot.
class PictureWindowTest : public FormFixture {
    Q_OBJECT

public:
    PictureWindowTest() : FormFixture(PictureWindow::ShowActionText) {}

private slots:
    void entryInBothMenus_data();
    void entryInBothMenus();
    void keysGoToThePictureOnOpening_data();
    void keysGoToThePictureOnOpening();
    void readerMeetsThePictureInItsFrame();
    void titleAndNames();
    void emptyBeforeAnyConversion();
    void followsConversions_data();
    void followsConversions();
    void titleCutAsTheDocumentsIs_data();
    void titleCutAsTheDocumentsIs();
    void noNodeAfterRunTimeError();
    void notationsFollowConversions_data();
    void notationsFollowConversions();
    void notationsNamedInOrder();
    void notationCopied_data();
    void notationCopied();
    void nodeClickMovesBothCarets();
    void caretLineMarksNode_data();
    void caretLineMarksNode();
    void keysMoveThroughNodes_data();
    void keysMoveThroughNodes();
    void svgIsTheCompanions_data();
    void svgIsTheCompanions();
    void savedAndCopiedBeforeAnyConversion_data();
    void savedAndCopiedBeforeAnyConversion();
    void copiesAnImage();
    void zoomsOnScreenOnly_data();
    void zoomsOnScreenOnly();
    void paletteOnScreenPaperInFiles();
    void openedTwiceComesForward();
    void escapeCloses();
    void closesWithTheMainWindow();
};

// entryInBothMenus fetches view and reason, so the shared rows have to fill these two columns; the
// focus test below uses the same rows.
void PictureWindowTest::entryInBothMenus_data() {
    AddViewMenuRows();
}

// The entry follows 名前を付けて保存... and opens the picture window.
void PictureWindowTest::entryInBothMenus() {
    QFETCH(QString, view);
    QFETCH(int, reason);
    Convert(DefaultText);
    const QStringList entries = OpenFromMenu(view, reason);
    // indexOf gives -1 for a missing entry, and save + 1 would then point at the first entry;
    // hence the test for save >= 0. value() returns an empty string past the end, so a save entry
    // standing last fails without reading out of bounds.
    const qsizetype save = entries.indexOf(view_export::SaveActionText);
    QVERIFY2(save >= 0 && entries.value(save + 1) == PictureWindow::ShowActionText,
             qPrintable(entries.join(" | ")));
    PictureWindow* picture = PictureOf(*Form);
    QVERIFY(picture != nullptr);
    QVERIFY(picture->isVisible());
    QCOMPARE(BoxesOf(picture->Layout()), BoxesOf(LayoutOf(DefaultText)));
}

void PictureWindowTest::keysGoToThePictureOnOpening_data() {
    entryInBothMenus_data();
}

// Opened however, the window gives the focus to the picture, so that the
// keys choose nodes and open its menu at once; Tab goes on through the
// notations, in their order, and back to the picture.
void PictureWindowTest::keysGoToThePictureOnOpening() {
    QFETCH(QString, view);
    QFETCH(int, reason);
    Convert(QStringLiteral("1+2*3"));
    OpenFromMenu(view, reason);
    PictureWindow* picture = PictureOf(*Form);
    QVERIFY(picture != nullptr);
    // QApplication has a focus widget just while one of its windows is active, and activation and
    // focus come through the event loop, so both are waited for.
    QVERIFY(QTest::qWaitForWindowActive(picture));
    QTRY_COMPARE(QApplication::focusWidget(), picture->Canvas());
    QList<QWidget*> stops = {picture->Canvas()};
    for (const exprtree::Notation notation : PictureWindow::Notations) {
        stops << picture->NotationField(notation);
    }
    // Tab goes through the stops and wraps; Shift+Tab goes back. With four stops, i runs from 1 to
    // 4: forward expects 1, 2, 3, 0 and backward 3, 2, 1, 0. Either round ends on the picture,
    // from which the second round and the arrow keys below start.
    for (const Qt::KeyboardModifier modifier : {Qt::NoModifier, Qt::ShiftModifier}) {
        for (qsizetype i = 1; i <= stops.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, modifier);
            const qsizetype at = modifier == Qt::NoModifier ? i % stops.size() : stops.size() - i;
            QCOMPARE(QApplication::focusWidget(), stops[at]);
        }
    }
    // With no node chosen a key chooses the root, node 2; → then the next.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    QCOMPARE(picture->MarkedNode(), 2);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    QCOMPARE(picture->MarkedNode(), 3);
    QStringList entries;
    // The open menu holds up the key click until it is closed, so the helper is queued first and
    // runs from the menu's own event loop. A call after the key click would come too late.
    QTimer::singleShot(0, [&] { entries = ChooseInOpenMenu(QString()); });
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F10, Qt::ShiftModifier);
    QCOMPARE(entries, PictureMenu());
}

// A screen reader meets the frame and, straight below it, the picture: no
// nameless filler of the scroll area stands between them.
void PictureWindowTest::readerMeetsThePictureInItsFrame() {
    Convert(DefaultText);
    Form->Pictures.Show();
    PictureWindow* picture = PictureOf(*Form);
    QAccessibleInterface* frame = QAccessible::queryAccessibleInterface(picture);
    QAccessibleInterface* image = QAccessible::queryAccessibleInterface(picture->Canvas());
    QCOMPARE(frame->role(), QAccessible::Window);
    QCOMPARE(image->role(), QAccessible::Graphic);
    // Checked in both directions, from child to parent and from parent to child, because the two
    // are answered by different interfaces and a screen reader may walk either way.
    QCOMPARE(image->parent(), frame);
    QVERIFY(frame->indexOfChild(image) >= 0);
    QCOMPARE(frame->child(frame->indexOfChild(image)), image);
    QStringList fillers;
    // Collects class names instead of counting, so that a failure names the widget that came
    // between.
    for (int i = 0; i < frame->childCount(); ++i) {
        const QAccessibleInterface* child = frame->child(i);
        if (child->role() == QAccessible::Client && child->text(QAccessible::Name).isEmpty()) {
            fillers << QString::fromLatin1(child->object()->metaObject()->className());
        }
    }
    QCOMPARE(fillers, QStringList());
}

void PictureWindowTest::titleAndNames() {
    Convert(DefaultText);
    Form->Pictures.Show();
    const PictureWindow* picture = PictureOf(*Form);
    QCOMPARE(picture->windowTitle(), QStringLiteral("図 - ") + DefaultText);
    QCOMPARE(picture->accessibleName(), picture->windowTitle());
    QCOMPARE(picture->Canvas()->accessibleName(), QStringLiteral("図"));
    QCOMPARE(picture->Canvas()->accessibleDescription(),
             QStringLiteral("節点は 16 個、根は節点 2"));
}

void PictureWindowTest::emptyBeforeAnyConversion() {
    Form->Pictures.Show();
    const PictureWindow* picture = PictureOf(*Form);
    // No text yet, so the title is the bare word with no dash after it.
    QCOMPARE(picture->windowTitle(), QStringLiteral("図"));
    QVERIFY(picture->Layout().Boxes.empty());
    QCOMPARE(picture->Canvas()->accessibleDescription(), QStringLiteral("節点はありません"));
}

// The title shows the text as far as the bytes that decide its
// conversion, at a character's end, and says that it was cut.
void PictureWindowTest::titleCutAsTheDocumentsIs_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("title");
    // 401 characters, enough for both sides of the limit. The first 256 alone keep their title
    // whole; the full text gets 256 and an ellipsis.
    const QString sum = QStringLiteral("1+").repeated(200) + QStringLiteral("1");
    QTest::newRow("Whole") << "1+2"
                           << "図 - 1+2";
    QTest::newRow("AtTheLimit") << sum.left(256) << "図 - " + sum.left(256);
    QTest::newRow("PastTheLimit") << sum << "図 - " + sum.left(256) + "…";
    // あ takes three bytes in UTF-8 and would fill bytes 255 to 257. It crosses the limit of 256,
    // so the cut goes back to 254.
    QTest::newRow("CharacterAcrossTheLimit") << sum.left(254) + "あ1"
                                             << "図 - " + sum.left(254) + "…";
}

void PictureWindowTest::titleCutAsTheDocumentsIs() {
    QFETCH(QString, text);
    QFETCH(QString, title);
    Form->Pictures.Show();
    // Must exist before the conversion: the long texts end in a modal message, which would
    // otherwise hold up the test.
    const ModalCloser closer;
    Convert(text);
    QCOMPARE(PictureOf(*Form)->windowTitle(), title);
}

void PictureWindowTest::followsConversions_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("Precedence") << "1+2*3";
    QTest::newRow("LeftChain") << "1-2-3-4";
    QTest::newRow("PowerChain") << "2^3^2";
    QTest::newRow("InvalidKeepsThePartialTree") << "1+(2*";
    // 99 signs and one number make 100 nodes, as many as the table holds.
    QTest::newRow("Chain100") << QString(QStringLiteral("-")).repeated(99) + "8";
}

void PictureWindowTest::followsConversions() {
    QFETCH(QString, text);
    // Another text is drawn first, so the window has to replace a picture and not merely draw its
    // first.
    Convert(DefaultText);
    Form->Pictures.Show();
    const ModalCloser closer;
    Convert(text);
    const PictureWindow* picture = PictureOf(*Form);
    QCOMPARE(picture->windowTitle(), QStringLiteral("図 - ") + text);
    QCOMPARE(BoxesOf(picture->Layout()), BoxesOf(LayoutOf(text)));
    // 1+(2* lacks the right operand of its *. Such gaps are kept apart from the boxes and so are
    // counted separately.
    QCOMPARE(picture->Layout().Missings.size(), LayoutOf(text).Missings.size());
}

void PictureWindowTest::noNodeAfterRunTimeError() {
    Convert(DefaultText);
    Form->Pictures.Show();
    const ModalCloser closer;
    // One above the largest literal, so the conversion ends in an overflow and no tree is shown.
    Convert(QStringLiteral("2147483600"));
    QCOMPARE(closer.seen.size(), 1);
    const PictureWindow* picture = PictureOf(*Form);
    QVERIFY(picture->Layout().Boxes.empty());
    const auto* said = picture->findChild<QLabel*>("PictureSaid");
    QVERIFY(said->isVisible());
    // The label repeats the message box word for word, and the description below gives a screen
    // reader the reason too.
    QCOMPARE(said->text(), closer.seen.front().text);
    QCOMPARE(picture->Canvas()->accessibleDescription(),
             QStringLiteral("節点はありません。数が 2147483599 を超えました。"));
    // A later conversion draws again and says nothing more.
    Convert(QStringLiteral("1+2"));
    // Three boxes for 1, + and 2. The label is hidden again, so an old error does not stand beside
    // a new tree.
    QCOMPARE(picture->Layout().Boxes.size(), 3u);
    QVERIFY(!said->isVisible());
}

void PictureWindowTest::notationsFollowConversions_data() {
    QTest::addColumn<QString>("text");
    // Whether a tree is shown; where none is, every line is empty.
    QTest::addColumn<bool>("tree");
    QTest::newRow("Precedence") << "1+2*3" << true;
    QTest::newRow("Signs") << "-(+2^-3)" << true;
    QTest::newRow("LeftChain") << "1-2-3-4" << true;
    QTest::newRow("PowerChain") << "2^3^2" << true;
    QTest::newRow("InvalidKeepsThePartialTree") << "1+(2*" << true;
    // No tree in this row or the next, for different reasons: the number overflows, or the text
    // ends before a first node.
    QTest::newRow("RunTimeErrorEmpty") << "2147483600" << false;
    QTest::newRow("EmptyText") << "" << false;
    QTest::newRow("Chain100") << QString(QStringLiteral("-")).repeated(99) + "8" << true;
}

// After the default text, a second conversion's lines, as the core
// writes them: empty where it shows no tree.
void PictureWindowTest::notationsFollowConversions() {
    QFETCH(QString, text);
    QFETCH(bool, tree);
    Convert(DefaultText);
    Form->Pictures.Show();
    const PictureWindow* picture = PictureOf(*Form);
    // The first text's lines are checked too; without this, fields that were empty from the start
    // would pass the rows without a tree.
    for (const exprtree::Notation notation : PictureWindow::Notations) {
        QCOMPARE(picture->NotationField(notation)->text(), NotationOf(DefaultText, notation));
    }
    const ModalCloser closer;
    Convert(text);
    for (const exprtree::Notation notation : PictureWindow::Notations) {
        const QLineEdit* field = picture->NotationField(notation);
        QCOMPARE(field->text(), NotationOf(text, notation));
        // Checked against the row's own column, not against the core: two lines empty by the same
        // mistake would satisfy the comparison above.
        QCOMPARE(field->text().isEmpty(), !tree);
        QVERIFY(field->isReadOnly());
        QVERIFY(field->isVisible());
    }
}

// Each field is named by its label, for a screen reader too, and holds
// its own notation.
void PictureWindowTest::notationsNamedInOrder() {
    Convert(QStringLiteral("1+2*3"));
    Form->Pictures.Show();
    const PictureWindow* picture = PictureOf(*Form);
    const QStringList names = {QStringLiteral("前置記法"), QStringLiteral("後置記法"),
                               QStringLiteral("完全括弧付き中置記法")};
    const QStringList lines = {QStringLiteral("+ 1 * 2 3"), QStringLiteral("1 2 3 * +"),
                               QStringLiteral("(1+(2*3))")};
    QStringList labels;
    // A label belongs to a field by its buddy; labels without one are passed over. The order in
    // which they are found has to be that of the notations.
    for (const QLabel* label : picture->findChildren<QLabel*>()) {
        if (label->buddy() != nullptr) {
            labels << label->text();
            QCOMPARE(label->buddy()->accessibleName(), label->text());
        }
    }
    QCOMPARE(labels, names);
    // names and lines are indexed by place in Notations: prefix, postfix, infix. Reordering that
    // array means reordering both lists.
    for (std::size_t i = 0; i < PictureWindow::Notations.size(); ++i) {
        QLineEdit* field = picture->NotationField(PictureWindow::Notations[i]);
        QCOMPARE(field->text(), lines[qsizetype(i)]);
        QAccessibleInterface* read = QAccessible::queryAccessibleInterface(field);
        QCOMPARE(read->text(QAccessible::Name), names[qsizetype(i)]);
        QCOMPARE(read->text(QAccessible::Value), lines[qsizetype(i)]);
        QVERIFY(read->state().readOnly);
        // A field must stay focusable though it is read-only, or Tab could not reach it for
        // copying.
        QVERIFY(read->state().focusable);
    }
}

void PictureWindowTest::notationCopied_data() {
    QTest::addColumn<int>("notation");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("length");
    for (const exprtree::Notation notation : PictureWindow::Notations) {
        const std::string_view name = exprtree::NameOf(notation);
        QTest::newRow((std::string(name) + "Whole").c_str()) << int(notation) << 0 << -1;
        QTest::newRow((std::string(name) + "Part").c_str()) << int(notation) << 2 << 5;
    }
}

// Reached by Tab from the picture, a field's selection is what Ctrl+C
// copies: the whole line, or a part of it selected.
void PictureWindowTest::notationCopied() {
    QFETCH(int, notation);
    QFETCH(int, start);
    QFETCH(int, length);
    Convert(DefaultText);
    Form->Pictures.Show();
    PictureWindow* picture = PictureOf(*Form);
    QVERIFY(QTest::qWaitForWindowActive(picture));
    QTRY_COMPARE(QApplication::focusWidget(), picture->Canvas());
    QLineEdit* field = picture->NotationField(exprtree::Notation(notation));
    const auto stop = std::find(PictureWindow::Notations.begin(), PictureWindow::Notations.end(),
                                exprtree::Notation(notation));
    // One Tab for each notation up to and including the wanted one, so the third takes three.
    for (auto tab = PictureWindow::Notations.begin(); tab <= stop; ++tab) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    QCOMPARE(QApplication::focusWidget(), field);
    const QString line = NotationOf(DefaultText, exprtree::Notation(notation));
    if (length < 0) {
        QTest::keySequence(field, QKeySequence::SelectAll);
    } else {
        field->setSelection(start, length);
    }
    // Emptied first, so that text left by an earlier row cannot pass for the copy.
    QApplication::clipboard()->clear();
    QTest::keySequence(field, QKeySequence::Copy);
    QCOMPARE(QApplication::clipboard()->text(), length < 0 ? line : line.mid(start, length));
    // Copying leaves the line as it was.
    QCOMPARE(field->text(), line);
}

void PictureWindowTest::nodeClickMovesBothCarets() {
    Convert(DefaultText);
    Form->Pictures.Show();
    PictureWindow* picture = PictureOf(*Form);
    for (const int node : {4, 1, 16}) {
        QTest::mouseClick(picture->Canvas(), Qt::LeftButton, Qt::NoModifier,
                          picture->BoxOf(node).center());
        QCOMPARE(picture->MarkedNode(), node);
        for (const QPlainTextEdit* view : {Form->MemoMemory, Form->MemoTree}) {
            QCOMPARE(view->textCursor().blockNumber(), node);
            QCOMPARE(HighlightedLine(view), node);
        }
    }
    // Between boxes nothing is chosen.
    QTest::mouseClick(picture->Canvas(), Qt::LeftButton, Qt::NoModifier, QPoint(1, 1));
    // The click at the corner leaves the last mark in place; it does not clear it.
    QCOMPARE(picture->MarkedNode(), 16);
}

void PictureWindowTest::caretLineMarksNode_data() {
    QTest::addColumn<QString>("view");
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("node");
    QTest::newRow("ListingNode") << "MemoMemory" << 5 << 5;
    QTest::newRow("ListingRootLine") << "MemoMemory" << 0 << 2;
    QTest::newRow("TreeNode") << "MemoTree" << 9 << 9;
    QTest::newRow("TreeTitleLine") << "MemoTree" << 0 << 2;
}

void PictureWindowTest::caretLineMarksNode() {
    QFETCH(QString, view);
    QFETCH(int, line);
    QFETCH(int, node);
    Convert(DefaultText);
    Form->Pictures.Show();
    auto* shown = Form->findChild<QPlainTextEdit*>(view);
    // Show() put the picture in front, so the main window and its view get the focus back before
    // the caret moves, as when a user goes back to them.
    Form->activateWindow();
    shown->setFocus();
    shown->setTextCursor(QTextCursor(shown->document()->findBlockByNumber(line)));
    QCOMPARE(PictureOf(*Form)->MarkedNode(), node);
    // A conversion removes the highlight, and the mark with it.
    Convert(DefaultText);
    QCOMPARE(PictureOf(*Form)->MarkedNode(), 0);
}

// The window shows finished conversions: the table's rows of a step are
// the page's stepper's.
void PictureWindowTest::keysMoveThroughNodes_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("to");
    // Every key of the table needs an entry here, as at() throws for one that is missing.
    const std::map<exprtree::PictureKey, int> keys = {
        {exprtree::PictureKey::Left, Qt::Key_Left}, {exprtree::PictureKey::Right, Qt::Key_Right},
        {exprtree::PictureKey::Up, Qt::Key_Up},     {exprtree::PictureKey::Down, Qt::Key_Down},
        {exprtree::PictureKey::Home, Qt::Key_Home}, {exprtree::PictureKey::End, Qt::Key_End}};
    for (const exprtree::test::PictureKeyCase& row : exprtree::test::PictureKeyCases()) {
        if (row.step < 0) {
            QTest::newRow(row.name.c_str())
                << QString::fromStdString(row.text) << row.line << keys.at(row.key) << row.to;
        }
    }
}

// From the line of the caret, or none, a key chooses the node the table
// says, and its line in both views; where it chooses none, nothing moves.
void PictureWindowTest::keysMoveThroughNodes() {
    QFETCH(QString, text);
    QFETCH(int, line);
    QFETCH(int, key);
    QFETCH(int, to);
    const ModalCloser closer;
    Convert(text);
    Form->Pictures.Show();
    PictureWindow* picture = PictureOf(*Form);
    // A click on the line, as the user chooses it.
    if (line >= 0) {
        QPlainTextEdit* listing = Form->MemoMemory;
        const QTextCursor at(listing->document()->findBlockByNumber(line));
        // cursorRect is in the viewport's coordinates, so the click goes to the viewport and not
        // to the text edit itself.
        QTest::mouseClick(listing->viewport(), Qt::LeftButton, Qt::NoModifier,
                          listing->cursorRect(at).center());
    }
    QTest::keyClick(picture->Canvas(), Qt::Key(key));
    QCOMPARE(picture->MarkedNode(), to);
    // A to of 0 means that the key chose no node: the highlight then stays on line, which is -1
    // when there was none.
    const int chosen = to != 0 ? to : line;
    for (const QPlainTextEdit* view : {Form->MemoMemory, Form->MemoTree}) {
        QCOMPARE(HighlightedLine(view), chosen);
    }
    // A caret stands on some line even when nothing is chosen, so its line is checked just where a
    // node was.
    if (to != 0) {
        QCOMPARE(Form->MemoTree->textCursor().blockNumber(), to);
    }
}

void PictureWindowTest::svgIsTheCompanions_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("Default") << DefaultText;
    QTest::newRow("Invalid") << "1+(2*x";
    QTest::newRow("RunTimeError") << "2147483600";
    // The characters <, & and " have a meaning in XML, so both programs must escape them alike.
    QTest::newRow("Escaped") << "1<2&\"3\"";
}

// Byte for byte what exprtree-cli --format=svg writes for the same text.
void PictureWindowTest::svgIsTheCompanions() {
    QFETCH(QString, text);
    const ModalCloser closer;
    Convert(text);
    // The picture window is not opened in this test, so the drawing must come from the last
    // conversion, without a window.
    QCOMPARE(Form->Pictures.Svg(), CompanionSvg(text));
}

void PictureWindowTest::savedAndCopiedBeforeAnyConversion_data() {
    QTest::addColumn<int>("format");
    QTest::newRow("Svg") << int(view_export::Format::Svg);
    QTest::newRow("Png") << int(view_export::Format::Png);
    QTest::newRow("Pdf") << int(view_export::Format::Pdf);
    QTest::newRow("Copy") << -1;
}

// Before any conversion the window shows the core's picture of an empty
// table, and that picture is what is saved in every format (format) or
// copied (-1), with no error.
void PictureWindowTest::savedAndCopiedBeforeAnyConversion() {
    QFETCH(int, format);
    const exprtree::TreeLayout empty = LayoutOf(QString());
    QVERIFY(empty.Boxes.empty());
    // Without boxes there must still be an area: an image or a page of size 0 could not be
    // written.
    QVERIFY(empty.Width > 0 && empty.Height > 0);
    Form->Pictures.Show();
    PictureWindow* picture = PictureOf(*Form);
    QCOMPARE(picture->Canvas()->size(), QSize(empty.Width, empty.Height));
    const ModalCloser closer;
    QByteArray bytes;
    if (format < 0) {
        QTimer::singleShot(0, [] { ChooseInOpenMenu(PictureWindow::CopyActionText); });
        QTest::keyClick(picture->Canvas(), Qt::Key_F10, Qt::ShiftModifier);
        QBuffer copied(&bytes);
        QVERIFY(copied.open(QIODevice::WriteOnly));
        // The clipboard holds an image, not a file; encoding it as PNG lets the copy go through
        // the same check as the saved PNG.
        QVERIFY(QApplication::clipboard()->image().save(&copied, "PNG"));
    } else {
        const QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("empty"));
        Form->Pictures.SaveTo(path, view_export::Format(format));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        bytes = file.readAll();
    }
    QCOMPARE(closer.seen.size(), 0);
    // -1 matches none of the cases, so the copy falls to default together with Png.
    switch (view_export::Format(format)) {
    case view_export::Format::Svg:
        QCOMPARE(bytes, CompanionSvg(QString()));
        break;
    case view_export::Format::Pdf: {
        // One page the picture's size, at 96 pixels per inch.
        QVERIFY(bytes.startsWith("%PDF"));
        const QRegularExpressionMatch page =
            QRegularExpression(QStringLiteral(R"(/MediaBox \[0 0 ([0-9.]+) ([0-9.]+)\])"))
                .match(QString::fromLatin1(bytes));
        QVERIFY(page.hasMatch());
        // PDF measures in points, 72 to the inch: a width of 96 pixels gives 72 points, one of 200
        // gives 150.
        QCOMPARE(page.captured(1).toDouble(), empty.Width * 72.0 / 96);
        QCOMPARE(page.captured(2).toDouble(), empty.Height * 72.0 / 96);
        break;
    }
    default: {
        const QImage image = QImage::fromData(bytes, "PNG");
        // Images are made at twice the layout's size, so 100 by 60 becomes 200 by 120.
        QCOMPARE(image.size(), QSize(empty.Width * 2, empty.Height * 2));
        QCOMPARE(image.pixelColor(0, 0), QColor(Qt::white));
        break;
    }
    }
}

void PictureWindowTest::copiesAnImage() {
    Convert(DefaultText);
    Form->Pictures.Show();
    PictureWindow* picture = PictureOf(*Form);
    QStringList entries;
    QTimer::singleShot(0, [&] { entries = ChooseInOpenMenu(PictureWindow::CopyActionText); });
    QTest::keyClick(picture->Canvas(), Qt::Key_F10, Qt::ShiftModifier);
    QCOMPARE(entries, PictureMenu());
    const QImage copied = QApplication::clipboard()->image();
    QCOMPARE(copied.size(), QSize(picture->Layout().Width * 2, picture->Layout().Height * 2));
    QCOMPARE(copied.pixelColor(1, 1), QColor(Qt::white));
}

// What the user asks, one a string: "key" and a key with Ctrl, "plain" and
// a key without, "wheel" and a turn with Ctrl, "roll" and one without, and
// "menu" and an entry of the picture's menu.
void PictureWindowTest::zoomsOnScreenOnly_data() {
    QTest::addColumn<QStringList>("asked");
    QTest::addColumn<double>("factor");
    QTest::newRow("CtrlPlus") << QStringList{"key +"} << 1.5;
    QTest::newRow("CtrlEqualsAsPlus") << QStringList{"key ="} << 1.5;
    QTest::newRow("CtrlPlusTwice") << QStringList{"key +", "key +"} << 2.0;
    // The factor goes up to 3 and down to 0.5. Five steps up and four down ask for more than that
    // and must stop at these ends.
    QTest::newRow("CtrlPlusPastTheLargest")
        << QStringList{"key +", "key +", "key +", "key +", "key +"} << 3.0;
    QTest::newRow("CtrlMinus") << QStringList{"key -"} << 0.75;
    QTest::newRow("CtrlMinusPastTheSmallest")
        << QStringList{"key -", "key -", "key -", "key -"} << 0.5;
    QTest::newRow("CtrlZeroBack") << QStringList{"key +", "key +", "key 0"} << 1.0;
    QTest::newRow("PlusAloneNothing") << QStringList{"plain +"} << 1.0;
    QTest::newRow("CtrlWheelUp") << QStringList{"wheel 120"} << 1.5;
    // A wheel notch is 120 units. Two turns of -60 add up to one step down, so half notches have
    // to be remembered between events; a single 60 does nothing yet.
    QTest::newRow("CtrlWheelDownInHalfNotches") << QStringList{"wheel -60", "wheel -60"} << 0.75;
    QTest::newRow("CtrlWheelHalfANotchNothing") << QStringList{"wheel 60"} << 1.0;
    QTest::newRow("WheelAloneNothing") << QStringList{"roll 120"} << 1.0;
    QTest::newRow("MenuIn") << QStringList{"menu " + PictureZoom::InText} << 1.5;
    QTest::newRow("MenuOutAndBack")
        << QStringList{"menu " + PictureZoom::OutText, "menu " + PictureZoom::ResetText} << 1.0;
}

// The canvas and its boxes grow and shrink, a click still chooses the box
// under it, and what is copied keeps its own size.
void PictureWindowTest::zoomsOnScreenOnly() {
    QFETCH(QStringList, asked);
    QFETCH(double, factor);
    Convert(DefaultText);
    Form->Pictures.Show();
    PictureWindow* picture = PictureOf(*Form);
    // Taken before zooming, at factor 1, as the measure for what follows.
    const QSize own = picture->Canvas()->size();
    const QRect box = picture->BoxOf(4);
    for (const QString& each : asked) {
        const QString kind = each.section(' ', 0, 0);
        // Everything after the first blank, as a menu entry's text may hold blanks itself.
        const QString what = each.section(' ', 1);
        if (kind == "menu") {
            QTimer::singleShot(0, [what] { ChooseInOpenMenu(what); });
            QTest::keyClick(picture->Canvas(), Qt::Key_F10, Qt::ShiftModifier);
        } else if (kind == "key" || kind == "plain") {
            QTest::keyClick(picture->Canvas(), what.at(0).toLatin1(),
                            kind == "key" ? Qt::ControlModifier : Qt::NoModifier);
        } else {
            // An event built by hand: no pixel delta, and the turn as the vertical angle.
            // sendEvent delivers it at once, so its effect is there when the next string is
            // handled.
            QWheelEvent wheel(QPointF(2, 2), picture->Canvas()->mapToGlobal(QPointF(2, 2)), {},
                              QPoint(0, what.toInt()), Qt::NoButton,
                              kind == "wheel" ? Qt::ControlModifier : Qt::NoModifier,
                              Qt::NoScrollPhase, false);
            QApplication::sendEvent(picture->Canvas(), &wheel);
        }
    }
    // Rounded up so that the last part of a pixel is not cut off: a width of 101 at 1.5 is 151.5
    // and gives 152.
    QCOMPARE(picture->Canvas()->size(),
             QSize(qCeil(own.width() * factor), qCeil(own.height() * factor)));
    const QRect zoomed = picture->BoxOf(4);
    // The upper left corner is rounded down instead: 15 at 1.5 is 22.5 and gives 22.
    QCOMPARE(zoomed.topLeft(), QPoint(qFloor(box.left() * factor), qFloor(box.top() * factor)));
    // Aligned outwards to whole pixels at either edge.
    QVERIFY(qAbs(zoomed.width() - box.width() * factor) <= 2.0);
    // The click is given in zoomed coordinates and has to be turned back by the factor to hit node
    // 4.
    QTest::mouseClick(picture->Canvas(), Qt::LeftButton, Qt::NoModifier, zoomed.center());
    QCOMPARE(picture->MarkedNode(), 4);
    QCOMPARE(picture->Image().size(),
             QSize(picture->Layout().Width * 2, picture->Layout().Height * 2));
}

// On screen the palette's colours; in what is saved or copied, black on
// white.
void PictureWindowTest::paletteOnScreenPaperInFiles() {
    Convert(DefaultText);
    Form->Pictures.Show();
    PictureWindow* picture = PictureOf(*Form);
    QPalette dark = picture->palette();
    // Neither black nor white, so the screen's colours can be told from those of the paper.
    dark.setColor(QPalette::Base, QColor(0x11, 0x11, 0x11));
    dark.setColor(QPalette::Text, QColor(0xee, 0xee, 0xee));
    picture->setPalette(dark);
    const QImage screen = picture->Canvas()->grab().toImage();
    QCOMPARE(screen.pixelColor(1, 1), QColor(0x11, 0x11, 0x11));
    // Counts exact matches. Smoothed edges give mixed colours, so the checks ask for some pixels
    // and not for a number.
    const auto count = [](const QImage& image, const QColor& colour) {
        int found = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                found += image.pixelColor(x, y) == colour ? 1 : 0;
            }
        }
        return found;
    };
    QVERIFY(count(screen, QColor(0xee, 0xee, 0xee)) > 0);
    QCOMPARE(count(screen, Qt::black), 0);
    const QImage paper = picture->Image();
    QCOMPARE(paper.pixelColor(1, 1), QColor(Qt::white));
    QVERIFY(count(paper, Qt::black) > 0);
}

void PictureWindowTest::openedTwiceComesForward() {
    Convert(DefaultText);
    Form->Pictures.Show();
    PictureWindow* first = PictureOf(*Form);
    // Puts the picture behind the main window, so that the second Show() has something to do.
    first->lower();
    Form->activateWindow();
    Form->Pictures.Show();
    QCOMPARE(Form->findChildren<PictureWindow*>().size(), 1);
    // A count of one alone would also hold if the old window had been replaced.
    QCOMPARE(PictureOf(*Form), first);
    QVERIFY(QTest::qWaitForWindowActive(first));
}

void PictureWindowTest::escapeCloses() {
    Form->Pictures.Show();
    PictureWindow* picture = PictureOf(*Form);
    QTest::keyClick(picture->Canvas(), Qt::Key_Escape);
    // picture is used after closing, so Escape has to hide the window and keep the object.
    QVERIFY(!picture->isVisible());
    // Opened again, it is the same window, shown.
    Form->Pictures.Show();
    QVERIFY(picture->isVisible());
}

void PictureWindowTest::closesWithTheMainWindow() {
    Form->Pictures.Show();
    PictureWindow* picture = PictureOf(*Form);
    QVERIFY(picture->isVisible());
    // The picture is a window of its own, so closing the main window has to close it too; the
    // pointer is read afterwards, so the object has to live on.
    Form->close();
    QVERIFY(!picture->isVisible());
}

int main(int argc, char** argv) {
    // The result becomes the exit code, through which a test runner learns of failures.
    return RunInApplication<PictureWindowTest>(argc, argv);
}

#include "PictureWindowTest.moc"
