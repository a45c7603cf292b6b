/*
 * Builds the member tables through which NMeta describes a sample tube. They form a chain: the
 * tube has one entry that leads to its data record, and the record has an entry that leads to the
 * system volumes. The small helpers each make one kind of entry, for a quantity, a flag, a coded
 * number or a table of volumes, so that the registration reads as a plain list of members and
 * labels.
 */
#include "sample/SampleTubeDescriptors.h"

#include "foundation/NMeta.h"
#include "resources/ids/Sample.h"
#include "sample/CSampleTube.h"

#include <string>

namespace {

using NMeta::Describer;

// The member as the plain quantity the quantity describer reads.
template <class C, class Q>
SMemberEntry Quantity(Q C::*member, unsigned label) {
    SMemberEntry entry;
    entry.Describer = NMeta::MakeQuantityDescriber();
    entry.Label = MakeResourceTextSource(label);
    // The describer receives a void pointer and reads it as TFormattedNumeric<double>. Binding the
    // member to that base first lets the compiler adjust the address, which a void pointer made
    // straight from the derived type would not do. Q must derive from that base: a mere conversion
    // would make a temporary and leave the returned pointer dangling.
    entry.Access = [member](const void* object) -> const void* {
        const TFormattedNumeric<double>& value = static_cast<const C*>(object)->*member;
        return &value;
    };
    return entry;
}

SMemberEntry Flag(std::int16_t CSampleTubeData::*member, unsigned label) {
    return MakeMemberEntry(member, MakeResourceTextSource(label), NMeta::MakeCodeDescriber<std::int16_t>(NMeta::BoolCodeText));
}

// The lambda copies the function pointer, so the entry stays usable after this call has returned.
SMemberEntry Code(std::int16_t CSampleTubeData::*member, unsigned label, CStr (*text)(std::int16_t)) {
    return MakeMemberEntry(member, MakeResourceTextSource(label),
                           NMeta::MakeCodeDescriber<std::int16_t>([text](const std::int16_t& v) { return text(v); }));
}

// Three volumes, each labelled with its position counted from 1.
SMemberEntry VolumeTable(CSampleTubeSystemData::Table CSampleTubeSystemData::*member, unsigned label) {
    const Describer quantity = NMeta::MakeQuantityDescriber();
    Describer element = [quantity](const NMeta::SMemberDesc& desc, NMeta::STypeValue& node) -> NMeta::STypeValue& {
        // A missing value is handled first, because the next line dereferences the pointer.
        if (!desc.Value) return NMeta::AppendEmptyMemberValue(desc, node);
        // The void pointer is cast back to the element's real type before it becomes the base that
        // the quantity describer reads. Casting directly to the base would skip the address
        // adjustment.
        const TFormattedNumeric<double>& value = *static_cast<const DSampleTubeVolume*>(desc.Value);
        return quantity({&value, desc.Label, nullptr}, node);
    };
    // The label function adds 1 to the key, so keys 0, 1 and 2 read "1", "2" and "3".
    return MakeMemberEntry(member, MakeResourceTextSource(label),
                           NMeta::MakeArrayDescriber<DSampleTubeVolume, CSampleTubeSystemData::kStemSizes>(
                               element, [](const int32_t& k) { return CStr::FromUtf8(std::to_string(k + 1)); }));
}

} // namespace

void RegisterSampleTubeDescriptors() {
    // The tube record's table below uses this one for its m_systemVolumes entry.
    RegisterTypeDescriptor<CSampleTubeSystemData>(
        MakeResourceTextSource(res::IDS_TUBE_SYSTEM_CLASS),
        {
            Quantity(&CSampleTubeSystemData::m_baseVolume, res::IDS_TUBE_LABEL_BASE_VOLUME),
            VolumeTable(&CSampleTubeSystemData::m_firstVolume, res::IDS_TUBE_LABEL_FIRST_TABLE),
            VolumeTable(&CSampleTubeSystemData::m_secondVolume, res::IDS_TUBE_LABEL_SECOND_TABLE),
            VolumeTable(&CSampleTubeSystemData::m_firstAddition, res::IDS_TUBE_LABEL_FIRST_ADDITION),
            VolumeTable(&CSampleTubeSystemData::m_secondAddition, res::IDS_TUBE_LABEL_SECOND_ADDITION),
        });

    RegisterTypeDescriptor<CSampleTubeData>(
        MakeResourceTextSource(res::IDS_TUBE_CLASS),
        {
            MakeTextMemberEntry(&CSampleTubeData::m_name, MakeResourceTextSource(res::IDS_TUBE_LABEL_NAME)),
            Code(&CSampleTubeData::m_stemSize, res::IDS_TUBE_LABEL_STEM_SIZE, GetStemSizeText),
            Quantity(&CSampleTubeData::m_tubeVolume, res::IDS_TUBE_LABEL_VOLUME),
            Flag(&CSampleTubeData::m_firstOption, res::IDS_TUBE_LABEL_FIRST_OPTION),
            Flag(&CSampleTubeData::m_secondOption, res::IDS_TUBE_LABEL_SECOND_OPTION),
            Flag(&CSampleTubeData::m_systemDataFlag, res::IDS_TUBE_LABEL_SYSTEM_FLAG),
            MakeMemberEntry(&CSampleTubeData::m_systemVolumes, MakeResourceTextSource(res::IDS_TUBE_LABEL_SYSTEM_VOLUMES),
                            NMeta::MakeRecordDescriber<CSampleTubeSystemData>()),
            Code(&CSampleTubeData::m_tubeType, res::IDS_TUBE_LABEL_TYPE, GetTubeTypeText),
            Quantity(&CSampleTubeData::m_warmFreeSpace, res::IDS_TUBE_LABEL_WARM_FREE_SPACE),
            Quantity(&CSampleTubeData::m_coldFreeSpace, res::IDS_TUBE_LABEL_COLD_FREE_SPACE),
            Quantity(&CSampleTubeData::m_nonIdeality, res::IDS_TUBE_LABEL_NON_IDEALITY),
            Code(&CSampleTubeData::m_sealType, res::IDS_TUBE_LABEL_SEAL, GetSealTypeText),
        });

    // This entry is filled in by hand because the record is reached through GetData. The access
    // function returns the record's address, so GetData must return a reference to the stored
    // record, and the object passed in must be a CSampleTube.
    SMemberEntry record;
    record.Describer = NMeta::MakeRecordDescriber<CSampleTubeData>();
    record.Label = NMeta::DefaultTextSource();
    record.Access = [](const void* object) -> const void* { return &static_cast<const CSampleTube*>(object)->GetData(); };
    RegisterTypeDescriptor<CSampleTube>(NMeta::DefaultTextSource(), {record});
}
