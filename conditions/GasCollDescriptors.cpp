/*
 * Builds the member tables through which the collection side's pressure table, Po and temperature
 * section and tube gas are described. Small helpers make the entries, pairing a label from the
 * resources with a describer and a way to reach the member. Entries hold no values: each accessor
 * takes the object at the time of description and returns a pointer into it, so the object must
 * outlive that use. The single public function registers the two sections and then the gas.
 */
#include "conditions/GasCollDescriptors.h"

#include "adsorptive/CGasAdsAdsorptiveData.h"
#include "conditions/CGasCollPoAndT.h"
#include "conditions/CGasCollPressTable.h"
#include "conditions/PoAndTDC.h"
#include "foundation/NMeta.h"
#include "resources/ids/GasCollection.h"

#include <string>
#include <vector>

namespace {

NMeta::TextSource GcLabel(unsigned id) { return MakeResourceTextSource(id); }

NMeta::TextSource GcJoined(unsigned first, unsigned second) {
    return JoinTextSourcesParenthesised(MakeResourceTextSource(first), MakeResourceTextSource(second));
}

// Rows are counted from 0 but shown from 1: k = 0 gives "1".
CStr GcPosition(const int32_t& k) { return CStr::FromUtf8(std::to_string(k + 1)); }

// One entry maker for the section's different quantity types. Q must derive from
// TFormattedNumeric<double>: the reference then binds to the member itself, whereas a mere
// conversion would bind it to a temporary and the returned pointer would dangle.
template <class Q>
SMemberEntry GcQuantity(Q CGasCollPoAndT::*member, const NMeta::TextSource& label) {
    SMemberEntry entry;
    entry.Describer = NMeta::MakeQuantityDescriber();
    entry.Label = label;
    // The object must really be a CGasCollPoAndT, since the cast from void cannot check it.
    entry.Access = [member](const void* object) -> const void* {
        const TFormattedNumeric<double>& value = static_cast<const CGasCollPoAndT*>(object)->*member;
        return &value;
    };
    return entry;
}

// Every row is described by the members registered for PoPoint, and the kind's text stands in
// parentheses after the common label.
SMemberEntry GcReadings(PoTable CGasCollPoAndT::*member, unsigned kind) {
    return MakeMemberEntry(member, GcJoined(res::IDS_GCPOT_READINGS, kind),
                           NMeta::MakeTableDescriber<PoTable>(NMeta::MakeMembersDescriber<PoPoint>(), GcPosition));
}

void RegisterGasCollPressTableMembers() {
    using T = CGasCollPressTable;
    // The entered type is shown by its name, the adsorption count as a number.
    RegisterTypeDescriptor<T>(
        GcLabel(res::IDS_GCPT_CLASS),
        {
            MakeMemberEntry(&T::m_points, NMeta::DefaultTextSource(), NMeta::MakeRecordDescriber<CPressureTable>()),
            MakeMemberEntry(&T::m_adsorptionCount, GcJoined(res::IDS_GCPT_ADSORPTION_COUNT, res::IDS_GCPT_ADSORPTION_COUNT_DETAIL),
                            NMeta::MakeNumberDescriber<std::uint16_t>(6)),
            MakeMemberEntry(&T::m_enteredType, GcLabel(res::IDS_GCPT_ENTERED_TYPE),
                            NMeta::MakeCodeDescriber<std::uint16_t>(
                                [](const std::uint16_t& v) { return NGasCollPressTable::EnteredTypeName(v); })),
        });
}

void RegisterGasCollPoAndTMembers() {
    using S = CGasCollPoAndT;
    // Written by hand because the described vector is not a direct member: it lies inside
    // m_psatTable and is reached through GetPoints. The accessor takes the address of what
    // GetPoints returns, so that must stay a reference.
    SMemberEntry psat;
    psat.Describer = NMeta::MakeTableDescriber<std::vector<NPsatVsT::SElement>>(
        NMeta::MakeMembersDescriber<NPsatVsT::SElement>(), GcPosition);
    psat.Label = GcLabel(res::IDS_GCPOT_PSAT_TABLE);
    psat.Access = [](const void* object) -> const void* {
        return &static_cast<const S*>(object)->m_psatTable.GetPoints();
    };
    // The reference flag and time keep entries whose describer says nothing. The two source codes
    // are shown through their names.
    RegisterTypeDescriptor<S>(
        GcLabel(res::IDS_GCPOT_CLASS),
        {
            GcQuantity(&S::m_enteredPo, GcJoined(res::IDS_GCPOT_PO, res::IDS_GCPOT_ENTERED)),
            GcQuantity(&S::m_referencePo, GcJoined(res::IDS_GCPOT_PO, res::IDS_GCPOT_SINGLE)),
            GcQuantity(&S::m_bathTemperature, GcJoined(res::IDS_GCPOT_TEMPERATURE, res::IDS_GCPOT_ENTERED)),
            GcReadings(&S::m_readings1, 8750),
            GcReadings(&S::m_readings3, 8752),
            GcReadings(&S::m_readings2, 8751),
            GcReadings(&S::m_readings5, 8754),
            MakeMemberEntry(&S::m_poSource, GcJoined(res::IDS_GCPOT_PO, res::IDS_GCPOT_TYPE),
                            NMeta::MakeCodeDescriber<std::uint16_t>([](const std::uint16_t& v) { return PoEnumName(v); })),
            MakeMemberEntry(&S::m_referenceFlag, NMeta::DefaultTextSource(), NMeta::DescribeNothing()),
            MakeMemberEntry(&S::m_referenceTime, NMeta::DefaultTextSource(), NMeta::DescribeNothing()),
            MakeMemberEntry(&S::m_tempSource, GcJoined(res::IDS_GCPOT_TEMPERATURE, res::IDS_GCPOT_TYPE),
                            NMeta::MakeCodeDescriber<std::uint16_t>([](const std::uint16_t& v) { return TempEnumName(v); })),
            GcQuantity(&S::m_ambient, GcJoined(res::IDS_GCPOT_TEMPERATURE, res::IDS_GCPOT_AMBIENT)),
            psat,
            GcReadings(&S::m_readings8, 8757),
        });
}

} // namespace

// The gas's table has no entries of its own, only one for its base, so its description rests on
// the registration of CGasAdsAdsorptiveData.
void RegisterGasCollDescriptors() {
    RegisterGasCollPressTableMembers();
    RegisterGasCollPoAndTMembers();
    // The collected data's tube gas: the object itself, described as the gas-adsorption record.
    RegisterTypeDescriptor<CCollPsatAdsorptiveData>(
        GcLabel(res::IDS_GC_PSAT_GAS), {MakeBaseEntry<CCollPsatAdsorptiveData, CGasAdsAdsorptiveData>()});
}
