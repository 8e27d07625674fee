/*
 * Feeds the picture window and the saved pictures from one source, the layout of the table as the
 * latest run left it. Converted stores the run's text, result and error, and Update passes them on
 * if there is a window; Show makes the window when there is none and fills it from what was
 * stored. Saving needs no window, since Layout and SvgOf work from the stored run alone.
 */
#include "PictureController.h"

#include "Narration.h"
#include "Notation.h"
#include "PicturePainter.h"
#include "ResultViews.h"
#include "ShownText.h"
#include "TreeSvg.h"

// The table and the dialog runner are held by reference, so both must outlive this object. The
// table is read afresh at each layout, so Converted has to be called after the run has filled it.
PictureController::PictureController(QWidget* owner, const exprtree::NodeTable& table,
                                     const save_dialogs::Runner& runSaveDialog)
    : Owner(owner), Table(table), RunSaveDialog(runSaveDialog) {}

void PictureController::Converted(const QByteArray& text,
                                  const std::optional<exprtree::ConvertResult>& result,
                                  const QString& error) {
    LastText = text;
    LastResult = result;
    LastError = error;
    Update();
}

const exprtree::NodeTable& PictureController::Shown() const {
    // Static, because a reference to it is returned and must stay valid after the call.
    static const exprtree::NodeTable Empty;
    return LastResult.has_value() ? exprtree::TableShown(Table, *LastResult) : Empty;
}

// Before any run, as after a run-time error, the core's layout of an empty
// table, which has a size of its own, so that the empty picture is saved
// as it is shown.
exprtree::TreeLayout PictureController::Layout() const {
    return exprtree::LayOut(Shown());
}

QByteArray PictureController::Svg() const {
    return SvgOf(Layout());
}

QByteArray PictureController::SvgOf(const exprtree::TreeLayout& layout) const {
    QByteArray document;
    exprtree::TreeSvg(std::string_view(LastText.constData(), LastText.size()), layout,
                      [&document](std::string_view line) {
                          // The lines arrive without their ends, so each gets its newline here,
                          // the last one too.
                          document.append(line.data(), static_cast<qsizetype>(line.size()));
                          document.append('\n');
                      });
    return document;
}

// The pointer turns null by itself if the window is destroyed, and the next call then makes a new
// one. Update must run at once for a new window, because runs that ended without one were not
// passed on.
void PictureController::Show() {
    if (Window == nullptr) {
        Window = new PictureWindow(Owner);
        connect(Window, &PictureWindow::NodeChosen, this, &PictureController::NodeChosen);
        connect(Window, &PictureWindow::SaveRequested, this, &PictureController::SaveAs);
        Update();
    }
    Window->show();
    Window->raise();
    Window->activateWindow();
}

// The window's title shows the text as far as the picture's document
// does, and its description is the page's.
void PictureController::Update() {
    if (Window == nullptr) {
        return;
    }
    const std::string title = exprtree::ShownTitle(
        std::string_view(LastText.constData(), static_cast<std::size_t>(LastText.size())));
    // The description below reads the node count and the root from this layout, so it has to be
    // made before the layout is moved into the window.
    exprtree::TreeLayout layout = Layout();
    const std::string description =
        exprtree::PictureSaid(layout.NodeCount(), layout.Root,
                              LastResult.has_value() ? LastResult->Passed : exprtree::Limit::None,
                              exprtree::Language::Japanese);
    std::array<QString, 3> lines;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        lines[i] =
            QString::fromStdString(exprtree::NotationLine(Shown(), PictureWindow::Notations[i]));
    }
    Window->ShowConversion(QString::fromStdString(title), std::move(layout), LastError,
                           QString::fromStdString(description), lines);
}

void PictureController::MarkNode(int node) {
    if (Window != nullptr) {
        Window->MarkNode(node);
    }
}

void PictureController::Close() {
    if (Window != nullptr) {
        Window->close();
    }
}

void PictureController::SaveAs() {
    view_export::Format format = view_export::Format::Svg;
    const QString path =
        save_dialogs::AskPath(Owner, RunSaveDialog, view_export::PictureFileTypes, format);
    // An empty path ends the request with nothing written and no failure reported.
    if (!path.isEmpty()) {
        SaveTo(path, format);
    }
}

// The SVG as the companion writes it; PNG at twice the size, for slides,
// and PDF drawn from the same layout, black on white.
void PictureController::SaveTo(const QString& path, view_export::Format format) {
    // Laid out once, before the file is opened, and shared by whichever format is written.
    const exprtree::TreeLayout layout = Layout();
    save_dialogs::ReportFailure(
        Owner, path, view_export::WriteFile(path, [&](QIODevice& file) {
            switch (format) {
            case view_export::Format::Png:
                return view_export::WritePng(picture_painter::PaperDrawing(layout), file);
            case view_export::Format::Pdf:
                return view_export::WritePdf(picture_painter::PaperDrawing(layout), file);
            // Text is no picture format of its own here; it is written as SVG.
            case view_export::Format::Svg:
            case view_export::Format::Text:
                break;
            }
            const QByteArray svg = SvgOf(layout);
            // A short write counts as a failure too: the byte count must match the whole document,
            // and an error gives -1.
            return file.write(svg) == svg.size();
        }));
}
