/*
 * Builds the tables from which collected data are written out as a tree of labelled text nodes.
 * Each small helper turns one pointer to member into a table row, pairing a label with a function
 * that reaches the value and one that describes it. The registration function at the end combines
 * these rows into a table for the common header and one for the gas-adsorption class. The
 * describers hold no state of their own: each gets an address and a label and appends to the node
 * it is given.
 */
#include "sampledocument/CollectedDataDescriptors.h"

#include "adsorptive/CCompressibilityDataContainer.h"
#include "adsorptive/CGasAdsAdsorptiveData.h"
#include "conditions/CGasCollFreespace.h"
#include "conditions/CGasCollPoAndT.h"
#include "conditions/CGasCollPressTable.h"
#include "conditions/CScanData.h"
#include "foundation/NMeta.h"
#include "resources/ids/SampleDocument.h"
#include "sampledocument/CGasAdsCollectedData.h"

#include <charconv>
#include <cstdio>
#include <system_error>
#include <memory>
#include <string>
#include <typeinfo>

namespace {

using CdNode = NMeta::STypeValue;

NMeta::TextSource CdLabel(unsigned id) { return MakeResourceTextSource(id); }

NMeta::TextSource CdJoined(unsigned first, unsigned second) {
    return JoinTextSourcesParenthesised(MakeResourceTextSource(first), MakeResourceTextSource(second));
}

// 14 significant digits ("%.14g" in the C locale, whatever the program's locale), then ",":
// the form rows of numbers are written in.
void CdAppendValue(std::u16string& text, double value) {
    // 14 digits with sign, point and an exponent such as e-308 need at most 21 characters, so 40
    // are enough. to_chars writes no terminating zero, which is why the copy stops at the returned
    // end. One third becomes "0.33333333333333,".
    char buffer[40];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 14);
    if (error == std::errc())
        for (const char* c = buffer; c != end; ++c) text.push_back(static_cast<char16_t>(*c));
    // Appended even when the conversion failed, so that the values after it keep their position in
    // the row.
    text.push_back(u',');
}

// A header member: a row without label that describes nothing.
template <class M>
SMemberEntry CdSilent(M CollectedDataBase::*member) {
    return MakeMemberEntry(member, NMeta::DefaultTextSource(), NMeta::DescribeNothing());
}

// M is deduced from the member, so the describer is made for exactly the type the address points
// to.
template <class M>
SMemberEntry CdNumber(M CGasAdsCollectedData::*member, const NMeta::TextSource& label) {
    return MakeMemberEntry(member, label, NMeta::MakeNumberDescriber<M>(14));
}

SMemberEntry CdText(CStr CGasAdsCollectedData::*member, const NMeta::TextSource& label) {
    return MakeTextMemberEntry(member, label);
}

// An object the collected data own through a pointer: described by its type's table; an absent
// one gives the label with an empty value.
template <class T>
SMemberEntry CdOwned(std::unique_ptr<T> CGasAdsCollectedData::*member, const NMeta::TextSource& label) {
    // Yields the address of the owned object, not of the unique_ptr, because the record describer
    // expects a T. An absent object yields null. The void pointer must be the address of a
    // CGasAdsCollectedData itself, as the cast back adjusts nothing.
    MemberAccess access = [member](const void* object) -> const void* {
        return (static_cast<const CGasAdsCollectedData*>(object)->*member).get();
    };
    return SMemberEntry{NMeta::MakeRecordDescriber<T>(), label, std::move(access), false, {}};
}

// An object held inside: described by the table of its run-time type.
template <class T>
SMemberEntry CdEmbedded(std::unique_ptr<T> CGasAdsCollectedData::*member, const NMeta::TextSource& label) {
    MemberAccess access = [member](const void* object) -> const void* {
        return (static_cast<const CGasAdsCollectedData*>(object)->*member).get();
    };
    // T needs a virtual function, since both typeid of the object and the dynamic_cast to void
    // depend on its run-time type.
    NMeta::Describer describe = [](const NMeta::SMemberDesc& desc, CdNode& node) -> CdNode& {
        // Must come before the dereference below; typeid needs a real object to find the run-time
        // type.
        if (!desc.Value) return NMeta::AppendEmptyMemberValue(desc, node);
        // The address was stored as that of a T, so it goes back to T first and only then to the
        // start of the most derived object; with several bases the two addresses can differ.
        const T& object = *static_cast<const T*>(desc.Value);
        // The registered describer expects the most derived object's address.
        return NMeta::MakeRecordDescriber(typeid(object), true)({dynamic_cast<const void*>(&object), desc.Label, nullptr},
                                                                 node);
    };
    return SMemberEntry{std::move(describe), label, std::move(access), false, {}};
}

