/*
 * Builds the member tables through which generic describing code walks an SAdsorptiveData and the
 * CAdsorptiveDataSubset around it. Small helpers pair a member pointer and a label with a
 * describer that suits the member's stored type, and all of them end in AdsEntry, which puts the
 * three together. The registration functions gather these entries and file them under the type.
 * The subset's table holds a single link to its record by type index, so the record's rows are
 * stated in one place.
 */
#include "adsorptive/AdsorptiveDescriptors.h"

#include "adsorptive/CPsatVsT.h"
#include "resources/ids/Adsorptive.h"

#include <string>
#include <typeindex>
#include <vector>

namespace {

using NMeta::Describer;
using NMeta::TextSource;

using SA = SAdsorptiveData;

TextSource AdsLabel(unsigned id) { return MakeResourceTextSource(id); }

// An empty source stands for the default (empty) label.
TextSource AdsLabelOrDefault(const TextSource& label) { return label ? label : NMeta::DefaultTextSource(); }

// M comes from the member pointer, but the describer sees the value through an untyped pointer. It
// must therefore read exactly an M, unless the entry's Access is replaced afterwards, as
// AdsListEntry does.
template <class M>
SMemberEntry AdsEntry(M SA::*member, const TextSource& label, Describer describer)
{
    return MakeMemberEntry(member, AdsLabelOrDefault(label), std::move(describer));
}

SMemberEntry AdsTextEntry(CStr SA::*member, const TextSource& label)
{
    return AdsEntry(member, label, NMeta::MakeTextMemberDescriber());
}

// Flags are stored unsigned but shown signed, as the record's readers always showed them.
SMemberEntry AdsFlagEntry(std::uint16_t SA::*member, const TextSource& label,
                          const std::function<CStr(const std::int16_t&)>& formatter)
{
    // Made once here and captured by value below, because the entry keeps the lambda long after
    // this call has returned.
    const Describer number = NMeta::MakeNumberDescriber<std::int16_t>(6, formatter);
    return AdsEntry(member, label, [number](const NMeta::SMemberDesc& desc, NMeta::STypeValue& node) -> NMeta::STypeValue& {
        // Must come before the dereference below: a member without a value arrives as a null
        // pointer and gets the empty node.
        if (!desc.Value) return NMeta::AppendEmptyMemberValue(desc, node);
        // The bits are kept and only the sign is read differently: 1 stays 1, while a stored 65535
        // shows as -1.
        const auto value = static_cast<std::int16_t>(*static_cast<const std::uint16_t*>(desc.Value));
        // The description points at a local copy, so the number describer has to be done with it
        // before it returns.
        return number({&value, desc.Label, desc.Extra}, node);
    });
}

// For members kept as bare doubles; those that carry their own unit go through AdsTypedEntry
// instead.
SMemberEntry AdsNumberEntry(double SA::*member, const TextSource& label,
                            const std::function<CStr(const double&)>& formatter = {})
{
    return AdsEntry(member, label, NMeta::MakeNumberDescriber<double>(14, formatter));
}

SMemberEntry AdsTypedEntry(TFormattedNumeric<double> SA::*member, const TextSource& label,
                           const NMeta::QuantityFormatter& formatter = {})
{
    return AdsEntry(member, label, NMeta::MakeQuantityDescriber(formatter));
}

// The record keeps its enumerations as 16-bit codes, so the member pointer says nothing about E.
// The caller names E, and it must be the enumeration whose codes the member really holds, since
// the compiler cannot check the pairing.
template <class E>
SMemberEntry AdsEnumEntry(std::uint16_t SA::*member, const TextSource& label, CStr (*text)(const E&))
{
    return AdsEntry(member, label, NMeta::MakeCodeDescriber<std::uint16_t>([text](const std::uint16_t& value) {
                        // The text functions take a reference to the enumeration, which a 16-bit
                        // member cannot supply, hence the typed copy. A code that no case names
                        // drops through their switch to the empty text.
                        const E typed = static_cast<E>(value);
                        return text(typed);
                    }));
}

// Elements of a registered record type, each in a node of its own.
Describer AdsRecordDescriber(std::type_index type) { return NMeta::MakeRecordDescriber(type, false); }

// A list member reached through `elements` (a container with begin and end).
template <class M, class List>
SMemberEntry AdsListEntry(M SA::*member, const TextSource& label, Describer element,
                          const List& (*elements)(const M&))
{
    // The table describer is made for List although the entry was made for M. The two agree only
    // because Access is replaced just below.
    SMemberEntry entry = AdsEntry(member, label, NMeta::MakeTableDescriber<List>(std::move(element), ElementIndexText));
    // Hands the describer the container instead of the member around it. For PsatVsT the member is
    // a CPsatVsTDC and the container its vector of points; for the two mass spectrometer members
    // the accessor returns the member itself.
    entry.Access = [member, elements](const void* object) -> const void* {
        // Takes the address of what the accessor returns, so an accessor must return a reference
        // to something that lives inside the object. A temporary would leave the describer with a
        // dangling pointer.
        return &elements(static_cast<const SA*>(object)->*member);
    };
    return entry;
}

const std::vector<NPsatVsT::SElement>& AdsPsatPoints(const CPsatVsTDC& table) { return table.GetPoints(); }
const CMassSpecList& AdsMassSpecEntries(const CMassSpecList& list) { return list; }
const CNumVector<double>& AdsFactors(const CNumVector<double>& factors) { return factors; }

CStr AdsText(unsigned id) { return CStr(id); }

} // namespace

