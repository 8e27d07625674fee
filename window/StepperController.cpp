/*
 * Remembers the last text converted, so that a window made afterwards still records it; a window
 * that already exists records each conversion at once.
 */
#include "StepperController.h"

void StepperController::Converted(const QByteArray& text) {
    LastText = text;
    if (Window != nullptr) {
        Window->Record(text);
    }
}

void StepperController::Show(const QPlainTextEdit* listingLike, const QPlainTextEdit* treeLike) {
    if (Window == nullptr) {
        Window = new StepperWindow(Owner, listingLike, treeLike);
        // Unset until the first conversion, unlike an empty text converted.
        if (LastText) {
            Window->Record(*LastText);
        }
    }
    Window->show();
    Window->raise();
    Window->activateWindow();
}

void StepperController::Close() {
    if (Window != nullptr) {
        Window->close();
    }
}
