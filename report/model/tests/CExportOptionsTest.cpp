/*
 * Checks how the export options pack six flag bytes and a signed 16-bit extra into one 32-bit
 * number, and how they unpack it: the flags take bits 0 to 5 and extra takes bits 16 to 31.
 */
#include "report/model/CExportOptions.h"

#include <gtest/gtest.h>

TEST(CExportOptions, PackedFlagsAsTheIniKeepsThem) {
    struct Case {
        std::int32_t packed;
        std::uint8_t flags[6];
        std::int16_t extra;
    };
    const Case cases[] = {
        {0x25, {1, 0, 1, 0, 0, 1}, 0},                           // the export command's flags
        {0x3F, {1, 1, 1, 1, 1, 1}, 0},
        {0x0A, {0, 1, 0, 1, 0, 0}, 0},
        {static_cast<std::int32_t>(0xFFFF0010u), {0, 0, 0, 0, 1, 0}, -1},  // extra in the high word
        {0x7FC0, {0, 0, 0, 0, 0, 0}, 0},                          // bits 6 to 15 carry nothing
    };
    for (const auto& c : cases) {
        CExportOptions options;
        options.SetPackedFlags(c.packed);
        const std::uint8_t read[] = {options.withHeadings, options.withSampleLog,     options.withContents,
                                     options.withDetailsA, options.withDetailsB,      options.withContentsExtra};
        for (int i = 0; i < 6; ++i) EXPECT_EQ(read[i], c.flags[i]) << c.packed << " flag " << i;
        EXPECT_EQ(options.extra, c.extra);
        // The mask clears bits 6 to 15, so 0x7FC0 comes back as 0 while 0xFFFF0010 comes back
        // whole.
        EXPECT_EQ(options.GetPackedFlags(), c.packed & ~0xFFC0);
    }
    CExportOptions options;
    options.withSampleLog = 7;  // any nonzero byte is one bit
    options.extra = 5;
    // 5 << 16 is 0x50000, and withSampleLog adds bit 1, which is 2, not its byte value 7.
    EXPECT_EQ(options.GetPackedFlags(), 0x50002);
    options.ClearExtra();
    EXPECT_EQ(options.GetPackedFlags(), 2);
    CExportOptions copy = options;
    copy.withHeadings = 1;
    EXPECT_FALSE(copy == options);
}
