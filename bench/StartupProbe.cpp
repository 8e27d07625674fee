// Starts as exprtree does, or with BARE_WINDOW as a bare Qt Widgets window of
// the same size (with LABEL, one that shows a line of text), or with FLOOR
// as a plain Qt program that builds exprtree's start screen directly: the
// same six controls, texts, sizes and faces, named as installed. Prints the
// wall-clock time of the window's first paint in nanoseconds and quits.

#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <ctime>

#if !defined(BARE_WINDOW) && !defined(FLOOR)
#include "Application.h"
#include "TFormMain.h"
#endif

namespace {

class FirstPaint : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !Seen) {
            Seen = true;
            timespec now{};
            clock_gettime(CLOCK_REALTIME, &now);
            std::printf("%lld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool Seen = false;
};

#ifdef FLOOR
void BuildStartScreen(QWidget& window) {
    window.setWindowTitle(QStringLiteral("FormMain"));
    window.setFont(QFont(QStringLiteral("BIZ UDPGothic"), 9));
    window.setGeometry(198, 154, 783, 529);
    const QFont gothic(QStringLiteral("BIZ UDGothic"), 12);
    auto* panel = new QFrame(&window);
    panel->setGeometry(0, 0, 783, 55);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setFont(QFont(QStringLiteral("BIZ UDMincho"), 12));
    (new QLabel(QStringLiteral("　数式"), panel))->setGeometry(1, 1, 66, 53);
    auto* edit = new QLineEdit(QStringLiteral("12+3^5^(-1/2)*(67-8+912)"), panel);
    edit->setGeometry(67, 14, 389, 24);
    edit->setFont(gothic);
    (new QPushButton(QStringLiteral("終了"), panel))->setGeometry(714, 14, 75, 25);
    (new QPushButton(QStringLiteral("変換"), panel))->setGeometry(479, 16, 75, 25);
    const std::pair<QString, QRect> views[] = {{QStringLiteral("内部表現"), {0, 55, 325, 474}},
                                               {QStringLiteral("木構造"), {325, 55, 458, 474}}};
    for (const auto& [text, geometry] : views) {
        auto* view = new QPlainTextEdit(text, &window);
        view->setGeometry(geometry);
        view->setFont(gothic);
        view->setReadOnly(true);
        view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    }
    edit->setFocus();
    edit->selectAll();
}
#endif

} // namespace

int main(int argc, char** argv) {
#ifdef FLOOR
    QApplication application(argc, argv);
    QWidget window;
    BuildStartScreen(window);
#elif defined(BARE_WINDOW)
    QApplication application(argc, argv);
    QWidget window;
    window.resize(783, 529);
#ifdef LABEL
    QLabel label(QStringLiteral("12+3^5^(-1/2)*(67-8+912)"), &window);
#endif
#else
    Application application(argc, argv);
    TFormMain window;
#endif
    FirstPaint watcher;
    window.installEventFilter(&watcher);
    window.show();
    return application.exec();
}
