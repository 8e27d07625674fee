#include "Application.h"

#include "Accessibility.h"

#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFont>
#include <QFontDatabase>
#include <QIcon>
#include <QLibraryInfo>
#include <QSettings>
#include <QTranslator>
#include <QWidget>
#include <algorithm>

namespace {

// BIZ UD Gothic and Mincho are made to the metrics of the Windows faces: the
// box-drawing characters are two cells wide and the vertical strokes of
// neighbouring lines join, which the tree needs.
struct FaceSubstitute {
    QString face;
    QStringList substitutes;
};

const FaceSubstitute FaceSubstitutes[] = {
    {QStringLiteral("ＭＳ ゴシック"),
     {QStringLiteral("BIZ UDGothic"), QStringLiteral("VL Gothic")}},
    {QStringLiteral("ＭＳ Ｐゴシック"),
     {QStringLiteral("BIZ UDPGothic"), QStringLiteral("VL PGothic")}},
    {QStringLiteral("ＭＳ 明朝"), {QStringLiteral("BIZ UDMincho")}},
};

// A Windows build carries the BIZ UD faces in fonts/ beside the program,
// for systems without the Japanese Windows faces.
void LoadBundledFaces() {
    const QDir folder(QCoreApplication::applicationDirPath() + QStringLiteral("/fonts"));
    for (const QString& file : folder.entryList({QStringLiteral("*.ttf")}, QDir::Files)) {
        QFontDatabase::addApplicationFont(folder.filePath(file));
    }
}

} // namespace

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {
    // Desktops find the menu entry, and with it the icon, by this name.
    setDesktopFileName(QStringLiteral(EXPRTREE_APP_ID));
    QIcon icon;
    for (const int size : {16, 24, 32, 48, 64}) {
        icon.addFile(QStringLiteral(":/icons/exprtree-%1.png").arg(size), QSize(size, size));
    }
    setWindowIcon(icon);
    InstallQtTranslations();
    accessibility::AnnounceWindowsAsFrames();
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, SettingsFolder.path());
}

QString Application::Title() {
    return TitleFromProgramPath(applicationFilePath());
}

QString Application::TitleFromProgramPath(const QString& path) {
    const QString name = QFileInfo(path).fileName().section(u'.', 0, 0);
    return name.left(1) + name.mid(1).toLower();
}

// The whole interface is Japanese, so Qt's own texts (the context menus of
// the box and the views) are too, whatever the locale.
void Application::InstallQtTranslations() {
    auto* translator = new QTranslator(this);
    if (translator->load(QStringLiteral("qtbase_ja"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        installTranslator(translator);
    }
}

InstalledFaces::InstalledFaces() {
    QStringList installed = QFontDatabase::families();
    const auto missing = [&installed](const FaceSubstitute& entry) {
        return !installed.contains(entry.face) && !installed.contains(entry.substitutes.front());
    };
    if (std::any_of(std::begin(FaceSubstitutes), std::end(FaceSubstitutes), missing)) {
        LoadBundledFaces();
        installed = QFontDatabase::families();
    }
    for (const FaceSubstitute& entry : FaceSubstitutes) {
        if (installed.contains(entry.face)) {
            continue;
        }
        for (const QString& substitute : entry.substitutes) {
            if (installed.contains(substitute)) {
                Replacement.insert(entry.face, substitute);
                break;
            }
        }
    }
    qApp->installEventFilter(this);
}

InstalledFaces::~InstalledFaces() {
    qApp->removeEventFilter(this);
}

// A font change reaches the widget before any text is set in the new font.
bool InstalledFaces::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::FontChange || !watched->isWidgetType()) {
        return false;
    }
    auto* widget = static_cast<QWidget*>(watched);
    const auto found = Replacement.constFind(widget->font().family());
    if (found == Replacement.cend()) {
        return false;
    }
    QFont font = widget->font();
    font.setFamilies({*found});
    widget->setFont(font);
    return true;
}
