/*
 * Registers the member tables of the report options and of the types they hold, and makes their
 * document type known to the data object registry. The tables build on one another: the subset
 * takes in its base's entries and describes the imported pore data sets, and the base describes
 * the overlay list as a record of its own. Apart from that, CreateReportOptionsDocument builds a
 * new document with the report kinds that the file subsystem offers.
 */
#include "datafiles/CFileSubsystem.h"
#include "datafiles/DataObjectRegistry.h"
#include "foundation/NMeta.h"
#include "resources/ids/Sample.h"
#include "sample/CImportedPoreDataSet.h"
#include "sample/CReportOptionsSubset.h"

#include <string>

namespace {

constexpr std::int32_t kROCategory = 1;

NMeta::TextSource ROLabel(unsigned id) { return MakeResourceTextSource(id); }
// The unsigned cast keeps the step from 0-based key to 1-based label free of signed overflow: key
// 0 reads "1".
CStr ROPosition(const int32_t& k) { return CStr::FromUtf8(std::to_string(static_cast<unsigned>(k) + 1u)); }
NMeta::Describer RONumbers() {
    return NMeta::MakeTableDescriber<CNumVector<double>>(NMeta::MakeNumberDescriber<double>(14), ROPosition);
}

} // namespace

void RegisterReportOptionsDescriptors() {
    // Both arrays are described with the fixed size kMaxOverlays and share the position labels, so
    // file 2 and text 2 carry the same number.
    RegisterTypeDescriptor<OverlayList>(
        ROLabel(res::IDS_RO_OVERLAY_CLASS),
        {
            MakeMemberEntry(&OverlayList::files, ROLabel(res::IDS_RO_OVERLAY_FILES),
                            NMeta::MakeArrayDescriber<CStr, OverlayList::kMaxOverlays>(NMeta::MakeTextMemberDescriber(),
                                                                                      ROPosition)),
            MakeMemberEntry(&OverlayList::texts, ROLabel(res::IDS_RO_OVERLAY_TEXTS),
                            NMeta::MakeArrayDescriber<CStr, OverlayList::kMaxOverlays>(NMeta::MakeTextMemberDescriber(),
                                                                                      ROPosition)),
        });
    using B = CReportOptionsBase;
    const auto selection = ROLabel(res::IDS_RO_SELECTION);
    // The comment's entry is written out by hand because it is reached through GetComment and not
    // through a member pointer. Its access function returns an address, so GetComment must keep
    // returning a reference to a stored text. The cast from void is unchecked: the object passed
    // in must be a B.
    RegisterTypeDescriptor<B>(
        NMeta::DefaultTextSource(),
        {
            MakeMemberEntry(&B::m_selectedCount, JoinTextSourcesParenthesised(selection, ROLabel(res::IDS_RO_SELECTION_COUNT)),
                            NMeta::MakeNumberDescriber<std::uint16_t>(6)),
            MakeMemberEntry(&B::m_selectedIds, JoinTextSourcesParenthesised(selection, ROLabel(res::IDS_RO_SELECTION_IDS)),
                            NMeta::MakeArrayDescriber<std::uint16_t, B::kMaxSelected>(
                                NMeta::MakeNumberDescriber<std::uint16_t>(6), ROPosition)),
            SMemberEntry{NMeta::MakeTextMemberDescriber(), ROLabel(res::IDS_RO_OVERLAY_TEXTS),
                         [](const void* object) -> const void* { return &static_cast<const B*>(object)->GetComment(); },
                         false,
                         {}},
            MakeMemberEntry(&B::m_optionWord, ROLabel(res::IDS_RO_SMOOTHING), NMeta::MakeNumberDescriber<std::uint16_t>(6)),
            MakeMemberEntry(&B::m_overlays, ROLabel(res::IDS_RO_OVERLAYS), NMeta::MakeRecordDescriber<OverlayList>()),
            MakeMemberEntry(&B::m_reportList, ROLabel(res::IDS_RO_REPORT_TYPES), NMeta::MakeRecordDescriber<CReportListBase>()),
        });
    using D = CImportedPoreDataSet;
    // The start and end values take the label of the value list as their first part, so they read
    // as belonging to it.
    RegisterTypeDescriptor<D>(
        ROLabel(res::IDS_RO_PORE_SET_CLASS),
        {
            MakeTextMemberEntry(&D::m_name, ROLabel(res::IDS_RO_OVERLAY_TEXTS)),
            MakeMemberEntry(&D::m_boundaries, ROLabel(res::IDS_RO_PORE_BOUNDARIES), RONumbers()),
            MakeMemberEntry(&D::m_values, ROLabel(res::IDS_RO_PORE_VALUES), RONumbers()),
            MakeMemberEntry(&D::m_startValue,
                            JoinTextSourcesParenthesised(ROLabel(res::IDS_RO_PORE_VALUES), ROLabel(res::IDS_RO_PORE_START)),
                            NMeta::MakeNumberDescriber<double>(14)),
            MakeMemberEntry(&D::m_endValue,
                            JoinTextSourcesParenthesised(ROLabel(res::IDS_RO_PORE_VALUES), ROLabel(res::IDS_RO_PORE_END)),
                            NMeta::MakeNumberDescriber<double>(14)),
        });
    using S = CReportOptionsSubset;
    // MakeBaseEntry brings in the table of B, so only the subset's own members follow. The
    // transpiration word is reduced to 0 or 1 before BoolCodeText sees it: a stored 65535 becomes
    // 1, where a bare cast to int16_t would give -1.
    RegisterTypeDescriptor<S>(
        NMeta::DefaultTextSource(),
        {
            MakeBaseEntry<S, B>(),
            MakeMemberEntry(&S::m_tubeDiameter,
                            JoinTextSourcesParenthesised(ROLabel(res::IDS_TUBE_CLASS), ROLabel(res::IDS_RO_DIAMETER)),
                            NMeta::MakeNumberDescriber<double>(14)),
            MakeMemberEntry(&S::m_thermalTranspiration, ROLabel(res::IDS_RO_TRANSPIRATION),
                            NMeta::MakeCodeDescriber<std::uint16_t>(
                                [](const std::uint16_t& v) { return NMeta::BoolCodeText(static_cast<std::int16_t>(v != 0)); })),
            MakeMemberEntry(&S::m_poreData, ROLabel(res::IDS_RO_PORE_DATA),
                            NMeta::MakeTableDescriber<CImportedPoreDataSetList>(NMeta::MakeDynamicDescriber<D>(),
                                                                                ROPosition)),
        });
}

CCoordSubset* CreateReportOptionsDocument(const CFileSpec& spec, std::int32_t mode) {
    // The fallback list is static so that a reference to it stays valid after this function
    // returns, whatever the new document does with it.
    static const CReportListBase none;
    const CFileSubsystem* files = GetFileSubsystem();
    // Without a file subsystem, or without a list under 300, kinds is null and the document gets
    // the empty fallback. The new object passes to the caller; nothing here keeps or deletes it.
    const CReportListBase* kinds = files ? files->GetReportList(300) : nullptr;
    return new CReportOptionsSubset(spec, mode, kinds ? *kinds : none);
}

void RegisterReportOptionsType() {
    RegisterDataObjectType(CReportOptionsSubset::kSectionId, CreateReportOptionsDocument, kROCategory);
}
