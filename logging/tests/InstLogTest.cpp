/*
 * Checks the event log at the level of events, without a window: delivery to storage and
 * observers, descriptor lookups, equality of events, and the filter that decides which codes and
 * times pass. The fixture tests log through log_ and read the stored events back with Texts. The
 * filter tests need no log at all and ask Accepts directly with a code and a time.
 */
#include "InstLogTestSupport.h"

#include "logging/instlog/CInstLogViewFactory.h"
#include "logging/instlog/InstLogViewSettings.h"

using namespace NInstLog;

namespace {

// The two lists grow together, so the same index in both belongs to one call. The log is given a
// plain pointer to it and does not own it.
class RecordingObserver : public CObserver {
public:
    void OnEvent(const SEvent& event, bool notify) override {
        events.push_back(event);
        notifies.push_back(notify);
    }
    std::vector<SEvent> events;
    std::vector<bool> notifies;
};

} // namespace

using InstLogTest = InstLogFixture;

TEST_F(InstLogTest, AnEventReachesTheFileAndEveryObserver) {
    RecordingObserver view;
    log_->AddObserver(&view);
    log_->AddObserver(&view);  // each observer at most once
    log_->LogMessageEvent(StampAt(kPinnedTime), CStr(u"door open"), true);
    log_->LogEvent(42, StampAt(kPinnedTime), CStr(u"unknown type"), false);

    ASSERT_EQ(view.events.size(), 2u);
    EXPECT_EQ(view.events[0].GetTypeCode(), 2);
    EXPECT_EQ(view.events[0].desc->nameId, 2822);
    EXPECT_EQ(view.events[0].text, CStr(u"door open"));
    EXPECT_EQ(view.notifies, (std::vector<bool>{true, false}));
    // A type without a descriptor is logged with the default one.
    EXPECT_EQ(view.events[1].desc, DefaultEventDesc());
    // Read oldest first, so the order is that of logging. AllCodes also lists 7, which lets
    // through codes without an entry of their own, such as 99 in the TypeCodes table.
    EXPECT_EQ(Texts(0, AllCodes(false)), (std::vector<std::u16string>{u"door open", u"unknown type"}));

    log_->RemoveObserver(&view);
    log_->LogAnalysisEvent(StampAt(kPinnedTime), CStr(u"run"), true);
    EXPECT_EQ(view.events.size(), 2u);
}

TEST_F(InstLogTest, WithoutStorageQueriesAreEmptyAndObserversStillHear) {
    RecordingObserver view;
    log_->AddObserver(&view);
    log_->LogMessageEvent(StampAt(kPinnedTime), CStr(u"kept"), true);
    log_->GetConfig()->ReleaseData();
    // Query still has to deliver an iterator here, already at its end, because Texts uses it
    // without a null check.
    EXPECT_TRUE(Texts(0, AllCodes()).empty());
    log_->LogMessageEvent(StampAt(kPinnedTime), CStr(u"seen"), true);
    EXPECT_EQ(view.events.size(), 2u);
}

TEST_F(InstLogTest, ConfigurationLookups) {
    auto config = log_->GetConfig();
    // Two expired pointers would compare equal as well, so the check on factory further down is
    // what proves that a factory exists.
    EXPECT_EQ(config->GetViewFactory(-3).lock(), config->GetViewFactory(0).lock());
    EXPECT_TRUE(config->GetViewFactory(1).expired());
    auto factory = std::dynamic_pointer_cast<CInstLogViewFactory>(config->GetViewFactory(0).lock());
    ASSERT_TRUE(factory);
    // Bits 0 to 2 are set and bits 3 to 5 clear.
    EXPECT_EQ(factory->GetOptions()->available.to_ulong(), 0b000111u);
    EXPECT_EQ(factory->GetOptions()->configuration, unit_);

    EXPECT_EQ(config->GetTypeOfCategory(4), std::make_pair(4, 1));
    EXPECT_EQ(config->GetTypeOfCategory(9), std::make_pair(0, 0));
    // A second argument of -1 finds the descriptor registered under 1, while 2 is not registered
    // and falls back to the default.
    EXPECT_EQ(config->FindEventDesc(3, -1)->nameId, 2823);
    EXPECT_EQ(config->FindEventDesc(3, 1), config->FindEventDesc(3, -1));
    EXPECT_EQ(config->FindEventDesc(3, 2), DefaultEventDesc());
    // A key already registered keeps its first descriptor.
    auto first = config->FindEventDesc(1, 1);
    // MakeCategoryDesc makes a new object, so comparing the pointers shows which of the two the
    // registry kept.
    RegisterEventDesc(MakeCategoryDesc(1));
    EXPECT_EQ(config->FindEventDesc(1, 1), first);
    std::vector<EventDescPtr> descs;
    log_->GetEventDescs(descs);
    EXPECT_GE(descs.size(), 6u);
}

