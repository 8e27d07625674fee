#include "Application.h"
#include "TFormMain.h"

#include <QStringList>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

// Qt's messages while the application object starts, held back: when no
// display can be reached, Qt ends the process with abort() after advice
// that misleads here ("Reinstalling the application may fix this
// problem."). Then only the line that names the display is shown, with the
// program's own; for any other fatal reason, and for every message when
// the start succeeds, Qt's own words go out as Qt would print them.
QStringList HeldMessages;

bool NoDisplay() {
    return std::any_of(HeldMessages.cbegin(), HeldMessages.cend(), [](const QString& held) {
        return held.contains(QStringLiteral("could not connect to display"), Qt::CaseInsensitive);
    });
}

void PrintHeldMessages() {
    for (const QString& held : HeldMessages) {
        std::fprintf(stderr, "%s\n", qPrintable(held));
    }
    HeldMessages.clear();
}

void HoldStartMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    const QString line = qFormatLogMessage(type, context, message);
    if (type != QtFatalMsg) {
        HeldMessages << line;
        return;
    }
    if (!NoDisplay()) {
        HeldMessages << line;
    } else {
        HeldMessages.removeIf([](const QString& held) {
            return !held.contains(QStringLiteral("display"), Qt::CaseInsensitive);
        });
        HeldMessages << QStringLiteral("exprtree: cannot open its window: no usable display "
                                       "(is DISPLAY set to a running X server?)");
    }
    PrintHeldMessages();
    std::_Exit(EXIT_FAILURE);
}

} // namespace

int main(int argc, char** argv) {
    const QtMessageHandler previous = qInstallMessageHandler(HoldStartMessage);
    Application application(argc, argv);
    qInstallMessageHandler(previous);
    PrintHeldMessages();

    TFormMain FormMain;
    FormMain.show();
    return application.exec();
}
