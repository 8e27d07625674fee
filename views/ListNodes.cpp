#include "ListNodes.h"

#include "LineBuffer.h"

namespace exprtree {

// The lines are written into two buffers in turn, and each is handed on
// only once the next one is written: a sink that collects the lines copies
// each at once, in a few wide loads, and a line just written is still on
// its way to memory as a dozen narrow stores that no such load can take its
// bytes from, so each copy waited for them. A line later, they have as a
// rule arrived.
void ListNodes(const NodeTable& table, const LineSink& appendLine) {
    LineBuffer lines[2];
    std::string_view held = lines[0].Upto(PutTwoColumns(Put(lines[0].Begin(), "根＝"), table.Root));

    for (int i = 1; i <= table.NodeCount; ++i) {
        const TNode& node = table.Nodes[i];
        LineBuffer& line = lines[i % 2];
        char* end = PutTwoColumns(line.Begin(), i);
        end = PutTwoColumns(Put(end, " : 左＝"), node.LeftChild);
        end = PutTwoColumns(Put(end, "  右＝"), node.RightChild);
        end = PutNumber(Put(end, "  枝＝"), node.Branches);
        if (node.Branches == 0) {
            end = PutNumber(Put(end, "　値＝"), node.Value);
        } else {
            end = Put(Put(end, "　"), node.Op);
        }
        appendLine(held);
        held = line.Upto(end);
    }
    appendLine(held);
}

} // namespace exprtree
