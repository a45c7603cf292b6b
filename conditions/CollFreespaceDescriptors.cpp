/*
 * Registers how the free-space record and its table points are described member by member: a
 * label, a describer for the value and access to it. The small helpers build entries for the
 * member kinds that recur, while one-off members are spelled out in the lists. The point type
 * serves twice, under its own descriptor and as the element description inside the record's table
 * entry.
 */
#include "conditions/CollFreespaceDescriptors.h"

#include "conditions/CGasAdsFreespace.h"
#include "conditions/CGasCollFreespace.h"
#include "foundation/MessageFormat.h"
#include "foundation/NMeta.h"
#include "resources/ids/Conditions.h"
#include "resources/ids/FreeSpace.h"

#include <boost/format.hpp>

#include <string>


namespace {

NMeta::TextSource CollFsLabel(unsigned id) { return MakeResourceTextSource(id); }

NMeta::TextSource CollFsJoined(unsigned first, unsigned second) {
    return JoinTextSourcesParenthesised(MakeResourceTextSource(first), MakeResourceTextSource(second));
}

// Stands in for members that get no label text of their own here.
const NMeta::TextSource& CollFsNoLabel() { return NMeta::DefaultTextSource(); }

template <class C>
SMemberEntry CollFsWord(std::int16_t C::*member, const NMeta::TextSource& label) {
    return MakeMemberEntry(member, label, NMeta::MakeNumberDescriber<std::int16_t>(6));
}

// Differs from CollFsWord in passing BoolCodeText to the describer. The choice of helper decides
// how a 16-bit member is presented, so m_useOwnTubeVolumes, registered as a word, is described as
// a plain number.
template <class C>
SMemberEntry CollFsFlag(std::int16_t C::*member, const NMeta::TextSource& label) {
    return MakeMemberEntry(member, label, NMeta::MakeNumberDescriber<std::int16_t>(6, NMeta::BoolCodeText));
}

// One describer serves every quantity type, so Q must derive from TFormattedNumeric<double>. A
// type that merely converts to it would bind the reference below to a temporary and leave the
// returned address dangling.
template <class C, class Q>
SMemberEntry CollFsQuantity(Q C::*member, const NMeta::TextSource& label) {
    SMemberEntry entry;
    entry.Describer = NMeta::MakeQuantityDescriber();
    entry.Label = label;
    // The conversion to the base happens before the type is erased to void*, so the pointer
    // addresses the base part wherever it lies in Q. The member pointer is captured by value
    // because the entry outlives this call.
    entry.Access = [member](const void* object) -> const void* {
        const TFormattedNumeric<double>& value = static_cast<const C*>(object)->*member;
        return &value;
    };
    return entry;
}

// Positions count from 1, so index 0 reads "1", whereas the report table numbers the same points
// from 0.
CStr CollFsPosition(const int32_t& k) { return CStr::FromUtf8(std::to_string(k + 1)); }

CStr CollFsTypeText(const EnumFreeSpaceType& v) { return EnumFreeSpaceTypeName(v); }

} // namespace

void RegisterCollFreespaceDescriptors() {
    using P = CQuasiHalvekPoint;
    // The pressure label is a lambda because its resource text needs a unit filled in first. The
    // unit is fixed to mmHg here, while AddToReport inserts the unit label of DPressureAbs.
    RegisterTypeDescriptor<P>(
        NMeta::DefaultTextSource(),
        {
            MakeMemberEntry(&P::m_quantity, CollFsLabel(res::IDS_QH_TABLE_QUANTITY), NMeta::MakeNumberDescriber<double>(14)),
            MakeMemberEntry(&P::m_pressure,
                            [] { return CStr(FormatFromResource(res::IDS_QH_TABLE_PRESSURE) % CStr(u"mmHg")); },
                            NMeta::MakeNumberDescriber<double>(14)),
            MakeMemberEntry(&P::m_minutes, CollFsLabel(res::IDS_QH_TABLE_MINUTES),
                            NMeta::MakeNumberDescriber<std::uint16_t>(6)),
        });

    using FS = CGasCollFreespace;
    // The table entry combines the point's member description with CollFsPosition for naming rows.
    // m_blankCold is a bare double and takes a number describer, unlike the quantities around it;
    // m_type is shown by name through CollFsTypeText.
    RegisterTypeDescriptor<FS>(
        CollFsLabel(res::IDS_ANC_FREE_SPACE),
        {
            CollFsQuantity(&FS::m_enteredCold, CollFsJoined(res::IDS_FS_COLD, res::IDS_COND_ENTERED)),
            CollFsQuantity(&FS::m_enteredWarm, CollFsJoined(res::IDS_FS_WARM, res::IDS_COND_ENTERED)),
            CollFsQuantity(&FS::m_nonIdeality, CollFsLabel(res::IDS_CFS_NON_IDEALITY)),
            CollFsQuantity(&FS::m_measuredCold, CollFsNoLabel()),
            CollFsQuantity(&FS::m_measuredWarm, CollFsNoLabel()),
            MakeMemberEntry(&FS::m_tube, CollFsNoLabel(), NMeta::MakeRecordDescriber<CSampleTubeData>()),
            MakeMemberEntry(&FS::m_table, CollFsNoLabel(),
                            NMeta::MakeTableDescriber<CQuasiHalvekTable>(NMeta::MakeMembersDescriber<P>(), CollFsPosition)),
            MakeMemberEntry(&FS::m_type, CollFsLabel(res::IDS_COND_TYPE),
                            NMeta::MakeCodeDescriber<EnumFreeSpaceType>(CollFsTypeText)),
            CollFsFlag(&FS::m_warmMeasured, CollFsNoLabel()),
            CollFsFlag(&FS::m_coldMeasured, CollFsNoLabel()),
            CollFsWord(&FS::m_reserved1, CollFsNoLabel()),
            CollFsWord(&FS::m_reserved2, CollFsNoLabel()),
            CollFsWord(&FS::m_useOwnTubeVolumes, CollFsNoLabel()),
            CollFsWord(&FS::m_spare, CollFsNoLabel()),
            MakeMemberEntry(&FS::m_blankCold, CollFsNoLabel(), NMeta::MakeNumberDescriber<double>(14)),
            CollFsQuantity(&FS::m_portVolume, CollFsNoLabel()),
            CollFsWord(&FS::m_nonIdealitySource, CollFsJoined(res::IDS_CFS_NON_IDEALITY, res::IDS_COND_ON)),
        });
}
