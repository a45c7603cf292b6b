// The t-plot kind's settings record (written version 5, read versions 1 to 5 from the layouts
// older files hold), the program-wide summary flags they touch, and the converters of older
// instruments' records.
#include "foundation/NMeta.h"
#include "reporttypebase/LegacySummaryFlags.h"
#include "reporttypes/surface/SurfaceReportTypes.h"
#include "reporttypes/surface/tests/TPlotTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// The t-plot's index in the program-wide summary flags.
constexpr int kTPlotEntry = 2;

// Gives the bytes an object writes for itself, so an expected record can be put together from the
// records of its parts.
std::string TPlotRecordOf(const CDataContainer& object) {
    std::ostringstream out;
    object.WriteToStream(out);
    return out.str();
}

// A body of version v from the older layouts: every field the version holds, the equations as
// records of objects with a marked constant.
struct STPlotOldRecord {
    // The defaults differ from what a reset gives wherever a test has to tell them apart:
    // thickness 3.2 to 6.1 against 3.5 to 5.0, factor 0.5 against 1.0, table off against on,
    // entered area 250 against 1.
    std::uint8_t version = 5;
    std::uint16_t equation = CThicknessFunction::Halsey;
    std::int16_t table = 0, plot = 1, summary = 7;
    double params[3] = {3.2, 6.1, 0.5};
    std::int16_t source = LangmuirArea;
    double entered = 250.0;

    // Each equation but Harkins-Jura carries its own number: 9 for Halsey, 8 for carbon black, 7
    // for Broekhoff-de Boer and 6 for Kruk-Jaroniec-Sayari. A record read into the wrong equation,
    // or out of order, then shows in the checks.
    std::string Bytes() const {
        HalseyEquation halsey;
        halsey.SetConstant(CThicknessFunction::Constant0, 9.0);
        HarkinsEquation hj;
        CCarbonEquation carbon;
        carbon.SetConstant(CThicknessFunction::Constant1, 8.0);
        BroekhoffDeBoerEquation bdb;
        bdb.SetConstant(CThicknessFunction::Constant2, 7.0);
        UserDefinedEquation user;
        user.AddPoint(0.1, 3.0);
        user.AddPoint(0.9, 9.0);
        KrukJaroniecSayariEquation kjs;
        kjs.SetConstant(CThicknessFunction::Constant0, 6.0);
        CPlotData plotData;
        plotData.SetFlag(ePlotOverlays, true);
        BETBytes b;
        b.Put(version);
        // Versions 1 to 4 hold one more record between the version byte and the equation, which
        // version 5 dropped.
        if (version < 5) b.LegacyRecord();
        b.Put(equation).Raw(TPlotRecordOf(halsey)).Raw(TPlotRecordOf(hj)).Raw(TPlotRecordOf(plotData));
        for (double p : params) b.Put(p);
        // Versions 1 and 2 hold five 16-bit flags, later ones only the first two. The 111 and 222
        // fill slots that no check looks at; the summary value sits between them.
        if (version < 3)
            b.Flags({table, plot, 111, summary, 222});
        else
            b.Flags({table, plot});
        // From here on a version only adds fields. Version 2 brings carbon black and the pressure
        // range, version 3 Broekhoff-de Boer, the user curve and the total area.
        if (version >= 2) b.Raw(TPlotRecordOf(carbon)).Range(0.1, 0.4, 1);
        if (version >= 3) {
            b.Raw(TPlotRecordOf(bdb)).Raw(TPlotRecordOf(user));
            // The version 4 equation goes in ahead of the area source and not at the end, so a
            // reader must test the version at this very point or take the equation's bytes for the
            // source.
            if (version >= 4) b.Raw(TPlotRecordOf(kjs));
            b.Put(source).Put(entered);
        }
        return b.Str();
    }
};

bool TPlotLoad(CTPlotReportType& kind, const std::string& bytes) {
    std::istringstream in(bytes);
    return kind.ReadFromStream(in);
}

