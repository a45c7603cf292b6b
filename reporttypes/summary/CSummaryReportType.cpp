/*
 * Holds which results a summary report shows, the pressures some of them are taken at and four
 * pass/fail tests, and moves these settings between the stored record, the options listing and the
 * member table. Construction ends in Reload. ReadFromStream goes through ReadBody, whose branches
 * depend on the stored version, and falls back to Reset on failure, while WriteBody writes the
 * newest layout. The flags are int16 members reached singly, through AllFlags for bulk changes, or
 * through FlagOfKind by pass/fail kind. ReadBody, WriteBody and the member table go through the
 * fields in the same order, so a new field has to be placed in all three.
 * COldSummaryReportConverter fills the same flags from a raw older record.
 */
#include "reporttypes/summary/CSummaryReportType.h"

#include "editor/containers/CContainer.h"
#include "foundation/BinaryStream.h"
#include "foundation/COptionKeyNotify.h"
#include "foundation/NMeta.h"
#include "foundation/QuantityTypes.h"
#include "report/model/CLabelValueTable.h"
#include "report/model/CReportTableData.h"
#include "report/model/ReportTypeText.h"
#include "reporttypebase/LegacySummaryFlags.h"
#include "reporttypes/summary/editors/CSummaryEditor.h"
#include "resources/ids/SummaryReport.h"

#include <boost/format.hpp>

#include <istream>
#include <ostream>

namespace {

constexpr int kMicroporeOptionFlag = 1;

// Reads in list order and stops at the first failure, so the values before it have already been
// overwritten. The list order is therefore the record's order and must not be rearranged.
template <class T>
bool ReadAll(std::istream& in, std::initializer_list<T*> values) {
    for (T* v : values)
        if (!ReadLE(in, *v)) return false;
    return true;
}

// Takes the values by copy and reports nothing itself; WriteBody tests the stream once after its
// last write.
template <class T>
void WriteAll(std::ostream& out, std::initializer_list<T> values) {
    for (T v : values) WriteLE(out, v);
}

} // namespace

// Reload comes last so that what it loads is not overwritten by the two assignments. It is called
// in this body because a virtual call made from the base constructor would not reach this class's
// overrides.
CSummaryReportType::CSummaryReportType(const CFileSpec& spec, std::int32_t access) : CReportType(spec, access, 0) {
    reportEnabled = 0;
    singlePointPressure = 0.0;
    Reload();
}

CSummaryReportType::CSummaryReportType(CCoordSubset* owner) : CReportType(owner, 0) {
    reportEnabled = 0;
    singlePointPressure = 0.0;
    Reload();
}

CSummaryReportType::~CSummaryReportType() = default;

void CSummaryReportType::Reset() {
    reportEnabled = 1;
    ResetSettings();
}

// Leaves reportEnabled alone because ReadBody calls this for version 1 just after reading that
// field; setting it here would lose the stored value.
void CSummaryReportType::ResetSettings() {
    for (std::int16_t* flag : AllFlags()) *flag = 1;
    singlePointPressure = 0.0;
    adsPoreVolumePressure = desPoreVolumePressure = kDefaultPoreVolumePressure;
    // The working pressures follow the stored defaults, so a calculation after a reset does not
    // start from the previous record's 0.95 replacement or other leftover value.
    adsPressureInUse = desPressureInUse = kDefaultPoreVolumePressure;
    for (CSummaryPassFail& test : passFail) test.Reset();
}

// The list must hold exactly kFlagCount pointers. With fewer, std::array fills the tail with
// nulls, which the loops in ResetSettings and SetAllIncluded would then dereference; with more, it
// does not compile. Those loops treat the flags alike, so the order here does not matter to them.
std::array<std::int16_t*, CSummaryReportType::kFlagCount> CSummaryReportType::AllFlags() {
    return {&singlePointArea, &betArea,           &langmuirArea,      &tPlotMicroporeArea, &tPlotExternalArea,
            &bjhAdsArea,      &bjhDesArea,        &dhAdsArea,         &dhDesArea,          &adsTotalPoreVolume,
            &desTotalPoreVolume, &tPlotMicroporeVolume, &bjhAdsVolume, &bjhDesVolume,      &dhAdsVolume,
            &dhDesVolume,     &averagePoreWidth,  &bjhAdsPoreSize,    &bjhDesPoreSize,     &dhAdsPoreSize,
            &dhDesPoreSize,   &freundlich,        &temkin,            &alphaS,             &dftPoreSize,
            &dftSurfaceEnergy, &nanoparticleSize, &dftDualModel,      &hkPoreVolume,       &hkPoreWidth,
            &drMicroporeArea, &drMonolayerCapacity, &daMicroporeArea, &daMicroporeVolume,  &mpSurfaceArea,
            &mpPoreVolume,    &mpPoreLength};
}

