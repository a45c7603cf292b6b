// The member tables of the adsorptive-parameter block: wherever a block is described (editors,
// reports, the data export) it shows as its eight numbered entries, each a name and a value.

#include "foundation/NMeta.h"
#include "reporttypes/mesopore/records/AdsParameters.h"
#include "resources/ids/FreundlichReport.h"

#include <boost/format.hpp>

#include <typeindex>

namespace {

// The first value only: the second is stored and copied, never described.
struct SAdsValueMembers {
    static const void* First(const void* object) { return &static_cast<const AdsData*>(object)->m_value; }
    static const void* Second(const void* object) { return &static_cast<const AdsData*>(object)->m_value2; }
};

} // namespace

void AdsDataDescriptors() {
    constexpr int kAdsValuePrecision = 14;
    RegisterTypeDescriptor<AdsData>(
        NMeta::DefaultTextSource(),
        {MakeTextMemberEntry(&AdsData::m_name, MakeResourceTextSource(res::IDS_ADSPARAM_NAME)),
         SMemberEntry{NMeta::MakeNumberDescriber<double>(kAdsValuePrecision), MakeResourceTextSource(res::IDS_ADSPARAM_VALUE),
                      &SAdsValueMembers::First, false, {}},
         SMemberEntry{NMeta::DescribeNothing(), NMeta::DefaultTextSource(), &SAdsValueMembers::Second, false, {}}});
}

void AdsParametersDescriptors() {
    // Each element as one node of its own (a record node, not a container's object node).
    const NMeta::Describer element = NMeta::MakeRecordDescriber(typeid(AdsData), false);
    const NMeta::IndexText number = [](const std::int32_t& index) -> CStr {
        boost::wformat text(L"%u");
        text % static_cast<unsigned>(index + 1);
        return CStr(text);
    };
    RegisterTypeDescriptor<AdsParameters>(
        NMeta::DefaultTextSource(),
        {MakeMemberEntry(&AdsParameters::m_entries, MakeResourceTextSource(res::IDS_ADSPARAM_ENTRIES),
                         NMeta::MakeArrayDescriber<AdsData, AdsParameters::kEntryCount>(element, number))});
}
