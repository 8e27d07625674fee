#pragma once

#include <array>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace exprtree {

// A line of a view, built in place without allocating. The longest line is
// the diagram's line of a node 100 levels deep: 99 pieces of at most six
// bytes, its connector and a label of at most 11 bytes, well within the room.
//
// A line is written through the end of what it holds so far, which each
// Put takes and hands back, so that the writer keeps it in a register: a
// length kept in the buffer would be stored and loaded again around every
// byte written, since a char may alias it.
class LineBuffer {
public:
    char* Begin() { return Bytes; }
    std::string_view Upto(const char* end) const {
        return {Bytes, static_cast<std::size_t>(end - Bytes)};
    }

private:
    char Bytes[1024];
};

inline char* Put(char* end, std::string_view text) {
    std::memcpy(end, text.data(), text.size());
    return end + text.size();
}

inline char* Put(char* end, char ch) {
    *end = ch;
    return end + 1;
}

// Each number below 100 in two columns, right-aligned, " 0" to "99", or
// with a leading zero, "00" to "99".
inline constexpr auto TwoColumnsLedBy = [](char leading) {
    std::array<char, 200> columns{};
    for (int value = 0; value < 100; ++value) {
        columns[2 * value] = value < 10 ? leading : static_cast<char>('0' + value / 10);
        columns[2 * value + 1] = static_cast<char>('0' + value % 10);
    }
    return columns;
};
inline constexpr std::array<char, 200> TwoColumns = TwoColumnsLedBy(' ');
inline constexpr std::array<char, 200> TwoDigits = TwoColumnsLedBy('0');

// A number of three digits or more. One of nine or ten, as the largest
// literals have, is its leading digits and four pairs, each pair worked
// out apart from the others: to_chars finds its pairs one after another,
// each waiting on the one before, the longest wait in a one-node table's
// views.
inline char* PutManyDigits(char* end, std::uint32_t value) {
    constexpr std::uint32_t EightDigits = 100000000;
    if (value < EightDigits) {
        return std::to_chars(end, end + 10, value).ptr;
    }
    const std::uint32_t leading = value / EightDigits;
    const std::uint32_t upper = value % EightDigits / 10000;
    const std::uint32_t lower = value % 10000;
    if (leading < 10) {
        *end++ = static_cast<char>('0' + leading);
    } else {
        std::memcpy(end, &TwoDigits[2 * leading], 2);
        end += 2;
    }
    for (const std::uint32_t pair : {upper / 100, upper % 100, lower / 100, lower % 100}) {
        std::memcpy(end, &TwoDigits[2 * pair], 2);
        end += 2;
    }
    return end;
}

// A number right-aligned in two columns, as printf's "%2d" writes it; a
// number of more digits takes as many columns as it has. Indices, the most
// common numbers, take the short way, and a longer number is written where
// it goes: written aside and then copied, its digits were read back before
// they had reached the memory.
inline char* PutTwoColumns(char* end, std::uint32_t value) {
    if (value < 100) {
        std::memcpy(end, &TwoColumns[2 * value], 2);
        return end + 2;
    }
    return PutManyDigits(end, value);
}

// A number in as many columns as it has digits.
inline char* PutNumber(char* end, std::uint32_t value) {
    return value < 10 ? Put(end, static_cast<char>('0' + value)) : PutTwoColumns(end, value);
}

} // namespace exprtree
