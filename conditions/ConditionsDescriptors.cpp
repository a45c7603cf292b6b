/*
 * Registers how a Po reading is described: two labelled numbers, its pressure and its elapsed
 * minutes, which the collection side's readings tables also rely on when they describe PoPoint
 * rows.
 */
#include "conditions/ConditionsDescriptors.h"

#include "conditions/PoPoint.h"
#include "foundation/NMeta.h"
#include "resources/ids/Conditions.h"

#include <cstdint>

void RegisterConditionsDescriptors()
{
    RegisterTypeDescriptor<PoPoint>(
        NMeta::DefaultTextSource(),
        {MakeMemberEntry(&PoPoint::m_Po, MakeResourceTextSource(res::IDS_COND_PO_READING),
                         NMeta::MakeNumberDescriber<double>(14)),
         MakeMemberEntry(&PoPoint::m_Minutes, MakeResourceTextSource(res::IDS_COND_PO_ELAPSED_MINUTES),
                         NMeta::MakeNumberDescriber<std::uint16_t>(14))});
}
