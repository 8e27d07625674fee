// One conversion run in the shown window at its default size, including
// filling both views and painting the window again; with the picture
// window open, painting it again too.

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

int main(int argc, char** argv) {
    return RunInApplication<WindowBench>(argc, argv);
}

#include "WindowBench.moc"