CStr DosingModeText(const EDosingMode& value)
{
    switch (value) {
    case DOSING_MODE_0: return AdsText(res::IDS_ADS_DOSING_MODE_0);
    case DOSING_MODE_1: return AdsText(res::IDS_ADS_DOSING_MODE_1);
    case DOSING_MODE_2: return AdsText(res::IDS_ADS_DOSING_MODE_2);
    case DOSING_MODE_3: return AdsText(res::IDS_ADS_DOSING_MODE_3);
    case DOSING_MODE_4: return AdsText(res::IDS_ADS_DOSING_MODE_4);
    }
    return {};
}

CStr CompressibilityCorrectionText(const CAdsorptiveDataSubset::ECompressibilityCorrection& value)
{
    switch (value) {
    case CAdsorptiveDataSubset::CORRECTION_COMPRESSIBILITY_DATA: return AdsText(res::IDS_ADS_CORRECTION_DATA);
    // Shares the text that labels the NonIdeality member, so a change to that resource shows in
    // both places.
    case CAdsorptiveDataSubset::CORRECTION_NON_IDEALITY: return AdsText(res::IDS_ADS_LABEL_NON_IDEALITY);
    }
    return {};
}

CStr VaporPressureRelationText(const CAdsorptiveDataSubset::EVaporPressureRelation& value)
{
    switch (value) {
    case CAdsorptiveDataSubset::VAPOR_RELATION_NONE: return AdsText(res::IDS_ADS_RELATION_NONE);
    case CAdsorptiveDataSubset::VAPOR_RELATION_ABC: return AdsText(res::IDS_ADS_RELATION_ABC);
    }
    return {};
}

CStr ElementIndexText(const std::int32_t& index)
{
    // The index becomes unsigned before 1 is added, so the largest index cannot overflow: 0 gives
    // "1" and 2147483647 gives "2147483648".
    return CStr::FromUtf8(std::to_string(static_cast<std::uint32_t>(index) + 1u));
}

NMeta::TextSource MakePrefixedTextSource(const char16_t* suffix)
{
    // The suffix is copied at once, so the caller's pointer need not outlive this call. The label
    // is fetched from the resources each time the source is asked, not when the table is built.
    return [text = CStr(suffix)] { return CStr(res::IDS_ADS_LABEL_VAPOR_PARAM) + text; };
}

