#include "Application.h"
#include "TFormMain.h"

#include <QStringList>
#include <cstdio>
#include <cstdlib>

namespace {

// Qt's messages while the application object starts, held back: when no
// display can be reached, Qt ends the process with abort() after advice
// that misleads here ("Reinstalling the application may fix this
// problem."). Then only the line that names the display is shown, with the
// program's own; otherwise every message goes out as Qt would print it.
QStringList HeldMessages;

void HoldStartMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    const QString line = qFormatLogMessage(type, context, message);
    if (type != QtFatalMsg) {
        HeldMessages << line;
        return;
    }
    for (const QString& held : HeldMessages) {
        if (held.contains(QStringLiteral("display"), Qt::CaseInsensitive)) {
            std::fprintf(stderr, "%s\n", qPrintable(held));
        }
    }
    std::fprintf(stderr, "exprtree: cannot open its window: no usable display "
                         "(is DISPLAY set to a running X server?)\n");
    std::_Exit(EXIT_FAILURE);
}

} // namespace

int main(int argc, char** argv) {
    const QtMessageHandler previous = qInstallMessageHandler(HoldStartMessage);
    Application application(argc, argv);
    qInstallMessageHandler(previous);
    for (const QString& held : HeldMessages) {
        std::fprintf(stderr, "%s\n", qPrintable(held));
    }
    HeldMessages.clear();

    TFormMain FormMain;
    FormMain.show();
    return application.exec();
}
