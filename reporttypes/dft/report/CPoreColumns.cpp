/*
 * Turns pore column codes into text and holds the default column choice of a pore table.
 * GetPoreColName builds the names for the member table from single words, while
 * GetPoreColChoiceText gives the entries of the column dialog, partly by arithmetic on resource
 * ids. Both switch on the same codes, so a new column value needs a look at both functions, at
 * kPoreColCount and at the string resources.
 */
#include "reporttypes/dft/report/CPoreColumns.h"

#include "foundation/MessageFormat.h"
#include "foundation/NMeta.h"
#include "resources/ids/DFTReport.h"

#include <boost/format.hpp>

namespace {

// Joins the words inside the brackets with commas: a first word A with others B and C gives "A (B,
// C)". The comma goes in once inner has text, so the first word gets none.
CStr PoreColParenthesised(unsigned first, std::initializer_list<unsigned> others) {
    CStr inner;
    for (unsigned id : others) {
        if (!inner.IsEmpty()) inner += CStr(u", ");
        inner += CStr(id);
    }
    return CStr(first) + CStr(u" (") + inner + CStr(u")");
}

// Fills the one argument of a format resource with the text of another resource.
CStr PoreColFormatWith(unsigned formatId, unsigned argumentId) {
    CStr text;
    text.AssignFormat(FormatFromResource(formatId) % CStr(argumentId));
    return text;
}

} // namespace

CStr GetPoreColName(int value) {
    using namespace res;
    switch (value) {
    case NPoreCols::ePCNone: return CStr(IDS_DFT_NONE_WORD);
    case NPoreCols::ePCPoreWidth: return PoreColParenthesised(IDS_DFT_WORD_SIZE, {IDS_DFT_WORD_PORE});
    case NPoreCols::ePCIncrementalVolume: return PoreColParenthesised(IDS_DFT_WORD_VOLUME, {IDS_DFT_WORD_PORE, IDS_DFT_WORD_INCREMENTAL});
    case NPoreCols::ePCCumulativeVolume: return PoreColParenthesised(IDS_DFT_WORD_VOLUME, {IDS_DFT_WORD_PORE, IDS_DFT_WORD_CUMULATIVE});
    case NPoreCols::ePCVolumePerWidth: return PoreColParenthesised(IDS_DFT_WORD_DV_DW, {IDS_DFT_WORD_PORE});
    case NPoreCols::ePCVolumePerLogWidth: return PoreColParenthesised(IDS_DFT_WORD_DV_DLOGW, {IDS_DFT_WORD_PORE});
    case NPoreCols::ePCIncrementalArea: return PoreColParenthesised(IDS_DFT_WORD_AREA, {IDS_DFT_WORD_PORE, IDS_DFT_WORD_INCREMENTAL});
    case NPoreCols::ePCCumulativeArea: return PoreColParenthesised(IDS_DFT_WORD_AREA, {IDS_DFT_WORD_PORE, IDS_DFT_WORD_CUMULATIVE});
    case NPoreCols::ePCAreaPerWidth: return PoreColParenthesised(IDS_DFT_WORD_DA_DW, {IDS_DFT_WORD_PORE});
    case NPoreCols::ePCAreaPerLogWidth: return PoreColParenthesised(IDS_DFT_WORD_DA_DLOGW, {IDS_DFT_WORD_PORE});
    // An unknown code, such as one from a damaged record, still gets a visible text.
    default: return CStr(IDS_DFT_NO_VALUE);
    }
}

CStr GetPoreColChoiceText(int value) {
    using namespace res;
    switch (value) {
    case NPoreCols::ePCPoreWidth: return PoreColFormatWith(IDS_DFT_COLUMN_WIDTH_CHOICE, IDS_DFT_WIDTH_WORD);
    case NPoreCols::ePCVolumePerWidth:
    case NPoreCols::ePCVolumePerLogWidth:
    case NPoreCols::ePCAreaPerWidth:
    case NPoreCols::ePCAreaPerLogWidth:
        // The choice strings must have consecutive ids in the order of the enum: value 4 reads
        // IDS_DFT_COLUMN_CHOICE_FIRST + 4. These four per-width entries also take the width unit
        // as an argument.
        return PoreColFormatWith(IDS_DFT_COLUMN_CHOICE_FIRST + static_cast<unsigned>(value), IDS_DFT_WIDTH_UNIT);
    default:
        // Values 0, 2, 3, 6 and 7 arrive here and use their string unchanged; the range check
        // keeps other values from reaching an unrelated resource.
        if (value >= 0 && value < NPoreCols::kPoreColCount) return CStr(IDS_DFT_COLUMN_CHOICE_FIRST + static_cast<unsigned>(value));
        return CStr();
    }
}

void CPoreColumns::Reset() {
    using namespace NPoreCols;
    // The slots hold the codes 1, 3, 2, 7, 6 and 0, so the display order differs from the value
    // order.
    columns = {ePCPoreWidth, ePCCumulativeVolume, ePCIncrementalVolume, ePCCumulativeArea, ePCIncrementalArea, ePCNone};
}

void CPoreColumns::GetChoiceNames(std::vector<CStr>& names) const {
    // Entries are appended without clearing the vector, so an entry's index equals its column
    // value when the vector came in empty.
    for (int value = 0; value < NPoreCols::kPoreColCount; ++value) names.push_back(GetPoreColChoiceText(value));
}

void RegisterPoreColumnsDescriptors() {
    using Array = CColumnArray<NPoreCols::EPoreCols, 6>;
    const NMeta::Describer value = NMeta::MakeCodeDescriber<std::uint16_t>(
        [](const std::uint16_t& code) { return GetPoreColName(code); });
    RegisterTypeDescriptor<Array>(
        NMeta::DefaultTextSource(),
        {MakeMemberEntry(&Array::columns, MakeResourceTextSource(res::IDS_DFT_COLUMNS),
                         NMeta::MakeArrayDescriber<std::uint16_t, 6>(
                             value, [](const std::int32_t& index) {
                                 CStr text;
                                 // Indices count from 0 and labels from 1: index 0 is shown as
                                 // "1", index 5 as "6".
                                 text.AssignFormat(boost::wformat(L"%u") % static_cast<unsigned>(index + 1));
                                 return text;
                             }))});
    // The six values are described on the array base, so CPoreColumns needs just the link to it.
    RegisterTypeDescriptor<CPoreColumns>(NMeta::DefaultTextSource(), {MakeBaseEntry<CPoreColumns, Array>()});
}
