#pragma once

#include "NodeTable.h"
#include "RunTimeError.h"

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace exprtree::test {

// Converts text on table and returns the messages the user is shown: the
// invalid character's, or none. A run-time error goes to *error where
// given; otherwise it throws, so that a test expecting none cannot pass
// over one.
std::vector<std::string> ConvertCollecting(NodeTable& table, std::string_view text,
                                           RunTimeError* error = nullptr);

// The node indices in the order of an in-order walk from Root.
std::vector<int> InOrder(const NodeTable& table);

// What is wrong with the table a conversion left, or "" when it is sound:
// nodes numbered in text order, each reachable from Root exactly once, and
// each kind with the children it must or may have.
std::string InvariantViolation(const NodeTable& table);

std::vector<std::string> ListingLines(const NodeTable& table);
std::vector<std::string> TreeLines(const NodeTable& table);

std::vector<std::string> ReadFixture(const std::string& name);

// Shows a table row by its name in test output instead of as raw bytes.
template <typename Row>
requires requires(const Row& row) {
    row.name;
}
void PrintTo(const Row& row, std::ostream* os) {
    *os << row.name;
}

// Names the generated tests of a table after its rows.
struct RowName {
    template <typename Info> std::string operator()(const Info& info) const {
        return info.param.name;
    }
};

// Long texts for the limits, built from a repeated piece.
std::string Repeat(std::string_view piece, int times);

} // namespace exprtree::test
