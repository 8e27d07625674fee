#include "StepperWindow.h"

#include "LinkedViews.h"
#include "PicturePainter.h"
#include "PictureWindow.h"
#include "ShownText.h"
#include "StepPlace.h"
#include "StepViews.h"
#include "ViewLines.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScrollArea>
#include <QSlider>
#include <QTextBlock>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>
#include <string_view>
#include <tuple>
#include <utility>

namespace {

const QString StepperName = QStringLiteral("手順");

std::string_view BytesOf(const QByteArray& bytes) {
    return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}

QString FromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The bytes of the UTF-8 character that starts at byte i; a byte that
// starts none stands alone.
std::size_t CharacterBytes(std::string_view text, std::size_t i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    return std::min(length, text.size() - i);
}

// The text with the character at a 1-based byte position marked, or the
// end of the text where the position is past its last byte. The scanner's
// character is underlined on the highlight's tint; the invalid one is
// boxed by a line above and below, bold, on the colour of an error, so
// that the two differ without colour too. Rich text would fold a run of
// spaces into one, so the whole is kept as typed.
QString MarkedText(std::string_view text, unsigned position, bool invalid,
                   const QPalette& palette) {
    const auto escaped = [](std::string_view part) { return FromUtf8(part).toHtmlEscaped(); };
    const auto asTyped = [](const QString& html) {
        return QStringLiteral("<span style=\"white-space:pre\">%1</span>").arg(html);
    };
    if (position == 0) {
        return asTyped(escaped(text));
    }
    const std::size_t at = std::min<std::size_t>(position - 1, text.size());
    const std::size_t length = at < text.size() ? CharacterBytes(text, at) : 0;
    const QString character =
        length == 0 ? QStringLiteral("&nbsp;") : escaped(text.substr(at, length));
    const QString style =
        invalid ? QStringLiteral("font-weight:bold; text-decoration:underline overline; "
                                 "background-color:%1; color:%2")
                      .arg(QColor(Qt::red).name(), palette.color(QPalette::Text).name())
                : QStringLiteral("text-decoration:underline; background-color:%1")
                      .arg(linked_views::Tint(palette).name());
    return asTyped(escaped(text.substr(0, at)) +
                   QStringLiteral("<span style=\"%1\">%2</span>").arg(style, character) +
                   escaped(text.substr(at + length)));
}

QStringList LinesOf(const std::vector<std::string>& lines) {
    QStringList shown;
    for (const std::string& line : lines) {
        shown << QString::fromStdString(line);
    }
    return shown;
}

exprtree::LineSink Into(QStringList& lines) {
    return [&lines](std::string_view line) { lines << FromUtf8(line); };
}

struct UnitChoice {
    exprtree::StepUnit unit;
    const char* text;
};

// As the page names them.
constexpr UnitChoice UnitChoices[] = {
    {exprtree::StepUnit::Step, "1 手順"},
    {exprtree::StepUnit::Write, "表に書くところ"},
    {exprtree::StepUnit::Node, "節点ができるところ"},
    {exprtree::StepUnit::Enter, "手続きに入るところ"},
    {exprtree::StepUnit::Stop, "止まるところ"},
};

struct SpeedChoice {
    int interval;
    const char* text;
};

constexpr SpeedChoice SpeedChoices[] = {{800, "ゆっくり"}, {400, "ふつう"}, {150, "はやく"}};

QLabel* Labelled(const QString& text, QWidget* buddy) {
    auto* label = new QLabel(text);
    label->setBuddy(buddy);
    buddy->setAccessibleName(text);
    return label;
}

QPushButton* NamedButton(const QString& name, const QString& text) {
    auto* button = new QPushButton(text);
    button->setObjectName(name);
    button->setAutoDefault(false);
    return button;
}

} // namespace

const QString StepperWindow::ShowActionText = QStringLiteral("手順を見る...");
const QString StepperWindow::NothingConverted =
    QStringLiteral("まだ変換していないので、見る手順はありません。");
const QString StepperWindow::NothingDoneYet = QStringLiteral("まだ何もしていない");

