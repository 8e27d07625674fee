#pragma once

#include <array>
#include <string_view>

// How the picture is drawn, wherever it is drawn: the SVG document writes
// these numbers and the window paints with them, so that what is shown and
// what is saved look alike. Lengths are in the layout's pixels.
namespace exprtree::picture_style {

// The pen of the links and the boxes, held in tenths of a pixel so that
// the document writes it exactly, as 1.5.
inline constexpr int StrokeTenths = 15;
inline constexpr double StrokeWidth = StrokeTenths / 10.0;
// A missing operand's link and box are dashed: so long a dash, so long a
// gap.
inline constexpr int DashLength = 4;
inline constexpr int DashGap = 3;
// The rounding of a node's box.
inline constexpr int CornerRadius = 4;
// The labels' faces, in the order they are tried, before the generic
// monospace; their size; and their baseline below the middle of a box.
inline constexpr std::array<std::string_view, 2> FontFamilies = {"BIZ UDGothic",
                                                                 "DejaVu Sans Mono"};
inline constexpr int FontPixels = 15;
inline constexpr int BaselineBelowMiddle = 5;

} // namespace exprtree::picture_style
