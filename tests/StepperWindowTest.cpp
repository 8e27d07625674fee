// The stepper window: opened from either view's menu, titled after the
// text, following the conversions, showing at every step what the core
// replays and says, moved by the core's stops and by the keys, told to
// screen readers once per step, and closed by Esc and with the main window.

#include "StepperWindow.h"

#include "Convert.h"
#include "ModalCloser.h"
#include "Narration.h"
#include "StepPlace.h"
#include "StepStops.h"
#include "StepViews.h"
#include "TFormMain.h"
#include "ViewLines.h"
#include "WindowSupport.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <memory>

namespace {

// A conversion recorded by the core alone, on a table of its own.
struct Recording {
    exprtree::NodeTable table;
    exprtree::StepList steps;
    exprtree::ConvertResult result;
};

Recording Record(const QString& text) {
    Recording run;
    const QByteArray bytes = text.toUtf8();
    run.result = exprtree::Convert(run.table, std::string_view(bytes.constData(), bytes.size()),
                                   nullptr, &run.steps);
    return run;
}

exprtree::LineSink Into(QStringList& lines) {
    return
        [&lines](std::string_view line) { lines << QString::fromUtf8(line.data(), line.size()); };
}

StepperWindow* StepperOf(const TFormMain& form) {
    return form.findChild<StepperWindow*>();
}

template <typename Widget> Widget* Part(const StepperWindow* stepper, const char* name) {
    return stepper->findChild<Widget*>(QString::fromLatin1(name));
}

QString SentenceOf(const StepperWindow* stepper) {
    return Part<QLabel>(stepper, "StepSentence")->text();
}

QStringList CallsOf(const StepperWindow* stepper) {
    const auto* calls = Part<QListWidget>(stepper, "StepCalls");
    QStringList lines;
    for (int i = 0; i < calls->count(); ++i) {
        lines << calls->item(i)->text();
    }
    return lines;
}

const QString RangeError = QString(100, u'-') + QStringLiteral("1");

} // namespace

class StepperWindowTest : public FormFixture {
    Q_OBJECT

public:
    StepperWindowTest() : FormFixture(StepperWindow::ShowActionText) {}

private slots:
    void entryInBothMenus_data();
    void entryInBothMenus();
    void nothingBeforeAnyConversion();
    void titledAfterTheText_data();
    void titledAfterTheText();
    void textShownAsTyped_data();
    void textShownAsTyped();
    void followsConversionsAndResumes();
    void viewsAtEveryStepAreTheCoresReplay_data();
    void viewsAtEveryStepAreTheCoresReplay();
    void lastStepShowsWhatTheConversionShows_data();
    void lastStepShowsWhatTheConversionShows();
    void viewsLookAndLinkAsTheMainWindows();
    void unitsStopWhereTheCoreSays_data();
    void unitsStopWhereTheCoreSays();
    void keysMove_data();
    void keysMove();
    void spacePlaysAndStops();
    void announcedOncePerStepNotWhilePlaying();
    void tabReachesEveryNamedControl();
    void escapeCloses();
    void closesWithTheMainWindow();

private:
    void Convert(const QString& text);
    StepperWindow* Open();
};

// A box that the run brings up is closed as the user closes it.
void StepperWindowTest::Convert(const QString& text) {
    const ModalCloser closer;
    FormFixture::Convert(text);
}

StepperWindow* StepperWindowTest::Open() {
    Form->Stepper.Show(Form->MemoMemory, Form->MemoTree);
    return StepperOf(*Form);
}

void StepperWindowTest::entryInBothMenus_data() {
    AddViewMenuRows();
}

// The entry follows 図を表示..., is the menu's last, and opens the window
// on the text converted, at step 0; the main window keeps its controls.
void StepperWindowTest::entryInBothMenus() {
    QFETCH(QString, view);
    QFETCH(int, reason);
    const qsizetype controls = Form->findChildren<QWidget*>().size();
    Convert(QStringLiteral("1-2-3"));
    const QStringList entries = OpenFromMenu(view, reason);
    QCOMPARE(entries.mid(entries.size() - 2),
             QStringList({PictureWindow::ShowActionText, StepperWindow::ShowActionText}));
    StepperWindow* stepper = StepperOf(*Form);
    QVERIFY(stepper != nullptr);
    QVERIFY(stepper->isVisible());
    QCOMPARE(stepper->StepShown(), std::size_t{0});
    QCOMPARE(stepper->StepCount(), Record(QStringLiteral("1-2-3")).steps.size());
    QCOMPARE(SentenceOf(stepper), StepperWindow::NothingDoneYet);
    QCOMPARE(Form->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).contains(stepper), true);
    QCOMPARE(Form->findChildren<QWidget*>().size() - stepper->findChildren<QWidget*>().size() - 1,
             controls);
}

