#include "conditions/GasCollDescriptors.h"

#include "conditions/CGasCollPressTable.h"
#include "foundation/NMeta.h"
#include "resources/ids/GasCollection.h"

void RegisterGasCollDescriptors() {
    using T = CGasCollPressTable;
    RegisterTypeDescriptor<T>(
        MakeResourceTextSource(res::IDS_GCPT_CLASS),
        {
            MakeMemberEntry(&T::m_points, NMeta::DefaultTextSource(), NMeta::MakeRecordDescriber<CPressureTable>()),
            MakeMemberEntry(&T::m_adsorptionCount,
                            JoinTextSourcesParenthesised(MakeResourceTextSource(res::IDS_GCPT_ADSORPTION_COUNT),
                                                         MakeResourceTextSource(res::IDS_GCPT_ADSORPTION_COUNT_DETAIL)),
                            NMeta::MakeNumberDescriber<std::uint16_t>(6)),
            MakeMemberEntry(&T::m_enteredType, MakeResourceTextSource(res::IDS_GCPT_ENTERED_TYPE),
                            NMeta::MakeCodeDescriber<std::uint16_t>(
                                [](const std::uint16_t& v) { return NGasCollPressTable::EnteredTypeName(v); })),
        });
}
