// The member table of one fixed pore size: wherever a fixed-size table is described (editors,
// reports, the data export) each size shows as its value.

#include "foundation/NMeta.h"
#include "reporttypes/mesopore/records/CFixedPoreData.h"
#include "resources/ids/ThicknessEquations.h"

void FixedPoreDataDescriptors() {
    RegisterTypeDescriptor<CFixedPoreData>(
        NMeta::DefaultTextSource(),
        {MakeMemberEntry(&CFixedPoreData::m_Value, MakeResourceTextSource(res::IDS_THK_PORE_VALUE_LABEL),
                         NMeta::MakeNumberDescriber<double>(6))});
}
