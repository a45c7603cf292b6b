// The BJH member tables as the settings listing and the file viewer see them.
#include "BJHReportTestSupport.h"

#include "foundation/NMeta.h"
#include "reporttypes/mesopore/MesoporeReportTypes.h"
#include "reporttypes/surface/SurfaceReportTypes.h"
#include "resources/ids/BJHReport.h"
#include "resources/ids/MesoporeReport.h"

#include <gtest/gtest.h>

namespace {

using NMeta::STypeValue;

// Registers the surface, plot and mesopore descriptors before anything is described, then resets
// both the adsorption and the desorption record so that tests start from the defaults.
struct BJHDescribed {
    BJHDescribed() {
        RegisterSurfaceReportTypes();
        RegisterPlotDataDescriptor();
        RegisterMesoporeReportTypes();
        sample.ad->Reset();
        sample.des->Reset();
    }
    // The one base node of a leaf's description.
    static const STypeValue& Base(const STypeValue& root) {
        // A leaf adds no members of its own, so its node has no values and a single object, the
        // shared base. The result points into root, which must outlive it.
        EXPECT_TRUE(root.Values.empty());
        EXPECT_EQ(root.Objects.size(), 1u);
        return root.Objects.at(0);
    }
    // Looks through the plain values first and then the object nodes, and returns the first node
    // with that label. The reference points into the given base.
    static const STypeValue& Member(const STypeValue& base, const CStr& label) {
        for (const STypeValue& v : base.Values)
            if (v.Label == label) return v;
        for (const STypeValue& v : base.Objects)
            if (v.Label == label) return v;
        // Static, so that the reference returned after a failed search stays valid while the test
        // carries on.
        static const STypeValue none;
        ADD_FAILURE() << "no member " << label.ToUtf8();
        return none;
    }
    BJHSample sample;
};

// Builds the expected label from two resource texts, the second in parentheses after the first.
CStr Paren(unsigned head, unsigned inner) { return CStr(head) + CStr(u" (") + CStr(inner) + CStr(u")"); }

TEST(BJHDescriptors, TheTwentySettingsInOrderAfterReset) {
    BJHDescribed d;
    const STypeValue root = Describe(*d.sample.ad);
    const STypeValue& base = BJHDescribed::Base(root);
    // The twenty settings come out in two lists, eleven plain values and nine object nodes, so
    // their order is checked within each list.
    const std::vector<CStr> values = {
        CStr(8776u), JoinTextSourcesParenthesised(MakeResourceTextSource(3644), JoinTextSourcesComma(MakeResourceTextSource(3581), MakeResourceTextSource(3549)))(),
        JoinTextSourcesParenthesised(MakeResourceTextSource(3644), JoinTextSourcesComma(MakeResourceTextSource(3581), MakeResourceTextSource(3550)))(),
        Paren(3583, 3581), CStr(3564u), CStr(3567u), CStr(3555u), CStr(3592u), CStr(3584u), Paren(3466, 3581), CStr(3559u)};
    const std::vector<CStr> objects = {CStr(8770u), CStr(8771u), CStr(8772u), CStr(8773u), CStr(3615u),
                                       CStr(8774u), CStr(3468u), CStr(3589u), Paren(3566, 3514)};
    // These are assertions because the loops below index both vectors by the expected size.
    ASSERT_EQ(base.Values.size(), values.size());
    ASSERT_EQ(base.Objects.size(), objects.size());
    for (std::size_t i = 0; i < values.size(); ++i) EXPECT_EQ(base.Values[i].Label, values[i]) << i;
    for (std::size_t i = 0; i < objects.size(); ++i) EXPECT_EQ(base.Objects[i].Label, objects[i]) << i;

    // Raw is the stored number and Literal the text shown for it. Index 4 is left out because it
    // is a node with eight children, checked on its own below, and so are 9 and 10, the fixed
    // sizes and the plots.
    const struct {
        std::size_t at;
        const char16_t* raw;
        CStr literal;
    } shown[] = {{0, u"1", CStr(8771u)}, {1, u"17", CStr(u"17")}, {2, u"3000", CStr(u"3000")}, {3, u"0", CStr(u"0")},
                 {5, u"1", CStr(3438u)}, {6, u"0", CStr(10349u)}, {7, u"2", CStr(8775u)},
                 {8, u"0", GetCumPlotDataLabel(eCumForward)}};
    for (const auto& s : shown) {
        EXPECT_EQ(base.Values[s.at].Raw, CStr(s.raw)) << s.at;
        EXPECT_EQ(base.Values[s.at].Literal, s.literal) << s.at;
    }
    const STypeValue& parts = base.Values[4];
    ASSERT_EQ(parts.Values.size(), 8u);
    for (std::size_t k = 0; k < 8; ++k) {
        // The child's position doubles as its BJHReportEnum code, so the order of the nodes must
        // follow the enum.
        EXPECT_EQ(parts.Values[k].Label, GetBJHReportLabel(static_cast<BJHReportEnum>(k))) << k;
        EXPECT_EQ(parts.Values[k].Raw, CStr(u"0"));
        EXPECT_EQ(parts.Values[k].Literal, CStr(10349u));
    }
    // The first plot: its plot-record base, then the X axis, the quantity and the overlay choice.
    const STypeValue& plot = base.Values[10].Values.at(0);
    EXPECT_EQ(plot.Label, GetBJHPlotLabel(eBJHCumVolumePlot));
    ASSERT_EQ(plot.Objects.size(), 1u);
    ASSERT_EQ(plot.Values.size(), 3u);
    EXPECT_EQ(plot.Values[0].Label, Paren(3596, 3571));
    EXPECT_EQ(plot.Values[1].Label, Paren(3597, 3465));
    EXPECT_EQ(plot.Values[1].Raw, CStr(u"2"));
    EXPECT_EQ(plot.Values[2].Label, CStr(3465u));
}

TEST(BJHDescriptors, ColumnsFixedSizesAndTheTwoLeaves) {
    BJHDescribed d;
    CBJHAdReportType& kind = *d.sample.ad;
    // Two different non-zero codes followed by zeros show that the order is kept and that unused
    // places are still described.
    kind.columns.columns = {1, 4, 0, 0, 0, 0};
    kind.fixedPores.SetSize(3);
    const STypeValue root = Describe(kind);
    const STypeValue& base = BJHDescribed::Base(root);
    // The column record: its own node holds only the base part, whose member is the six codes.
    const STypeValue& columns = BJHDescribed::Member(base, CStr(3589u));
    EXPECT_TRUE(columns.Values.empty());
    ASSERT_EQ(columns.Objects.size(), 1u);
    const STypeValue& part = columns.Objects[0];
    ASSERT_EQ(part.Values.size(), 1u);
    const STypeValue& codes = part.Values[0];
    EXPECT_EQ(codes.Label, CStr(3589u));
    ASSERT_EQ(codes.Values.size(), 6u);
    const char16_t* raws[] = {u"1", u"4", u"0", u"0", u"0", u"0"};
    for (std::size_t k = 0; k < 6; ++k) {
        EXPECT_EQ(codes.Values[k].Label, CStr::FromUtf8(std::to_string(k + 1)));
        EXPECT_EQ(codes.Values[k].Raw, CStr(raws[k]));
        // Repeats the codes set above: 1 at place 0, 4 at place 1 and 0 in the rest.
        EXPECT_EQ(codes.Values[k].Literal, GetBJHColumnLabel(static_cast<BJHColumnEnum>(k < 2 ? (k == 0 ? 1 : 4) : 0)));
    }
    const STypeValue& fixed = BJHDescribed::Member(base, Paren(3466, 3581));
    ASSERT_EQ(fixed.Values.size(), 3u);
    // Sizes are numbered from 1, so index 2 carries the label 3.
    EXPECT_EQ(fixed.Values[2].Label, CStr(u"3"));
    kind.fixedPores.RemoveAll();
    // An emptied table must keep its node and merely lose the children; were the node itself gone,
    // Member would report a failure. The temporary description lives until the end of the full
    // expression, so the references into it remain valid here.
    EXPECT_TRUE(BJHDescribed::Member(BJHDescribed::Base(Describe(kind)), Paren(3466, 3581)).Values.empty());

    // The leaves differ only in their class label.
    kind.fixedPores.SetSize(3);
    // The desorption record still has its reset columns and sizes, so both changes are copied over
    // before the two descriptions can be expected to match.
    d.sample.des->columns.columns = kind.columns.columns;
    d.sample.des->fixedPores = kind.fixedPores;
    // The class label is not part of a described value, so equality holds across the two types and
    // the labels are compared separately through their descriptors.
    EXPECT_EQ(Describe(*d.sample.des), Describe(kind));
    EXPECT_EQ(FindTypeDescriptor(typeid(CBJHAdReportType)).Label(), CStr(3406u));
    EXPECT_EQ(FindTypeDescriptor(typeid(CBJHDesReportType)).Label(), CStr(3407u));
}

} // namespace
