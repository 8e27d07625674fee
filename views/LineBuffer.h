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
// literals have, is its leading digits, then the other eight as a number
// of millions in fixed point, 57 bits below the point, read off two digits
// at a time: each pair is the whole part of what is left times 100, one
// multiplication where to_chars divides again for every pair.
//
// That number is rounded up, so it is never short of the next pair. Its
// error, under 10^8 parts in 2^57, is multiplied by 100 with each pair, as
// is the room left before the next whole: both start a millionth apart and
// end a whole one apart, and the error ends under 10^14 parts, far inside.
// 57 bits is as many as 64 hold: 10^8 millionths, and 100 times what lies
// below the point, must both fit.
inline char* PutManyDigits(char* end, std::uint32_t value) {
    constexpr std::uint32_t EightDigits = 100000000;
    if (value < EightDigits) {
        return std::to_chars(end, end + 10, value).ptr;
    }
    const std::uint32_t leading = value / EightDigits;
    if (leading < 10) {
        *end++ = static_cast<char>('0' + leading);
    } else {
        std::memcpy(end, &TwoDigits[2 * leading], 2);
        end += 2;
    }
    constexpr int PointAt = 57;
    constexpr std::uint64_t BelowPoint = (std::uint64_t{1} << PointAt) - 1;
    constexpr std::uint64_t Millionth = (std::uint64_t{1} << PointAt) / 1000000 + 1;
    static_assert(Millionth <= UINT64_MAX / EightDigits && BelowPoint <= UINT64_MAX / 100);
    std::uint64_t fraction = std::uint64_t{value % EightDigits} * Millionth;
    for (int pair = 0; pair < 4; ++pair) {
        std::memcpy(end, &TwoDigits[2 * (fraction >> PointAt)], 2);
        end += 2;
        fraction = (fraction & BelowPoint) * 100;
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
