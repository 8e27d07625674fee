/*
 * Finds the pane that is the focus widget or contains it, and steps from there around the ring.
 * The list must not be empty.
 */
#include "Panes.h"

#include <QWidget>

namespace panes {

QWidget* Next(const QList<QWidget*>& panes, const QWidget* focus, bool forward) {
    qsizetype here = -1;
    for (qsizetype i = 0; i < panes.size(); ++i) {
        if (panes[i] == focus || panes[i]->isAncestorOf(focus)) {
            here = i;
        }
    }
    if (here < 0) {
        return panes.front();
    }
    // Going back is size - 1 steps forward, which keeps the index from turning negative: from 0 of
    // 3, (0 + 2) % 3 = 2.
    const qsizetype step = forward ? 1 : panes.size() - 1;
    return panes[(here + step) % panes.size()];
}

} // namespace panes
