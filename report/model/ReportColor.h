#pragma once
// Colours of report graphs as 0x00BBGGRR values, the ten-colour series palette and the paler
// shades of companion series.

#include <cstdint>

using COLORREF = std::uint32_t;

constexpr COLORREF MakeReportColor(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    return static_cast<COLORREF>(red) | static_cast<COLORREF>(green) << 8 | static_cast<COLORREF>(blue) << 16;
}
constexpr std::uint8_t ColorRed(COLORREF c) { return static_cast<std::uint8_t>(c & 0xFF); }
constexpr std::uint8_t ColorGreen(COLORREF c) { return static_cast<std::uint8_t>((c >> 8) & 0xFF); }
constexpr std::uint8_t ColorBlue(COLORREF c) { return static_cast<std::uint8_t>((c >> 16) & 0xFF); }

// The palette entry of series i: i mod 10.
COLORREF GetSeriesColor(std::uint16_t seriesIndex);
// The marker shape of series i: i mod 11.
std::int32_t GetMarkerIndex(std::uint16_t seriesIndex);
// Moves each channel towards the grey of the colour: (c - m) * f + m with m the channels' integer
// mean, in single precision, rounded half away from zero and kept within 0 to 255.
COLORREF DesaturateColor(COLORREF color, float factor);
// The factor of companion shade s: max(0.1, 0.5 - 0.1 s); shade 0 keeps the colour.
float ShadeFactor(std::uint16_t shade);
