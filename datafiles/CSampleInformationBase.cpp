/*
 * Loads, stores and describes the record that tells people about a sample, and supplies a few
 * title texts for its report. Reading branches on the stored version: ReadBody handles the newer
 * layouts itself and hands the older fixed-width ones to ReadLegacy, while WriteBody knows only
 * the current layout. Reset gives the state of a new record, including the "$" that
 * FillIdPlaceholder later replaces by an ID. The descriptor tables pair each user value with its
 * label, so that a described record shows the user's own wording. Report rows come from one
 * builder shared by all objects, which has to be installed before any rows appear.
 */
#include "datafiles/CSampleInformationBase.h"

#include "datafiles/CCoordSubset.h"
#include "datafiles/CSubsetFile.h"

#include "foundation/BinaryStream.h"
#include "foundation/MessageFormat.h"
#include "foundation/NMeta.h"
#include "platform/sys/VersionInfo.h"
#include "resources/ids/App.h"
#include "resources/ids/DataFiles.h"
#include "resources/ids/Foundation.h"

#include <boost/format.hpp>

#include <istream>
#include <utility>
#include <ostream>

namespace {

// A static object, because the getters return references and a local text would be gone by the
// time the caller reads it.
const CStr& SampleInfoEmptyText() {
    static const CStr empty;
    return empty;
}

bool ReadText(std::istream& in, CStr& text) {
    text.Read(in);
    return bool(in);
}

// Reads each text into a scratch that is thrown away, since the texts vary in length and can't be
// jumped over. The stream is tested on every round, so a file cut short ends the loop early and
// gives false.
bool SkipTexts(std::istream& in, int count) {
    CStr scratch;
    for (int i = 0; i < count && in; ++i) scratch.Read(in);
    return bool(in);
}

bool SkipBytes(std::istream& in, std::uint64_t count) {
    std::string scratch;
    return ReadBytesBounded(in, count, scratch);
}

constexpr std::uint64_t kTimeStampBytes = 18;

} // namespace

CStr CollectedDataTypeText(const std::int16_t& type) {
    switch (type) {
    case Measured: return CStr(res::IDS_COLLECTED_MEASURED);
    case Entered: return CStr(res::IDS_COLLECTED_ENTERED);
    default: return CStr(res::IDS_META_NO_VALUE);
    }
}

CSampleInformationBase::CSampleInformationBase(CCoordSubset* sample) : CCoordSubset(sample) {}

// Field 4 starts hidden, the others visible. The values are all emptied before field 1 gets its
// "$"; the other way round the placeholder would be lost.
void CSampleInformationBase::Reset() {
    optionNumber = 0;
    collectedDataType = Measured;
    userField2Hidden = 0;
    userField3Hidden = 0;
    userField4Hidden = 1;
    for (auto& v : userValue) v.Empty();
    userValue[1] = CStr(u"$");
    userLabel[0].Empty();
    userLabel[1] = CStr(res::IDS_USER_LABEL_1);
    userLabel[2] = CStr(res::IDS_USER_LABEL_2);
    userLabel[3] = CStr(res::IDS_USER_LABEL_3);
    userLabel[4] = CStr(res::IDS_USER_LABEL_4);
    notes.Empty();
    shortCode.Empty();
    sourceDescription = CStr(res::IDS_SOURCE_NONE);
    massInfo.Reset();
}

