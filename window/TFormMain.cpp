#include "TFormMain.h"

#include "Application.h"
#include "Convert.h"
#include "LinkedViews.h"
#include "MessageDialog.h"
#include "Panes.h"
#include "Platform.h"
#include "ResultViews.h"
#include "ViewLines.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLayout>
#include <QMenu>
#include <QScopedValueRollback>
#include <QTextBlock>
#include <memory>

namespace {

exprtree::LineSink Into(QStringList& lines) {
    return [&lines](std::string_view line) {
        lines.append(QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size())));
    };
}

// Appends the lines at the end of the memo. They are handed over in one
// piece: appended one by one, every line would be laid out and shaped as it
// arrives instead of only the lines on screen.
void Append(QPlainTextEdit* memo, const QStringList& lines) {
    if (!lines.isEmpty()) {
        memo->appendPlainText(lines.join(u'\n'));
    }
}

} // namespace

TFormMain::TFormMain(QWidget* parent) : QWidget(parent) {
    {
        const InstalledFaces faces;
        setupUi(this);
    }
    // The form's stored position; a window manager may still place it
    // elsewhere.
    move(198, 154);
    // The form has no minimum size of its own: the views shrink, the panel
    // and its controls stay as they are and are clipped.
    layout()->setSizeConstraint(QLayout::SetNoConstraint);
    platform::SetTaskbarText(this, Application::Title());
    // The views are read-only but keep a caret for the keys and selection.
    // They take the focus only by a click into their text (see
    // eventFilter), never by a press on their scroll bars.
    for (QPlainTextEdit* view : {MemoMemory, MemoTree}) {
        view->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        view->viewport()->installEventFilter(this);
        view->installEventFilter(this);
        // Line k of the listing and line k of the diagram show one node.
        connect(view, &QPlainTextEdit::cursorPositionChanged, this, [this, view] {
            if (view->hasFocus() && !Filling) {
                HighlightLine(view);
            }
        });
        view->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(view, &QWidget::customContextMenuRequested, this,
                [this, view](const QPoint& position) { ShowViewMenu(view, position); });
    }
    connect(&Pictures, &PictureController::NodeChosen, this, &TFormMain::ChooseNode);
    connect(ButtonBegin, &QPushButton::clicked, this, &TFormMain::ButtonBeginClick);
    connect(ButtonClose, &QPushButton::clicked, this, &TFormMain::ButtonCloseClick);
    // Leaving the box converts, but only for a move to another control of
    // this window: a dialog opening or the window losing activation moves
    // the focus out of the window and must not start a run.
    connect(qApp, &QApplication::focusChanged, this, &TFormMain::FocusChanged);
    EditShiki->installEventFilter(this);
    ButtonBegin->installEventFilter(this);
    ButtonClose->installEventFilter(this);
    EditShiki->setFocus();
    EditShiki->selectAll();
}

// Destroying the controls moves the focus; by then this object is no longer
// a whole TFormMain and must not hear of it.
TFormMain::~TFormMain() {
    disconnect(qApp, &QApplication::focusChanged, this, nullptr);
}

void TFormMain::ButtonBeginClick() {
    BoxShown = false;
    RunConversion();
    // A box brought up by a press on a button, through the box losing the
    // focus, takes that press's release, and the press reaches the button
    // only after the box has closed: it would stay drawn pressed.
    if (BoxShown) {
        QMetaObject::invokeMethod(this, &TFormMain::ReleaseButtons, Qt::QueuedConnection);
    }
    emit ConversionRunEnded();
}

void TFormMain::ReleaseButtons() {
    for (QPushButton* button : {ButtonBegin, ButtonClose}) {
        button->setDown(false);
    }
}

