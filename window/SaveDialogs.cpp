/*
 * Runs the file dialog of a save and words its failure. AskPath sets the dialog up from the list
 * of types, hands it to the runner and turns what was accepted into a path and a format.
 */
#include "SaveDialogs.h"

#include "MessageDialog.h"

#include <QDir>

namespace save_dialogs {

bool RunModally(QFileDialog& dialog) {
    return dialog.exec() == QDialog::Accepted;
}

// The dialog knows the suffix of the type chosen before it accepts a name,
// so that it asks before replacing the file that will really be written.
QString AskPath(QWidget* parent, const Runner& run, const QList<view_export::FileType>& types,
                view_export::Format& format) {
    QFileDialog dialog(parent);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    QStringList filters;
    for (const view_export::FileType& type : types) {
        filters << type.filter;
    }
    dialog.setNameFilters(filters);
    // types must not be empty: its first entry gives the starting filter and suffix.
    dialog.selectNameFilter(filters.front());
    dialog.setDefaultSuffix(types.front().suffix);
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                     [&dialog, &types](const QString& filter) {
                         dialog.setDefaultSuffix(view_export::TypeOfFilter(types, filter).suffix);
                     });
    if (!run(dialog) || dialog.selectedFiles().isEmpty()) {
        // Here format keeps the caller's value, so the empty path has to be checked first.
        return {};
    }
    const QString path = dialog.selectedFiles().front();
    format = view_export::TypeToWrite(types, path, dialog.selectedNameFilter()).format;
    return path;
}

void ReportFailure(QWidget* parent, const QString& path, const QString& reason) {
    if (!reason.isEmpty()) {
        // Both values go into one arg call, so a %2 within the path is not replaced by the reason.
        ShowErrorBox(parent, QStringLiteral("%1 を保存できませんでした: %2")
                                 .arg(QDir::toNativeSeparators(path), reason));
    }
}

} // namespace save_dialogs
