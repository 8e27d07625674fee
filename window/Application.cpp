#include "Application.h"

#include <QFileInfo>
#include <QFont>
#include <QIcon>

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {
    // Desktops find the menu entry, and with it the icon, by this name.
    setDesktopFileName(QStringLiteral(EXPRTREE_APP_ID));
    QIcon icon;
    for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
        icon.addFile(QStringLiteral(":/icons/exprtree-%1.png").arg(size), QSize(size, size));
    }
    setWindowIcon(icon);
    InstallFontSubstitutes();
}

QString Application::Title() {
    return TitleFromProgramPath(applicationFilePath());
}

QString Application::TitleFromProgramPath(const QString& path) {
    const QString name = QFileInfo(path).fileName().section(u'.', 0, 0);
    return name.left(1) + name.mid(1).toLower();
}

// The form names the Japanese Windows faces. BIZ UD Gothic and Mincho are
// made to their metrics: the box-drawing characters are two cells wide and
// the vertical strokes of neighbouring lines join, which the tree needs.
void Application::InstallFontSubstitutes() {
    QFont::insertSubstitutions(QStringLiteral("ＭＳ ゴシック"),
                               {QStringLiteral("BIZ UDGothic"), QStringLiteral("VL Gothic")});
    QFont::insertSubstitutions(QStringLiteral("ＭＳ Ｐゴシック"),
                               {QStringLiteral("BIZ UDPGothic"), QStringLiteral("VL PGothic")});
    QFont::insertSubstitutions(QStringLiteral("ＭＳ 明朝"), {QStringLiteral("BIZ UDMincho")});
}
