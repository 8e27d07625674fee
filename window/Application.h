#pragma once

#include <QApplication>

// The application object: maps the form's Windows font names to installed
// faces and names the program.
class Application : public QApplication {
public:
    Application(int& argc, char** argv);

    // The program file's name without its folder, cut before the first
    // ".", all but its first character in lower case.
    static QString Title();
    static QString TitleFromProgramPath(const QString& path);

private:
    static void InstallFontSubstitutes();
};