// The position in this table is the EPassFailType number, so the order differs from AllFlags:
// index 7 is adsTotalPoreVolume and index 25 is dhAdsArea. The 31 kinds leave six of the 37 flags
// without an entry: freundlich, temkin, alphaS, dftPoreSize, dftSurfaceEnergy and dftDualModel.
std::int16_t* CSummaryReportType::FlagOfKind(std::uint16_t kind) {
    std::int16_t* const flags[CSummaryPassFail::kKindCount] = {
        &singlePointArea,    &betArea,         &langmuirArea,   &tPlotMicroporeArea, &tPlotExternalArea,
        &bjhAdsArea,         &bjhDesArea,      &adsTotalPoreVolume, &desTotalPoreVolume, &tPlotMicroporeVolume,
        &bjhAdsVolume,       &bjhDesVolume,    &averagePoreWidth, &bjhAdsPoreSize,   &bjhDesPoreSize,
        &nanoparticleSize,   &daMicroporeArea, &daMicroporeVolume, &drMicroporeArea, &drMonolayerCapacity,
        &mpSurfaceArea,      &mpPoreVolume,    &mpPoreLength,    &hkPoreVolume,      &hkPoreWidth,
        &dhAdsArea,          &dhDesArea,       &dhAdsVolume,     &dhDesVolume,       &dhAdsPoreSize,
        &dhDesPoreSize};
    // The kind is unsigned, so one comparison bounds the index on both sides; 30 yields
    // dhDesPoreSize and 31 yields null, which callers have to test for.
    return kind < CSummaryPassFail::kKindCount ? flags[kind] : nullptr;
}

void CSummaryReportType::SetAllIncluded(bool included) {
    for (std::int16_t* flag : AllFlags()) *flag = included ? 1 : 0;
}

// One entry of the legacy table drives a whole group: with entry 3 off, the BJH adsorption area,
// volume and pore size all go to 0. The nine entries cover 20 of the 37 flags and the rest keep
// their values, so a caller that needs a known state must reset first.
void CSummaryReportType::ApplyLegacySummaryFlags() {
    const auto set = [](int entry, std::initializer_list<std::int16_t*> flags) {
        const std::int16_t on = LegacySummaryFlags::IsOn(entry) ? 1 : 0;
        for (std::int16_t* flag : flags) *flag = on;
    };
    set(0, {&betArea});
    set(1, {&langmuirArea});
    set(2, {&tPlotMicroporeArea, &tPlotExternalArea, &tPlotMicroporeVolume});
    set(3, {&bjhAdsArea, &bjhAdsVolume, &bjhAdsPoreSize});
    set(4, {&bjhDesArea, &bjhDesVolume, &bjhDesPoreSize});
    set(5, {&hkPoreVolume, &hkPoreWidth});
    set(6, {&drMicroporeArea, &drMonolayerCapacity});
    set(7, {&daMicroporeArea, &daMicroporeVolume});
    set(8, {&mpSurfaceArea, &mpPoreVolume, &mpPoreLength});
}

bool CSummaryReportType::ReadFromStream(std::istream& in) {
    const bool ok = CReportType::ReadFromStream(in);
    // ReadBody writes straight into the members, so a failure part way leaves a mix of new and old
    // values. Reset replaces that mix with one consistent set of defaults, with the report
    // enabled.
    if (!ok) Reset();
    return ok;
}

