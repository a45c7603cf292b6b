/*
 * Builds the member tables through which generic code can show pressure-table rows as labelled
 * values. An entry pairs an access function, which yields the address of a value inside an object,
 * with a describer that turns that value into text. The address travels as an untyped pointer, so
 * the describer's type must match what the access function points to. Registration works from the
 * inside out: the value columns, the row, the table of rows, then the two pressure-table classes,
 * which reach the rows through their base entries.
 */
#include "conditions/PressureTableDescriptors.h"

#include "conditions/CPressureTable.h"
#include "foundation/NMeta.h"
#include "report/model/ReportTypeText.h"
#include "resources/ids/Conditions.h"
#include "resources/ids/ReportModel.h"

#include <string>

namespace {

using NMeta::Describer;
using NMeta::TextSource;

TextSource Label(unsigned id) { return MakeResourceTextSource(id); }

TextSource Joined(unsigned first, unsigned second) {
    return JoinTextSourcesParenthesised(MakeResourceTextSource(first), MakeResourceTextSource(second));
}

// Positions count from 0 inside and from 1 in the text: k = 0 gives 1.
CStr Position(const int32_t& k) { return CStr::FromUtf8(std::to_string(k + 1)); }

// The same shift for rows, as a prefix: k = 0 gives "1. ".
CStr RowPrefix(const int32_t& k) { return CStr::FromUtf8(std::to_string(k + 1) + ". "); }

// The column number is captured by value because the access function outlives this call. It is not
// checked here, so it must be below NPressureData::kColumnCount.
SMemberEntry Column(std::size_t column, const TextSource& label) {
    SMemberEntry entry;
    entry.Describer = NMeta::MakeNumberDescriber<double>(6);
    entry.Label = label;
    entry.Access = [column](const void* object) -> const void* {
        return &static_cast<const NPressureData::SData*>(object)->Columns[column];
    };
    return entry;
}

// Takes the member's own type as Q, so quantity types derived from TFormattedNumeric<double> fit
// one helper.
template <class Q>
SMemberEntry Quantity(Q CPressureData::*member, const TextSource& label) {
    SMemberEntry entry;
    entry.Describer = NMeta::MakeQuantityDescriber();
    entry.Label = label;
    entry.Access = [member](const void* object) -> const void* {
        // Binding to the base type first makes the address that of the TFormattedNumeric<double>
        // part; once it is an untyped pointer, no conversion could adjust it.
        const TFormattedNumeric<double>& value = static_cast<const CPressureData*>(object)->*member;
        return &value;
    };
    return entry;
}

// A 16-bit quantity: raw the whole number, literal with its unit.
SMemberEntry Interval(const TextSource& label) {
    SMemberEntry entry;
    entry.Describer = [](const NMeta::SMemberDesc& desc, NMeta::STypeValue& node) -> NMeta::STypeValue& {
        // A missing value still gets its place in the node, as an empty one, and must be caught
        // before the cast below dereferences it.
        if (!desc.Value) return NMeta::AppendEmptyMemberValue(desc, node);
        const auto& value = *static_cast<const TFormattedNumeric<std::uint16_t>*>(desc.Value);
        node.Values.emplace_back(NMeta::WriteSignificant(value.Get(), 6), value.FormatWithUnit(), desc.Label);
        return node;
    };
    entry.Label = label;
    entry.Access = [](const void* object) -> const void* {
        // Must stay the same type as the describer above casts to.
        const TFormattedNumeric<std::uint16_t>& value = static_cast<const CPressureData*>(object)->EquilibrationInterval;
        return &value;
    };
    return entry;
}

// Folds any nonzero code to 1 before asking for the text, so 2 reads the same as 1.
CStr YesNo(std::int32_t value) { return NMeta::BoolCodeText(static_cast<std::int16_t>(value != 0)); }

} // namespace

