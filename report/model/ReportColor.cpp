/*
 * Gives graph series a colour and a marker from their index and computes paler versions of a
 * colour. Ten colours and eleven markers cycle separately, so the same pair returns only after 110
 * series. ShadeFactor turns a shade number into a factor of the kind DesaturateColor takes.
 */
#include "report/model/ReportColor.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

constexpr std::array<COLORREF, 10> kPalette = {
    MakeReportColor(31, 119, 180), MakeReportColor(255, 127, 14), MakeReportColor(44, 160, 44),  MakeReportColor(214, 39, 41),
    MakeReportColor(148, 103, 189), MakeReportColor(140, 86, 75), MakeReportColor(227, 119, 194), MakeReportColor(127, 127, 127),
    MakeReportColor(188, 189, 34),  MakeReportColor(23, 190, 207),
};

std::uint8_t Shade(int channel, int mean, float factor) {
    const float value = static_cast<float>(channel - mean) * factor + static_cast<float>(mean);
    return static_cast<std::uint8_t>(std::clamp(std::lround(value), 0L, 255L));
}

} // namespace

COLORREF GetSeriesColor(std::uint16_t seriesIndex) {
    return kPalette[seriesIndex % kPalette.size()];
}

std::int32_t GetMarkerIndex(std::uint16_t seriesIndex) {
    return seriesIndex % 11;
}

COLORREF DesaturateColor(COLORREF color, float factor) {
    const int r = ColorRed(color), g = ColorGreen(color), b = ColorBlue(color);
    const int mean = (r + g + b) / 3;
    return MakeReportColor(Shade(r, mean, factor), Shade(g, mean, factor), Shade(b, mean, factor));
}

float ShadeFactor(std::uint16_t shade) {
    // Shades 0 to 4 give about 0.5, 0.4, 0.3, 0.2 and 0.1; higher shades stay at 0.1, so some
    // colour remains.
    return std::max(0.1f, 0.5f - 0.1f * static_cast<float>(shade));
}
