// Starts as exprtree does, or with BARE_WINDOW as a bare Qt Widgets window of
// the same size (with LABEL, one that shows a line of text), prints the
// wall-clock time of the window's first paint in nanoseconds and quits.

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <ctime>

#ifndef BARE_WINDOW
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

} // namespace

int main(int argc, char** argv) {
#ifdef BARE_WINDOW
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