// "rows=%u cols=%u" after the label, then one child a row: "%d:" and each value with its ",".
SMemberEntry CdMatrix(CNumMatrix CGasAdsCollectedData::*member, const NMeta::TextSource& label) {
    // A matrix with the rows 1, 2 and 3, 4.5 gives an entry "rows=2 cols=2" with the children
    // "1:1,2," and "2:3,4.5,".
    NMeta::Describer describe = [](const NMeta::SMemberDesc& desc, CdNode& node) -> CdNode& {
        if (!desc.Value) return NMeta::AppendEmptyMemberValue(desc, node);
        const CNumMatrix& matrix = *static_cast<const CNumMatrix*>(desc.Value);
        char size[48];
        std::snprintf(size, sizeof size, "rows=%u cols=%u", matrix.GetRowCount(), matrix.GetColumnCount());
        const CStr text = CStr::FromUtf8(size);
        // The reference stays valid through the loop because only entry.Values grows there, while
        // node.Values is left alone.
        CdNode& entry = node.Values.emplace_back(text, text, desc.Label);
        entry.Values.reserve(matrix.GetRowCount());
        for (std::uint32_t r = 0; r < matrix.GetRowCount(); ++r) {
            char number[16];
            // Rows are numbered from 1. Even the largest 32-bit number with its colon and
            // terminator takes 12 of the 16 bytes, and n leaves the terminator out of the text.
            const int n = std::snprintf(number, sizeof number, "%u:", r + 1);
            std::u16string row(number, number + n);
            for (std::uint32_t c = 0; c < matrix.GetColumnCount(); ++c) CdAppendValue(row, matrix(r, c));
            CdNode& child = entry.Values.emplace_back();
            child.Raw = CStr(row);
            child.Literal = child.Raw;
        }
        return node;
    };
    return MakeMemberEntry(member, label, std::move(describe));
}

// The values of a list as one text, each followed by ",".
SMemberEntry CdList(CNumVector<double> CGasAdsCollectedData::*member, const NMeta::TextSource& label) {
    // The whole list becomes a single node, so 28 and 44.01 read "28,44.01,". No count is written,
    // and an empty list still gives an entry with its label and an empty text.
    NMeta::Describer describe = [](const NMeta::SMemberDesc& desc, CdNode& node) -> CdNode& {
        if (!desc.Value) return NMeta::AppendEmptyMemberValue(desc, node);
        const CNumVector<double>& list = *static_cast<const CNumVector<double>*>(desc.Value);
        std::u16string text;
        for (std::uint32_t i = 0; i < list.GetCount(); ++i) CdAppendValue(text, list[i]);
        node.Values.emplace_back(CStr(text), CStr(text), desc.Label);
        return node;
    };
    return MakeMemberEntry(member, label, std::move(describe));
}

} // namespace

// The rows are listed by hand, so a member added to either class appears in its table only once it
// gets a row here.
void RegisterCollectedDataDescriptors() {
    using B = CollectedDataBase;
    RegisterTypeDescriptor<B>(NMeta::DefaultTextSource(),
                              {
                                  CdSilent(&B::m_modelCode),
                                  CdSilent(&B::m_instrumentNumber),
                                  CdSilent(&B::m_portNumber),
                                  CdSilent(&B::m_modelId),
                                  CdSilent(&B::m_auxiliaryText),
                                  CdSilent(&B::m_headerNote),
                                  CdSilent(&B::m_serialNumber),
                                  CdSilent(&B::m_optionFlag),
                                  CdSilent(&B::m_startTime),
                                  CdSilent(&B::m_endTime),
                                  CdSilent(&B::m_stampValues),
                                  CdSilent(&B::m_stampTime),
                                  CdSilent(&B::m_headerText),
                              });
    using D = CGasAdsCollectedData;
    // The header members are listed in the base table alone, and the base entry ties that table to
    // this one. m_psat goes through CdEmbedded so that an object of a derived type is described by
    // its own table; the other owned objects use the table of their declared type.
    RegisterTypeDescriptor<D>(CdLabel(res::IDS_SMP_COLLECTED_DATA),
                              {
                                  MakeBaseEntry<D, B>(),
                                  CdOwned(&D::m_pressureTable, CdLabel(res::IDS_CD_LABEL_PRESSURE_TABLE)),
                                  CdOwned(&D::m_poAndT, CdLabel(res::IDS_CD_LABEL_PO_AND_T)),
                                  CdOwned(&D::m_freeSpace, CdLabel(res::IDS_CD_LABEL_FREE_SPACE)),
                                  CdNumber(&D::m_fsFactor, CdLabel(res::IDS_CD_LABEL_FS_FACTOR)),
                                  CdNumber(&D::m_nonidealityCorrection, CdLabel(res::IDS_CD_LABEL_NONIDEALITY)),
                                  CdText(&D::m_compressibilityText, CdLabel(res::IDS_CD_LABEL_COMPRESSIBILITY_TEXT)),
                                  CdMatrix(&D::m_intensities, CdJoined(res::IDS_CD_LABEL_INTENSITIES, res::IDS_CD_LABEL_MASS_SPEC)),
                                  CdList(&D::m_masses, CdJoined(res::IDS_CD_LABEL_MASSES, res::IDS_CD_LABEL_MASS_SPEC)),
                                  CdOwned(&D::m_compressibility, CdLabel(res::IDS_CD_LABEL_COMPRESSIBILITY)),
                                  CdEmbedded(&D::m_psat, CdLabel(res::IDS_CD_LABEL_PSAT_GAS)),
                              });
}