void TFormMain::RunConversion() {
    // The caret moves as the lines are replaced; only the user's moves
    // choose a line to highlight.
    const QScopedValueRollback filling(Filling, true);
    ClearHighlight();
    MemoMemory->clear();
    MemoTree->clear();
    LastResult.reset();
    const QByteArray text = EditShiki->text().toUtf8();
    std::optional<exprtree::ConvertResult> ended;
    QString error;
    // Nothing may escape into Qt's event handling: whatever ends the run
    // goes to the error box.
    try {
        const exprtree::ConvertResult result =
            exprtree::Convert(Table, std::string_view(text.constData(), text.size()));
        // The box comes up while both views are still empty, and the run
        // goes on once it is closed.
        switch (result.Ended) {
        case exprtree::Outcome::Invalid:
            BoxShown = true;
            ShowMessageDialog(this, QString::fromStdString(exprtree::StatusText(result)));
            break;
        case exprtree::Outcome::Halted:
            error = ShowRunTimeError(exprtree::MessageOf(result.Error));
            break;
        case exprtree::Outcome::Accepted:
            break;
        }
        ended = result;
        FillViews(result);
    } catch (const std::exception& thrown) {
        error = ShowRunTimeError(thrown.what());
    }
    LastResult = ended;
    Pictures.Converted(text, ended, error);
    Stepper.Converted(text);
}

const exprtree::NodeTable& TFormMain::ShownTable() const {
    static const exprtree::NodeTable None;
    return LastResult.has_value() ? exprtree::TableShown(Table, *LastResult) : None;
}

void TFormMain::FillViews(const exprtree::ConvertResult& result) {
    QStringList listing;
    QStringList tree;
    exprtree::WriteViews(Table, result, Into(listing), Into(tree));
    Append(MemoMemory, listing);
    Append(MemoTree, tree);
}

QString TFormMain::ShowRunTimeError(std::string_view message) {
    BoxShown = true;
    const QString text = QString::fromStdString(exprtree::ErrorBoxText(message));
    ShowErrorBox(this, text);
    return text;
}

void TFormMain::ButtonCloseClick() {
    close();
}

// The line in the view, the line linked with it in the other, and its
// node in the picture.
void TFormMain::HighlightLine(QPlainTextEdit* view) {
    Pictures.MarkNode(linked_views::HighlightCaretLine(MemoMemory, MemoTree, ShownTable(), view));
}

void TFormMain::ClearHighlight() {
    linked_views::Highlight(MemoMemory, -1);
    linked_views::Highlight(MemoTree, -1);
    Pictures.MarkNode(0);
}

void TFormMain::ShowViewMenu(QPlainTextEdit* view, const QPoint& position) {
    const std::unique_ptr<QMenu> menu(view->createStandardContextMenu(position));
    menu->addSeparator();
    const QAction* save = menu->addAction(view_export::SaveActionText);
    const QAction* picture = menu->addAction(PictureWindow::ShowActionText);
    const QAction* steps = menu->addAction(StepperWindow::ShowActionText);
    const QAction* chosen = menu->exec(view->viewport()->mapToGlobal(position));
    if (chosen == save) {
        SaveViewAs(view);
    } else if (chosen == picture) {
        Pictures.Show();
    } else if (chosen == steps) {
        Stepper.Show(MemoMemory, MemoTree);
    }
}

void TFormMain::SaveViewAs(const QPlainTextEdit* view) {
    view_export::Format format = view_export::Format::Text;
    const QString path = save_dialogs::AskPath(this, RunSaveDialog, view_export::FileTypes, format);
    if (!path.isEmpty()) {
        SaveViewTo(view, path, format);
    }
}

void TFormMain::SaveViewTo(const QPlainTextEdit* view, const QString& path,
                           view_export::Format format) {
    save_dialogs::ReportFailure(this, path, view_export::Save(view, path, format));
}

// A node chosen in the picture moves the caret to its line in both views,
// as a click on the line does.
void TFormMain::ChooseNode(int node) {
    const QScopedValueRollback filling(Filling, true);
    for (QPlainTextEdit* view : {MemoMemory, MemoTree}) {
        const int line = exprtree::LineOfNode(
            ShownTable(), view == MemoMemory ? exprtree::View::Listing : exprtree::View::Tree,
            static_cast<exprtree::TNodeIndex>(node));
        view->setTextCursor(QTextCursor(view->document()->findBlockByNumber(line)));
        linked_views::ShowLine(view, line);
    }
    HighlightLine(MemoMemory);
}

void TFormMain::closeEvent(QCloseEvent* event) {
    Pictures.Close();
    Stepper.Close();
    QWidget::closeEvent(event);
}

void TFormMain::FocusChanged(QWidget* old, QWidget* now) {
    if (old == EditShiki && now != nullptr && now->window() == this) {
        ButtonBeginClick();
    }
}

