#pragma once
// Colour values as the forms runtime passes them: an RGB value (red in the
// lowest byte, then green, then blue), or, with the top bit set, a system
// colour whose low byte selects the entry. System colours resolve to the
// application palette's colour for the same purpose.
#include <QColor>
#include <cstdint>

namespace olecolor {

constexpr std::uint32_t SystemBit = 0x80000000u;
constexpr std::uint32_t ButtonFace = SystemBit | 15u;

constexpr std::uint32_t Rgb(int red, int green, int blue) {
    return std::uint32_t(red & 0xFF) | std::uint32_t(green & 0xFF) << 8 |
           std::uint32_t(blue & 0xFF) << 16;
}

// The colour a value stands for; an unknown system colour gives black.
QColor Translate(std::uint32_t value);

}  // namespace olecolor
