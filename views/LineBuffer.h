#pragma once

#include <charconv>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace exprtree {

// A line of a view, built in place without allocating. The longest line is
// the diagram's line of a node 100 levels deep: 99 pieces of at most six
// bytes, its connector and a label of at most 11 bytes, well within the room.
class LineBuffer {
public:
    std::size_t Size() const { return Length; }
    void Truncate(std::size_t length) { Length = length; }
    std::string_view Text() const { return {Bytes, Length}; }

    void Put(std::string_view text) {
        std::memcpy(Bytes + Length, text.data(), text.size());
        Length += text.size();
    }

    void Put(char ch) { Bytes[Length++] = ch; }

    // The number right-aligned in at least width columns, as printf's "%*d".
    // Indices and branch counts, the most common numbers, take the short way.
    void PutNumber(std::uint32_t value, int width) {
        if (value < 100) {
            const int digits = value < 10 ? 1 : 2;
            for (int fill = width - digits; fill > 0; --fill) {
                Put(' ');
            }
            if (digits == 2) {
                Put(static_cast<char>('0' + value / 10));
            }
            Put(static_cast<char>('0' + value % 10));
            return;
        }
        char digits[10];
        const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
        for (int fill = width - static_cast<int>(end - digits); fill > 0; --fill) {
            Put(' ');
        }
        Put(std::string_view(digits, end - digits));
    }

private:
    char Bytes[1024];
    std::size_t Length = 0;
};

} // namespace exprtree