TEST(TPlotRecordTest, ResetObjectWritesTheVersionFiveLayout) {
    TPlotSample sample;
    CTPlotReportType& kind = *sample.tplot;
    kind.Reset();
    EXPECT_EQ(kind.m_EquationType, CThicknessFunction::HarkinsJura);
    EXPECT_EQ(kind.GetClassName(), CStr(u"TPlotReportType"));
    // Laid out field by field from the fresh parts, not from the object under test.
    CPressureRange range;
    // The base reset leaves the limits at 0 to 1, so the kind's own 0.05 to 0.7 are set on top of
    // it.
    range.Reset();
    range.lowerLimit = 0.05;
    range.upperLimit = 0.7;
    // The widths are spelled out where a plain literal would have another type: one byte for the
    // version, two for the equation and for the area source. A wrong width would shift every field
    // after it.
    const std::string golden = BETBytes()
                                   .Put<std::uint8_t>(5)
                                   .Put<std::uint16_t>(1)
                                   .Raw(TPlotRecordOf(HalseyEquation()))
                                   .Raw(TPlotRecordOf(HarkinsEquation()))
                                   .Raw(TPlotRecordOf(CPlotData()))
                                   .Put(3.5)
                                   .Put(5.0)
                                   .Put(1.0)
                                   .Flags({1, 1})
                                   .Raw(TPlotRecordOf(CCarbonEquation()))
                                   .Range(0.05, 0.7, 1)
                                   .Raw(TPlotRecordOf(BroekhoffDeBoerEquation()))
                                   .Raw([] {
                                       UserDefinedEquation user;
                                       // The user curve is reset explicitly, because that is the
                                       // state the kind's own reset leaves it in.
                                       user.Reset();
                                       return TPlotRecordOf(user);
                                   }())
                                   .Raw(TPlotRecordOf(KrukJaroniecSayariEquation()))
                                   .Put<std::int16_t>(0)
                                   .Put(1.0)
                                   .Str();
    EXPECT_EQ(TPlotRecordOf(kind), golden);
    // Pins the size of the range's own record, so a change there is told apart from a change in
    // the kind's layout.
    EXPECT_EQ(TPlotRecordOf(range).size(), 19u);

    // And it reads back to the same bytes.
    CTPlotReportType copy(&sample.options);
    // A selection other than the stored one, so equal bytes prove that the read sets it.
    copy.m_EquationType = CThicknessFunction::Halsey;
    ASSERT_TRUE(TPlotLoad(copy, golden));
    EXPECT_EQ(TPlotRecordOf(copy), golden);
}

