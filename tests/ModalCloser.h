#pragma once

#include <QMessageBox>
#include <QObject>
#include <QRect>
#include <QString>
#include <QTimer>
#include <QVector>

// Closes every modal box as soon as it appears, remembering what it showed.
// Runs from a timer, so it also works inside the box's own event loop.
class ModalCloser : public QObject {
    Q_OBJECT

public:
    struct Seen {
        QString title;
        QString text;
        QMessageBox::Icon icon;
        QStringList buttons;
        bool okIsDefault;
        bool okIsEscape;
        QRect frame;
        // Whether the Enter, Esc or click closed it.
        bool closed;
    };

    // How the box is closed: Enter, Esc or a click on its button.
    enum class Closing { Enter, Escape, Click };

    explicit ModalCloser(Closing closing = Closing::Click);

    QVector<Seen> seen;

private:
    void CloseModal();

    Closing How;
    QTimer Poll;
};