// Opened before any conversion, it says there is nothing to step through,
// and its moves do nothing.
void StepperWindowTest::nothingBeforeAnyConversion() {
    StepperWindow* stepper = Open();
    QCOMPARE(stepper->windowTitle(), QStringLiteral("手順"));
    QCOMPARE(SentenceOf(stepper), StepperWindow::NothingConverted);
    QCOMPARE(stepper->StepCount(), std::size_t{0});
    Part<QPushButton>(stepper, "StepNext")->click();
    QTest::keyClick(stepper, Qt::Key_End);
    QCOMPARE(stepper->StepShown(), std::size_t{0});
    QVERIFY(LinesOf(Part<QPlainTextEdit>(stepper, "StepListing")).join("").isEmpty());
}

void StepperWindowTest::titledAfterTheText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("title");
    QTest::newRow("LeftChain") << "1-2-3"
                               << "手順 - 1-2-3";
    QTest::newRow("Invalid") << "1+x"
                             << "手順 - 1+x";
    QTest::newRow("Empty") << ""
                           << "手順 - ";
}

void StepperWindowTest::titledAfterTheText() {
    QFETCH(QString, text);
    QFETCH(QString, title);
    StepperWindow* stepper = Open();
    Convert(text);
    QCOMPARE(stepper->windowTitle(), title);
    QCOMPARE(QAccessible::queryAccessibleInterface(stepper)->text(QAccessible::Name), title);
}

void StepperWindowTest::textShownAsTyped_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("TwoSpaces") << "1+2  x";
    QTest::newRow("Tab") << "1\t+ 2";
    QTest::newRow("Markup") << "1<2 &amp; 3";
}

// Before the first step and at the scanner's first character, the text is
// read back from the label as it was typed.
void StepperWindowTest::textShownAsTyped() {
    QFETCH(QString, text);
    Convert(text);
    StepperWindow* stepper = Open();
    for (const std::size_t step : {std::size_t{0}, std::size_t{1}}) {
        stepper->ShowStep(step);
        QTextDocument shown;
        shown.setHtml(Part<QLabel>(stepper, "StepExpression")->text());
        QVERIFY2(shown.toPlainText() == text, QByteArray::number(qulonglong(step)));
    }
}

// Every conversion starts it again at step 0; closed and opened again, it
// shows the step it showed.
void StepperWindowTest::followsConversionsAndResumes() {
    Convert(QStringLiteral("1-2-3"));
    StepperWindow* stepper = Open();
    QTest::keyClick(stepper, Qt::Key_End);
    QCOMPARE(stepper->StepShown(), stepper->StepCount());
    Convert(QStringLiteral("2^3^2"));
    QCOMPARE(stepper->StepShown(), std::size_t{0});
    QCOMPARE(stepper->StepCount(), Record(QStringLiteral("2^3^2")).steps.size());
    QCOMPARE(stepper->windowTitle(), QStringLiteral("手順 - 2^3^2"));
    stepper->ShowStep(7);
    stepper->close();
    QCOMPARE(Open(), stepper);
    QVERIFY(stepper->isVisible());
    QCOMPARE(stepper->StepShown(), std::size_t{7});
}

void StepperWindowTest::viewsAtEveryStepAreTheCoresReplay_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("LeftChain") << "1-2-3";
    QTest::newRow("PowerChain") << "2^3^2";
    QTest::newRow("Invalid") << "(1+2)*x";
    QTest::newRow("RunTimeError") << RangeError;
    QTest::newRow("Overflow") << "1+2147483647";
}