void RegisterAdsorptiveDataMembers()
{
    using namespace res;
    // Flags and enumeration codes have the same stored type, so a flag listed through
    // AdsEnumEntry, or the reverse, can still compile. Whoever adds a member has to choose by its
    // meaning.
    const auto flag = [](std::uint16_t SA::*member, unsigned label) {
        return AdsFlagEntry(member, AdsLabel(label), NMeta::BoolCodeText);
    };
    const auto typed = [](TFormattedNumeric<double> SA::*member, const TextSource& label) {
        return AdsTypedEntry(member, label);
    };
    // Lists of records name their element type and rely on that type's own table, whereas
    // MassSpecFactors holds plain doubles and brings a number describer for its elements.
    const MemberTable table = {
        AdsTextEntry(&SA::Name, AdsLabel(IDS_ADS_LABEL_NAME)),
        AdsTextEntry(&SA::SecondName, AdsLabel(IDS_ADS_LABEL_SECOND_NAME)),
        AdsEnumEntry<EDosingMode>(&SA::DosingMode, AdsLabel(IDS_ADS_LABEL_DOSING_MODE), DosingModeText),
        typed(&SA::ManifoldPressure, AdsLabel(IDS_ADS_LABEL_MANIFOLD)),
        flag(&SA::NoSaturationPressure, IDS_ADS_LABEL_NO_PSAT),
        typed(&SA::NonIdeality, AdsLabel(IDS_ADS_LABEL_NON_IDEALITY)),
        typed(&SA::DensityConversionFactor, AdsLabel(IDS_ADS_LABEL_DCF)),
        AdsNumberEntry(&SA::HardSphereDiameter, AdsLabel(IDS_ADS_LABEL_HARD_SPHERE)),
        typed(&SA::CrossSectionalArea, AdsLabel(IDS_ADS_LABEL_CS_AREA)),
        typed(&SA::MolecularWeight, AdsLabel(IDS_ADS_LABEL_MOL_WEIGHT)),
        typed(&SA::MFCGasConstant, AdsLabel(IDS_ADS_LABEL_MFC_CONSTANT)),
        AdsListEntry(&SA::PsatVsT, AdsLabel(IDS_ADS_LABEL_PSAT_TABLE), AdsRecordDescriber(typeid(NPsatVsT::SElement)),
                     AdsPsatPoints),
        AdsTextEntry(&SA::CompressibilityFile, AdsLabel(IDS_ADS_LABEL_COMPRESSIBILITY_FILE)),
        AdsEnumEntry<CAdsorptiveDataSubset::ECompressibilityCorrection>(
            &SA::CompressibilityCorrection, AdsLabel(IDS_ADS_LABEL_CORRECTION), CompressibilityCorrectionText),
        AdsEnumEntry<CAdsorptiveDataSubset::EVaporPressureRelation>(
            &SA::VaporPressureRelation, AdsLabel(IDS_ADS_LABEL_VAPOR_RELATION), VaporPressureRelationText),
        typed(&SA::VaporParamA, MakePrefixedTextSource(u"A")),
        typed(&SA::VaporParamB, MakePrefixedTextSource(u"B")),
        typed(&SA::VaporParamC, MakePrefixedTextSource(u"C")),
        typed(&SA::VaporRangeLow, AdsLabel(IDS_ADS_LABEL_VAPOR_LOW)),
        typed(&SA::VaporRangeHigh, AdsLabel(IDS_ADS_LABEL_VAPOR_HIGH)),
        AdsListEntry(&SA::MassSpecList, AdsLabel(IDS_ADS_LABEL_MASS_SPEC), AdsRecordDescriber(typeid(SMassSpecTableEntry)),
                     AdsMassSpecEntries),
        AdsListEntry(&SA::MassSpecFactors,
                     JoinTextSourcesParenthesised(AdsLabel(IDS_ADS_LABEL_MASS_SPEC), AdsLabel(IDS_ADS_LABEL_MASS_SPEC_FACTORS)),
                     NMeta::MakeNumberDescriber<double>(14), AdsFactors),
        AdsEntry(&SA::Compressibility, AdsLabel(IDS_ADS_LABEL_COMPRESSIBILITY),
                 NMeta::MakeDynamicDescriber<CCompressibilityDataContainer>()),
        flag(&SA::DosingOption1, IDS_ADS_LABEL_DOSING_OPTION1),
        flag(&SA::DosingOption2, IDS_ADS_LABEL_DOSING_OPTION2),
        flag(&SA::VaporDosingOption, IDS_ADS_LABEL_VAPOR_DOSING),
        typed(&SA::VaporTemperature, AdsLabel(IDS_ADS_LABEL_VAPOR_TEMPERATURE)),
        typed(&SA::ThermalConductivity, AdsLabel(IDS_ADS_LABEL_THERMAL_CONDUCTIVITY)),
        flag(&SA::IsMixture, IDS_ADS_LABEL_IS_MIXTURE),
        typed(&SA::ActiveGasConcentration, AdsLabel(IDS_ADS_LABEL_ACTIVE_CONCENTRATION)),
        AdsTextEntry(&SA::MixtureBalanceGas, AdsLabel(IDS_ADS_LABEL_BALANCE_GAS)),
        AdsTextEntry(&SA::MixtureActiveGas, AdsLabel(IDS_ADS_LABEL_ACTIVE_GAS)),
    };
    RegisterTypeDescriptor<SAdsorptiveData>(NMeta::DefaultTextSource(), table);
}

void RegisterAdsorptiveSubsetMembers()
{
    // Filled in by hand because the subset owns its record through a smart pointer, and the
    // describer needs the record itself rather than the pointer member.
    SMemberEntry record;
    record.Label = NMeta::DefaultTextSource();
    // A null record gives the empty node, as a null pointer member does.
    record.Access = [](const void* object) -> const void* {
        // The object arrives untyped, so it must have been a CAdsorptiveDataSubset pointer when it
        // was passed in. A pointer to one of its bases could hold a different address.
        return static_cast<const CAdsorptiveDataSubset*>(object)->m_data.get();
    };
    record.Describer = AdsRecordDescriber(typeid(SAdsorptiveData));
    RegisterTypeDescriptor<CAdsorptiveDataSubset>(AdsLabel(res::IDS_ADS_SUBSET_CLASS), {record});
}
