#include "PictureWindow.h"

#include "PicturePainter.h"
#include "ViewExport.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>
#include <memory>

namespace {

const QString PictureName = QStringLiteral("図");

int NodeCount(const exprtree::TreeLayout& layout) {
    return static_cast<int>(layout.Boxes.size() - layout.Missings.size());
}

// The node a key moves to from node at (0 for none chosen): the one before
// or after in node order, which is the picture's left-to-right order, the
// parent, the left or only operand, the first or the last; 0 for a key
// that moves nowhere.
int NodeAfterKey(const exprtree::TreeLayout& layout, int at, int key) {
    const int count = NodeCount(layout);
    if (count == 0) {
        return 0;
    }
    int to = 0;
    switch (key) {
    case Qt::Key_Left:
        to = at - 1;
        break;
    case Qt::Key_Right:
        to = at + 1;
        break;
    case Qt::Key_Up:
    case Qt::Key_Down: {
        to = at;
        int operand = 0;
        for (const exprtree::TreeLayout::Edge& edge : layout.Edges) {
            if (key == Qt::Key_Up && edge.Child == at) {
                to = edge.Parent;
            } else if (key == Qt::Key_Down && edge.Parent == at &&
                       (operand == 0 || edge.Child < operand)) {
                operand = edge.Child;
            }
        }
        to = operand != 0 ? operand : to;
        break;
    }
    case Qt::Key_Home:
        to = 1;
        break;
    case Qt::Key_End:
        to = count;
        break;
    default:
        return 0;
    }
    return std::clamp(to, 1, count);
}

} // namespace

void PictureCanvas::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    PaintWith(painter);
}

const QString PictureWindow::ShowActionText = QStringLiteral("図を表示...");
const QString PictureWindow::CopyActionText = QStringLiteral("コピー");

PictureWindow::PictureWindow(QWidget* owner) : QWidget(owner, Qt::Window) {
    setObjectName(QStringLiteral("PictureWindow"));
    CanvasWidget = new PictureCanvas([this](QPainter& painter) {
        picture_painter::Paint(painter, Shown, picture_painter::OfPalette(palette()), Marked);
    });
    CanvasWidget->setObjectName(QStringLiteral("Picture"));
    CanvasWidget->setFocusPolicy(Qt::StrongFocus);
    CanvasWidget->setAccessibleName(PictureName);
    CanvasWidget->installEventFilter(this);
    Scroll = new QScrollArea;
    Scroll->setWidget(CanvasWidget);
    Scroll->setBackgroundRole(QPalette::Base);
    // The keys belong to the picture, which moves through the nodes and
    // keeps its box in view: the area around it takes no focus, so that
    // the window opens with the picture focused and Tab comes back to it.
    Scroll->setFocusPolicy(Qt::NoFocus);
    Said = new QLabel;
    Said->setObjectName(QStringLiteral("PictureSaid"));
    Said->setWordWrap(true);
    Said->hide();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(Said);
    layout->addWidget(Scroll);
    resize(640, 480);
    CanvasWidget->setFocus();
}

void PictureWindow::ShowConversion(const QString& text, exprtree::TreeLayout layout,
                                   const QString& why) {
    Shown = std::move(layout);
    Why = why;
    Marked = 0;
    CanvasWidget->setFixedSize(picture_painter::SizeOf(Shown));
    const QString title = text.isEmpty() ? PictureName : PictureName + QStringLiteral(" - ") + text;
    setWindowTitle(title);
    setAccessibleName(title);
    Said->setText(why);
    Said->setVisible(!why.isEmpty());
    Describe();
    CanvasWidget->update();
}

// How many nodes, and which is the root, as the page's picture says it.
void PictureWindow::Describe() {
    const int count = NodeCount(Shown);
    QString description =
        count == 0 ? QStringLiteral("節点はありません")
                   : QStringLiteral("節点は %1 個、根は節点 %2").arg(count).arg(Shown.Root);
    if (!Why.isEmpty()) {
        description += QStringLiteral("。") + Why;
    }
    CanvasWidget->setAccessibleDescription(description);
}

void PictureWindow::MarkNode(int node) {
    Marked = node >= 1 && node <= NodeCount(Shown) ? node : 0;
    if (Marked != 0) {
        const QRect box = BoxOf(Marked);
        Scroll->ensureVisible(box.center().x(), box.center().y(), box.width(), box.height());
    }
    CanvasWidget->update();
}

QRect PictureWindow::BoxOf(int node) const {
    if (node < 1 || node > NodeCount(Shown)) {
        return {};
    }
    const exprtree::TreeLayout::Box& box = Shown.Boxes[node - 1];
    return {box.Left, box.Top(), box.Width, exprtree::TreeLayout::BoxHeight};
}

QImage PictureWindow::Image() const {
    return view_export::ImageOf(picture_painter::PaperDrawing(Shown));
}

void PictureWindow::Choose(int node) {
    MarkNode(node);
    if (Marked != 0) {
        emit NodeChosen(Marked);
    }
}

void PictureWindow::ShowMenu(const QPoint& position) {
    QMenu menu(this);
    const QAction* save = menu.addAction(view_export::SaveActionText);
    const QAction* copy = menu.addAction(CopyActionText);
    const QAction* chosen = menu.exec(CanvasWidget->mapToGlobal(position));
    if (chosen == save) {
        emit SaveRequested();
    } else if (chosen == copy) {
        QGuiApplication::clipboard()->setImage(Image());
    }
}

bool PictureWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched != CanvasWidget) {
        return QWidget::eventFilter(watched, event);
    }
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
        for (int node = 1; node <= NodeCount(Shown); ++node) {
            if (BoxOf(node).contains(at)) {
                Choose(node);
                break;
            }
        }
        return false;
    }
    case QEvent::ContextMenu:
        ShowMenu(static_cast<QContextMenuEvent*>(event)->pos());
        return true;
    case QEvent::KeyPress: {
        const auto* key = static_cast<QKeyEvent*>(event);
        const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
        // Shift+F10 opens the menu, as the Menu key does, at the node chosen.
        if (key->key() == Qt::Key_F10 && modifiers == Qt::ShiftModifier) {
            ShowMenu(Marked != 0 ? BoxOf(Marked).center() : QPoint(4, 4));
            return true;
        }
        const int to = modifiers == Qt::NoModifier ? NodeAfterKey(Shown, Marked, key->key()) : 0;
        if (to != 0) {
            Choose(to);
            return true;
        }
        return false;
    }
    default:
        return false;
    }
}

void PictureWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}
