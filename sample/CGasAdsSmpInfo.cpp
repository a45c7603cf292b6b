/*
 * Reads and writes the information section of a gas-adsorption sample and fills it from the
 * records of older instruments. Reading starts with the base record and then follows the stored
 * version to decide what comes after it. The fill methods decode fixed byte offsets, after a
 * length check where they take raw bytes, and pass the mass through SetImportedMass. Editors come
 * from makers kept in one holder for the whole process, so these must be installed before an
 * editor is asked for.
 */
#include "sample/CGasAdsSmpInfo.h"

#include "sample/CompanionImport.h"

#include "datafiles/CSampleLog.h"
#include "foundation/BinaryStream.h"
#include "foundation/MessageFormat.h"
#include "foundation/NMeta.h"
#include "resources/ids/DataFiles.h"
#include "resources/ids/Sample.h"

#include <boost/format.hpp>

#include <bit>
#include <cmath>
#include <istream>
#include <ostream>
#include <string>

namespace {

// The narrow text of [begin, end), ending early at a zero byte.
CStr FieldText(std::string_view record, std::size_t begin, std::size_t end) {
    // The offsets are not checked here; callers compare the record's length with kMinimumSize
    // first. Offsets 8498 to 8520, for example, give at most 22 characters.
    CStr text;
    text.AssignNarrowCount(record.data() + begin, static_cast<int>(end - begin));
    return text;
}

// Assembles the little-endian float byte by byte, so neither the host's byte order nor an odd
// offset such as 193 matters. The cast to unsigned char keeps bytes from 0x80 up from being
// sign-extended over the other bits. Bytes 00 00 80 3F give 0x3F800000, which is 1.0.
float FieldFloat(std::string_view record, std::size_t offset) {
    std::uint32_t bits = 0;
    for (std::size_t i = 0; i < 4; ++i)
        bits |= std::uint32_t{static_cast<unsigned char>(record[offset + i])} << (8 * i);
    return std::bit_cast<float>(bits);
}

SSmpInfoEditorFactories& SmpInfoEditorFactories() {
    // Constructed on first use, so makers may be installed even while other static objects are
    // still being initialized.
    static SSmpInfoEditorFactories factories;
    return factories;
}

} // namespace

bool CGasAdsSmpInfo::CreateEditor(CContainer* container, CCoordSubset* sample) {
    const auto& make = SmpInfoEditorFactories().makeEditor;
    return container && make && make(*this, container, sample);
}

bool CGasAdsSmpInfo::CreateDefaultsEditor(CContainer* container, CCoordSubset* method, NewSampleIDControl* numbering) {
    const auto& make = SmpInfoEditorFactories().makeDefaultsEditor;
    return container && numbering && make && make(*this, container, method, numbering);
}

CSubEditor* CGasAdsSmpInfo::MakeSimpleSubEditor(CVHEditorBase* simpleEditor) {
    const auto& make = SmpInfoEditorFactories().makeSimpleSubEditor;
    return simpleEditor && make ? make(*this, simpleEditor) : nullptr;
}

void CGasAdsSmpInfo::SetEditorFactories(SSmpInfoEditorFactories factories) {
    // Replaces all three makers together; one left empty in the argument turns its editor off.
    SmpInfoEditorFactories() = std::move(factories);
}

CGasAdsSmpInfo::CGasAdsSmpInfo(CCoordSubset* sample) : CSampleInformationBase(sample) {
    // Runs in this body because m_userParameters exists by now and virtual calls reach this
    // class's ReadBody; during base construction neither is true. Overrides of a class derived
    // from this one are not reached from here.
    Reload();
}

CGasAdsSmpInfo::~CGasAdsSmpInfo() = default;

void CGasAdsSmpInfo::Reset() {
    CSampleInformationBase::Reset();
    // The links to the log and the tube stay as they are.
    m_userParameters.Reset();
}

bool CGasAdsSmpInfo::WriteBody(std::ostream& out) const {
    const bool baseWritten = CSampleInformationBase::WriteBody(out);
    // No masses follow the parameters although kLayout is 2: ReadBody looks for them there only
    // below version 18.
    WriteLE(out, kLayout);
    if (baseWritten) m_userParameters.WriteToStream(out);
    return out.good();
}

bool CGasAdsSmpInfo::ReadBody(std::istream& in) {
    const std::uint8_t version = GetStoredVersion();
    if (!CSampleInformationBase::ReadBody(in)) return false;

    // Stays 1 for versions below 13, which have no layout byte, so the mass block further down is
    // not read for them.
    std::uint8_t layout = 1;
    if (version < 13) {
        m_userParameters.Reset();
    } else if (!ReadLE(in, layout) || !m_userParameters.ReadFromStream(in)) {
        return false;
    }

    if (version < 18) {
        // Before 18 the base part held only the net mass; layout 2 kept all three here.
        double second = DSampleMass::Descriptor().defaultValue;
        // With layout 1 the tare and gross masses keep this default, and the net mass stays as the
        // base part read it.
        double third = second;
        if (layout > 1) {
            std::uint16_t reserved = 0;
            double first = 0;
            // Two reserved bytes, then net, tare and gross mass. All go into locals first, so a
            // truncated block returns before massInfo is touched.
            if (!ReadLE(in, reserved) || !ReadLE(in, first) || !ReadLE(in, second) || !ReadLE(in, third)) return false;
            massInfo.sampleMass.Set(first);
        }
        massInfo.massType = CSampleMass::Direct;
        massInfo.tareMass.Set(second);
        massInfo.grossMass.Set(third);
    }
    return in.good();
}

