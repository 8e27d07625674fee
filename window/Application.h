#pragma once

#include <QApplication>
#include <QHash>
#include <QTemporaryDir>

// The application object: names the program, gives it its icon and Qt's
// own texts in Japanese, and finds installed faces for the form's fonts.
class Application : public QApplication {
public:
    Application(int& argc, char** argv);

    // The program file's name without its folder, cut before the first
    // ".", all but its first character in lower case.
    static QString Title();
    static QString TitleFromProgramPath(const QString& path);

private:
    void InstallQtTranslations();

    // The program keeps no settings. Qt's file dialog writes its history as
    // it closes; that goes to this folder, which is removed at the end.
    QTemporaryDir SettingsFolder;
};

// While it lives, every widget whose font is set to a Japanese Windows face
// that is not installed gets the installed face made to its metrics instead,
// at once: asking the font system for a missing face makes it search
// fallbacks and load other faces, which would cost more than the rest of
// the start-up's text.
class InstalledFaces : public QObject {
public:
    InstalledFaces();
    ~InstalledFaces() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QHash<QString, QString> Replacement;
};
