#pragma once

#include <QApplication>
#include <exception>

// The application object: maps the form's Windows font names to installed
// faces and shows the error box for whatever a conversion run could not
// finish.
class Application : public QApplication {
public:
    Application(int& argc, char** argv);

    // The program file's name without its folder, cut before the first
    // ".", all but its first character in lower case.
    static QString Title();
    static QString TitleFromProgramPath(const QString& path);

    // Shows the error's message with a full stop in the error box.
    static void HandleException(const std::exception& error);

private:
    static void InstallFontSubstitutes();
};
