#pragma once

#include "Application.h"
#include "TFormMain.h"
#include "TreeLayout.h"

#include <QObject>
#include <QPlainTextEdit>
#include <QString>
#include <QStringList>
#include <QTest>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// A new main window, shown and active as at the program's start, or null
// when it never became active.
std::unique_ptr<TFormMain> ShowNewForm();

QStringList ToQt(const std::vector<std::string>& lines);

// The lines a view holds, one per block.
QStringList LinesOf(const QPlainTextEdit* view);

// The line a view highlights, -1 when it highlights none, or -2 when its
// highlight is not one whole line.
int HighlightedLine(const QPlainTextEdit* view);

// What the views show after converting text on a fresh table, computed by
// the core alone; after a run-time error both views are empty.
struct ExpectedViews {
    bool runTimeError = false;
    QStringList listing;
    QStringList tree;
};

ExpectedViews ViewsOf(const QString& text);

// Whether both views hold what a conversion of text gives.
bool ViewsShow(const QPlainTextEdit* listing, const QPlainTextEdit* tree, const QString& text);

// Chooses the entry of the open popup menu by its text and Return, as the
// user does with the keys, and returns the menu's entries in order; an
// empty list where no menu is open. A menu without the entry is closed
// with Esc, nothing chosen.
QStringList ChooseInOpenMenu(const QString& text);

// The rows of a test of a view's menu: "view", the view's name, and
// "reason", a QContextMenuEvent::Reason, or -1 for Shift+F10; for each view
// by the mouse, the Menu key and Shift+F10.
void AddViewMenuRows();

// The view's menu opened the way given, as in AddViewMenuRows, and its
// entry chosen as ChooseInOpenMenu chooses it; returns the menu's entries.
QStringList ChooseInViewMenu(const TFormMain& form, const QString& view, int reason,
                             const QString& entry);

// The fixture of a test of a window opened from the views' menus: a new
// main window for each test function, shown and active.
class FormFixture : public QObject {
    Q_OBJECT

public:
    explicit FormFixture(QString menuEntry) : MenuEntry(std::move(menuEntry)) {}

private slots:
    void init();
    void cleanup();

protected:
    // Converts text as the user does, by the button.
    void Convert(const QString& text);

    // The view's menu opened the way given (a QContextMenuEvent::Reason, or
    // -1 for Shift+F10) and the window's entry chosen; returns the menu's
    // entries.
    QStringList OpenFromMenu(const QString& view, int reason);

    std::unique_ptr<TFormMain> Form;

private:
    QString MenuEntry;
};

// What a layout places: each box's node, label, row and place.
QStringList BoxesOf(const exprtree::TreeLayout& layout);

// Runs the Qt Test object Test inside the program's own application object,
// on the offscreen platform unless QT_QPA_PLATFORM names another.
template <typename Test> int RunInApplication(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    Application application(argc, argv);
    Test test;
    return QTest::qExec(&test, argc, argv);
}