void RegisterPressureTableDescriptors() {
    MemberTable columns{
        Column(0, Joined(res::IDS_PDATA_PRESSURE, res::IDS_PDATA_ABSOLUTE)),
        Column(1, Joined(res::IDS_PDATA_PRESSURE, res::IDS_PDATA_RELATIVE)),
        Column(2, Label(res::IDS_PDATA_QUANTITY_DOSED)),
    };
    // Columns past the third have no label of their own but are still listed, so the whole value
    // array is described.
    for (std::size_t c = 3; c < NPressureData::kColumnCount; ++c) columns.push_back(Column(c, NMeta::DefaultTextSource()));
    RegisterTypeDescriptor<NPressureData::SData>(NMeta::DefaultTextSource(), columns);

    SMemberEntry elapsed;
    // The single 16-bit number is described as an array of one element, so it carries the position
    // text 1 like the entries of longer arrays.
    elapsed.Describer = NMeta::MakeArrayDescriber<std::uint16_t, 1>(NMeta::MakeNumberDescriber<std::uint16_t>(6), Position);
    elapsed.Label = Joined(res::IDS_PDATA_ELAPSED, res::IDS_PDATA_MINUTES);
    elapsed.Access = [](const void* object) -> const void* { return &static_cast<const CPressureData*>(object)->ElapsedMinutes; };

    RegisterTypeDescriptor<CPressureData>(
        NMeta::DefaultTextSource(),
        {
            MakeMemberEntry(&CPressureData::Values, NMeta::DefaultTextSource(),
                            NMeta::MakeRecordDescriber<NPressureData::SData>()),
            elapsed,
            MakeMemberEntry(&CPressureData::ReportIdCount, Label(res::IDS_PDATA_REPORT_COUNT),
                            NMeta::MakeNumberDescriber<std::uint16_t>(6)),
            // Every slot, whatever the count says.
            MakeMemberEntry(&CPressureData::ReportIds, Label(res::IDS_META_REPORT_LIST),
                            NMeta::MakeArrayDescriber<std::uint16_t, CPressureData::kMaxReportIds>(
                                NMeta::MakeCodeDescriber<std::uint16_t>(
                                    [](const std::uint16_t& id) { return ReportTypeIdToText(id); }),
                                Position)),
            MakeMemberEntry(&CPressureData::Selected, Label(res::IDS_PDATA_SELECTED),
                            NMeta::MakeCodeDescriber<std::uint8_t>([](const std::uint8_t& v) { return YesNo(v); })),
            MakeMemberEntry(&CPressureData::StartPressure, Joined(res::IDS_PDATA_PRESSURE, res::IDS_PDATA_START),
                            NMeta::MakeNumberDescriber<double>(6)),
            Quantity(&CPressureData::PressureIncrement, Joined(res::IDS_PDATA_PRESSURE, res::IDS_PDATA_INCREMENT)),
            Quantity(&CPressureData::DoseIncrement, Label(res::IDS_PDATA_DOSE)),
            Interval(Label(res::IDS_PDATA_EQUILIBRATION)),
        });

    // The table is itself the value to describe, so access hands back the object unchanged and the
    // table describer walks its rows, numbering them with RowPrefix.
    SMemberEntry rows;
    rows.Describer = NMeta::MakeTableDescriber<CPressureDataTable>(NMeta::MakeMembersDescriber<CPressureData>(), RowPrefix);
    rows.Label = NMeta::DefaultTextSource();
    rows.Access = [](const void* object) -> const void* { return object; };
    RegisterTypeDescriptor<CPressureDataTable>(NMeta::DefaultTextSource(), {rows});

    // Adds the mode to the rows inherited from CPressureDataTable. The mode word is shown as yes
    // or no, whatever its nonzero value.
    RegisterTypeDescriptor<CPressureTableBase>(
        Label(res::IDS_PTABLE_CLASS),
        {
            MakeBaseEntry<CPressureTableBase, CPressureDataTable>(),
            MakeMemberEntry(&CPressureTableBase::ModeWord, Joined(res::IDS_PTABLE_MODE, res::IDS_PTABLE_MODE_DETAIL),
                            NMeta::MakeCodeDescriber<std::uint16_t>([](const std::uint16_t& v) { return YesNo(v); })),
        });
    // Chains onto the entry above: its base entry brings in the mode and, through that, the rows.
    // Both classes carry the same label.
    RegisterTypeDescriptor<CPressureTable>(
        Label(res::IDS_PTABLE_CLASS),
        {
            MakeBaseEntry<CPressureTable, CPressureTableBase>(),
            MakeMemberEntry(&CPressureTable::OmitRelativeColumn,
                            Joined(res::IDS_PTABLE_MODE, res::IDS_PTABLE_OMIT_RELATIVE),
                            NMeta::MakeCodeDescriber<std::uint16_t>([](const std::uint16_t& v) { return YesNo(v); })),
        });
}
