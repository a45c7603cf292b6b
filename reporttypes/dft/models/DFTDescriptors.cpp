/*
 * Registers descriptions of the stored model choice and of the smoothing choice. Each entry joins
 * a label, a way to reach the member and a describer that turns the member into text. Header
 * members go through SpecEntry because they sit in a second base class of the described type,
 * while the smoothing members use MakeMemberEntry directly. Coded members reuse the text functions
 * of the models, so a new code needs its text added there.
 */
#include "reporttypes/dft/models/DFTDescriptors.h"

#include "foundation/NMeta.h"
#include "reporttypes/dft/models/CDFTModelSpec.h"
#include "reporttypes/dft/models/CDFTRegularization.h"
#include "resources/ids/DFTReport.h"

#include <string>

namespace {

NMeta::TextSource Text(unsigned id) { return MakeResourceTextSource(id); }

// A row of the header's members: the described object is the CDFTModelSpec, whose header part
// does not start at its address.
template <class M>
SMemberEntry SpecEntry(M CDFTModelSpecBase::*member, const NMeta::TextSource& label, NMeta::Describer describer) {
    // Captures the member pointer by value, so the access still works after this function has
    // returned.
    MemberAccess access = [member](const void* object) -> const void* {
        // The untyped pointer must first become the exact described type; only then can the
        // conversion to the header part adjust the address. A direct cast to the header would
        // point into the container part.
        const CDFTModelSpecBase& header = *static_cast<const CDFTModelSpec*>(object);
        return &(header.*member);
    };
    return SMemberEntry{std::move(describer), label, std::move(access), false, {}};
}

template <class E>
NMeta::Describer EnumDescriber(CStr (*text)(std::int32_t)) {
    // The call relies on an implicit conversion to a 32-bit number, so E has to be an unscoped
    // enumeration.
    return NMeta::MakeCodeDescriber<E>([text](const E& value) { return text(value); });
}

} // namespace

void RegisterDFTModelDescriptors() {
    RegisterTypeDescriptor<CDFTModelSpec>(
        NMeta::DefaultTextSource(),
        {SpecEntry(&CDFTModelSpecBase::m_category, Text(res::IDS_DFT_CATEGORY), EnumDescriber<EDFTCategory>(GetDFTCategoryText)),
         SpecEntry(&CDFTModelSpecBase::m_type, Text(res::IDS_DFT_TYPE), EnumDescriber<EDFTType>(GetDFTTypeText)),
         SpecEntry(&CDFTModelSpecBase::m_geometry, Text(res::IDS_DFT_GEOMETRY), EnumDescriber<EDFTGeometry>(GetDFTGeometryText)),
         SpecEntry(&CDFTModelSpecBase::m_gas, Text(res::IDS_DFT_GAS), NMeta::MakeTextMemberDescriber()),
         SpecEntry(&CDFTModelSpecBase::m_identifier, Text(res::IDS_DFT_IDENTIFIER), NMeta::MakeTextMemberDescriber()),
         SpecEntry(&CDFTModelSpecBase::m_label, Text(res::IDS_DFT_TYPE), NMeta::MakeTextMemberDescriber()),
         SpecEntry(&CDFTModelSpecBase::m_description, Text(res::IDS_DFT_DESCRIPTION), NMeta::MakeTextMemberDescriber()),
         SpecEntry(&CDFTModelSpecBase::m_bathTemperature,
                   JoinTextSourcesParenthesised(Text(res::IDS_DFT_TEMPERATURE), Text(res::IDS_DFT_TEMPERATURE_UNIT)),
                   NMeta::MakeNumberDescriber<double>(6))});

    using Reg = CDFTRegularization;
    // The index text shows the stored number, 0 to 13 or the user-value text, while the texts for
    // the value array are k + 1, so k = 0 reads 1.
    RegisterTypeDescriptor<Reg>(
        NMeta::DefaultTextSource(),
        {MakeMemberEntry(&Reg::m_index, Text(res::IDS_DFT_TYPE),
                         EnumDescriber<Reg::EType>(GetDFTRegularizationIndexText)),
         MakeMemberEntry(&Reg::m_values, Text(res::IDS_DFT_SMOOTHING_VALUES),
                         NMeta::MakeArrayDescriber<Reg::DRegParam, Reg::kValueCount>(
                             NMeta::MakeQuantityDescriber(),
                             [](const std::int32_t& k) { return CStr::FromUtf8(std::to_string(k + 1)); })),
         MakeMemberEntry(&Reg::m_logSmoothing,
                         JoinTextSourcesParenthesised(Text(res::IDS_DFT_SMOOTHING), Text(res::IDS_DFT_LOG_SMOOTHING)),
                         NMeta::MakeCodeDescriber<std::int16_t>(NMeta::BoolCodeText))});
}
