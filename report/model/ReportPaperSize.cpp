/*
 * Looks up a page size by paper code in a fixed table, in hundredths of an inch, and converts it
 * with the horizontal and vertical resolution of the device context. FindScaledValue stands apart
 * and inverts an integer scaling.
 */
#include "report/model/ReportPaperSize.h"

#include <cstdint>

namespace {

struct SPaperSizeRow {
    int code;
    int width;
    int height;
};

constexpr SPaperSizeRow kPaperSizeRows[] = {
    {3, 1100, 1700}, {17, 1100, 1700}, {4, 1700, 1100}, {5, 850, 1400},   {6, 550, 850},
    {7, 725, 1050},  {8, 1169, 1653},  {9, 826, 1169},  {10, 826, 1169},  {11, 582, 826},
    {12, 984, 1393}, {13, 716, 1011},  {14, 850, 1300}, {41, 850, 1300},  {15, 846, 1082},
    {16, 1000, 1400}, {24, 1700, 2200}, {25, 2200, 3400}, {26, 3400, 4400}, {39, 1487, 1100},
    {40, 850, 1200},
};

int PaperSizeToPixels(int hundredths, int pixelsPerInch) {
    // Adding 50 before dividing rounds to the nearest pixel: 582 at 96 per inch is (55872 + 50) /
    // 100 = 559.
    return static_cast<int>((static_cast<std::int64_t>(hundredths) * pixelsPerInch + 50) / 100);
}

} // namespace

ui::Size GetPaperSizeHundredths(int paperSize) {
    for (const SPaperSizeRow& row : kPaperSizeRows)
        if (row.code == paperSize) return {row.width, row.height};
    return {850, 1100};
}

ui::Size GetPaperSizePixels(int paperSize, ui::DC& dc) {
    const ui::Size size = GetPaperSizeHundredths(paperSize);
    return {PaperSizeToPixels(size.cx, dc.GetDeviceCaps(ui::LOGPIXELSX)),
            PaperSizeToPixels(size.cy, dc.GetDeviceCaps(ui::LOGPIXELSY))};
}

// The first quotient can be off because both divisions cut: for 10, 72, 96 it is 7, but 7 * 96 /
// 72 is 9, so the second loop steps to 8, which gives 10.
int FindScaledValue(int a, int b, int c) {
    if (b <= 0 || c <= 0) return 0;
    // 64-bit products: a font height times a resolution stays far inside, but a stray value
    // must not overflow.
    std::int64_t v = static_cast<std::int64_t>(a) * b / c;
    while (v * c / b > a) --v;
    while (v * c / b < a) ++v;
    return static_cast<int>(v);
}
