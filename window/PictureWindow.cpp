#include "PictureWindow.h"

#include "PictureKeys.h"
#include "PicturePainter.h"
#include "ViewExport.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QFormLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <functional>
#include <memory>
#include <optional>

namespace {

const QString PictureName = QStringLiteral("図");

QString ToQString(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The keys that move through the picture, as the core names them.
std::optional<exprtree::PictureKey> PictureKeyOf(int key) {
    switch (key) {
    case Qt::Key_Left:
        return exprtree::PictureKey::Left;
    case Qt::Key_Right:
        return exprtree::PictureKey::Right;
    case Qt::Key_Up:
        return exprtree::PictureKey::Up;
    case Qt::Key_Down:
        return exprtree::PictureKey::Down;
    case Qt::Key_Home:
        return exprtree::PictureKey::Home;
    case Qt::Key_End:
        return exprtree::PictureKey::End;
    default:
        return std::nullopt;
    }
}

} // namespace

void PictureCanvas::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    PaintWith(painter, event->rect());
}

const QString PictureWindow::ShowActionText = QStringLiteral("図を表示...");
const QString PictureWindow::CopyActionText = QStringLiteral("コピー");

QString PictureWindow::NameOf(exprtree::Notation notation) {
    switch (notation) {
    case exprtree::Notation::Prefix:
        return QStringLiteral("前置記法");
    case exprtree::Notation::Postfix:
        return QStringLiteral("後置記法");
    case exprtree::Notation::Infix:
        break;
    }
    return QStringLiteral("完全括弧付き中置記法");
}

