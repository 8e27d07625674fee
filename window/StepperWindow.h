#pragma once

#include "Convert.h"
#include "Narration.h"
#include "NodeTable.h"
#include "PicturePainter.h"
#include "StepStops.h"
#include "Steps.h"
#include "TreeLayout.h"

#include <QByteArray>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <array>
#include <cstddef>
#include <optional>
#include <vector>

class QComboBox;
class QLabel;
class QLayout;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class QSlider;

// The parser's work on the text last converted, step by step, in a window
// of its own beside the main one: the text with the scanner's character,
// what the step did, the procedures active, and the listing, the tree and
// the picture of the table as the steps so far wrote it. Every step, its
// sentence and where a move stops are the core's.
class StepperWindow : public QWidget {
    Q_OBJECT

public:
    // "手順を見る..." in a view's context menu.
    static const QString ShowActionText;
    // Said before any conversion.
    static const QString NothingConverted;
    // Said at step 0.
    static const QString NothingDoneYet;

    // The views take the fonts and the palette of the main window's.
    StepperWindow(QWidget* owner, const QPlainTextEdit* listingLike,
                  const QPlainTextEdit* treeLike);

    // Records the steps of converting text and shows them from step 0.
    void Record(const QByteArray& text);

    // Shows step k, 0 to the count of steps.
    void ShowStep(std::size_t k);
    std::size_t StepShown() const { return At; }
    std::size_t StepCount() const { return Recording ? Recording->Steps.size() : 0; }
    bool Playing() const { return Player.isActive(); }

    const exprtree::TreeLayout& Picture() const { return Drawn; }
    int MarkedNode() const { return Marked; }

signals:
    // A step's sentence has been told to screen readers: once per step
    // shown, and where play stops.
    void Announced(const QString& said);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    struct Recorded {
        QByteArray Text;
        exprtree::NodeTable Table;
        exprtree::StepList Steps;
        exprtree::ConvertResult Result;
        exprtree::Narration Told;
        std::array<std::vector<bool>, std::size(exprtree::StepUnits)> Stops;
    };

    QLayout* MakeControls();
    void MoveTo(std::size_t k);
    std::size_t MoveByUnit(bool forward) const;
    bool StepKey(QObject* watched, const QKeyEvent* event);
    void TogglePlaying();
    void StopPlaying(bool announce);
    void PlayOn();
    void ShowText();
    void ShowCalls();
    void ShowViews();
    void Announce();
    void ChooseLine(QPlainTextEdit* view);

    std::optional<Recorded> Recording;
    std::size_t At = 0;
    exprtree::TreeLayout Drawn;
    exprtree::NodeTable ShownTable;
    int Marked = 0;
    picture_painter::BoxStamps Stamps;
    bool OpenedBefore = false;
    QTimer Player;

    QLabel* Expression = nullptr;
    QLabel* Sentence = nullptr;
    QLabel* Detail = nullptr;
    QLabel* Count = nullptr;
    QListWidget* Calls = nullptr;
    QPushButton* First = nullptr;
    QPushButton* Back = nullptr;
    QPushButton* Next = nullptr;
    QPushButton* Last = nullptr;
    QPushButton* Play = nullptr;
    QSlider* Slider = nullptr;
    QComboBox* Unit = nullptr;
    QComboBox* Speed = nullptr;
    QPlainTextEdit* Listing = nullptr;
    QPlainTextEdit* Tree = nullptr;
    QWidget* Canvas = nullptr;
    QScrollArea* Scroll = nullptr;
};
