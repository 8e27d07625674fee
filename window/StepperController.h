#pragma once

#include "StepperWindow.h"

#include <QByteArray>
#include <QPointer>
#include <optional>

class QPlainTextEdit;
class QWidget;

// The stepper window on the main window's behalf: made only when first
// asked for, it steps through the text last converted and starts again on
// every later conversion; closed and opened again, it is where it was.
class StepperController {
public:
    explicit StepperController(QWidget* owner) : Owner(owner) {}

    // A run has converted text.
    void Converted(const QByteArray& text);

    // Opens the window, its views like these, or brings it forward.
    void Show(const QPlainTextEdit* listingLike, const QPlainTextEdit* treeLike);
    void Close();

private:
    QWidget* Owner;
    std::optional<QByteArray> LastText;
    QPointer<StepperWindow> Window;
};
