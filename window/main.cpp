#include "Application.h"
#include "TFormMain.h"

#include <cstdio>
#include <cstdlib>

namespace {

// Qt ends the process with abort() when it cannot reach a display; say
// what went wrong instead and leave with an ordinary failure status.
void ReportStartFailure(QtMsgType type, const QMessageLogContext&, const QString& message) {
    std::fprintf(stderr, "%s\n", qPrintable(message));
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "exprtree: cannot open its window: no usable display "
                             "(is DISPLAY set to a running X server?)\n");
        std::_Exit(EXIT_FAILURE);
    }
}

} // namespace

int main(int argc, char** argv) {
    const QtMessageHandler previous = qInstallMessageHandler(ReportStartFailure);
    Application application(argc, argv);
    qInstallMessageHandler(previous);

    TFormMain FormMain;
    FormMain.show();
    return application.exec();
}