// False means the stream failed part way; the fields read before that point already hold their new
// values.
bool CSampleInformationBase::ReadBody(std::istream& in) {
    const std::uint8_t v = GetStoredVersion();
    // Before version 18 the net mass stood alone at the front of the record. This comes ahead of
    // the split for old layouts, so it serves ReadLegacy's versions too.
    if (v < 18) {
        double net = 0;
        if (!ReadLE(in, net)) return false;
        massInfo.sampleMass.Set(net);
    }
    if (!ReadLE(in, collectedDataType)) return false;
    // Mass and data type are consumed by now, so ReadLegacy starts at the user values.
    if (v < 15) return ReadLegacy(in, v);

    for (int k = 1; k <= 4; ++k)
        if (!ReadText(in, userValue[k])) return false;
    if (!ReadLE(in, userField2Hidden) || !ReadLE(in, userField3Hidden) || !ReadLE(in, userField4Hidden)) return false;
    for (int k = 1; k <= 4; ++k)
        if (!ReadText(in, userLabel[k])) return false;
    if (!ReadText(in, notes)) return false;
    // One place in the stream, two forms: a bare density before version 18, the whole mass part
    // since. Tare and gross mass are not read from the older form.
    if (v < 18) {
        double dens = 0;
        if (!ReadLE(in, dens)) return false;
        massInfo.density.Set(dens);
    } else if (!massInfo.ReadFromStream(in)) {
        return false;
    }
    if (!ReadLE(in, optionNumber)) return false;
    // Versions 15 to 18 hold 680 texts and 18 bytes here that nothing keeps. They must still be
    // consumed, or the short code would be read from the middle of them.
    if (v < 19 && !(SkipTexts(in, 676 + 4) && SkipBytes(in, kTimeStampBytes))) return false;
    if (!ReadText(in, shortCode)) return false;
    if (v < 17)
        sourceDescription.Empty();
    else if (!ReadText(in, sourceDescription))
        return false;
    return bool(in);
}

// Versions before 15: fixed-size narrow fields.
bool CSampleInformationBase::ReadLegacy(std::istream& in, std::uint8_t v) {
    // Field widths changed at version 2: below it every value and label takes 40, from it on the
    // values take 51, 41 and 41 and the labels 21. A wrong width would shift everything read after
    // it.
    const bool wide = v >= 2;
    userValue[1].ReadNarrowText(in, wide ? 51 : 40);
    userValue[2].ReadNarrowText(in, wide ? 41 : 40);
    userValue[3].ReadNarrowText(in, wide ? 41 : 40);
    if (!in || !ReadLE(in, userField2Hidden) || !ReadLE(in, userField3Hidden)) return false;
    for (int k = 1; k <= 3; ++k) userLabel[k].ReadNarrowText(in, wide ? 21 : 40);
    // Notes exist from version 4 on: 255 wide in version 4, 512 in 5 to 14.
    if (!wide || v <= 3)
        notes.Empty();
    else
        notes.ReadNarrowText(in, v == 4 ? 255 : 512);
    if (!in) return false;

    if (v >= 6) {
        double dens = 0;
        if (!ReadLE(in, dens)) return false;
        // Old files hold impossible densities; they fall back to the default.
        if (dens < 0.001 || dens > 500) dens = DSampleDensity::Descriptor().defaultValue;
        // The limits themselves pass: 0.001 and 500 are kept, 0.0005 and 600 become the default.
        massInfo.density.Set(dens);
        if (!ReadLE(in, optionNumber)) return false;
    } else {
        massInfo.density.Set(DSampleDensity::Descriptor().defaultValue);
        optionNumber = 0;
    }

    // The skipped block grew with the versions, so the tests add up: version 9 passes over 676
    // texts, version 10 over 678, version 11 and later over 680 and the time stamp.
    if (v >= 9 && !SkipTexts(in, 676)) return false;
    if (v >= 10 && !SkipTexts(in, 2)) return false;
    if (v >= 11 && !(SkipTexts(in, 2) && SkipBytes(in, kTimeStampBytes))) return false;

    // Field 4 came with version 12 and is stored here, after the skipped block, not beside fields
    // 1 to 3. Older files get it hidden, with value and label empty.
    if (v >= 12) {
        if (!ReadLE(in, userField4Hidden)) return false;
        userValue[4].ReadNarrowText(in, 41);
        userLabel[4].ReadNarrowText(in, 21);
    } else {
        userField4Hidden = 1;
        userValue[4].Empty();
        userLabel[4].Empty();
    }
    if (v >= 14)
        shortCode.ReadNarrowText(in, 3);
    else
        shortCode.Empty();
    return bool(in);
}