// The record has no field names or lengths, so each version test must consume exactly what that
// version stored. One wrong branch shifts every field after it.
bool CSummaryReportType::ReadBody(std::istream& in) {
    const std::uint8_t v = GetStoredVersion();
    // Records below version 10 have a legacy block ahead of the first field; it has to be passed
    // over before reportEnabled can be read.
    if (v < 10 && !SkipLegacyReportRecord(in)) return false;
    if (!ReadLE(in, reportEnabled)) return false;
    // Version 1 stores nothing here beyond reportEnabled. The reset must come before the legacy
    // flags, since the reverse order would turn every flag back to 1.
    if (v == 1) {
        ResetSettings();
        ApplyLegacySummaryFlags();
        return in.good();
    }
    if (!ReadLE(in, singlePointArea)) return false;
    // Versions 2 to 7 have no pressure in this place. Reading a double there would swallow the
    // next four int16 flags, so the value is derived from the area flag instead: a flag of 1 gives
    // 0.0 and a flag of 0 gives 0.3.
    if (v >= 8) {
        if (!ReadLE(in, singlePointPressure)) return false;
    } else {
        // Older records kept a fixed single point only while the area was not shown.
        singlePointPressure = singlePointArea != 0 ? 0.0 : 0.3;
    }
    if (!ReadAll<std::int16_t>(in, {&betArea, &langmuirArea, &tPlotMicroporeArea, &tPlotExternalArea, &bjhAdsArea,
                                    &bjhDesArea}))
        return false;
    // Flags and pressures alternate in this stretch of the record, and ReadAll takes a single
    // type, so the four are read one by one.
    if (!ReadLE(in, adsTotalPoreVolume) || !ReadLE(in, adsPoreVolumePressure) || !ReadLE(in, desTotalPoreVolume) ||
        !ReadLE(in, desPoreVolumePressure))
        return false;
    // The pressures in use are not part of the record; they start from the settings just read,
    // which also drops values left by an earlier calculation.
    singlePointPressureInUse = singlePointPressure;
    adsPressureInUse = adsPoreVolumePressure;
    desPressureInUse = desPoreVolumePressure;
    if (!ReadAll<std::int16_t>(in, {&tPlotMicroporeVolume, &bjhAdsVolume, &bjhDesVolume, &averagePoreWidth,
                                    &bjhAdsPoreSize, &bjhDesPoreSize}))
        return false;
    if (v >= 3 && !ReadAll<std::int16_t>(in, {&freundlich, &temkin, &alphaS})) return false;
    if (v >= 4 && !ReadAll<std::int16_t>(in, {&dftPoreSize, &dftSurfaceEnergy})) return false;
    if (v >= 6) {
        if (!ReadLE(in, nanoparticleSize)) return false;
    } else {
        // Set explicitly because the member's initial value is 1; without this an older record,
        // which has no such field, would show the result.
        nanoparticleSize = 0;
    }
    if (!ReadAll<std::int16_t>(in, {&hkPoreVolume, &hkPoreWidth, &drMicroporeArea, &drMonolayerCapacity,
                                    &daMicroporeArea, &daMicroporeVolume, &mpSurfaceArea, &mpPoreVolume,
                                    &mpPoreLength}))
        return false;
    // The tests follow one another with no separator, so each ReadBody must stop exactly at the
    // end of its own fields, or the next test and the flags after them are misread.
    for (CSummaryPassFail& test : passFail) {
        if (v >= 5) {
            if (!test.ReadBody(in)) return false;
        } else {
            test.Reset();
        }
    }
    // In the record the DH flags stand behind the tests, not beside the BJH flags as in the class.
    // Records of version 5 or 6 end before them, so all six are switched off.
    if (v >= 7) {
        if (!ReadAll<std::int16_t>(in, {&dhAdsArea, &dhDesArea, &dhAdsVolume, &dhDesVolume, &dhAdsPoreSize,
                                        &dhDesPoreSize}))
            return false;
    } else {
        dhAdsArea = dhDesArea = dhAdsVolume = dhDesVolume = dhAdsPoreSize = dhDesPoreSize = 0;
    }
    if (v >= 9) {
        if (!ReadLE(in, dftDualModel)) return false;
    } else {
        dftDualModel = 0;
    }
    return in.good();
}