// At every step: the views as the core's replay writes them, the picture
// as the core lays it out, the written node marked, the procedures active
// and the sentence as the core says them.
void StepperWindowTest::viewsAtEveryStepAreTheCoresReplay() {
    QFETCH(QString, text);
    Convert(text);
    StepperWindow* stepper = Open();
    const Recording run = Record(text);
    const QByteArray bytes = text.toUtf8();
    const exprtree::Narration told =
        exprtree::Narrate(std::string_view(bytes.constData(), bytes.size()), run.steps, run.result,
                          run.table, exprtree::Language::Japanese);
    QCOMPARE(stepper->StepCount(), run.steps.size());
    for (std::size_t k = 0; k <= run.steps.size(); ++k) {
        stepper->ShowStep(k);
        const exprtree::SteppedTable stepped = exprtree::TableAtStep(run.steps, k);
        const exprtree::NodeTable& shown = exprtree::TableShownAt(stepped, run.result);
        QStringList listing;
        QStringList tree;
        exprtree::WriteViewsAt(stepped, run.result, Into(listing), Into(tree));
        const QByteArray at = QByteArray::number(qulonglong(k));
        QVERIFY2(LinesOf(Part<QPlainTextEdit>(stepper, "StepListing")).join('\n') ==
                     listing.join('\n'),
                 at);
        QVERIFY2(LinesOf(Part<QPlainTextEdit>(stepper, "StepTree")).join('\n') == tree.join('\n'),
                 at);
        QVERIFY2(BoxesOf(stepper->Picture()) == BoxesOf(exprtree::PictureAt(stepped, run.result)),
                 at);
        const int written =
            k == 0 ? -1 : exprtree::LineWritten(run.steps[k - 1], shown, exprtree::View::Listing);
        QVERIFY2(stepper->MarkedNode() ==
                     exprtree::NodeOfLine(shown, exprtree::View::Listing, written),
                 at);
        QVERIFY2(HighlightedLine(Part<QPlainTextEdit>(stepper, "StepListing")) == written, at);
        QStringList calls;
        for (const exprtree::ActiveCall& call : exprtree::CallsAt(run.steps, k)) {
            calls << QString::fromStdString(told.Calls[call.Entered]);
        }
        QVERIFY2(CallsOf(stepper) == calls, at);
        QVERIFY2(SentenceOf(stepper) == (k == 0 ? StepperWindow::NothingDoneYet
                                                : QString::fromStdString(told.Sentences[k - 1])),
                 at);
    }
}

void StepperWindowTest::lastStepShowsWhatTheConversionShows_data() {
    viewsAtEveryStepAreTheCoresReplay_data();
}

// After the last step the views are the main window's, empty after a
// run-time error, and the core's ending is said.
void StepperWindowTest::lastStepShowsWhatTheConversionShows() {
    QFETCH(QString, text);
    Convert(text);
    StepperWindow* stepper = Open();
    QTest::keyClick(stepper, Qt::Key_End);
    QCOMPARE(LinesOf(Part<QPlainTextEdit>(stepper, "StepListing")), LinesOf(Form->MemoMemory));
    QCOMPARE(LinesOf(Part<QPlainTextEdit>(stepper, "StepTree")), LinesOf(Form->MemoTree));
    const Recording run = Record(text);
    const QByteArray bytes = text.toUtf8();
    const exprtree::Narration told =
        exprtree::Narrate(std::string_view(bytes.constData(), bytes.size()), run.steps, run.result,
                          run.table, exprtree::Language::Japanese);
    QVERIFY(
        Part<QLabel>(stepper, "StepDetail")->text().endsWith(QString::fromStdString(told.Ending)));
}

// The views have the main window's fonts and palette, and a line chosen in
// one marks the other's line and the node in the picture.
void StepperWindowTest::viewsLookAndLinkAsTheMainWindows() {
    Convert(QStringLiteral("1-2-3"));
    StepperWindow* stepper = Open();
    QTRY_COMPARE(QApplication::activeWindow(), stepper);
    auto* listing = Part<QPlainTextEdit>(stepper, "StepListing");
    auto* tree = Part<QPlainTextEdit>(stepper, "StepTree");
    QCOMPARE(listing->font(), Form->MemoMemory->font());
    QCOMPARE(tree->font(), Form->MemoTree->font());
    QCOMPARE(listing->palette(), Form->MemoMemory->palette());
    QTest::keyClick(stepper, Qt::Key_End);
    const Recording run = Record(QStringLiteral("1-2-3"));
    // From the last line up, so that each is a move of the caret.
    listing->setFocus();
    for (int line = listing->blockCount() - 1; line >= 0; --line) {
        listing->setTextCursor(QTextCursor(listing->document()->findBlockByNumber(line)));
        QCOMPARE(stepper->MarkedNode(),
                 exprtree::NodeOfLine(run.table, exprtree::View::Listing, line));
        QCOMPARE(HighlightedLine(tree),
                 exprtree::LinkedLine(run.table, exprtree::View::Listing, line));
    }
}

