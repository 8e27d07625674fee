#include "TreeSvg.h"

#include "PictureStyle.h"
#include "ShownText.h"
#include "Utf8.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <string>

namespace exprtree {
namespace {

void PutUtf8(std::string& out, char32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

} // namespace

// The text as XML character data: escaped, and what XML cannot hold, or a
// reader would take for something else, made U+FFFD.
std::string XmlText(std::string_view text) {
    std::string out;
    for (std::size_t at = 0; at < text.size();) {
        std::size_t length = 0;
        char32_t code = Decode(text, at, length);
        at += length;
        const bool control = code < 0x20 || (code >= 0x7F && code <= 0x9F);
        if (control || code == 0xFFFE || code == 0xFFFF) {
            code = ReplacementCharacter;
        }
        switch (code) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            PutUtf8(out, code);
        }
    }
    return out;
}

namespace {

// One line of the document, built in place in a buffer of its own: a
// document holds a line for each node and each link, and the page draws the
// picture again at every step, so the pieces are copied without a call each.
// Every line but the title is a fixed pattern of at most a dozen numbers
// and a label of at most ten digits, well inside the buffer; the title is
// written on its own.
class Line {
public:
    template <std::size_t N> Line& operator<<(const char (&literal)[N]) {
        return Put(literal, N - 1);
    }
    Line& operator<<(std::string_view text) { return Put(text.data(), text.size()); }
    Line& operator<<(int value) {
        // Coordinates have one to four digits, written two at a time from
        // a table; the rest, and a line out of room, go the general way.
        if (value >= 0 && value < 10000 && Text.data() + Text.size() - End >= 4) {
            const auto number = static_cast<unsigned>(value);
            if (number < 10) {
                *End++ = static_cast<char>('0' + number);
            } else if (number < 100) {
                End = std::copy_n(&DigitPairs[2 * number], 2, End);
            } else if (number < 1000) {
                *End++ = static_cast<char>('0' + number / 100);
                End = std::copy_n(&DigitPairs[2 * (number % 100)], 2, End);
            } else {
                End = std::copy_n(&DigitPairs[2 * (number / 100)], 2, End);
                End = std::copy_n(&DigitPairs[2 * (number % 100)], 2, End);
            }
            return *this;
        }
        End = std::to_chars(End, Text.data() + Text.size(), value).ptr;
        return *this;
    }
    std::string_view Done() const {
        return {Text.data(), static_cast<std::size_t>(End - Text.data())};
    }
    void Clear() { End = Text.data(); }

private:
    static constexpr char DigitPairs[] = "00010203040506070809101112131415161718192021222324"
                                         "25262728293031323334353637383940414243444546474849"
                                         "50515253545556575859606162636465666768697071727374"
                                         "75767778798081828384858687888990919293949596979899";

    // A literal's length is known here, so its copy is a few moves; a
    // piece longer than the room left is dropped rather than cut.
    Line& Put(const char* piece, std::size_t length) {
        if (length <= static_cast<std::size_t>(Text.data() + Text.size() - End)) {
            std::memcpy(End, piece, length);
            End += length;
        }
        return *this;
    }

    std::array<char, 512> Text;
    char* End = Text.data();
};

void PutRect(Line& line, const TreeLayout::Box& box) {
    line << "<rect x=\"" << box.Left << "\" y=\"" << box.Top() << "\" width=\"" << box.Width
         << "\" height=\"" << TreeLayout::BoxHeight << "\"";
}

// The stroke's width, in pixels with its tenths.
void PutStrokeWidth(Line& line) {
    line << " stroke-width=\"" << picture_style::StrokeTenths / 10 << "."
         << picture_style::StrokeTenths % 10 << "\"";
}

int CentreOf(const TreeLayout::Box& box) {
    return box.Left + box.Width / 2;
}

// A link from below the parent's box to the top of the child's.
void PutLink(Line& line, const TreeLayout::Box& parent, const TreeLayout::Box& child) {
    line << " x1=\"" << CentreOf(parent) << "\" y1=\"" << parent.Top() + TreeLayout::BoxHeight
         << "\" x2=\"" << CentreOf(child) << "\" y2=\"" << child.Top() << "\"/>";
}

} // namespace

void TreeSvg(std::string_view text, const TreeLayout& layout, const LineSink& appendLine) {
    Line line;
    const auto put = [&] {
        appendLine(line.Done());
        line.Clear();
    };
    appendLine(R"(<?xml version="1.0" encoding="UTF-8"?>)");
    line << R"(<svg xmlns="http://www.w3.org/2000/svg" version="1.1" width=")" << layout.Width
         << "\" height=\"" << layout.Height << "\" viewBox=\"0 0 " << layout.Width << " "
         << layout.Height << R"(" role="img" aria-labelledby="title">)";
    put();
    appendLine("<title id=\"title\">" + XmlText(ShownTitle(text)) + "</title>");
    appendLine(R"(<rect width="100%" height="100%" fill="white"/>)");
    line << R"(<g fill="none" stroke="black")";
    PutStrokeWidth(line);
    line << ">";
    put();
    for (const TreeLayout::Edge& edge : layout.Edges) {
        line << "<line data-edge=\"" << edge.Parent << "-" << edge.Child << "\"";
        PutLink(line, layout.Boxes[edge.Parent - 1], layout.Boxes[edge.Child - 1]);
        put();
    }
    for (const TreeLayout::Missing& missing : layout.Missings) {
        const TreeLayout::Box& place = layout.Boxes[missing.Box];
        line << "<g data-missing=\"" << missing.Parent << (missing.Left ? "-left" : "-right")
             << "\" stroke-dasharray=\"" << picture_style::DashLength << " "
             << picture_style::DashGap << "\"><line";
        PutLink(line, layout.Boxes[missing.Parent - 1], place);
        PutRect(line, place);
        line << "/></g>";
        put();
    }
    appendLine("</g>");
    line << "<g font-family=\"";
    for (const std::string_view family : picture_style::FontFamilies) {
        line << "'" << family << "', ";
    }
    line << "monospace\" font-size=\"" << picture_style::FontPixels << R"(" text-anchor="middle">)";
    put();
    // Every node's box is drawn alike, so its style is written once.
    line << " rx=\"" << picture_style::CornerRadius << R"(" fill="white" stroke="black")";
    PutStrokeWidth(line);
    line << "/><text x=\"";
    const std::string boxStyle(line.Done());
    line.Clear();
    for (const TreeLayout::Box& box : layout.Boxes) {
        if (box.Node == 0) {
            continue;
        }
        // A label is digits or an operator's character, or a blank while
        // stepping: nothing XML must escape.
        line << "<g data-node=\"" << box.Node << "\">";
        PutRect(line, box);
        line << boxStyle << CentreOf(box) << "\" y=\""
             << box.Top() + TreeLayout::BoxHeight / 2 + picture_style::BaselineBelowMiddle << "\">"
             << box.Label << "</text></g>";
        put();
    }
    appendLine("</g>");
    appendLine("</svg>");
}

} // namespace exprtree