// Writes the layout that ReadBody expects for version 10, whichever version was loaded, and
// without the legacy block. A change to the order or the fields here needs a new kVersion and a
// matching branch in ReadBody.
bool CSummaryReportType::WriteBody(std::ostream& out) const {
    WriteLE(out, reportEnabled);
    WriteLE(out, singlePointArea);
    WriteLE(out, singlePointPressure);
    WriteAll<std::int16_t>(out, {betArea, langmuirArea, tPlotMicroporeArea, tPlotExternalArea, bjhAdsArea, bjhDesArea});
    WriteLE(out, adsTotalPoreVolume);
    WriteLE(out, adsPoreVolumePressure);
    WriteLE(out, desTotalPoreVolume);
    WriteLE(out, desPoreVolumePressure);
    WriteAll<std::int16_t>(out, {tPlotMicroporeVolume, bjhAdsVolume, bjhDesVolume, averagePoreWidth, bjhAdsPoreSize,
                                 bjhDesPoreSize, freundlich, temkin, alphaS, dftPoreSize, dftSurfaceEnergy,
                                 nanoparticleSize, hkPoreVolume, hkPoreWidth, drMicroporeArea, drMonolayerCapacity,
                                 daMicroporeArea, daMicroporeVolume, mpSurfaceArea, mpPoreVolume, mpPoreLength});
    for (const CSummaryPassFail& test : passFail) test.WriteBody(out);
    WriteAll<std::int16_t>(out, {dhAdsArea, dhDesArea, dhAdsVolume, dhDesVolume, dhAdsPoreSize, dhDesPoreSize});
    WriteLE(out, dftDualModel);
    // A stream keeps its error state once a write has failed, so this one test covers the
    // unchecked writes above.
    return out.good();
}

CStr CSummaryReportType::GetInteractiveCaptionText() const { return CStr(res::IDS_SUM_NAME); }

// Passes on the owner and nothing else: the new summary's settings come from the constructor and
// its Reload, not from this object's fields.
CReportTypeBase* CSummaryReportType::Clone(CCoordSubset* owner) const { return new CSummaryReportType(owner); }

CStr CSummaryReportType::GetReportName() const { return CStr(res::IDS_SUM_NAME); }

// The converter keeps a reference to this summary, which must outlive it. Creating it already
// changes the summary, as its constructor clears flags.
std::unique_ptr<COldReportConverter> CSummaryReportType::CreateOldConverter() {
    return std::make_unique<COldSummaryReportConverter>(*this);
}

bool CSummaryReportType::Validate(GADList& list) {
    (void)list;
    return false;
}

bool CSummaryReportType::DoPlotReport(GADList& list, std::int32_t sampleCount) {
    (void)list;
    (void)sampleCount;
    return true;
}

