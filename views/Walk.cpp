/*
 * Derives the walk from the notation's own tokens: Visits keeps those that stand for nodes, and
 * VisitOrder and WalkSentences turn them, in the order written, into indices or sentences.
 */
#include "Walk.h"

namespace exprtree {
namespace {

// The notation's tokens that are visits: each node's one token, in order.
std::vector<NotationToken> Visits(const NodeTable& table, Notation notation,
                                  const PendingValues* pending = nullptr) {
    std::vector<NotationToken> tokens;
    NotationTokens(table, notation, tokens, pending);
    // A Missing token also carries a node's index, so leaving it in would visit that node more
    // than once.
    std::erase_if(
        tokens, [](const NotationToken& token) { return token.What != NotationToken::Kind::Node; });
    return tokens;
}

} // namespace

std::vector<TNodeIndex> VisitOrder(const NodeTable& table, Notation notation) {
    std::vector<TNodeIndex> order;
    for (const NotationToken& token : Visits(table, notation)) {
        order.push_back(token.Node);
    }
    return order;
}

std::vector<std::string> WalkSentences(const NodeTable& table, Notation notation, Language language,
                                       const PendingValues* pending) {
    std::vector<std::string> said;
    for (const NotationToken& token : Visits(table, notation, pending)) {
        // Made anew for each visit, so nothing carries over from the one before.
        Sentence visit;
        visit.What = Sentence::Key::Visit;
        visit.Node = token.Node;
        visit.Token = std::string(token.Text());
        // The token gives only the index; the branch count comes from the same table.
        visit.Count = table.Nodes[token.Node].Branches;
        visit.Order = notation;
        said.push_back(Say(visit, language));
    }
    return said;
}

} // namespace exprtree
