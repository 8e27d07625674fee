/*
 * Polls every 5 milliseconds for an open modal message box, records what it shows, closes it in
 * the chosen way and adds the record to seen. It must exist before the box opens, since the timer
 * fires from the event loop that the box itself runs.
 */
#include "ModalCloser.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPushButton>
#include <QTest>

ModalCloser::ModalCloser(Closing closing) : How(closing) {
    connect(&Poll, &QTimer::timeout, this, &ModalCloser::CloseModal);
    Poll.start(5);
}

void ModalCloser::CloseModal() {
    // The cast gives null for no modal widget and for any other kind of dialog, which is left
    // open.
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr || !box->isVisible()) {
        return;
    }
    // Read before any key is sent, while the box is still showing.
    Seen shown{box->windowTitle(),   box->text(), box->icon(), {}, false, false,
               box->frameGeometry(), false};
    for (QAbstractButton* button : box->buttons()) {
        shown.buttons << button->text();
    }
    QAbstractButton* ok = box->button(QMessageBox::Ok);
    shown.okIsDefault = ok != nullptr && box->defaultButton() == ok;
    shown.okIsEscape = ok != nullptr && box->escapeButton() == ok;
    switch (How) {
    case Closing::Enter:
        QTest::keyClick(box, Qt::Key_Return);
        break;
    case Closing::Escape:
        QTest::keyClick(box, Qt::Key_Escape);
        break;
    case Closing::Click:
        if (ok != nullptr) {
            QTest::mouseClick(ok, Qt::LeftButton);
        }
        break;
    }
    shown.closed = !box->isVisible();
    seen << shown;
    // A box that ignored its keys must not block the rest of the test run.
    if (!shown.closed) {
        box->done(QMessageBox::Ok);
    }
}