// Threads the tables into one chain that begins at previous: each finished table receives the
// chain so far, and its result becomes the link for the next. The caller gets the last link back.
CReportDataItemBase* CSummaryReportType::AppendOptionsItems(CReportPageData* page, std::int32_t value,
                                                            const CBaseReport* context, CReportDataItemBase* previous) {
    (void)value;
    (void)context;
    CReportDataItemBase* chain = previous;
    // The table object lives only for this call, so fill has to add every row before GetItem turns
    // the table into a chain item.
    const auto table = [&](unsigned title, auto fill) {
        CLabelValueTable t(page, CTableCellText(CStr(title), {}), 75, 775);
        fill(t);
        chain = t.GetItem(chain);
    };
    const auto pressureRow = [](CLabelValueTable& t, double pressure) {
        t.AddQuantityRowById(res::IDS_SUM_POREVOLUME_PRESSURE, DPressureRel(pressure), nullptr);
    };
    table(res::IDS_SUM_LIST_AREAS, [&](CLabelValueTable& t) {
        t.AddYesNoRow(6091, singlePointArea != 0);
        t.AddYesNoRow(6092, betArea != 0);
        t.AddYesNoRow(6093, langmuirArea != 0);
        t.AddYesNoRow(6094, tPlotMicroporeArea != 0);
        t.AddYesNoRow(6095, tPlotExternalArea != 0);
        t.AddYesNoRow(6096, bjhAdsArea != 0);
        t.AddYesNoRow(6097, bjhDesArea != 0);
        t.AddYesNoRow(6116, dhAdsArea != 0);
        t.AddYesNoRow(6117, dhDesArea != 0);
    });
    table(res::IDS_SUM_LIST_VOLUMES, [&](CLabelValueTable& t) {
        t.AddYesNoRow(6098, adsTotalPoreVolume != 0);
        // Both branches use the same pressure label, so the row's place directly under its volume
        // is what tells them apart. It is left out when the volume is not included.
        if (adsTotalPoreVolume != 0) pressureRow(t, adsPoreVolumePressure);
        t.AddYesNoRow(6099, desTotalPoreVolume != 0);
        if (desTotalPoreVolume != 0) pressureRow(t, desPoreVolumePressure);
        t.AddYesNoRow(6100, tPlotMicroporeVolume != 0);
        t.AddYesNoRow(6101, bjhAdsVolume != 0);
        t.AddYesNoRow(6102, bjhDesVolume != 0);
        t.AddYesNoRow(6118, dhAdsVolume != 0);
        t.AddYesNoRow(6119, dhDesVolume != 0);
    });
    table(res::IDS_SUM_LIST_SIZES, [&](CLabelValueTable& t) {
        t.AddYesNoRow(6103, averagePoreWidth != 0);
        t.AddYesNoRow(6104, bjhAdsPoreSize != 0);
        t.AddYesNoRow(6105, bjhDesPoreSize != 0);
        t.AddYesNoRow(6120, dhAdsPoreSize != 0);
        t.AddYesNoRow(6121, dhDesPoreSize != 0);
    });
    table(res::IDS_SUM_LIST_OTHERS, [&](CLabelValueTable& t) {
        t.AddYesNoRow(6124, freundlich != 0);
        t.AddYesNoRow(6125, temkin != 0);
        t.AddYesNoRow(6126, alphaS != 0);
        t.AddYesNoRow(6127, dftPoreSize != 0);
        t.AddYesNoRow(6128, dftSurfaceEnergy != 0);
        t.AddYesNoRow(6106, nanoparticleSize != 0);
    });
    // The micropore rows belong to an optional product feature.
    if (GetOptionFlag(kMicroporeOptionFlag) != 0) {
        // The four micropore tables appear together or not at all. Without the option the flags
        // keep their stored values and are just not listed.
        table(res::IDS_SUM_LIST_HK, [&](CLabelValueTable& t) {
            t.AddYesNoRow(6114, hkPoreVolume != 0);
            t.AddYesNoRow(6115, hkPoreWidth != 0);
        });
        table(res::IDS_SUM_LIST_RADUSHKEVICH, [&](CLabelValueTable& t) {
            t.AddYesNoRow(6109, drMicroporeArea != 0);
            t.AddYesNoRow(6110, drMonolayerCapacity != 0);
        });
        table(res::IDS_SUM_LIST_ASTAKHOV, [&](CLabelValueTable& t) {
            t.AddYesNoRow(6107, daMicroporeArea != 0);
            t.AddYesNoRow(6108, daMicroporeVolume != 0);
        });
        table(res::IDS_SUM_LIST_MP, [&](CLabelValueTable& t) {
            t.AddYesNoRow(6111, mpSurfaceArea != 0);
            t.AddYesNoRow(6112, mpPoreVolume != 0);
            t.AddYesNoRow(6113, mpPoreLength != 0);
        });
    }
    // Every test gets a row, so a disabled one still shows up, with a fixed text in place of its
    // description and no limit rows.
    table(res::IDS_SUM_PASS_FAIL, [&](CLabelValueTable& t) {
        for (int k = 0; k < kTestCount; ++k) {
            const CSummaryPassFail& test = passFail[static_cast<std::size_t>(k)];
            boost::wformat label(L"%s %d:");
            // The index counts from 0 and the page from 1, so passFail[0] is labelled 1. The
            // format has two placeholders, and boost::format throws if it is fed more arguments
            // than that.
            label % CStr(res::IDS_SUM_PASS_FAIL) % (k + 1);
            t.AddRow(CStr(label), test.enabled != 0 ? test.GetDescription() : CStr(10349u));
            if (test.enabled == 0) continue;
            const auto limitRow = [&](unsigned labelId, const TFormattedNumeric<double>& limit) {
                // The format comes from the test's kind and the limit supplies just its number, so
                // the row is shown in the unit of the quantity being tested.
                TFormattedNumeric<double> shown = test.GetValueFormat();
                double v = limit.Get();
                if (shown.GetDesc().IsWithinLimits(v)) v = std::clamp(v, shown.GetDesc().lowerLimit, shown.GetDesc().upperLimit);
                shown.Set(v);
                t.AddRowById(labelId, shown.FormatWithUnit());
            };
            // Maximum and minimum are independent: a test may list both, one or neither. The
            // message row goes with its limit even when the message is empty.
            if (test.checkMaximum != 0) {
                limitRow(res::IDS_SUM_MAXIMUM_LIMIT, test.maximum);
                t.AddRowById(res::IDS_SUM_MAXIMUM_MESSAGE, test.maximumMessage);
            }
            if (test.checkMinimum != 0) {
                limitRow(res::IDS_SUM_MINIMUM_LIMIT, test.minimum);
                t.AddRowById(res::IDS_SUM_MINIMUM_MESSAGE, test.minimumMessage);
            }
        }
    });
    return chain;
}

