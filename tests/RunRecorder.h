#pragma once

#include "TFormMain.h"

#include <QString>

// Notices each conversion run of a window, and the text it converted, which
// the box still holds when the run ends.
class RunRecorder {
public:
    explicit RunRecorder(TFormMain* form) {
        QObject::connect(form, &TFormMain::ConversionRunEnded, form, [this, form] {
            ++runs;
            convertedText = form->EditShiki->text();
        });
    }

    int runs = 0;
    QString convertedText;
};
