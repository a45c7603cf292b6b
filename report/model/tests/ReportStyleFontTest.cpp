/*
 * Checks how a style font, sized in hundredths of an inch, becomes a device font, and how
 * selecting one on a device context is undone. The height follows the resolution of the context,
 * so the same size gives different pixel heights on screen and printer.
 */
#include "report/model/ReportStyle.h"
#include "report/model/ReportStyleFont.h"
#include "report/model/SReportStyleData.h"
#include "report/model/SSingleFontData.h"

#include "platform/ui/DC.h"

#include <gtest/gtest.h>

TEST(ReportStyleFont, FontsFollowTheDeviceResolutionAndAreRestored) {
    ScopedReportStyle style;
    NRSDefaults::SSingleFontData font;
    font.size = 13;
    font.bold = 1;
    font.italic = 1;
    // Differs from the angle passed to MakeStyleLogFont below, which is the one that ends up in
    // the result.
    font.angle = 450;
    font.face = CStr(u"A face name longer than thirty-two characters");
    ui::Bitmap bitmap(10, 10);
    {
        ui::DC screen(bitmap);
        ui::LogFont out;
        MakeStyleLogFont(font, 900, screen, out);
        EXPECT_EQ(out.height, -12);  // 96 * 13 / 100, truncated
        EXPECT_EQ(out.escapement, 900);
        EXPECT_EQ(out.weight, 700);
        EXPECT_TRUE(out.italic);
        // The face name is cut to 32 characters.
        EXPECT_EQ(out.faceName.size(), 32u);
    }
    ui::DC printer(bitmap, ui::DeviceCaps::TestPrinter());
    ui::LogFont out;
    font.bold = 0;
    MakeStyleLogFont(font, 0, printer, out);
    // 600 * 13 / 100 at the printer's 600 dots per inch.
    EXPECT_EQ(out.height, -78);
    EXPECT_EQ(out.weight, 0);

    printer.SetTextColor(ui::Rgb(1, 2, 3));
    const ui::LogFont before = printer.GetFont();
    // Holds what the context had before, so the same object must go to the restore.
    SStyleFontSelection selection;
    SelectReportStyleFontAt(selection, 6, ui::Rgb(9, 9, 9), 2700, printer);
    EXPECT_EQ(printer.GetTextColor(), ui::Rgb(9, 9, 9));
    EXPECT_EQ(printer.GetFont().escapement, 2700);
    RestoreReportStyleFont(selection);
    EXPECT_EQ(printer.GetTextColor(), ui::Rgb(1, 2, 3));
    EXPECT_EQ(printer.GetFont(), before);
    RestoreReportStyleFont(selection);  // a second restore changes nothing
    EXPECT_EQ(printer.GetTextColor(), ui::Rgb(1, 2, 3));
}
