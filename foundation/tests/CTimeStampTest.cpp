#include "foundation/CTimeStamp.h"

#include "platform/sys/Clock.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <sstream>
#include <string>

namespace {

// 2025-07-04 12:05:09 UTC, a Friday, shown one hour east of UTC as 13:05:09.
constexpr std::int64_t kJuly4th = 1751630709;

class CTimeStampTest : public ::testing::Test {
protected:
    sys::SteppedClock clock_{0, kJuly4th, 3600};
    sys::ScopedClock useClock_{clock_};
};

// Sets an environment variable for the scope and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        ::setenv(name, value, 1);
        ::tzset();
    }
    ~ScopedEnv() {
        if (old_) ::setenv(name_, old_->c_str(), 1);
        else ::unsetenv(name_);
        ::tzset();
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST_F(CTimeStampTest, StoredFormIsEighteenLittleEndianBytes) {
    CTimeStamp stamp;  // now, by the clock in force
    const std::string golden("\x09\x00\x05\x00\x0D\x00\x04\x00\x06\x00\x7D\x00\x05\x00\xB8\x00\x00\x00", 18);
    std::ostringstream out;
    stamp.WriteRaw(out);
    EXPECT_EQ(out.str(), golden);

    std::tm t = stamp.GetTm();
    t.tm_isdst = -1;
    t.tm_year = 70000;  // truncated to 16 bits
    stamp.SetFromTm(t);
    std::ostringstream out2;
    stamp.WriteRaw(out2);
    EXPECT_EQ(out2.str().substr(10, 2), std::string("\x70\x11", 2));
    EXPECT_EQ(out2.str().substr(16, 2), std::string("\xFF\xFF", 2));

    std::istringstream in(golden);
    ASSERT_TRUE(stamp.ReadRaw(in));
    EXPECT_EQ(stamp, CTimeStamp());
    EXPECT_EQ(stamp.ToTime64(), kJuly4th);
}

TEST_F(CTimeStampTest, ZeroBytesAndShortReads) {
    CTimeStamp stamp;
    std::istringstream zeros(std::string(18, '\0'));
    ASSERT_TRUE(stamp.ReadRaw(zeros));
    EXPECT_TRUE(stamp.IsUnset());
    EXPECT_EQ(stamp.ToTime64(), 0);
    EXPECT_EQ(stamp.FormatFixed(), u"");  // all fields 0: the text is left as it was

    const CTimeStamp now;
    stamp = now;
    std::istringstream shortIn(std::string(10, '\x01'));
    EXPECT_FALSE(stamp.ReadRaw(shortIn));
    EXPECT_TRUE(shortIn.fail());
    EXPECT_EQ(stamp, now);
}

TEST_F(CTimeStampTest, SetFromTime64AndBack) {
    CTimeStamp stamp;
    struct { std::int64_t in; bool set; } cases[] = {
        {kJuly4th, true}, {1, true}, {32535215999, true},
        {-1, false}, {32535216000, false}, {INT64_MIN, false}};
    for (const auto& c : cases) {
        stamp.SetFromTime64(c.in);
        if (c.set) {
            EXPECT_EQ(stamp.ToTime64(), c.in) << c.in;
        } else {
            EXPECT_EQ(stamp.ToTime64(), 0) << c.in;
            EXPECT_EQ(stamp.GetTm().tm_mday, 0) << c.in;  // every field cleared
        }
    }
    stamp.SetFromTime64(kJuly4th);
    EXPECT_EQ(stamp.FormatFixed(), u"07/04/2025 13:05:09");
    stamp.Clear();
    EXPECT_EQ(stamp.ToTime64(), 0);
    EXPECT_EQ(stamp.FormatFixed(), u"");  // no text of the old time survives
    EXPECT_EQ(stamp.GetDateText(), u"");
}

TEST_F(CTimeStampTest, UnsetUpToTheYear1970AndComparisons) {
    CTimeStamp stamp;
    std::tm t = stamp.GetTm();
    t.tm_year = 70;
    stamp.SetFromTm(t);
    EXPECT_TRUE(stamp.IsUnset());
    t.tm_year = 71;
    stamp.SetFromTm(t);
    EXPECT_FALSE(stamp.IsUnset());

    CTimeStamp earlier, later;
    earlier.SetFromTime64(kJuly4th - 1);
    later.SetFromTime64(kJuly4th);
    EXPECT_TRUE(earlier.IsEarlierThan(later));
    EXPECT_TRUE(later.IsLaterThan(earlier));
    EXPECT_FALSE(later.IsEarlierThan(later));
    EXPECT_NE(earlier, later);

    // Fields out of their ranges compare by the normalised time: 32 June is 2 July.
    CTimeStamp june32 = later;
    std::tm j = later.GetTm();
    j.tm_mon = 5;
    j.tm_mday = 32 + 2;
    june32.SetFromTm(j);
    EXPECT_FALSE(june32.IsEarlierThan(later) || june32.IsLaterThan(later));
    EXPECT_NE(june32, later);
}

TEST_F(CTimeStampTest, FixedAndLocaleTexts) {
    CTimeStamp stamp;
    EXPECT_EQ(stamp.FormatFixed(), u"07/04/2025 13:05:09");
    EXPECT_EQ(stamp.GetDateText(), u"07/04/2025");
    EXPECT_EQ(stamp.GetTimeText(), u"13:05:09");

    {
        ScopedEnv lc("LC_ALL", "de_DE.UTF-8");
        EXPECT_EQ(stamp.FormatLocal(), u"04.07.2025 13:05:09");
        EXPECT_EQ(stamp.FormatFixed(), u"07/04/2025 13:05:09");  // the fixed form ignores it
    }
    {
        ScopedEnv lc("LC_ALL", "en_US.UTF-8");
        EXPECT_EQ(stamp.FormatLocalDate(), u"07/04/2025");
        EXPECT_EQ(stamp.FormatLocalTime(), u"01:05:09 PM");
        EXPECT_EQ(stamp.FormatLocal(), u"07/04/2025 01:05:09 PM");  // the kept locale follows the change
    }
}

// With the system clock the daylight-saving field counts: the same wall-clock fields an hour
// apart in summer.
TEST(CTimeStampSystemClock, DaylightSavingFieldIsHonoured) {
    ScopedEnv tz("TZ", "CET-1CEST,M3.5.0,M10.5.0/3");
    CTimeStamp stamp;
    stamp.SetFromTime64(kJuly4th);
    EXPECT_GT(stamp.GetTm().tm_isdst, 0);
    EXPECT_EQ(stamp.GetTm().tm_hour, 14);
    EXPECT_EQ(stamp.ToTime64(), kJuly4th);
    std::tm t = stamp.GetTm();
    t.tm_isdst = 0;  // the same fields read as standard time are an hour later
    stamp.SetFromTm(t);
    EXPECT_EQ(stamp.ToTime64(), kJuly4th + 3600);
}

// Formatting a known instant skips the round trip through the fields: the texts and fields must
// still be those of SetFromTime64 then FormatLocal, in the repeated hour of the autumn change too.
TEST(CTimeStampSystemClock, FormatLocalAtMatchesSetThenFormat) {
    ScopedEnv tz("TZ", "CET-1CEST,M3.5.0,M10.5.0/3");
    ScopedEnv lc("LC_ALL", "en_US.UTF-8");
    const std::int64_t autumnChange = 1761440400;  // 2025-10-26 01:00 UTC, 03:00 CEST -> 02:00 CET
    for (std::int64_t t : {kJuly4th, autumnChange - 1800, autumnChange + 1800, std::int64_t{0}, std::int64_t{-1},
                           std::int64_t{32535215999} + 1}) {
        CTimeStamp expected;
        expected.SetFromTime64(t);
        const CStr text = expected.FormatLocal();
        CTimeStamp stamp;
        EXPECT_EQ(stamp.FormatLocalAt(t), text) << t;
        EXPECT_EQ(stamp, expected) << t;
        EXPECT_EQ(stamp.GetDateText(), expected.GetDateText()) << t;
    }
}

} // namespace