TEST(TPlotRecordTest, OlderVersionsKeepWhatTheyHoldAndResetTheRest) {
    TPlotSample sample;
    CTPlotReportType& kind = *sample.tplot;
    const HalseyEquation freshHalsey;
    for (std::uint8_t v = 1; v <= 5; ++v) {
        SCOPED_TRACE(static_cast<int>(v));
        // The summary flag is program-wide and survives from pass to pass. Without this line the 7
        // read from version 2 would still be there for version 3, where 0 is expected.
        LegacySummaryFlags::SetSummaryOption(kTPlotEntry, 0);
        kind.Reset();
        // Values a reset never gives, so a field left alone shows.
        kind.m_KrukJaroniecSayari.SetConstant(CThicknessFunction::Constant0, -1.0);
        // Versions 1 and 2 hold no Broekhoff-de Boer record, so this -1 must give way to the
        // constant of a fresh equation; from version 3 on it becomes the stored 7.
        kind.m_BroekhoffDeBoer.SetConstant(CThicknessFunction::Constant2, -1.0);
        STPlotOldRecord record;
        record.version = v;
        ASSERT_TRUE(TPlotLoad(kind, record.Bytes()));
        EXPECT_EQ(kind.m_EquationType, CThicknessFunction::Halsey);
        EXPECT_EQ(kind.m_Halsey.GetConstant(CThicknessFunction::Constant0), 9.0);
        EXPECT_TRUE(kind.m_PlotData.Flag(ePlotOverlays));
        EXPECT_EQ(kind.m_TPlotParams[ThicknessMax], 6.1);
        EXPECT_EQ(kind.m_ShowTable, 0);
        EXPECT_EQ(kind.m_ShowPlot, 1);
        // The summary switch comes only from the 10-byte block of versions 1 and 2.
        EXPECT_EQ(LegacySummaryFlags::GetSummaryOption(kTPlotEntry), v < 3 ? 7 : 0);
        if (v >= 2) {
            EXPECT_EQ(kind.m_CarbonBlack.GetConstant(CThicknessFunction::Constant1), 8.0);
            EXPECT_EQ(kind.range.lowerLimit, 0.1);
        } else {
            // The base range, not the kind's 0.05 to 0.7.
            EXPECT_EQ(kind.m_CarbonBlack.GetConstant(CThicknessFunction::Constant1), CCarbonEquation().GetConstant(CThicknessFunction::Constant1));
            EXPECT_EQ(kind.range.lowerLimit, 0.0);
            EXPECT_EQ(kind.range.upperLimit, 1.0);
        }
        if (v >= 3) {
            EXPECT_EQ(kind.m_BroekhoffDeBoer.GetConstant(CThicknessFunction::Constant2), 7.0);
            EXPECT_EQ(kind.m_UserDefined.GetPointCount(), 2u);
            EXPECT_EQ(kind.m_TotalAreaSource, LangmuirArea);
            EXPECT_EQ(kind.m_EnteredArea.Get(), 250.0);
        } else {
            EXPECT_EQ(kind.m_BroekhoffDeBoer.GetConstant(CThicknessFunction::Constant2),
                      BroekhoffDeBoerEquation().GetConstant(CThicknessFunction::Constant2));
            // The total area fields also fall back to their reset values, BET as the source and an
            // area of 1, when the version is too old to hold them.
            EXPECT_EQ(kind.m_TotalAreaSource, BETArea);
            EXPECT_EQ(kind.m_EnteredArea.Get(), 1.0);
        }
        const double kjs = kind.m_KrukJaroniecSayari.GetConstant(CThicknessFunction::Constant0);
        // Version 3 is the telling case: it holds the user curve and the area source but no record
        // of this equation, so the planted -1 must turn into the fresh constant.
        EXPECT_EQ(kjs, v >= 4 ? 6.0 : KrukJaroniecSayariEquation().GetConstant(CThicknessFunction::Constant0));
    }
}

TEST(TPlotRecordTest, UnknownEquationKeepsTheSelectionAndBadRecordsReset) {
    TPlotSample sample;
    CTPlotReportType& kind = *sample.tplot;
    kind.m_EquationType = CThicknessFunction::CarbonBlack;
    STPlotOldRecord record;
    // 6 is a code the reader does not take as a selection. That is no error: the earlier choice
    // stays and the rest of the record is still read, as the 3.2 shows.
    record.equation = 6;
    ASSERT_TRUE(TPlotLoad(kind, record.Bytes()));
    EXPECT_EQ(kind.m_EquationType, CThicknessFunction::CarbonBlack);
    EXPECT_EQ(kind.m_TPlotParams[ThicknessMin], 3.2);

    const std::string whole = record.Bytes();
    // The version bytes 0 and 6 lie just outside the accepted 1 to 5; all that follows them is a
    // good record.
    std::vector<std::string> bad = {std::string(1, '\0') + whole.substr(1), std::string(1, '\6') + whole.substr(1)};
    // The cuts leave the version byte alone, the version and the equation code, half the record,
    // and all but its last byte.
    for (std::size_t cut : {std::size_t{1}, std::size_t{3}, whole.size() / 2, whole.size() - 1}) bad.push_back(whole.substr(0, cut));
    for (const std::string& bytes : bad) {
        // Planted values that neither the record nor a reset would give. Even in the longest cut,
        // where the stored 3.2 is all there to be read, the result must be 3.5: a failed read
        // leaves a reset object, never a half-filled one.
        kind.m_TPlotParams[ThicknessMin] = 9.9;
        kind.m_EquationType = CThicknessFunction::KrukJaroniecSayari;
        EXPECT_FALSE(TPlotLoad(kind, bytes)) << bytes.size();
        EXPECT_EQ(kind.m_TPlotParams[ThicknessMin], 3.5);
        EXPECT_EQ(kind.m_EquationType, CThicknessFunction::HarkinsJura);
        EXPECT_EQ(kind.range.upperLimit, 0.7);
    }
}