void StepperWindowTest::unitsStopWhereTheCoreSays_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("unit");
    const QString texts[] = {QStringLiteral("1-2-3"), QStringLiteral("2^3^2"),
                             QStringLiteral("1+x"), QStringLiteral("1+2147483647")};
    for (const QString& text : texts) {
        for (const exprtree::StepUnit unit : exprtree::StepUnits) {
            QTest::newRow(qPrintable(text + " " + QString::fromUtf8(exprtree::NameOf(unit).data())))
                << text << int(unit);
        }
    }
}

// → from step 0 lands on each stop of the unit chosen, then on the last
// step; ← from there lands on each stop before it, then on step 0; so do
// 次へ and 前へ.
void StepperWindowTest::unitsStopWhereTheCoreSays() {
    QFETCH(QString, text);
    QFETCH(int, unit);
    Convert(text);
    StepperWindow* stepper = Open();
    Part<QComboBox>(stepper, "StepUnit")->setCurrentIndex(unit);
    const Recording run = Record(text);
    const std::vector<bool> stops = exprtree::StopsOf(run.steps, exprtree::StepUnit(unit));
    std::vector<std::size_t> expected;
    for (std::size_t k = 1; k <= stops.size(); ++k) {
        if (stops[k - 1]) {
            expected.push_back(k);
        }
    }
    std::vector<std::size_t> forward = expected;
    if (forward.empty() || forward.back() != run.steps.size()) {
        forward.push_back(run.steps.size());
    }
    std::vector<std::size_t> back(expected.rbegin(), expected.rend());
    if (!back.empty() && back.front() == run.steps.size()) {
        back.erase(back.begin());
    }
    back.push_back(0);
    auto* next = Part<QPushButton>(stepper, "StepNext");
    for (const bool byKey : {true, false}) {
        stepper->ShowStep(0);
        std::vector<std::size_t> landed;
        while (stepper->StepShown() != run.steps.size()) {
            byKey ? QTest::keyClick(next, Qt::Key_Right) : next->click();
            landed.push_back(stepper->StepShown());
        }
        QCOMPARE(landed, forward);
        landed.clear();
        while (stepper->StepShown() != 0) {
            byKey ? QTest::keyClick(next, Qt::Key_Left)
                  : Part<QPushButton>(stepper, "StepBack")->click();
            landed.push_back(stepper->StepShown());
        }
        QCOMPARE(landed, back);
    }
}

void StepperWindowTest::keysMove_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    // From step 5 of "1-2-3", by one step.
    for (const char* control : {"StepNext", "StepFirst", "StepPlay", "StepCalls", "window"}) {
        const bool own = QByteArray(control) == "StepCalls";
        QTest::newRow(qPrintable(QStringLiteral("%1Right").arg(control)))
            << control << int(Qt::Key_Right) << 5 << (own ? 5 : 6);
        QTest::newRow(qPrintable(QStringLiteral("%1Left").arg(control)))
            << control << int(Qt::Key_Left) << 5 << (own ? 5 : 4);
        QTest::newRow(qPrintable(QStringLiteral("%1Home").arg(control)))
            << control << int(Qt::Key_Home) << 5 << (own ? 5 : 0);
        QTest::newRow(qPrintable(QStringLiteral("%1End").arg(control)))
            << control << int(Qt::Key_End) << 5 << (own ? 5 : -1);
    }
    // The slider moves by its own single step, one.
    QTest::newRow("SliderRight") << "StepSlider" << int(Qt::Key_Right) << 5 << 6;
    QTest::newRow("SliderEnd") << "StepSlider" << int(Qt::Key_End) << 5 << -1;
}

// ← → Home End move, except where a control has keys of its own; -1 is
// the last step.
void StepperWindowTest::keysMove() {
    QFETCH(QString, control);
    QFETCH(int, key);
    QFETCH(int, from);
    QFETCH(int, to);
    Convert(QStringLiteral("1-2-3"));
    StepperWindow* stepper = Open();
    stepper->ShowStep(std::size_t(from));
    QWidget* target = control == "window" ? stepper : stepper->findChild<QWidget*>(control);
    QVERIFY(target != nullptr);
    QTest::keyClick(target, Qt::Key(key));
    QCOMPARE(stepper->StepShown(), to < 0 ? stepper->StepCount() : std::size_t(to));
}

