#include "app/shell/ProgramStatics.h"

#include "platform/sys/ResourceLibrary.h"
#include "platform/ui/Icon.h"

#include <gtest/gtest.h>

namespace {

// The four windows of a unit, as the degas units hand them on; each caption is a text and each
// icon a picture of the resource library.
TEST(ProgramStatics, UnitWindowDescriptors) {
    struct Row {
        const SUnitWindowInfo& info;
        std::uint16_t offset, open;
        const char16_t* name;
        std::uint32_t caption, icon, minimized;
    } rows[] = {
        {GetStatusWindowInfo(), 2, 1, u"DVLStatusWindow", 2571, 2014, 0},
        {GetInstrumentWindowInfo(), 1, 1, u"DVLInstrumentWindow", 2569, 2013, 0},
        {GetDiagViewWindowInfo(), 36, 0, u"DVLDiagViewWindow", 2573, 2013, 0},
        {GetLogWindowInfo(), 4, 0, u"LogWindow", 2230, 2010, 2266},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(CStr(r.name).ToUtf8());
        EXPECT_EQ(r.info.commandOffset, r.offset);
        EXPECT_EQ(r.info.openByDefault, r.open);
        EXPECT_EQ(r.info.windowName, CStr(r.name));
        EXPECT_EQ(r.info.captionId, r.caption);
        EXPECT_EQ(r.info.iconId, r.icon);
        EXPECT_EQ(r.info.minimizedCaptionId, r.minimized);
        EXPECT_TRUE(sys::HasResourceString(r.info.captionId));
        EXPECT_TRUE(r.info.minimizedCaptionId == 0 || sys::HasResourceString(r.info.minimizedCaptionId));
        EXPECT_NE(ui::LoadIcon(r.info.iconId), 0u);
    }
}

} // namespace
