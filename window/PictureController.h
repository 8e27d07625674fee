#pragma once

#include "Convert.h"
#include "NodeTable.h"
#include "PictureWindow.h"
#include "SaveDialogs.h"
#include "TreeLayout.h"
#include "ViewExport.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <optional>

// The picture window on the main window's behalf: made only when first
// asked for, it shows the table as the latest run left it and follows
// every later run, marks the node of the views' line, tells of a node
// chosen in it, and saves the picture.
class PictureController : public QObject {
    Q_OBJECT

public:
    // The window belongs to owner; table is the one every run converts
    // into, and runSaveDialog shows the save dialog.
    PictureController(QWidget* owner, const exprtree::NodeTable& table,
                      const save_dialogs::Runner& runSaveDialog);

    // A run has ended: its text, how its conversion ended if it did, and
    // after a run-time error the error box's text.
    void Converted(const QByteArray& text, const std::optional<exprtree::ConvertResult>& result,
                   const QString& error);

    // Opens the picture window, or brings it forward.
    void Show();
    // Marks a node of the picture, or none for 0.
    void MarkNode(int node);
    void Close();

    // The picture of the latest conversion as exprtree-cli --format=svg
    // writes it for the same text.
    QByteArray Svg() const;
    // Asks for a file and saves the picture there as SVG, PNG or PDF.
    void SaveAs();
    void SaveTo(const QString& path, view_export::Format format);

signals:
    // The user chose a node in the picture.
    void NodeChosen(int node);

private:
    // The table as the latest run shows it: empty before any run and
    // after a run-time error.
    const exprtree::NodeTable& Shown() const;
    exprtree::TreeLayout Layout() const;
    // The document of a layout, titled with the latest run's text.
    QByteArray SvgOf(const exprtree::TreeLayout& layout) const;
    void Update();

    QWidget* Owner;
    const exprtree::NodeTable& Table;
    const save_dialogs::Runner& RunSaveDialog;
    QByteArray LastText;
    std::optional<exprtree::ConvertResult> LastResult;
    QString LastError;
    QPointer<PictureWindow> Window;
};
