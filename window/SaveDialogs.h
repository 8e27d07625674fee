#pragma once

#include "ViewExport.h"

#include <QFileDialog>
#include <QList>
#include <QString>
#include <functional>

class QWidget;

// The dialogs of saving a view or the picture: the file dialog that asks
// for a name and a type, and the error box of a file not saved.
namespace save_dialogs {

// Shows the save dialog set up and returns whether the user accepted a
// file; tests put themselves in the user's place here.
using Runner = std::function<bool(QFileDialog& dialog)>;

// The dialog run modally, as the user meets it.
bool RunModally(QFileDialog& dialog);

// The file the user chose in the save dialog, with the type to write, or
// an empty path.
QString AskPath(QWidget* parent, const Runner& run, const QList<view_export::FileType>& types,
                view_export::Format& format);

// Shows the error box for a file that could not be saved, naming it and
// the reason; nothing for an empty reason.
void ReportFailure(QWidget* parent, const QString& path, const QString& reason);

} // namespace save_dialogs