bool TFormMain::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && KeyboardKeyPress(static_cast<QKeyEvent*>(event))) {
        return true;
    }
    if (watched == MemoMemory->viewport() || watched == MemoTree->viewport()) {
        auto* view = static_cast<QPlainTextEdit*>(static_cast<QWidget*>(watched)->parentWidget());
        if (event->type() == QEvent::MouseButtonPress && !view->hasFocus()) {
            view->setFocus(Qt::MouseFocusReason);
        } else if (event->type() == QEvent::MouseButtonRelease) {
            // A click on the caret's own place moves nothing, and a run
            // from the box has just removed the highlight.
            HighlightLine(view);
        }
    } else if (watched == EditShiki && event->type() == QEvent::KeyPress) {
        return BoxKeyPress(static_cast<QKeyEvent*>(event));
    } else if (watched == EditShiki && event->type() == QEvent::FocusIn) {
        // Entering the box from the keyboard selects all of it; a click only
        // places the caret, and getting the window back keeps the selection.
        switch (static_cast<QFocusEvent*>(event)->reason()) {
        case Qt::TabFocusReason:
        case Qt::BacktabFocusReason:
        case Qt::ShortcutFocusReason:
        case Qt::OtherFocusReason:
            EditShiki->selectAll();
            break;
        default:
            break;
        }
    } else if (event->type() == QEvent::KeyPress &&
               (watched == ButtonBegin || watched == ButtonClose)) {
        return ButtonKeyPress(static_cast<QPushButton*>(watched),
                              static_cast<QKeyEvent*>(event)->key());
    }
    return QWidget::eventFilter(watched, event);
}

// F6 and Shift+F6 cycle the panes, the panel with the box and the two
// views, which Tab leaves out; in a view Shift+F10 opens its menu, as the
// Menu key does.
bool TFormMain::KeyboardKeyPress(QKeyEvent* event) {
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (event->key() == Qt::Key_F6 &&
        (modifiers == Qt::NoModifier || modifiers == Qt::ShiftModifier)) {
        QWidget* pane = panes::Next({PanelMain, MemoMemory, MemoTree}, QApplication::focusWidget(),
                                    modifiers == Qt::NoModifier);
        if (pane == PanelMain) {
            EditShiki->setFocus(Qt::ShortcutFocusReason);
        } else {
            // Leaving the box runs a conversion, which moves the caret.
            auto* view = static_cast<QPlainTextEdit*>(pane);
            view->setFocus(Qt::ShortcutFocusReason);
            HighlightLine(view);
        }
        return true;
    }
    auto* view = qobject_cast<QPlainTextEdit*>(QApplication::focusWidget());
    if (event->key() == Qt::Key_F10 && modifiers == Qt::ShiftModifier &&
        (view == MemoMemory || view == MemoTree)) {
        ShowViewMenu(view, view->cursorRect().center());
        return true;
    }
    return false;
}

// Up and Down move the caret as Left and Right do, with Shift extending the
// selection, as in a single-line box of the original platform.
bool TFormMain::BoxKeyPress(QKeyEvent* event) {
    const Qt::KeyboardModifiers others =
        event->modifiers() & ~Qt::ShiftModifier & ~Qt::KeypadModifier;
    if (others != Qt::NoModifier || (event->key() != Qt::Key_Up && event->key() != Qt::Key_Down)) {
        return false;
    }
    const bool extend = event->modifiers().testFlag(Qt::ShiftModifier);
    if (event->key() == Qt::Key_Up) {
        EditShiki->cursorBackward(extend);
    } else {
        EditShiki->cursorForward(extend);
    }
    return true;
}

// On a button the arrow keys walk the box and both buttons in a ring, tab
// stop or not, and Enter clicks as Space does.
bool TFormMain::ButtonKeyPress(QPushButton* button, int key) {
    const QList<QWidget*> ring = {EditShiki, ButtonBegin, ButtonClose};
    const qsizetype here = ring.indexOf(button);
    switch (key) {
    case Qt::Key_Right:
    case Qt::Key_Down:
        ring[(here + 1) % ring.size()]->setFocus(Qt::TabFocusReason);
        return true;
    case Qt::Key_Left:
    case Qt::Key_Up:
        ring[(here + ring.size() - 1) % ring.size()]->setFocus(Qt::BacktabFocusReason);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        button->click();
        return true;
    default:
        return false;
    }
}
