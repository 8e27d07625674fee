/*
 * Sends the main window a long run of random typing, pasting, key presses and clicks. Once a
 * conversion has run, each event is followed by a check that the two memo views agree with the
 * text the recorder holds. One seeded generator makes every draw, so the logged seed repeats the
 * sequence. Boxes are closed by ModalCloser's timer while an event is still being handled, and a
 * window that the input closed is shown again before the next event.
 */
#include "Application.h"
#include "ModalCloser.h"
#include "RunRecorder.h"
#include "TFormMain.h"
#include "WindowSupport.h"

#include <QRandomGenerator>
#include <QTest>

namespace {

// Keys a user may press; letters and odd characters arrive as typed text.
const Qt::Key Keys[] = {Qt::Key_Tab,   Qt::Key_Backtab, Qt::Key_Left,      Qt::Key_Right,
                        Qt::Key_Up,    Qt::Key_Down,    Qt::Key_Space,     Qt::Key_Return,
                        Qt::Key_Enter, Qt::Key_Escape,  Qt::Key_Backspace, Qt::Key_Delete,
                        Qt::Key_Home,  Qt::Key_End};
// The blank stands twice, so it is drawn twice as often as any other character. The last two
// characters lie beyond ASCII and are sent another way in Act.
const QString Typed = QStringLiteral("0123456789+-*/^()  xZ.　２");

// Pieces pasted whole, long enough to reach the limits of nodes, positions
// and literals.
const QString Pasted[] = {QStringLiteral("1+").repeated(30), QStringLiteral("-").repeated(60),
                          QStringLiteral("(").repeated(130), QStringLiteral(")").repeated(130),
                          QStringLiteral(" ").repeated(120), QStringLiteral("2147483599"),
                          QStringLiteral("9999999999")};

// An unset variable, or one that is no number or does not fit 32 bits, leaves ok false and gives a
// fresh random seed.
quint32 SeedFromEnvironment() {
    bool ok = false;
    const quint32 seed = qEnvironmentVariable("EXPRTREE_MONKEY_SEED").toUInt(&ok);
    return ok ? seed : QRandomGenerator::system()->generate();
}

// A number is taken as it stands, so 0 runs no events; anything else falls back to 3000.
int EventsFromEnvironment() {
    bool ok = false;
    const int events = qEnvironmentVariableIntValue("EXPRTREE_MONKEY_EVENTS", &ok);
    return ok ? events : 3000;
}

} // namespace

class MonkeyTest : public QObject {
    Q_OBJECT

private slots:
    void randomInputKeepsViewsTrue();

private:
    QString Act(TFormMain& form, QRandomGenerator& random);
};

// One random key press or click on a control; returns what it did.
QString MonkeyTest::Act(TFormMain& form, QRandomGenerator& random) {
    QWidget* focus = QApplication::focusWidget() ? QApplication::focusWidget() : &form;
    // One draw from 0 to 99 picks the action: below 40 types, 40 to 84 presses a key, 85 and up
    // clicks. A 0 or 1 pastes, but only with the focus in EditShiki; elsewhere it types.
    const int choice = random.bounded(100);
    if (choice < 2 && focus == form.EditShiki) {
        const QString& piece = Pasted[random.bounded(int(std::size(Pasted)))];
        form.EditShiki->insert(piece);
        return QStringLiteral("paste %1 characters").arg(piece.size());
    }
    if (choice < 40) {
        const QChar typed = Typed[random.bounded(Typed.size())];
        if (typed.unicode() < 0x80) {
            QTest::keyClicks(focus, QString(typed));
        } else {
            // keyClicks derives key codes from ASCII characters, so any other character goes as an
            // event that carries only its text.
            QTest::sendKeyEvent(QTest::Click, focus, Qt::Key_unknown, QString(typed), {});
        }
        return QStringLiteral("type '%1' into %2").arg(typed).arg(focus->objectName());
    }
    if (choice < 85) {
        const Qt::Key key = Keys[random.bounded(int(std::size(Keys)))];
        QTest::keyClick(focus, key);
        return QStringLiteral("key %1 on %2").arg(key, 0, 16).arg(focus->objectName());
    }
    QWidget* const targets[] = {form.EditShiki, form.ButtonBegin, form.ButtonClose,
                                form.MemoMemory->viewport(), form.MemoTree->viewport()};
    QWidget* target = targets[random.bounded(int(std::size(targets)))];
    const QPoint at(random.bounded(target->width()), random.bounded(target->height()));
    QTest::mouseClick(target, Qt::LeftButton, {}, at);
    return QStringLiteral("click %1 at %2,%3")
        .arg(target->objectName().isEmpty() ? target->parent()->objectName() : target->objectName())
        .arg(at.x())
        .arg(at.y());
}

void MonkeyTest::randomInputKeepsViewsTrue() {
    const quint32 seed = SeedFromEnvironment();
    const int events = EventsFromEnvironment();
    // Logged before the first event, so the seed is known even if a later event crashes the run.
    qInfo("seed %u (set EXPRTREE_MONKEY_SEED to repeat), %d events", seed, events);
    QRandomGenerator random(seed);

    TFormMain form;
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    ModalCloser closer;
    RunRecorder recorder(&form);

    int boxes = 0;
    int reopened = 0;
    for (int i = 0; i < events; ++i) {
        const QString action = Act(form, random);
        const QString where = QStringLiteral("seed %1, event %2: %3, text '%4'")
                                  .arg(seed)
                                  .arg(i)
                                  .arg(action, recorder.convertedText);
        if (recorder.runs > 0) {
            QVERIFY2(ViewsShow(form.MemoMemory, form.MemoTree, recorder.convertedText),
                     qPrintable(where));
        }
        for (const ModalCloser::Seen& box : closer.seen) {
            QVERIFY2(box.closed, qPrintable(where));
        }
        boxes += closer.seen.size();
        // Emptied each round, so a box is counted once and reported with the event that opened it.
        closer.seen.clear();
        if (!form.isVisible()) {
            ++reopened;
            form.show();
            QVERIFY2(QTest::qWaitForWindowActive(&form), qPrintable(where));
        }
    }
    qInfo("%d conversion runs, %d modal boxes closed, window reopened %d times", recorder.runs,
          boxes, reopened);
    // Without a run the views were never compared, and the test would pass having checked nothing.
    QVERIFY2(recorder.runs > 0, "the monkey never started a conversion");
}

int main(int argc, char** argv) {
    return RunInApplication<MonkeyTest>(argc, argv);
}

#include "MonkeyTest.moc"