// The clearing happens at construction, before any record is seen, so these 15 flags stay 0 even
// if ConvertSampleRecord then turns the record down.
COldSummaryReportConverter::COldSummaryReportConverter(CSummaryReportType& summary) : m_summary(summary) {
    for (std::int16_t* flag : {&summary.freundlich, &summary.temkin, &summary.alphaS, &summary.dftPoreSize,
                               &summary.dftSurfaceEnergy, &summary.nanoparticleSize, &summary.hkPoreVolume,
                               &summary.hkPoreWidth, &summary.drMicroporeArea, &summary.drMonolayerCapacity,
                               &summary.daMicroporeArea, &summary.daMicroporeVolume, &summary.mpSurfaceArea,
                               &summary.mpPoreVolume, &summary.mpPoreLength})
        *flag = 0;
}

bool COldSummaryReportConverter::ConvertSampleRecord(const std::uint8_t* record, std::size_t length) {
    ClearError();
    // Every field is checked before any flag changes: a cut record converts nothing.
    const std::size_t offsets[] = {8296, 8297, 8298, 8299, 8334, 8349, 8372};
    for (std::size_t offset : offsets)
        if (!HasField(record, length, offset, 1)) return SkipShortRecord(length, offset);
    const auto byte = [&](std::size_t offset) { return *ReadUInt8(record, length, offset); };
    // Stored flags are exactly 0 or 1, whereas a record byte may hold another nonzero value; a
    // byte of 5 becomes 1.
    const auto on = [](bool b) -> std::int16_t { return b ? 1 : 0; };
    CSummaryReportType& s = m_summary;
    s.singlePointArea = on(byte(8298) != 0);
    s.betArea = on(byte(8296) != 0);
    s.langmuirArea = on(byte(8297) != 0);
    // One t-plot byte stands for three results, so they are switched together.
    s.tPlotMicroporeArea = s.tPlotExternalArea = s.tPlotMicroporeVolume = on(byte(8299) != 0);
    const bool bjh = byte(8349) != 0;
    const std::uint8_t branches = byte(8372);
    // A BJH branch needs both the BJH byte and its bit in the branches byte. With BJH on, a
    // branches value of 2 selects desorption alone and 3 selects both; with BJH off, all six flags
    // become 0 whatever the bits say.
    s.bjhAdsArea = s.bjhAdsVolume = s.bjhAdsPoreSize = on(bjh && (branches & 1) != 0);
    s.bjhDesArea = s.bjhDesVolume = s.bjhDesPoreSize = on(bjh && (branches & 2) != 0);
    // Unlike the branches byte, this one is compared as a whole and not by bits: 1 selects
    // adsorption, 2 desorption, and any other value, 3 included, neither. The two volumes are
    // therefore never both on after a conversion.
    s.adsTotalPoreVolume = on(byte(8334) == 1);
    s.desTotalPoreVolume = on(byte(8334) == 2);
    return true;
}

