#pragma once

#include "Convert.h"
#include "NodeTable.h"
#include "PictureWindow.h"
#include "ViewExport.h"
#include "ui_FormMain.h"

#include <QFileDialog>
#include <QPointer>
#include <QWidget>
#include <functional>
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

    // Opens the picture window, made the first time it is asked for, or
    // brings it forward; it shows the table last converted and follows
    // every later conversion.
    void ShowPicture();
    // Asks for a file and saves the picture there as SVG, PNG or PDF.
    void SavePictureAs();
    void SavePictureTo(const QString& path, view_export::Format format);

public:
    // The picture of the latest conversion as exprtree-cli --format=svg
    // writes it for the same text.
    QByteArray PictureSvg() const;

signals:
    // A conversion run has ended, after its views were filled or its box
    // closed.
    void ConversionRunEnded();

public:
    // Shows the save dialog set up for a view and returns whether the user
    // accepted a file; tests put themselves in the user's place here.
    std::function<bool(QFileDialog& dialog)> RunSaveDialog = [](QFileDialog& dialog) {
        return dialog.exec() == QDialog::Accepted;
    };

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void RunConversion();
    void FillViews(const exprtree::ConvertResult& result);
    void ReleaseButtons();
    void FocusChanged(QWidget* old, QWidget* now);
    void ShowRunTimeError(std::string_view message);
    bool KeyboardKeyPress(QKeyEvent* event);
    bool BoxKeyPress(QKeyEvent* event);
    bool ButtonKeyPress(QPushButton* button, int key);
    void HighlightLine(QPlainTextEdit* view);
    void ClearHighlight();
    void ShowViewMenu(QPlainTextEdit* view, const QPoint& position);
    // The file the user chose in the save dialog, with the type to write,
    // or an empty path.
    QString AskSavePath(const QList<view_export::FileType>& types, view_export::Format& format);
    void ReportSaveFailure(const QString& path, const QString& reason);
    exprtree::TreeLayout PictureLayout() const;
    // The document of a layout, titled with the latest run's text.
    QByteArray SvgOf(const exprtree::TreeLayout& layout) const;
    void UpdatePicture();
    void ChooseNode(int node);

    exprtree::NodeTable Table;
    // Whether the current run brought up a box.
    bool BoxShown = false;
    // Whether a run is replacing the lines of the views.
    bool Filling = false;
    // The latest run's text and how its conversion ended, if it did; and,
    // after a run-time error, the error box's text.
    QByteArray LastText;
    std::optional<exprtree::ConvertResult> LastResult;
    QString LastError;
    QPointer<PictureWindow> Picture;
};
