#pragma once

#include "TFormMain.h"

#include <QString>

// Notices each conversion run of a window, and the text it converted: a run
// starts by emptying the listing view while the box holds the text it
// converts, and nothing else empties that view.
class RunRecorder {
public:
    explicit RunRecorder(TFormMain* form) {
        QObject::connect(form->MemoMemory, &QPlainTextEdit::textChanged, form->MemoMemory,
                         [this, form] {
                             if (form->MemoMemory->document()->isEmpty()) {
                                 ++runs;
                                 convertedText = form->EditShiki->text();
                             }
                         });
    }

    int runs = 0;
    QString convertedText;
};
