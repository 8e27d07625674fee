// One conversion run in the shown window at its default size, including
// filling both views and painting the window again.

#include "Application.h"
#include "TFormMain.h"
#include "WindowSupport.h"

#include <QTest>

class WindowBench : public QObject {
    Q_OBJECT

private slots:
    void conversionRun_data();
    void conversionRun();
};

void WindowBench::conversionRun_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("default") << QStringLiteral("12+3^5^(-1/2)*(67-8+912)");
    QTest::newRow("sign-chain-100") << QString(99, u'-') + u'1';
}

void WindowBench::conversionRun() {
    QFETCH(QString, text);
    TFormMain form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.EditShiki->setText(text);
    QBENCHMARK {
        form.ButtonBeginClick();
        form.repaint();
    }
}

int main(int argc, char** argv) {
    return RunInApplication<WindowBench>(argc, argv);
}

#include "WindowBench.moc"