// Space plays from the step shown, the steps follow one another, and Space
// stops; at the last step play stops by itself, and starts again from 0.
void StepperWindowTest::spacePlaysAndStops() {
    Convert(QStringLiteral("2^3^2"));
    StepperWindow* stepper = Open();
    Part<QComboBox>(stepper, "StepSpeed")->setCurrentIndex(2);
    auto* play = Part<QPushButton>(stepper, "StepPlay");
    QTest::keyClick(Part<QPushButton>(stepper, "StepNext"), Qt::Key_Space);
    QVERIFY(stepper->Playing());
    QCOMPARE(play->text(), QStringLiteral("停止"));
    QTRY_VERIFY(stepper->StepShown() >= 2);
    QTest::keyClick(play, Qt::Key_Space);
    QVERIFY(!stepper->Playing());
    QCOMPARE(play->text(), QStringLiteral("再生"));
    const std::size_t stopped = stepper->StepShown();
    QTest::keyClick(stepper, Qt::Key_Right);
    QCOMPARE(stepper->StepShown(), stopped + 1);
    stepper->ShowStep(stepper->StepCount() - 2);
    play->click();
    QTRY_VERIFY(!stepper->Playing());
    QCOMPARE(stepper->StepShown(), stepper->StepCount());
    play->click();
    QVERIFY(stepper->Playing());
    QCOMPARE(stepper->StepShown(), std::size_t{0});
}

// Each step shown is told once; while playing none is, and where play
// stops, the step it stopped at is, once. The name a reader reads is the
// sentence told.
void StepperWindowTest::announcedOncePerStepNotWhilePlaying() {
    Convert(QStringLiteral("1-2-3"));
    StepperWindow* stepper = Open();
    QSignalSpy told(stepper, &StepperWindow::Announced);
    auto* sentence = Part<QLabel>(stepper, "StepSentence");
    for (int move = 1; move <= 3; ++move) {
        QTest::keyClick(stepper, Qt::Key_Right);
        QCOMPARE(told.count(), move);
        QCOMPARE(told.last().at(0).toString(), sentence->text());
        QCOMPARE(QAccessible::queryAccessibleInterface(sentence)->text(QAccessible::Name),
                 sentence->text());
    }
    told.clear();
    Part<QComboBox>(stepper, "StepSpeed")->setCurrentIndex(2);
    stepper->ShowStep(stepper->StepCount() - 3);
    told.clear();
    QTest::keyClick(stepper, Qt::Key_Space);
    QTRY_VERIFY(!stepper->Playing());
    QCOMPARE(told.count(), 1);
    QVERIFY(told.last().at(0).toString().startsWith(sentence->text()));
}

// Tab goes through every control, each named, and comes back.
void StepperWindowTest::tabReachesEveryNamedControl() {
    Convert(QStringLiteral("1-2-3"));
    StepperWindow* stepper = Open();
    QTRY_COMPARE(QApplication::activeWindow(), stepper);
    QCOMPARE(QApplication::focusWidget(), Part<QWidget>(stepper, "StepNext"));
    const QStringList controls = {"StepFirst",  "StepBack",    "StepNext", "StepLast",
                                  "StepSlider", "StepPlay",    "StepUnit", "StepSpeed",
                                  "StepCalls",  "StepListing", "StepTree"};
    QStringList reached;
    QWidget* start = Part<QWidget>(stepper, "StepFirst");
    start->setFocus(Qt::TabFocusReason);
    QWidget* focus = start;
    do {
        reached << focus->objectName();
        QVERIFY2(!QAccessible::queryAccessibleInterface(focus)->text(QAccessible::Name).isEmpty(),
                 qPrintable(focus->objectName()));
        QTest::keyClick(focus, Qt::Key_Tab);
        focus = QApplication::focusWidget();
    } while (focus != start && reached.size() <= controls.size());
    QCOMPARE(reached.join(' '), controls.join(' '));
}

void StepperWindowTest::escapeCloses() {
    Convert(QStringLiteral("1-2-3"));
    StepperWindow* stepper = Open();
    QTest::keyClick(Part<QWidget>(stepper, "StepNext"), Qt::Key_Escape);
    QVERIFY(!stepper->isVisible());
}

void StepperWindowTest::closesWithTheMainWindow() {
    StepperWindow* stepper = Open();
    QVERIFY(stepper->isVisible());
    Form->close();
    QVERIFY(!stepper->isVisible());
}

int main(int argc, char** argv) {
    return RunInApplication<StepperWindowTest>(argc, argv);
}

#include "StepperWindowTest.moc"
