#include "PictureKeys.h"

#include <algorithm>

namespace exprtree {

TNodeIndex NodeAfterKey(const TreeLayout& layout, TNodeIndex from, PictureKey key) {
    const auto count = static_cast<TNodeIndex>(layout.NodeCount());
    if (count == 0) {
        return 0;
    }
    if (from < 1 || from > count) {
        return layout.Root != 0 ? layout.Root : 1;
    }
    switch (key) {
    case PictureKey::Left:
        return std::max<TNodeIndex>(from - 1, 1);
    case PictureKey::Right:
        return std::min<TNodeIndex>(from + 1, count);
    case PictureKey::Up:
    case PictureKey::Down:
        // Every node drawn hangs from at most one link, and a node's links
        // are in the layout left side first.
        for (const TreeLayout::Edge& edge : layout.Edges) {
            if (key == PictureKey::Up && edge.Child == from) {
                return edge.Parent;
            }
            if (key == PictureKey::Down && edge.Parent == from) {
                return edge.Child;
            }
        }
        return from;
    case PictureKey::Home:
        return 1;
    case PictureKey::End:
        break;
    }
    return count;
}

} // namespace exprtree