PictureWindow::PictureWindow(QWidget* owner) : QWidget(owner, Qt::Window) {
    setObjectName(QStringLiteral("PictureWindow"));
    CanvasWidget = new PictureCanvas([this](QPainter& painter, const QRect& area) {
        const qreal factor = Zoom.Factor();
        painter.scale(factor, factor);
        // The stamps are drawn for the screen's pixels; scaled, they would
        // blur, so a zoomed picture draws its boxes.
        const bool zoomed = !qFuzzyCompare(factor, 1.0);
        picture_painter::Paint(
            painter, Shown, picture_painter::OfPalette(palette()), Marked,
            zoomed ? painter.transform().inverted().mapRect(QRectF(area)).toAlignedRect() : area,
            zoomed ? nullptr : &Stamps);
    });
    CanvasWidget->setObjectName(QStringLiteral("Picture"));
    CanvasWidget->setFocusPolicy(Qt::StrongFocus);
    CanvasWidget->setAccessibleName(PictureName);
    CanvasWidget->installEventFilter(this);
    Scroll = new QScrollArea;
    Scroll->setWidget(CanvasWidget);
    Scroll->setBackgroundRole(QPalette::Base);
    // The picture's base colour marks its area; the style's frame around
    // it cost a third of painting the window again after each conversion.
    Scroll->setFrameShape(QFrame::NoFrame);
    // The keys belong to the picture, which moves through the nodes and
    // keeps its box in view: the area around it takes no focus, so that
    // the window opens with the picture focused and Tab comes back to it.
    Scroll->setFocusPolicy(Qt::NoFocus);
    // Ctrl and the wheel zoom wherever the pointer is over the area.
    Scroll->viewport()->installEventFilter(this);
    Said = new QLabel;
    Said->setObjectName(QStringLiteral("PictureSaid"));
    Said->setWordWrap(true);
    Said->hide();
    // Each notation read-only but selectable, named by its label, and
    // reached by Tab after the picture.
    auto* notations = new QFormLayout;
    QWidget* before = CanvasWidget;
    for (std::size_t i = 0; i < Notations.size(); ++i) {
        auto* field = new QLineEdit;
        field->setObjectName(QStringLiteral("Picture") + ToQString(exprtree::NameOf(Notations[i])));
        field->setReadOnly(true);
        // Without the style's frame, as text to be read rather than typed
        // into: the frame's rounded outline cost as much to paint as the
        // picture's boxes.
        field->setFrame(false);
        field->setAccessibleName(NameOf(Notations[i]));
        auto* label = new QLabel(NameOf(Notations[i]));
        label->setBuddy(field);
        notations->addRow(label, field);
        Fields[i] = field;
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(Said);
    layout->addWidget(Scroll);
    layout->addLayout(notations);
    // Once they are all in this window, which Tab order asks for.
    for (QLineEdit* field : Fields) {
        setTabOrder(before, field);
        before = field;
    }
    resize(640, 480);
    CanvasWidget->setFocus();
}

void PictureWindow::ShowConversion(const QString& text, exprtree::TreeLayout layout,
                                   const QString& why, const QString& description,
                                   const std::array<QString, 3>& lines) {
    Shown = std::move(layout);
    Marked = 0;
    CanvasWidget->setFixedSize(Zoom.Scaled(picture_painter::SizeOf(Shown)));
    const QString title = text.isEmpty() ? PictureName : PictureName + QStringLiteral(" - ") + text;
    setWindowTitle(title);
    setAccessibleName(title);
    Said->setText(why);
    Said->setVisible(!why.isEmpty());
    CanvasWidget->setAccessibleDescription(description);
    CanvasWidget->update();
    for (std::size_t i = 0; i < Fields.size(); ++i) {
        Fields[i]->setText(lines[i]);
        // A long line is shown from its start, as it is read.
        Fields[i]->setCursorPosition(0);
    }
}

QLineEdit* PictureWindow::NotationField(exprtree::Notation notation) const {
    for (std::size_t i = 0; i < Notations.size(); ++i) {
        if (Notations[i] == notation) {
            return Fields[i];
        }
    }
    return nullptr;
}

void PictureWindow::MarkNode(int node) {
    Marked = node >= 1 && node <= static_cast<int>(Shown.NodeCount()) ? node : 0;
    if (Marked != 0) {
        const QRect box = BoxOf(Marked);
        Scroll->ensureVisible(box.center().x(), box.center().y(), box.width(), box.height());
    }
    CanvasWidget->update();
}

QRect PictureWindow::BoxOf(int node) const {
    if (node < 1 || node > static_cast<int>(Shown.NodeCount())) {
        return {};
    }
    const exprtree::TreeLayout::Box& box = Shown.Boxes[node - 1];
    return Zoom.Scaled(QRect(box.Left, box.Top(), box.Width, exprtree::TreeLayout::BoxHeight));
}

void PictureWindow::FollowZoom() {
    CanvasWidget->setFixedSize(Zoom.Scaled(picture_painter::SizeOf(Shown)));
    MarkNode(Marked);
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
    menu.addSeparator();
    Zoom.AddTo(menu, [this] { FollowZoom(); });
    const QAction* chosen = menu.exec(CanvasWidget->mapToGlobal(position));
    if (chosen == save) {
        emit SaveRequested();
    } else if (chosen == copy) {
        QGuiApplication::clipboard()->setImage(Image());
    }
}

bool PictureWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Wheel && Zoom.TakeWheel(*static_cast<QWheelEvent*>(event))) {
        FollowZoom();
        return true;
    }
    if (watched != CanvasWidget) {
        return QWidget::eventFilter(watched, event);
    }
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
        for (int node = 1; node <= static_cast<int>(Shown.NodeCount()); ++node) {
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
        if (Zoom.TakeKey(*key)) {
            FollowZoom();
            return true;
        }
        // Shift+F10 opens the menu, as the Menu key does, at the node chosen.
        if (key->key() == Qt::Key_F10 && modifiers == Qt::ShiftModifier) {
            ShowMenu(Marked != 0 ? BoxOf(Marked).center() : QPoint(4, 4));
            return true;
        }
        // Where a key goes from the node chosen, the core says.
        const std::optional<exprtree::PictureKey> move =
            modifiers == Qt::NoModifier ? PictureKeyOf(key->key()) : std::nullopt;
        const int to =
            move ? exprtree::NodeAfterKey(Shown, static_cast<exprtree::TNodeIndex>(Marked), *move)
                 : 0;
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