StepperWindow::StepperWindow(QWidget* owner, const QPlainTextEdit* listingLike,
                             const QPlainTextEdit* treeLike)
    : QWidget(owner, Qt::Window) {
    setObjectName(QStringLiteral("StepperWindow"));
    Expression = new QLabel;
    Expression->setObjectName(QStringLiteral("StepExpression"));
    Expression->setTextFormat(Qt::RichText);
    Expression->setAccessibleName(QStringLiteral("数式"));
    Expression->setFont(listingLike->font());
    QLayout* controls = MakeControls();
    Sentence = new QLabel;
    Sentence->setObjectName(QStringLiteral("StepSentence"));
    Sentence->setWordWrap(true);
    Detail = new QLabel;
    Detail->setObjectName(QStringLiteral("StepDetail"));
    Detail->setWordWrap(true);
    Calls = new QListWidget;
    Calls->setObjectName(QStringLiteral("StepCalls"));
    auto* callsLabel = Labelled(QStringLiteral("呼び出し中の手続き"), Calls);
    Listing = new QPlainTextEdit;
    Listing->setObjectName(QStringLiteral("StepListing"));
    Tree = new QPlainTextEdit;
    Tree->setObjectName(QStringLiteral("StepTree"));
    for (const auto& [view, like, name] :
         {std::tuple{Listing, listingLike, "内部表現"}, std::tuple{Tree, treeLike, "木構造"}}) {
        view->setReadOnly(true);
        view->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        view->setFont(like->font());
        view->setPalette(like->palette());
        view->setLineWrapMode(like->lineWrapMode());
        view->setWordWrapMode(like->wordWrapMode());
        view->setAccessibleName(QString::fromUtf8(name));
        connect(view, &QPlainTextEdit::cursorPositionChanged, this, [this, view = view] {
            if (view->hasFocus()) {
                ChooseLine(view);
            }
        });
    }
    Canvas = new PictureCanvas([this](QPainter& painter, const QRect& area) {
        picture_painter::Paint(painter, Drawn, picture_painter::OfPalette(palette()), Marked, area,
                               &Stamps);
    });
    Canvas->setObjectName(QStringLiteral("StepPicture"));
    Canvas->setAccessibleName(QStringLiteral("図"));
    Scroll = new QScrollArea;
    Scroll->setWidget(Canvas);
    Scroll->setBackgroundRole(QPalette::Base);
    Scroll->setFocusPolicy(Qt::NoFocus);

    auto* calls = new QVBoxLayout;
    calls->addWidget(callsLabel);
    calls->addWidget(Calls);
    auto* views = new QHBoxLayout;
    views->addLayout(calls, 1);
    views->addWidget(Listing, 1);
    views->addWidget(Tree, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(Expression);
    layout->addLayout(controls);
    layout->addWidget(Sentence);
    layout->addWidget(Detail);
    layout->addLayout(views, 2);
    layout->addWidget(Scroll, 3);

    for (QWidget* child : findChildren<QWidget*>()) {
        child->installEventFilter(this);
    }
    connect(&Player, &QTimer::timeout, this, &StepperWindow::PlayOn);
    resize(960, 720);
    setWindowTitle(StepperName);
    setAccessibleName(StepperName);
    ShowStep(0);
}

// Opened the first time, the window is at 次へ, so that Space plays and
// the arrows move at once.
void StepperWindow::showEvent(QShowEvent* event) {
    if (!event->spontaneous() && !OpenedBefore) {
        OpenedBefore = true;
        Next->setFocus();
    }
    QWidget::showEvent(event);
}

// The moves, the position, play and its speed, and the unit, in the order
// Tab goes through them.
QLayout* StepperWindow::MakeControls() {
    auto* row = new QHBoxLayout;
    First = NamedButton(QStringLiteral("StepFirst"), QStringLiteral("最初"));
    Back = NamedButton(QStringLiteral("StepBack"), QStringLiteral("前へ"));
    Next = NamedButton(QStringLiteral("StepNext"), QStringLiteral("次へ"));
    Last = NamedButton(QStringLiteral("StepLast"), QStringLiteral("最後"));
    const std::pair<QPushButton*, std::function<std::size_t()>> moves[] = {
        {First, [] { return std::size_t{0}; }},
        {Back, [this] { return MoveByUnit(false); }},
        {Next, [this] { return MoveByUnit(true); }},
        {Last, [this] { return StepCount(); }},
    };
    for (const auto& [button, target] : moves) {
        row->addWidget(button);
        connect(button, &QPushButton::clicked, this, [this, target = target] { MoveTo(target()); });
    }
    Slider = new QSlider(Qt::Horizontal);
    Slider->setObjectName(QStringLiteral("StepSlider"));
    Slider->setAccessibleName(QStringLiteral("手順の位置"));
    Slider->setPageStep(10);
    connect(Slider, &QSlider::valueChanged, this, [this](int value) {
        if (static_cast<std::size_t>(value) != At) {
            MoveTo(static_cast<std::size_t>(value));
        }
    });
    row->addWidget(Slider, 1);
    Count = new QLabel;
    Count->setObjectName(QStringLiteral("StepCount"));
    row->addWidget(Count);
    Play = NamedButton(QStringLiteral("StepPlay"), QStringLiteral("再生"));
    connect(Play, &QPushButton::clicked, this, &StepperWindow::TogglePlaying);
    row->addWidget(Play);
    Unit = new QComboBox;
    Unit->setObjectName(QStringLiteral("StepUnit"));
    for (const UnitChoice& choice : UnitChoices) {
        Unit->addItem(QString::fromUtf8(choice.text), static_cast<int>(choice.unit));
    }
    row->addWidget(Labelled(QStringLiteral("動く単位"), Unit));
    row->addWidget(Unit);
    Speed = new QComboBox;
    Speed->setObjectName(QStringLiteral("StepSpeed"));
    for (const SpeedChoice& choice : SpeedChoices) {
        Speed->addItem(QString::fromUtf8(choice.text), choice.interval);
    }
    Speed->setCurrentIndex(1);
    // A speed chosen while playing holds from the next step on.
    connect(Speed, &QComboBox::currentIndexChanged, this,
            [this] { Player.setInterval(Speed->currentData().toInt()); });
    row->addWidget(Labelled(QStringLiteral("速さ"), Speed));
    row->addWidget(Speed);
    return row;
}

void StepperWindow::Record(const QByteArray& text) {
    StopPlaying(false);
    Recorded run;
    run.Text = text;
    run.Result = exprtree::Convert(run.Table, BytesOf(text), nullptr, &run.Steps);
    run.Told = exprtree::Narrate(BytesOf(text), run.Steps, run.Result, run.Table,
                                 exprtree::Language::Japanese);
    for (std::size_t i = 0; i < std::size(exprtree::StepUnits); ++i) {
        run.Stops[i] = exprtree::StopsOf(run.Steps, exprtree::StepUnits[i]);
    }
    Recording = std::move(run);
    const QString title = StepperName + QStringLiteral(" - ") +
                          QString::fromStdString(exprtree::ShownTitle(BytesOf(text)));
    setWindowTitle(title);
    setAccessibleName(title);
    ShowStep(0);
}

void StepperWindow::ShowStep(std::size_t k) {
    At = std::min(k, StepCount());
    {
        const QSignalBlocker quiet(Slider);
        Slider->setMaximum(static_cast<int>(StepCount()));
        Slider->setValue(static_cast<int>(At));
    }
    Count->setText(QStringLiteral("%1 / %2").arg(At).arg(StepCount()));
    for (QWidget* control :
         std::initializer_list<QWidget*>{First, Back, Next, Last, Slider, Play}) {
        control->setEnabled(Recording.has_value());
    }
    ShowText();
    ShowCalls();
    ShowViews();
    if (!Playing()) {
        Announce();
    }
}

// The text, its scanner's character marked; the step's sentence, and what
// the core says besides it at the message and after the last step.
void StepperWindow::ShowText() {
    if (!Recording) {
        Expression->clear();
        Sentence->setText(NothingConverted);
        Detail->clear();
        Detail->hide();
        return;
    }
    const std::string_view text =
        BytesOf(Recording->Text).substr(0, exprtree::BytesToShow(exprtree::DecisiveTextBytes));
    const exprtree::ScannerPlace place = exprtree::ScannerAt(Recording->Steps, At);
    Expression->setText(MarkedText(text, place.Position, place.Invalid, palette()));
    const exprtree::Narration& told = Recording->Told;
    Sentence->setText(At == 0 ? NothingDoneYet : QString::fromStdString(told.Sentences[At - 1]));
    QStringList detail;
    if (At != 0 && At == told.MessageStep) {
        detail << LinesOf(told.Explanation);
    }
    if (At != 0 && At == StepCount() && !told.Ending.empty()) {
        detail << QString::fromStdString(told.Ending);
    }
    Detail->setText(detail.join(u'\n'));
    Detail->setVisible(!detail.isEmpty());
}

// One line per active procedure, innermost last, as the core words it.
void StepperWindow::ShowCalls() {
    Calls->clear();
    if (!Recording) {
        return;
    }
    for (const exprtree::ActiveCall& call : exprtree::CallsAt(Recording->Steps, At)) {
        Calls->addItem(QString::fromStdString(Recording->Told.Calls[call.Entered]));
    }
    Calls->scrollToBottom();
}

// Both views and the picture of the table as the steps so far wrote it,
// the line and the node the last of them wrote marked.
void StepperWindow::ShowViews() {
    static const exprtree::ConvertResult None;
    static const exprtree::StepList NoSteps;
    const exprtree::StepList& steps = Recording ? Recording->Steps : NoSteps;
    const exprtree::ConvertResult& result = Recording ? Recording->Result : None;
    const exprtree::SteppedTable stepped = exprtree::TableAtStep(steps, At);
    ShownTable = exprtree::TableShownAt(stepped, result);
    QStringList listing;
    QStringList tree;
    if (Recording) {
        exprtree::WriteViewsAt(stepped, result, Into(listing), Into(tree));
    }
    // Most steps write nothing: their views stay as they were, laid out.
    for (const auto& [view, lines] : {std::pair{Listing, &listing}, std::pair{Tree, &tree}}) {
        const QString text = lines->join(u'\n');
        if (text != view->toPlainText()) {
            view->setPlainText(text);
        }
    }
    int line = -1;
    for (QPlainTextEdit* view : {Listing, Tree}) {
        const exprtree::View which =
            view == Listing ? exprtree::View::Listing : exprtree::View::Tree;
        const int written = At >= 1 ? exprtree::LineWritten(steps[At - 1], ShownTable, which) : -1;
        linked_views::Highlight(view, written);
        linked_views::ShowLine(view, written);
        if (view == Listing) {
            line = written;
        }
    }
    Drawn = exprtree::PictureAt(stepped, result);
    Marked = exprtree::NodeOfLine(ShownTable, exprtree::View::Listing, line);
    Canvas->setFixedSize(picture_painter::SizeOf(Drawn));
    if (Marked >= 1 && Marked <= static_cast<int>(Drawn.NodeCount())) {
        const exprtree::TreeLayout::Box& box = Drawn.Boxes[Marked - 1];
        Scroll->ensureVisible(box.Left + box.Width / 2,
                              box.Top() + exprtree::TreeLayout::BoxHeight / 2, box.Width,
                              exprtree::TreeLayout::BoxHeight);
    }
    Canvas->update();
}

// The sentence is what a screen reader says of the step: the label's name
// is set once per step shown, never while playing.
void StepperWindow::Announce() {
    QString said = Sentence->text();
    if (!Detail->text().isEmpty()) {
        said += u'\n' + Detail->text();
    }
    Sentence->setAccessibleName(said);
    emit Announced(said);
}

// A line chosen in a view marks the line linked with it in the other and
// its node in the picture, as in the main window.
void StepperWindow::ChooseLine(QPlainTextEdit* view) {
    Marked = linked_views::HighlightCaretLine(Listing, Tree, ShownTable, view);
    Canvas->update();
}

// A move the user makes stops play, and its step is told.
void StepperWindow::MoveTo(std::size_t k) {
    StopPlaying(false);
    ShowStep(k);
}

std::size_t StepperWindow::MoveByUnit(bool forward) const {
    if (!Recording) {
        return 0;
    }
    return exprtree::MoveBy(Recording->Stops[static_cast<std::size_t>(Unit->currentData().toInt())],
                            At, forward);
}

// Played from the last step, it starts over at step 0; it says nothing
// until it stops.
void StepperWindow::TogglePlaying() {
    if (Playing()) {
        StopPlaying(true);
        return;
    }
    if (!Recording) {
        return;
    }
    if (At == StepCount()) {
        ShowStep(0);
    }
    Play->setText(QStringLiteral("停止"));
    Player.start(Speed->currentData().toInt());
}

void StepperWindow::StopPlaying(bool announce) {
    if (!Playing()) {
        return;
    }
    Player.stop();
    Play->setText(QStringLiteral("再生"));
    if (announce) {
        Announce();
    }
}

void StepperWindow::PlayOn() {
    ShowStep(At + 1);
    if (At == StepCount()) {
        StopPlaying(true);
    }
}

// ← and → move by the unit, Home and End to the first and the last step,
// and Space plays and stops, as in a player, wherever the control has no
// use of its own for them: the slider, the choices and the views keep
// theirs. A button is clicked by Enter.
bool StepperWindow::StepKey(QObject* watched, const QKeyEvent* event) {
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (modifiers != Qt::NoModifier) {
        return false;
    }
    const bool ownKeys = watched == Slider || watched == Unit || watched == Speed ||
                         watched == Listing || watched == Tree || watched == Calls;
    const bool ownSpace = watched == Unit || watched == Speed;
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
        if (ownKeys) {
            return false;
        }
        MoveTo(MoveByUnit(event->key() == Qt::Key_Right));
        return true;
    case Qt::Key_Home:
    case Qt::Key_End:
        if (ownKeys) {
            return false;
        }
        MoveTo(event->key() == Qt::Key_Home ? 0 : StepCount());
        return true;
    case Qt::Key_Space:
        if (ownSpace) {
            return false;
        }
        TogglePlaying();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (auto* button = qobject_cast<QPushButton*>(watched)) {
            button->click();
            return true;
        }
        return false;
    default:
        return false;
    }
}

bool StepperWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && StepKey(watched, static_cast<QKeyEvent*>(event))) {
        return true;
    }
    // A click on the caret's own line moves nothing, yet chooses it.
    if (event->type() == QEvent::MouseButtonRelease &&
        (watched == Listing->viewport() || watched == Tree->viewport())) {
        ChooseLine(watched == Listing->viewport() ? Listing : Tree);
    }
    return QWidget::eventFilter(watched, event);
}

void StepperWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    if (!StepKey(this, event)) {
        QWidget::keyPressEvent(event);
    }
}
