// One edit in the shown window at its default size: a conversion run,
// filling both views and painting the window again; with the picture
// window open, painting it again too. Two main windows, one of them with
// its picture open, take their edits in turn, so that the machine's load
// falls on both sides alike; each edit converts a text other than the one
// before it, as typing does. Prints, for each text, one line:
//
//     edit NAME CLOSED OPEN RATIO CLOSED_LOW CLOSED_HIGH OPEN_LOW OPEN_HIGH
//
// the medians in milliseconds, the ratio of the medians, and the quartiles
// of each side as the spread of the runs. And one step moved in the
// stepper window, its views filled and it painted again.

#include "Application.h"
#include "Convert.h"
#include "StepperWindow.h"
#include "TFormMain.h"
#include "WindowSupport.h"

#include <QElapsedTimer>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Edits measured on each side.
constexpr int Edits = 41;

const QString DefaultText = QStringLiteral("12+3^5^(-1/2)*(67-8+912)");

bool Accepted(const QString& text) {
    exprtree::NodeTable table;
    const QByteArray bytes = text.toUtf8();
    return exprtree::Convert(table, std::string_view(bytes.constData(), bytes.size())).Ended ==
           exprtree::Outcome::Accepted;
}

// The edit to text, in milliseconds.
double Edit(TFormMain& form, PictureWindow* picture, const QString& text) {
    form.EditShiki->setText(text);
    QElapsedTimer clock;
    clock.start();
    form.ButtonBeginClick();
    form.repaint();
    if (picture != nullptr) {
        picture->repaint();
    }
    return static_cast<double>(clock.nsecsElapsed()) / 1e6;
}

// The value at a fraction of the way through the sorted times.
double At(std::vector<double> times, double fraction) {
    const auto place =
        static_cast<std::ptrdiff_t>(fraction * static_cast<double>(times.size() - 1));
    std::nth_element(times.begin(), times.begin() + place, times.end());
    return times[static_cast<std::size_t>(place)];
}

} // namespace

class WindowBench : public QObject {
    Q_OBJECT

private slots:
    void edit_data();
    void edit();
    void stepperMove_data();
    void stepperMove();

private:
    static void Texts(const QString& prefix);
};

// The default text and the 100-node chains, each row's name prefixed.
void WindowBench::Texts(const QString& prefix) {
    QTest::addColumn<QString>("text");
    QTest::newRow(qPrintable(prefix + "default")) << DefaultText;
    QTest::newRow(qPrintable(prefix + "sign-chain-100")) << QString(99, u'-') + u'1';
    QTest::newRow(qPrintable(prefix + "flat-sum-100")) << QStringLiteral("1+").repeated(49) + u'1';
    QTest::newRow(qPrintable(prefix + "power-chain-100"))
        << QStringLiteral("2^").repeated(49) + u'2';
}

void WindowBench::edit_data() {
    Texts(QString());
}

void WindowBench::edit() {
    QFETCH(QString, text);
    // A text that stops with a box would measure the box.
    QVERIFY2(Accepted(text), qPrintable(text + " does not convert"));
    TFormMain closed;
    TFormMain open;
    for (TFormMain* form : {&closed, &open}) {
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form));
    }
    open.Pictures.Show();
    PictureWindow* picture = open.findChild<PictureWindow*>();
    QVERIFY(picture != nullptr);
    QVERIFY(QTest::qWaitForWindowExposed(picture));
    // Between two edits of the text measured, another text, unmeasured.
    const QString between = text == DefaultText ? QStringLiteral("1") : DefaultText;
    std::vector<double> closedTimes;
    std::vector<double> openTimes;
    for (int round = 0; round <= Edits; ++round) {
        const bool openFirst = round % 2 != 0;
        for (const bool side : {openFirst, !openFirst}) {
            TFormMain& form = side ? open : closed;
            PictureWindow* shown = side ? picture : nullptr;
            Edit(form, shown, between);
            const double time = Edit(form, shown, text);
            // The first round warms both sides up.
            if (round > 0) {
                (side ? openTimes : closedTimes).push_back(time);
            }
        }
    }
    QVERIFY(ViewsShow(closed.MemoMemory, closed.MemoTree, text));
    QVERIFY(ViewsShow(open.MemoMemory, open.MemoTree, text));
    QVERIFY(picture->Layout().NodeCount() > 0);
    const double closedMedian = At(closedTimes, 0.5);
    const double openMedian = At(openTimes, 0.5);
    std::printf("edit %s %.3f %.3f %.3f %.3f %.3f %.3f %.3f\n", QTest::currentDataTag(),
                closedMedian, openMedian, openMedian / closedMedian, At(closedTimes, 0.25),
                At(closedTimes, 0.75), At(openTimes, 0.25), At(openTimes, 0.75));
    std::fflush(stdout);
}

void WindowBench::stepperMove_data() {
    Texts(QStringLiteral("step-"));
}

// Each move goes one step on from the last, round the steps again from
// the first after the last, so that the time is that of every step.
void WindowBench::stepperMove() {
    QFETCH(QString, text);
    TFormMain form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.EditShiki->setText(text);
    form.ButtonBeginClick();
    form.Stepper.Show(form.MemoMemory, form.MemoTree);
    auto* stepper = form.findChild<StepperWindow*>();
    QVERIFY(QTest::qWaitForWindowExposed(stepper));
    QBENCHMARK {
        stepper->ShowStep(stepper->StepShown() % stepper->StepCount() + 1);
        stepper->repaint();
    }
}

int main(int argc, char** argv) {
    return RunInApplication<WindowBench>(argc, argv);
}

#include "WindowBench.moc"
