/*
 * Registers run-time descriptions of the gas compressibility table and of the container that holds
 * it, so that generic code can label and walk their members without knowing the types. Each entry
 * joins a label source, a describer for the value's type and a way from an untyped object pointer
 * to the member. Plain members use member pointers, while array elements and values behind getters
 * use accessor lambdas. The small builders above the registration function supply the labels and
 * the describers for number columns and the Z grid.
 */
#include "adsorptive/CCompressibilityDataContainer.h"

#include "foundation/NMeta.h"
#include "resources/ids/Adsorptive.h"

#include <string>
#include <vector>

namespace {

using CompressibilityTable = CGasCompressibilityTable;

NMeta::TextSource CompressibilityLabel(unsigned id) { return MakeResourceTextSource(id); }

// "Critical" or "Triple point" and the quantity, as one label.
NMeta::TextSource CompressibilityPairLabel(unsigned first, unsigned second) {
    // Both sources are captured by value, so the label outlives this call, and the joined text is
    // built anew whenever the label is asked for.
    return [a = MakeResourceTextSource(first), b = MakeResourceTextSource(second)] { return a() + u" " + b(); };
}

// Turns a zero-based index into a one-based caption: k = 0 gives "1. " and k = 9 gives "10. ".
CStr CompressibilityIndexText(const int32_t& k) { return CStr::FromUtf8(std::to_string(k + 1) + ". "); }

NMeta::Describer CompressibilityColumnDescriber() {
    return NMeta::MakeTableDescriber<CNumVector<double>>(NMeta::MakeNumberDescriber<double>(6), CompressibilityIndexText);
}

// The Z grid row by row, each row a column of numbers.
NMeta::Describer CompressibilityGridDescriber() {
    // A missing value still gets a node. The cast from the untyped pointer is unchecked, so this
    // describer may be attached only to a CNumMatrix member.
    return [](const NMeta::SMemberDesc& desc, NMeta::STypeValue& node) -> NMeta::STypeValue& {
        if (!desc.Value) return NMeta::AppendEmptyMemberValue(desc, node);
        const CNumMatrix& grid = *static_cast<const CNumMatrix*>(desc.Value);
        std::vector<const void*> rows;
        // Collects addresses of the grid's own rows, not copies, so the grid must not be resized
        // while they are in use. A grid of three rows yields entries "1. " to "3. ", and one
        // without rows an empty list.
        for (std::uint32_t r = 0; r < grid.GetRowCount(); ++r) rows.push_back(&grid[r]);
        return NMeta::AppendIndexedElements(desc, node, rows, CompressibilityColumnDescriber(), CompressibilityIndexText);
    };
}

// A member pointer cannot name one element of the columns array, so the accessor captures the
// column's index and computes the element's address from the object it is handed.
SMemberEntry CompressibilityColumnEntry(CompressibilityTable::Column column, const char16_t* key) {
    MemberAccess access = [column](const void* object) -> const void* {
        return &static_cast<const CompressibilityTable*>(object)->columns[column];
    };
    return SMemberEntry{CompressibilityColumnDescriber(), MakeFixedTextSource(key), std::move(access), false, {}};
}

} // namespace

void RegisterCompressibilityDescriptors() {
    const auto number = [] { return NMeta::MakeNumberDescriber<double>(6); };
    const auto whole = [] { return NMeta::MakeNumberDescriber<std::int32_t>(10); };
    RegisterTypeDescriptor<CompressibilityTable>(
        NMeta::DefaultTextSource(),
        {
            MakeMemberEntry(&CompressibilityTable::numberOfAtoms, CompressibilityLabel(res::IDS_ADS_FPI_ATOMS), whole()),
            MakeMemberEntry(&CompressibilityTable::molecularWeight, CompressibilityLabel(res::IDS_ADS_FPI_MOLECULAR_WEIGHT), number()),
            MakeMemberEntry(&CompressibilityTable::mfc, CompressibilityLabel(res::IDS_ADS_FPI_MFC), number()),
            MakeMemberEntry(&CompressibilityTable::kalrez, CompressibilityLabel(res::IDS_ADS_FPI_KALREZ), whole()),
            MakeMemberEntry(&CompressibilityTable::hsd, CompressibilityLabel(res::IDS_ADS_FPI_HSD), number()),
            MakeMemberEntry(&CompressibilityTable::thermalConductivity, CompressibilityLabel(res::IDS_ADS_FPI_CONDUCTIVITY), number()),
            MakeMemberEntry(&CompressibilityTable::specificHeatCapacity, CompressibilityLabel(res::IDS_ADS_FPI_HEAT_CAPACITY), number()),
            MakeMemberEntry(&CompressibilityTable::criticalTemperature,
                            CompressibilityPairLabel(res::IDS_ADS_FPI_CRITICAL, res::IDS_ADS_TEMPERATURE), number()),
            MakeMemberEntry(&CompressibilityTable::criticalPressure,
                            CompressibilityPairLabel(res::IDS_ADS_FPI_CRITICAL, res::IDS_ADS_FPI_PRESSURE), number()),
            MakeMemberEntry(&CompressibilityTable::triplePointTemperature,
                            CompressibilityPairLabel(res::IDS_ADS_FPI_TRIPLE_POINT, res::IDS_ADS_TEMPERATURE), number()),
            MakeMemberEntry(&CompressibilityTable::triplePointPressure,
                            CompressibilityPairLabel(res::IDS_ADS_FPI_TRIPLE_POINT, res::IDS_ADS_FPI_PRESSURE), number()),
            MakeMemberEntry(&CompressibilityTable::temperatures, MakeFixedTextSource(u"temperature"), CompressibilityColumnDescriber()),
            CompressibilityColumnEntry(CompressibilityTable::Psat, u"psat"),
            CompressibilityColumnEntry(CompressibilityTable::Psub, u"psub"),
            CompressibilityColumnEntry(CompressibilityTable::Gamma, u"gamma"),
            CompressibilityColumnEntry(CompressibilityTable::VLiquid, u"vliquid"),
            MakeMemberEntry(&CompressibilityTable::z, MakeFixedTextSource(u"Z"), CompressibilityGridDescriber()),
            MakeMemberEntry(&CompressibilityTable::pressures, MakeFixedTextSource(u"pressure"), CompressibilityColumnDescriber()),
        });
    // The table is reached through its getter instead of a member pointer. Taking the address
    // requires that GetTable return a reference; a getter returning by value would not compile
    // here.
    MemberAccess table = [](const void* object) -> const void* {
        return &static_cast<const CCompressibilityDataContainer*>(object)->GetTable();
    };
    MemberAccess flag = [](const void* object) -> const void* {
        return &static_cast<const CCompressibilityDataContainer*>(object)->GetFlag();
    };
    // The describer types must match what the accessors point at, since the pointers are untyped:
    // a CompressibilityTable for the first entry and a 16-bit integer for the second.
    RegisterTypeDescriptor<CCompressibilityDataContainer>(
        NMeta::DefaultTextSource(),
        {
            SMemberEntry{NMeta::MakeRecordDescriber<CompressibilityTable>(), CompressibilityLabel(res::IDS_ADS_FPI_TABLE), std::move(table), false, {}},
            SMemberEntry{NMeta::MakeNumberDescriber<std::int16_t>(6), CompressibilityLabel(res::IDS_ADS_FPI_FLAG), std::move(flag), false, {}},
        });
}
