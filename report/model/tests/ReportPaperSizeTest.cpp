#include "report/model/ReportPaperSize.h"

#include <gtest/gtest.h>

TEST(ReportPaperSize, SizesByCodeInDevicePixels) {
    struct Row {
        int code;
        int width;
        int height;
    };
    // Hundredths of an inch; an unknown code is letter.
    const Row rows[] = {{3, 1100, 1700}, {17, 1100, 1700}, {4, 1700, 1100}, {9, 826, 1169},  {10, 826, 1169},
                        {14, 850, 1300}, {41, 850, 1300},  {26, 3400, 4400}, {39, 1487, 1100}, {40, 850, 1200},
                        {1, 850, 1100},  {0, 850, 1100},   {-5, 850, 1100},  {999, 850, 1100}};
    for (const Row& row : rows) EXPECT_EQ(GetPaperSizeHundredths(row.code), (ui::Size{row.width, row.height})) << row.code;

    // Each side rounded to the nearest pixel: A4 at 96 dpi is 792.96 x 1122.24, at 600 x 300 dpi
    // 4956 x 3507.
    ui::Bitmap bitmap(1, 1);
    ui::DC screen(bitmap);
    EXPECT_EQ(GetPaperSizePixels(9, screen), (ui::Size{793, 1122}));
    ui::DC printer(bitmap, ui::DeviceCaps{600, 300, ui::DT_RASPRINTER, 2});
    EXPECT_EQ(GetPaperSizePixels(9, printer), (ui::Size{4956, 3507}));
}

TEST(ReportPaperSize, FindScaledValueInvertsTheTruncatedConversion) {
    // A font height back to a style size: -12 at 96 dpi is size 13 (12 would give -11).
    EXPECT_EQ(-FindScaledValue(-12, 100, 96), 13);
    EXPECT_EQ(-(96 * 13 / 100), -12);
    EXPECT_EQ(FindScaledValue(12, 100, 96), 13);
    // The forward conversion reaches the height (at or below 100 dpi exactly; above it the next
    // height the conversion can give).
    for (int dpi : {72, 96, 120, 300, 600})
        for (int h = -200; h <= 200; ++h) {
            const long long v = FindScaledValue(h, 100, dpi);
            EXPECT_GE(v * dpi / 100, h) << dpi << " " << h;
            EXPECT_LT(v * dpi / 100, h + (dpi + 99) / 100 + 1) << dpi << " " << h;
            if (dpi <= 100) {
                EXPECT_EQ(v * dpi / 100, h) << dpi << " " << h;
            }
        }
    EXPECT_EQ(FindScaledValue(5, 0, 96), 0);  // no division by zero
}
