#pragma once

#include "Convert.h"
#include "NodeTable.h"
#include "PictureController.h"
#include "SaveDialogs.h"
#include "StepperController.h"
#include "ViewExport.h"
#include "ui_FormMain.h"

#include <QWidget>
#include <optional>

// The main window: the expression box, the two buttons and the two views.
// It owns the node table that every conversion reuses.
//
// The form keeps the names it was first drawn with:
//   EditShiki          the box the expression is typed into (shiki, formula)
//   ButtonBegin        変換, which converts
//   ButtonClose        終了, which closes the window
//   MemoMemory         the listing, the node table as stored (内部表現)
//   MemoTree           the tree drawn sideways (木構造)
//   PanelMain          the panel at the top, captioned 　数式
//   ButtonBeginClick   the conversion run, on 変換 and on leaving the box
// A node's Branches, its count of operands, is its kind.
class TFormMain : public QWidget, public Ui::FormMain {
    Q_OBJECT

public:
    explicit TFormMain(QWidget* parent = nullptr);
    ~TFormMain() override;

public slots:
    // The conversion run: empties both views, converts the box's text and
    // fills the views again. A run-time error leaves both views empty.
    void ButtonBeginClick();
    void ButtonCloseClick();

    // Asks for a file and saves the view there in the type chosen.
    void SaveViewAs(const QPlainTextEdit* view);
    // Saves the view as text, PNG or PDF; a failure is shown in the error
    // box.
    void SaveViewTo(const QPlainTextEdit* view, const QString& path, view_export::Format format);

signals:
    // A conversion run has ended, after its views were filled or its box
    // closed.
    void ConversionRunEnded();

public:
    // Shows the save dialog set up for a view or the picture and returns
    // whether the user accepted a file; tests put themselves in the user's
    // place here.
    save_dialogs::Runner RunSaveDialog = save_dialogs::RunModally;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void RunConversion();
    void FillViews(const exprtree::ConvertResult& result);
    void ReleaseButtons();
    void FocusChanged(QWidget* old, QWidget* now);
    // Shows the error box and returns its text.
    QString ShowRunTimeError(std::string_view message);
    bool KeyboardKeyPress(QKeyEvent* event);
    bool BoxKeyPress(QKeyEvent* event);
    bool ButtonKeyPress(QPushButton* button, int key);
    void HighlightLine(QPlainTextEdit* view);
    void ClearHighlight();
    void ShowViewMenu(QPlainTextEdit* view, const QPoint& position);
    void ChooseNode(int node);
    // The table as the views show it: empty before any run and after a
    // run-time error.
    const exprtree::NodeTable& ShownTable() const;

    exprtree::NodeTable Table;
    // How the latest run's conversion ended, none if it did not.
    std::optional<exprtree::ConvertResult> LastResult;
    // Whether the current run brought up a box.
    bool BoxShown = false;
    // Whether a run is replacing the lines of the views.
    bool Filling = false;

public:
    // The picture window, opened from the views' menus and told of every
    // run.
    PictureController Pictures{this, Table, RunSaveDialog};
    // The stepper window, opened from the views' menus.
    StepperController Stepper{this};
};
