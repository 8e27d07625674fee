#pragma once

#include <QString>

class QWidget;

// The modal box for the parser's messages: the application title as caption,
// no icon, one OK for both Enter and Esc, centred on the screen.
void ShowMessageDialog(QWidget* owner, const QString& message);

// The modal box for a run-time error: the same caption, a stop icon, one OK.
void ShowErrorBox(QWidget* owner, const QString& message);