void CGasAdsSmpInfo::SetImportedMass(double mass) {
    massInfo.massType = CSampleMass::Direct;
    // A damaged record can hold a NaN or infinite float; stored as is, it would turn every
    // amount per gram of the sample into NaN.
    massInfo.sampleMass.Set(std::isfinite(mass) ? mass : 0.0);
}

bool CGasAdsSmpInfo::FillFromGasDataRecord(std::string_view record) {
    using R = SGasDataRecord;
    if (record.size() < R::kMinimumSize) return false;
    userValue[1] = FieldText(record, R::kUserText1, R::kUserText1End);
    userValue[2] = FieldText(record, R::kUserText2, R::kUserText2End);
    userValue[3].ReplaceAllChar(u'\\', u'/');
    collectedDataType = Measured;
    // fabs leaves NaN and infinity non-finite, so SetImportedMass still turns them into 0; a
    // stored -0.25 becomes 0.25.
    SetImportedMass(std::fabs(FieldFloat(record, R::kMass)));
    return true;
}

void CGasAdsSmpInfo::FillFromCompanionFile(const CompanionImport& import) {
    userValue[1] = import.GetSampleText1();
    userValue[2] = import.GetHeaderTextB();
    notes = import.GetSampleText2();
    collectedDataType = Entered;
    // The sign is kept here, unlike in the gas-data record.
    SetImportedMass(import.GetSampleMass());
}

// Relies on its callers for the length check. Every kind byte other than 4 counts as measured
// data.
bool CGasAdsSmpInfo::FillFromHeader(std::string_view header, bool absoluteMass) {
    using H = SLegacyHeader;
    userValue[1] = FieldText(header, H::kUserText1, H::kUserText1End);
    userValue[2] = FieldText(header, H::kUserText2, H::kUserText2End);
    userValue[3] = FieldText(header, H::kUserText3, H::kUserText3End);
    collectedDataType = static_cast<std::int8_t>(header[H::kKind]) == H::kKindEntered ? Entered : Measured;
    const float mass = FieldFloat(header, H::kMass);
    SetImportedMass(absoluteMass ? std::fabs(mass) : mass);
    return true;
}

bool CGasAdsSmpInfo::FillFromLegacyHeader(std::string_view header) {
    // The length test comes first and short-circuits, so a short header is neither read nor
    // applied.
    return header.size() >= SLegacyHeader::kMinimumSize && FillFromHeader(header, false);
}

bool CGasAdsSmpInfo::FillFromLegacyHeaderAbs(std::string_view header) {
    return header.size() >= SLegacyHeader::kMinimumSize && FillFromHeader(header, true);
}

bool CGasAdsSmpInfo::ResetFromLegacyHeader(std::string_view header) {
    // Tested before Reset, so that a short header does not wipe the present information.
    if (header.size() < SLegacyHeader::kMinimumSize) return false;
    Reset();
    return FillFromHeader(header, true);
}

void RegisterGasAdsSmpInfoDescriptors() {
    // One node for the list, holding one node per parameter, labelled with its position from 1.
    NMeta::Describer parameters = [](const NMeta::SMemberDesc& desc, NMeta::STypeValue& node) -> NMeta::STypeValue& {
        // Without an object there is no list to walk, so an empty member stands in for it.
        if (!desc.Value) return NMeta::AppendEmptyMemberValue(desc, node);
        const auto& list = *static_cast<const CUserParameterList*>(desc.Value);
        NMeta::STypeValue listNode(CStr(), CStr(), desc.Label);
        const NMeta::Describer element = NMeta::MakeRecordDescriber<CUserParameter>();
        unsigned position = 0;
        for (const CUserParameter& parameter : list) {
            const CStr label(FormatFromText(u"%u") % ++position);
            // The label is captured by value, so the function owns its text and does not depend on
            // the loop variable.
            element({&parameter, [label] { return label; }, nullptr}, listNode);
        }
        node.Objects.push_back(std::move(listNode));
        return node;
    };
    RegisterTypeDescriptor<CGasAdsSmpInfo>(
        MakeResourceTextSource(res::IDS_SAMPLE_INFO_CLASS),
        {MakeBaseEntry<CGasAdsSmpInfo, CSampleInformationBase>(),
         SMemberEntry{parameters, MakeResourceTextSource(res::IDS_USER_PARAMETERS_LABEL),
                      [](const void* o) -> const void* {
                          // The cast from void restores the pointer only if it was made from a
                          // CGasAdsSmpInfo pointer, not from one to a base class.
                          return &static_cast<const CGasAdsSmpInfo*>(o)->GetUserParameters();
                      },
                      false, {}}});
}