// The order must match ReadBody's path for version 19. Moving or adding a field needs a higher
// GetVersion and a branch in ReadBody, or existing files would be misread. Stream errors stick, so
// one test at the end covers all the writes.
bool CSampleInformationBase::WriteBody(std::ostream& out) const {
    WriteLE(out, collectedDataType);
    for (int k = 1; k <= 4; ++k) userValue[k].Write(out);
    WriteLE(out, userField2Hidden);
    WriteLE(out, userField3Hidden);
    WriteLE(out, userField4Hidden);
    for (int k = 1; k <= 4; ++k) userLabel[k].Write(out);
    notes.Write(out);
    massInfo.WriteToStream(out);
    WriteLE(out, optionNumber);
    shortCode.Write(out);
    sourceDescription.Write(out);
    return bool(out);
}

// Index 0 exists in the array but is refused like any other number out of range.
const CStr& CSampleInformationBase::GetUserValue(std::int16_t k) const {
    return k >= 1 && k <= 4 ? userValue[k] : SampleInfoEmptyText();
}

const CStr& CSampleInformationBase::GetUserLabel(std::int16_t k) const {
    return k >= 1 && k <= 4 ? userLabel[k] : SampleInfoEmptyText();
}

std::int16_t CSampleInformationBase::IsUserFieldHidden(std::int16_t k) const {
    switch (k) {
    case 1: return 0;
    case 2: return userField2Hidden;
    case 3: return userField3Hidden;
    case 4: return userField4Hidden;
    default: return 1;
    }
}

// Any other number is ignored without a sign to the caller.
void CSampleInformationBase::SetUserValue(std::int16_t k, const CStr& text) {
    if (k >= 1 && k <= 3) userValue[k] = text;
}

// The "$" set by Reset turns into the ID itself; "$ top" with the ID "7" becomes "7 top".
void CSampleInformationBase::FillIdPlaceholder(std::int16_t k, const CStr& id) {
    if (k < 1 || k > 3) return;
    // One pass over the text as it was: an ID that itself holds "$" is not expanded again.
    userValue[k].ReplaceFrom(CStr(u"$"), id, 0);
}

NMeta::Describer DescribeUserField(std::int16_t k) {
    return [k](const NMeta::SMemberDesc& desc, NMeta::STypeValue& node) -> NMeta::STypeValue& {
        if (!desc.Value) return NMeta::AppendEmptyMemberValue(desc, node);
        const CStr& value = *static_cast<const CStr*>(desc.Value);
        const CStr* label = static_cast<const CStr*>(desc.Extra);
        // The label is copied into the text source, which may be asked for its text after the
        // label has changed or its object is gone.
        NMeta::TextSource source = label && !label->IsEmpty()
                                       ? NMeta::TextSource([text = *label] { return text; })
                                       : MakeFormattedResourceTextSource(res::IDS_USER_FIELD_N, k);
        node.Values.emplace_back(value, u"\"" + value + u"\"", source);
        return node;
    };
}