TEST_F(InstLogTest, EventEquality) {
    const SEvent a(MakeCategoryDesc(2), CStr(u"x"), {}, StampAt(kPinnedTime));
    SEvent b = a;
    EXPECT_EQ(a, b);
    // Equality covers the time down to a single second, and the descriptor by identity rather than
    // by its contents.
    b.time = StampAt(kPinnedTime + 1);
    EXPECT_NE(a, b);
    // Same type, another descriptor object.
    EXPECT_NE(a, SEvent(MakeCategoryDesc(2), CStr(u"x"), {}, StampAt(kPinnedTime)));
    EXPECT_EQ(SEvent().GetTypeCode(), 0);
    EXPECT_TRUE(SEvent().time.IsUnset());
}

TEST(InstLogFilterTest, TypeCodes) {
    struct Case {
        std::vector<std::int32_t> codes;
        const char16_t* expression;
        std::vector<int> in;
        std::vector<int> out;
    };
    // An expression replaces the listed codes: {0} with ^1$ accepts 1 and refuses 0. An empty list
    // still wins over it, so the last case refuses even 1. An expression that does not compile
    // accepts nothing instead of falling back to the list.
    const Case cases[] = {
        {{7}, nullptr, {2, 5, 6, 99}, {0, 1, 3, 4}},
        {{0, 3}, nullptr, {0, 3}, {1, 2, 4, 5}},
        {{0}, u"^1$", {1}, {0, 2, 10, 11, 21}},
        {{0}, u"(", {}, {0, 1}},  // does not compile
        {{}, nullptr, {}, {0, 1, 2, 7}},
        {{}, u"^1$", {}, {1}},
    };
    const CTimeStamp now = StampAt(kPinnedTime);
    for (const Case& c : cases) {
        SEventFilter filter;
        filter.codes = c.codes;
        if (c.expression) filter.SetNumberExpression(CStr(c.expression));
        for (int code : c.in) EXPECT_TRUE(filter.Accepts(code, now)) << code;
        for (int code : c.out) EXPECT_FALSE(filter.Accepts(code, now)) << code;
    }
}

// Typed expressions whose backtracking would run for years on a type code's few digits: the
// filter refuses them with the matcher's reason and accepts nothing, at once.
TEST(InstLogFilterTest, AnExpressionTooCostlyToMatchIsRefused) {
    const CTimeStamp now = StampAt(kPinnedTime);
    // The first text is used as typed after its prefix; in the second, stars turn into ".*" as in
    // 1*. A type code has no x, so a backtracking matcher would try every split of the digits
    // before giving up.
    for (const std::u16string& typed : {std::u16string(u"regex:(^((((.*)*)*)*)*x$)"), std::u16string(60, u'*') + u"x"}) {
        SCOPED_TRACE(CStr(typed).ToUtf8());
        const CStr expression = BuildIdFilterExpression(CStr(typed));
        SEventFilter filter;
        filter.codes = {0, 1, 2};
        // SetNumberExpression returns the reason for a refusal, and an empty text on success.
        EXPECT_FALSE(filter.SetNumberExpression(expression).IsEmpty());
        for (int code : {0, 1, 12, 2147483647}) EXPECT_FALSE(filter.Accepts(code, now)) << code;
    }
    // A wildcard expression of reasonable cost still matches.
    SEventFilter filter;
    filter.codes = {0};
    // The text becomes (^1.*2.*3$): 10203 fits with a 0 in both gaps, while 10204 fails at its
    // last digit.
    EXPECT_TRUE(filter.SetNumberExpression(BuildIdFilterExpression(CStr(u"1*2*3"))).IsEmpty());
    EXPECT_TRUE(filter.Accepts(10203, now));
    EXPECT_FALSE(filter.Accepts(10204, now));
}

TEST(InstLogFilterTest, TimeBoundsAreInclusive) {
    SEventFilter filter;
    filter.codes = {2};
    // The window spans 60 seconds. Both ends are accepted, and one second beyond either end is
    // refused.
    filter.from = StampAt(kPinnedTime);
    filter.to = StampAt(kPinnedTime + 60);
    EXPECT_FALSE(filter.Accepts(2, StampAt(kPinnedTime - 1)));
    EXPECT_TRUE(filter.Accepts(2, StampAt(kPinnedTime)));
    EXPECT_TRUE(filter.Accepts(2, StampAt(kPinnedTime + 60)));
    EXPECT_FALSE(filter.Accepts(2, StampAt(kPinnedTime + 61)));
}