TEST(TPlotRecordTest, SelectedForSummaryIsTheProgramWideFlag) {
    TPlotSample sample;
    sample.tplot->MarkSelectedForSummary(true);
    EXPECT_EQ(LegacySummaryFlags::GetSelected(kTPlotEntry), 1);
    // Set through one method and cleared through the other, which shows that both reach the same
    // flag.
    sample.tplot->MarkSelectedInLegacyOptions(false);
    EXPECT_EQ(LegacySummaryFlags::GetSelected(kTPlotEntry), 0);
}

// An older record of `length` zero bytes with floats and bytes put at offsets.
struct STPlotOldBytes {
    // The zero fill means a field a test does not place reads as 0. The setters return the object
    // so that calls can be chained.
    explicit STPlotOldBytes(std::size_t length) : bytes(length, 0) {}
    STPlotOldBytes& Float(std::size_t offset, float value) {
        // Copied byte by byte because the older layouts put floats at odd offsets, such as 111.
        // The offset must leave 4 bytes before the end of the record.
        std::memcpy(bytes.data() + offset, &value, 4);
        return *this;
    }
    STPlotOldBytes& Byte(std::size_t offset, std::uint8_t value) {
        bytes[offset] = value;
        return *this;
    }
    std::vector<std::uint8_t> bytes;
};