void RegisterSampleInformationDescriptors() {
    using Info = CSampleInformationBase;
    MemberTable info{MakeMemberEntry(&Info::collectedDataType, MakeResourceTextSource(res::IDS_COLLECTED_DATA_LABEL),
                                     NMeta::MakeCodeDescriber<std::int16_t>(CollectedDataTypeText))};
    for (std::int16_t k = 1; k <= 4; ++k) {
        // The first accessor yields the value, the second its label, which the describer receives
        // as the member's companion. Both capture k by value because they outlive this loop.
        info.push_back(SMemberEntry{
            DescribeUserField(k), NMeta::DefaultTextSource(),
            [k](const void* o) -> const void* { return &static_cast<const Info*>(o)->userValue[k]; }, true,
            [k](const void* o) -> const void* { return &static_cast<const Info*>(o)->userLabel[k]; }});
    }
    // The list begins with field 2, as field 1 has no flag; hence i + 2 in the caption, so i = 0
    // is shown as field 2.
    const std::int16_t Info::*hidden[] = {&Info::userField2Hidden, &Info::userField3Hidden, &Info::userField4Hidden};
    for (int i = 0; i < 3; ++i)
        info.push_back(MakeMemberEntry(hidden[i], MakeFormattedResourceTextSource(res::IDS_USER_FIELD_HIDDEN_N, i + 2),
                                       NMeta::MakeNumberDescriber<std::int16_t>(0, NMeta::BoolCodeText)));
    // The labels are also members in their own right, besides serving as captions of the values
    // above.
    for (std::int16_t k = 1; k <= 4; ++k)
        info.push_back(SMemberEntry{
            NMeta::MakeTextMemberDescriber(), MakeFormattedResourceTextSource(res::IDS_USER_LABEL_N, k),
            [k](const void* o) -> const void* { return &static_cast<const Info*>(o)->userLabel[k]; }, false, {}});
    info.push_back(MakeTextMemberEntry(&Info::notes, MakeResourceTextSource(res::IDS_NOTES_LABEL)));
    info.push_back(MakeMemberEntry(&Info::massInfo, MakeResourceTextSource(res::IDS_SAMPLE_MASS_CLASS),
                                   NMeta::MakeRecordDescriber<CSampleMass>()));
    info.push_back(MakeMemberEntry(&Info::optionNumber, MakeResourceTextSource(res::IDS_OPTION_NUMBER_LABEL),
                                   NMeta::MakeNumberDescriber<std::int16_t>(0)));
    info.push_back(MakeTextMemberEntry(&Info::sourceDescription, MakeResourceTextSource(res::IDS_SOURCE_LABEL)));
    info.push_back(MakeMemberEntry(&Info::shortCode, NMeta::DefaultTextSource(), NMeta::DescribeNothing()));
    RegisterTypeDescriptor<Info>(MakeResourceTextSource(res::IDS_SAMPLE_INFO_CLASS), info);

    RegisterTypeDescriptor<CSampleMass>(
        MakeResourceTextSource(res::IDS_SAMPLE_MASS_CLASS),
        {MakeMemberEntry(&CSampleMass::massType, MakeResourceTextSource(res::IDS_MASS_TYPE_LABEL),
                         NMeta::MakeCodeDescriber<CSampleMass::EMassType>(MassTypeText)),
         MakeMemberEntry(&CSampleMass::sampleMass, MakeResourceTextSource(res::IDS_NET_MASS_LABEL),
                         NMeta::MakeQuantityDescriber()),
         MakeMemberEntry(&CSampleMass::tareMass, MakeResourceTextSource(res::IDS_TARE_MASS_LABEL),
                         NMeta::MakeQuantityDescriber()),
         MakeMemberEntry(&CSampleMass::grossMass, MakeResourceTextSource(res::IDS_GROSS_MASS_LABEL),
                         NMeta::MakeQuantityDescriber()),
         MakeMemberEntry(&CSampleMass::density, MakeResourceTextSource(res::IDS_DENSITY_LABEL),
                         NMeta::MakeQuantityDescriber())});
}

namespace {

// Created on first use, so a builder can be installed at any point of start-up.
CSampleInformationBase::ReportRowsBuilder& RowsBuilder() {
    static CSampleInformationBase::ReportRowsBuilder builder;
    return builder;
}

} // namespace

// Replaces the earlier builder for all objects; an empty function switches the rows off again.
void CSampleInformationBase::SetReportRowsBuilder(ReportRowsBuilder builder) { RowsBuilder() = std::move(builder); }

// The id is not passed on to the builder.
CReportDataItemBase* CSampleInformationBase::AddReportRows(CReportPageData* page, std::int32_t, const CBaseReport* reportData,
                                                           CReportDataItemBase* resultItem) {
    const ReportRowsBuilder& builder = RowsBuilder();
    return builder ? builder(*this, page, reportData, resultItem) : resultItem;
}

CStr GetReportProgramTitle(const CStr& title) {
    CStr text = title;
    text.RemoveFirst(CStr(res::IDS_REPORT_PROGRAM_TITLE_DROP));
    return text;
}

// The name is the first argument of the title format and the version the second.
CStr GetProgramTitle() {
    return CStr(FormatFromResource(res::IDS_APP_TITLE) % CStr::FromUtf8(sys::ProductName()) %
                CStr::FromUtf8(sys::ProductVersion()));
}

// Returned by value, so the caller's text does not depend on the file staying open.
CStr GetApplicationNameOrTitle(const CCoordSubset& object) {
    const CSubsetFile* file = object.GetSubsetFile();
    if (!file) return CStr();
    const CStr& name = file->GetAttribute(8);
    return name.IsEmpty() ? file->GetAttribute(0) : name;
}