void RegisterSummaryReportTypeDescriptor() {
    // Goes first so that the pass/fail table is registered before the passFail entry below refers
    // to that type.
    RegisterSummaryPassFailDescriptor();
    const auto text = [](unsigned id) { return MakeResourceTextSource(id); };
    const auto kindLabel = [](std::uint16_t kind) {
        // The kind is captured by value because the text source outlives this call; a reference
        // would dangle by the time the label is asked for.
        return NMeta::TextSource([kind] { return CSummaryPassFail::GetKindLabel(kind); });
    };
    const NMeta::Describer yesNo = NMeta::MakeCodeDescriber<std::int16_t>(NMeta::BoolCodeText);
    // Borrows the label of the matching pass/fail kind, so a flag and the test on the same result
    // read alike. The kind given with each member must agree with FlagOfKind, or the entry carries
    // another result's name.
    const auto flag = [&](std::int16_t CSummaryReportType::*member, std::uint16_t kind) {
        return MakeMemberEntry(member, kindLabel(kind), yesNo);
    };
    // For the six flags that have no pass/fail kind and so need a label of their own.
    const auto flagText = [&](std::int16_t CSummaryReportType::*member, const NMeta::TextSource& label) {
        return MakeMemberEntry(member, label, yesNo);
    };
    // Shared by dftPoreSize and dftDualModel, whose labels differ just in the text in parentheses.
    const NMeta::TextSource poreSizeDFT = JoinTextSourcesComma(text(res::IDS_SUM_WORD_PORE_SIZE), text(3581));
    using S = CSummaryReportType;
    // The entries follow the order of WriteBody, with the tests between the MP and DH flags.
    // reportEnabled has an entry too, but its describer yields nothing.
    RegisterTypeDescriptor<CSummaryReportType>(
        text(res::IDS_SUM_CLASS),
        {MakeMemberEntry(&S::reportEnabled, NMeta::DefaultTextSource(), NMeta::DescribeNothing()),
         flag(&S::singlePointArea, 0),
         MakeMemberEntry(&S::singlePointPressure,
                         JoinTextSourcesParenthesised(text(3514), JoinTextSourcesComma(text(8785), text(8794))),
                         NMeta::MakeNumberDescriber<double>(6)),
         flag(&S::betArea, 1), flag(&S::langmuirArea, 2), flag(&S::tPlotMicroporeArea, 3),
         flag(&S::tPlotExternalArea, 4), flag(&S::bjhAdsArea, 5), flag(&S::bjhDesArea, 6),
         flag(&S::adsTotalPoreVolume, 7),
         MakeMemberEntry(&S::adsPoreVolumePressure,
                         JoinTextSourcesParenthesised(text(3514), JoinTextSourcesComma3(text(8786), text(8765), text(3604))),
                         NMeta::MakeNumberDescriber<double>(6)),
         flag(&S::desTotalPoreVolume, 8),
         MakeMemberEntry(&S::desPoreVolumePressure,
                         JoinTextSourcesParenthesised(text(3514), JoinTextSourcesComma3(text(8786), text(8784), text(3604))),
                         NMeta::MakeNumberDescriber<double>(6)),
         flag(&S::tPlotMicroporeVolume, 9), flag(&S::bjhAdsVolume, 10), flag(&S::bjhDesVolume, 11),
         flag(&S::averagePoreWidth, 12), flag(&S::bjhAdsPoreSize, 13), flag(&S::bjhDesPoreSize, 14),
         flagText(&S::freundlich, text(8799)), flagText(&S::temkin, text(8800)), flagText(&S::alphaS, text(8801)),
         flagText(&S::dftPoreSize, JoinTextSourcesParenthesised(poreSizeDFT, text(3620))),
         flagText(&S::dftSurfaceEnergy, JoinTextSourcesParenthesised(text(8803), text(3620))),
         flag(&S::nanoparticleSize, 15), flag(&S::hkPoreVolume, 23), flag(&S::hkPoreWidth, 24),
         flag(&S::drMicroporeArea, 18), flag(&S::drMonolayerCapacity, 19), flag(&S::daMicroporeArea, 16),
         flag(&S::daMicroporeVolume, 17), flag(&S::mpSurfaceArea, 20), flag(&S::mpPoreVolume, 21),
         flag(&S::mpPoreLength, 22),
         MakeMemberEntry(&S::passFail, text(res::IDS_SUM_PASS_FAIL_CLASS),
                         NMeta::MakeArrayDescriber<CSummaryPassFail, CSummaryReportType::kTestCount>(
                             NMeta::MakeMembersDescriber<CSummaryPassFail>(),
                             [](const std::int32_t& index) { return CStr::FromUtf8(std::to_string(index)); })),
         flag(&S::dhAdsArea, 25), flag(&S::dhDesArea, 26), flag(&S::dhAdsVolume, 27), flag(&S::dhDesVolume, 28),
         flag(&S::dhAdsPoreSize, 29), flag(&S::dhDesPoreSize, 30),
         flagText(&S::dftDualModel, JoinTextSourcesParenthesised(poreSizeDFT, text(8802)))});
}

bool CSummaryReportType::CreateOptionsEditor(ui::Window* parent) {
    // The page joins the report options' pane, which owns it from then on.
    auto* pane = dynamic_cast<CContainer*>(parent);
    // The cast gives null both for a null parent and for one of another type. Both conditions are
    // tested before the editor is created, so a refusal leaves nothing to clean up.
    if (!pane || !CanCreateTemplate(GetOptionsDialogId())) return false;
    new CSummaryEditor(this, pane);
    return true;
}