TEST(TPlotRecordTest, ConvertersPlaceTheOlderFields) {
    struct Case {
        const char* name;
        // Picks the converter: 1 for the sample record, 2 for the gasdatm record, 3 for the gasdat
        // record.
        int form;
        // The equation code means something else in each form: 0 is Harkins-Jura in a sample
        // record but Halsey in a gas mixture, where 1 is Harkins-Jura.
        std::uint8_t code;
        CThicknessFunction::EType selected;
        double c0, c1, c2;  // of the selected equation
    };
    // Constants 2, 5, 7 at the form's constant offsets.
    const Case cases[] = {
        {"sample, Harkins-Jura", 1, 0, CThicknessFunction::HarkinsJura, 2, 5, 7},
        {"sample, Halsey: -the second, the first", 1, 1, CThicknessFunction::Halsey, -5, 2, 7},
        {"sample, carbon black takes its own", 1, 2, CThicknessFunction::CarbonBlack, 2, 5, 7},
        {"gas mixture, Harkins-Jura", 2, 1, CThicknessFunction::HarkinsJura, 2, 5, 7},
        {"gas mixture, Halsey", 2, 0, CThicknessFunction::Halsey, 2, 5, 7},
        {"gas, Harkins-Jura", 3, 1, CThicknessFunction::HarkinsJura, 2, 5, 7},
        {"gas, Halsey swaps the first two", 3, 4, CThicknessFunction::Halsey, 5, 2, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TPlotSample sample;
        CTPlotReportType& kind = *sample.tplot;
        // Kept so that the cases with another equation selected can show that the record's
        // constants did not land in Harkins-Jura too.
        const double harkins0 = kind.m_HarkinsJura.GetConstant(CThicknessFunction::Constant0);
        kind.m_TotalAreaSource = EnteredArea;
        kind.m_UserDefined.AddPoint(0.5, 5.0);
        // Creating the converter already resets the kind, before any record is seen: the entered
        // area source set above is back to BET. Settings that must last can't be made before this
        // call.
        auto converter = kind.CreateOldConverter();
        EXPECT_EQ(kind.m_TotalAreaSource, BETArea);
        bool ok = false;
        if (c.form == 1) {
            // A sample record keeps its t-plot fields near the end: the code, three constants,
            // then thickness minimum, maximum and correction factor. This case places no axis
            // limits, and X comes out autoscaled.
            STPlotOldBytes r(8472);
            r.Byte(8308, c.code).Float(8310, 2).Float(8314, 5).Float(8318, 7);
            r.Float(8322, 3.1f).Float(8326, 5.5f).Float(8330, 0.5f).Byte(8470, 0);
            ok = converter->ConvertSampleRecord(r.bytes.data(), r.bytes.size());
            EXPECT_EQ(kind.m_ShowTable, 1);
            EXPECT_EQ(kind.m_ShowPlot, 0);
            EXPECT_TRUE(kind.m_PlotData.Flag(ePlotAutoScaleX));
        } else if (c.form == 2) {
            STPlotOldBytes r(160);
            r.Byte(110, c.code).Float(111, 2).Float(115, 5).Float(119, 7);
            // Here a single byte at 131 parts the thickness limits from the correction factor, so
            // the factor starts at 132.
            r.Float(123, 3.1f).Float(127, 5.5f).Byte(131, 0).Float(132, 0.5f);
            // With 1 and 9 placed for X and zeros for Y, X becomes a fixed axis ending at 9 while
            // Y stays autoscaled.
            r.Byte(136, 1).Float(138, 1).Float(142, 9).Float(146, 0).Float(150, 0).Byte(154, 2);
            ok = converter->ConvertGasdatmRecord(r.bytes.data(), r.bytes.size());
            EXPECT_EQ(kind.m_ShowTable, 0);
            EXPECT_EQ(kind.m_ShowPlot, 1);
            EXPECT_FALSE(kind.m_PlotData.Flag(ePlotAutoScaleX));
            EXPECT_EQ(kind.m_PlotData.Maximum().X(), 9.0);
            EXPECT_TRUE(kind.m_PlotData.Flag(ePlotAutoScaleY));
        } else {
            STPlotOldBytes r(132);
            r.Byte(88, c.code).Float(89, 2).Float(93, 5).Float(97, 7);
            // In this form the correction factor comes before the thickness limits, unlike the
            // other two.
            r.Byte(102, 1).Float(103, 0.5f).Float(107, 3.1f).Float(111, 5.5f).Byte(115, 0);
            // The reverse of the gas mixture case: the zeros leave X autoscaled, and Y is fixed
            // with its maximum at 500.
            r.Float(116, 0).Float(120, 0).Float(124, 10).Float(128, 500);
            ok = converter->ConvertGasdatRecord(r.bytes.data(), r.bytes.size());
            EXPECT_EQ(kind.m_ShowTable, 1);
            EXPECT_EQ(kind.m_ShowPlot, 0);
            EXPECT_TRUE(kind.m_PlotData.Flag(ePlotAutoScaleX));
            EXPECT_FALSE(kind.m_PlotData.Flag(ePlotAutoScaleY));
            EXPECT_EQ(kind.m_PlotData.Maximum().Y(), 500.0);
        }
        ASSERT_TRUE(ok);
        EXPECT_EQ(kind.m_EquationType, c.selected);
        // The constants are read from whichever equation the conversion selected, so the check
        // covers both the choice and the place the numbers went.
        const Equation& e = kind.GetSelectedEquation();
        EXPECT_EQ(e.GetConstant(CThicknessFunction::Constant0), c.c0);
        EXPECT_EQ(e.GetConstant(CThicknessFunction::Constant1), c.c1);
        EXPECT_EQ(e.GetConstant(CThicknessFunction::Constant2), c.c2);
        if (c.selected != CThicknessFunction::HarkinsJura) {
            EXPECT_EQ(kind.m_HarkinsJura.GetConstant(CThicknessFunction::Constant0), harkins0);
        }
        // The record holds floats and the settings doubles. 3.1f widened to double is not the
        // double 3.1, so the values are narrowed again before comparing.
        EXPECT_FLOAT_EQ(static_cast<float>(kind.m_TPlotParams[ThicknessMin]), 3.1f);
        EXPECT_FLOAT_EQ(static_cast<float>(kind.m_TPlotParams[ThicknessMax]), 5.5f);
        EXPECT_FLOAT_EQ(static_cast<float>(kind.m_TPlotParams[CorrectionFactor]), 0.5f);
        // The converter reset the user curve.
        UserDefinedEquation resetUser;
        resetUser.Reset();
        EXPECT_EQ(kind.m_UserDefined.GetPointCount(), resetUser.GetPointCount());
    }
}

TEST(TPlotRecordTest, ShortOlderRecordsLeaveTheSettings) {
    TPlotSample sample;
    CTPlotReportType& kind = *sample.tplot;
    auto converter = kind.CreateOldConverter();
    struct Case {
        int form;
        std::size_t length;
    };
    // The lengths stop just before the equation code (8308), inside a constant (120 and 90), after
    // the constants (150), or one byte short of the whole record (8471 and 131).
    for (const Case c : {Case{1, 8308}, Case{1, 8471}, Case{2, 120}, Case{2, 150}, Case{3, 90}, Case{3, 131}}) {
        SCOPED_TRACE(c.length);
        kind.Reset();
        // Filled with ones, since zeros might pass for untouched data. In the sample form a code
        // of 1 would select Halsey, so a converter that stored fields before checking the length
        // would fail the equation check.
        std::vector<std::uint8_t> r(c.length, 1);
        const bool ok = c.form == 1   ? converter->ConvertSampleRecord(r.data(), r.size())
                        : c.form == 2 ? converter->ConvertGasdatmRecord(r.data(), r.size())
                                      : converter->ConvertGasdatRecord(r.data(), r.size());
        EXPECT_FALSE(ok);
        EXPECT_FALSE(converter->GetErrorText().IsEmpty());
        EXPECT_EQ(kind.m_EquationType, CThicknessFunction::HarkinsJura);
        EXPECT_EQ(kind.m_TPlotParams[ThicknessMin], 3.5);
        EXPECT_EQ(kind.m_ShowTable, 1);
    }
    // No record at all is refused like a short one.
    EXPECT_FALSE(converter->ConvertSampleRecord(nullptr, 0));
}

// Adds the node's own label first, then goes down through its values and its objects, so labels at
// any depth end up in one flat list.
void TPlotCollectLabels(const NMeta::STypeValue& node, std::vector<CStr>& labels) {
    labels.push_back(node.Label);
    for (const auto& v : node.Values) TPlotCollectLabels(v, labels);
    for (const auto& o : node.Objects) TPlotCollectLabels(o, labels);
}

TEST(TPlotRecordTest, MemberTableListsTheSettings) {
    // The registration must come first, as the lookup below finds only types that have been
    // registered.
    RegisterSurfaceReportTypes();
    const SMemberEntry& entry = FindTypeDescriptor(typeid(CTPlotReportType));
    // An assert and not an expect, because the next line calls Label.
    ASSERT_TRUE(entry.Label);
    EXPECT_EQ(entry.Label(), CStr(3405u));
    TPlotSample sample;
    std::vector<CStr> labels;
    TPlotCollectLabels(Describe(*sample.tplot), labels);
    auto has = [&labels](const CStr& label) { return std::find(labels.begin(), labels.end(), label) != labels.end(); };
    EXPECT_TRUE(has(CStr(8776u)));                               // the equation
    EXPECT_TRUE(has(CStr(8773u)));                               // Broekhoff-de Boer
    EXPECT_TRUE(has(CStr(3627u) + u" (" + CStr(3465u) + u")"));  // the total-area source
    EXPECT_TRUE(has(CStr(3627u) + u" (" + CStr(3460u) + u")"));  // the entered area
    // Searches for the enum text inside each label and not for an equal one, since a label may
    // hold more than that text.
    const bool thicknessMax = std::any_of(labels.begin(), labels.end(), [](const CStr& label) {
        return label.Str().find(TPlotEnumText(ThicknessMax).Str()) != std::u16string::npos;
    });
    EXPECT_TRUE(thicknessMax);
}

} // namespace
