#include "ViewLines.h"

namespace exprtree {

TNodeIndex NodeOfLine(const NodeTable& shown, int line) {
    if (line == 0) {
        return shown.Root <= shown.NodeCount ? shown.Root : 0;
    }
    return line > 0 && line <= shown.NodeCount ? static_cast<TNodeIndex>(line) : 0;
}

int LineOfNode(const NodeTable& shown, TNodeIndex node) {
    return node >= 1 && node <= shown.NodeCount ? node : -1;
}

int LineWritten(const Step& step, const NodeTable& shown) {
    if (step.What != Step::Kind::Write) {
        return -1;
    }
    return step.Target == Field::Root ? 0 : LineOfNode(shown, step.Node);
}

} // namespace exprtree
