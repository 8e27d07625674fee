// One conversion run in the shown window at its default size, including
// filling both views and painting the window again; with the picture
// window open, painting it again too. And one step moved in the stepper
// window, its views filled and it painted again.

#include "Application.h"
#include "StepperWindow.h"
#include "TFormMain.h"
#include "WindowSupport.h"

#include <QTest>

class WindowBench : public QObject {
    Q_OBJECT

private slots:
    void conversionRun_data();
    void conversionRun();
    void stepperMove_data();
    void stepperMove();

private:
    static void Texts(const QString& prefix);
};

// The default text and the 100-node chains, each row's name prefixed.
void WindowBench::Texts(const QString& prefix) {
    QTest::addColumn<QString>("text");
    QTest::newRow(qPrintable(prefix + "default")) << QStringLiteral("12+3^5^(-1/2)*(67-8+912)");
    QTest::newRow(qPrintable(prefix + "sign-chain-100")) << QString(99, u'-') + u'1';
    QTest::newRow(qPrintable(prefix + "flat-sum-100")) << QStringLiteral("1+").repeated(49) + u'1';
    QTest::newRow(qPrintable(prefix + "power-chain-100"))
        << QStringLiteral("2^").repeated(49) + u'2';
}

void WindowBench::conversionRun_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("picture");
    const QString power = QStringLiteral("2^").repeated(49) + u'2';
    const QString sum = QStringLiteral("1+").repeated(49) + u'1';
    for (const bool picture : {false, true}) {
        const QString shown = picture ? QStringLiteral("+picture") : QString();
        QTest::newRow(qPrintable("default" + shown))
            << QStringLiteral("12+3^5^(-1/2)*(67-8+912)") << picture;
        QTest::newRow(qPrintable("sign-chain-100" + shown)) << QString(99, u'-') + u'1' << picture;
        QTest::newRow(qPrintable("flat-sum-100" + shown)) << sum << picture;
        QTest::newRow(qPrintable("power-chain-100" + shown)) << power << picture;
    }
}

void WindowBench::conversionRun() {
    QFETCH(QString, text);
    QFETCH(bool, picture);
    TFormMain form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.EditShiki->setText(text);
    PictureWindow* shown = nullptr;
    if (picture) {
        form.Pictures.Show();
        shown = form.findChild<PictureWindow*>();
        QVERIFY(QTest::qWaitForWindowExposed(shown));
    }
    QBENCHMARK {
        form.ButtonBeginClick();
        form.repaint();
        if (shown != nullptr) {
            shown->repaint();
        }
    }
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
