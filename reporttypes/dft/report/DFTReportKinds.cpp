// The three DFT report kinds and the member tables of the report type.

#include "foundation/NMeta.h"
#include "report/model/CBaseReportList.h"
#include "report/model/CPressureRange.h"
#include "reporttypes/dft/report/CDFTReportType.h"
#include "resources/ids/DFTReport.h"

// FinishConstruction runs in the derived constructor's body, when this class's overrides are
// already in effect; during the base constructor a virtual call would not reach them. Any further
// report kind has to make the call itself.
CDFTPoreSizeReportType::CDFTPoreSizeReportType(const CFileSpec& spec, std::int32_t access) : CDFTReportType(spec, access) {
    FinishConstruction(true);
}
// Both ways of constructing a kind must pass the same flag, or a report built for a subset would
// be set up differently from one built from a file.
CDFTPoreSizeReportType::CDFTPoreSizeReportType(CCoordSubset* owner) : CDFTReportType(owner) { FinishConstruction(true); }
// The heading, caption and dialog getters return resource ids, which the caller has to turn into
// text or a dialog.
unsigned CDFTPoreSizeReportType::GetReportHeading() const { return res::IDS_DFT_PORE_SIZE_HEADING; }
unsigned CDFTPoreSizeReportType::GetEditorCaption() const { return res::IDS_DFT_PORE_SIZE_CAPTION; }
// The id is narrowed to 16 bits here, so the resource number must not exceed 65535.
std::uint16_t CDFTPoreSizeReportType::GetOptionsDialogId() const { return res::IDS_DFT_PORE_SIZE_NAME; }

CDFTSurfaceEnergyReportType::CDFTSurfaceEnergyReportType(const CFileSpec& spec, std::int32_t access)
    : CDFTReportType(spec, access) {
    // Surface energy is the one kind of the three that passes false; pore size and dual model pass
    // true.
    FinishConstruction(false);
}
CDFTSurfaceEnergyReportType::CDFTSurfaceEnergyReportType(CCoordSubset* owner) : CDFTReportType(owner) {
    FinishConstruction(false);
}
unsigned CDFTSurfaceEnergyReportType::GetReportHeading() const { return res::IDS_DFT_SURFACE_ENERGY_HEADING; }
unsigned CDFTSurfaceEnergyReportType::GetEditorCaption() const { return res::IDS_DFT_SURFACE_ENERGY_CAPTION; }
std::uint16_t CDFTSurfaceEnergyReportType::GetOptionsDialogId() const { return res::IDS_DFT_SURFACE_ENERGY_NAME; }

CDFTDualModelReportType::CDFTDualModelReportType(const CFileSpec& spec, std::int32_t access) : CDFTReportType(spec, access) {
    // Passes the same flag as the pore size kind; in these definitions the two differ in their
    // heading, caption and dialog id.
    FinishConstruction(true);
}
CDFTDualModelReportType::CDFTDualModelReportType(CCoordSubset* owner) : CDFTReportType(owner) { FinishConstruction(true); }
unsigned CDFTDualModelReportType::GetReportHeading() const { return res::IDS_DFT_DUAL_MODEL_HEADING; }
unsigned CDFTDualModelReportType::GetEditorCaption() const { return res::IDS_DFT_DUAL_MODEL_CAPTION; }
std::uint16_t CDFTDualModelReportType::GetOptionsDialogId() const { return res::IDS_DFT_DUAL_MODEL_NAME; }

// Enters the sub-report tables, then the members shared by all three kinds on CDFTReportType, and
// last the kinds themselves. A new shared member needs one entry in the common table, not one per
// kind.
void RegisterDFTReportTypeDescriptors() {
    RegisterDFTSubReportDescriptors();
    using NMeta::TextSource;
    const auto text = [](unsigned id) { return MakeResourceTextSource(id); };
    const auto paren = [](const TextSource& a, const TextSource& b) { return JoinTextSourcesParenthesised(a, b); };
    using T = CDFTReportType;
    // The member is a unique_ptr, so desc.Value is the address of the pointer and has to be
    // followed once more to reach the list. A missing value or an empty pointer gives an empty
    // entry instead of a record.
    const NMeta::Describer subReports = [](const NMeta::SMemberDesc& desc, NMeta::STypeValue& node) -> NMeta::STypeValue& {
        if (!desc.Value) return NMeta::AppendEmptyMemberValue(desc, node);
        const auto& owned = *static_cast<const std::unique_ptr<CBaseReportList>*>(desc.Value);
        if (!owned) return NMeta::AppendEmptyMemberValue(desc, node);
        // The list is described under the member's label, so it reads as part of the report.
        return NMeta::MakeRecordDescriber<CBaseReportList>()({owned.get(), desc.Label, nullptr}, node);
    };
    // The second sample's file, model and range are listed here as well, since they are members of
    // the common class and not of the dual model kind. Their labels carry the second-sample text
    // to set them apart from the first model and range.
    RegisterTypeDescriptor<T>(
        NMeta::DefaultTextSource(),
        {MakeMemberEntry(&T::m_regularization, paren(text(res::IDS_DFT_OPTIONS), text(res::IDS_DFT_REGULARIZATION)),
                         NMeta::MakeRecordDescriber<CDFTRegularization>()),
         MakeMemberEntry(&T::m_model, paren(text(res::IDS_DFT_MODEL), text(res::IDS_DFT_MODEL_WORD)),
                         NMeta::MakeRecordDescriber<CDFTModelSpec>()),
         MakeMemberEntry(&T::range, paren(text(res::IDS_DFT_RANGE), text(res::IDS_DFT_RANGE_PRESSURE)),
                         NMeta::MakeRecordDescriber<CPressureRange>()),
         MakeMemberEntry(&T::m_subReports, text(res::IDS_DFT_SUB_REPORTS), subReports),
         MakeTextMemberEntry(&T::m_secondSampleFile,
                             paren(text(res::IDS_DFT_SECOND_SAMPLE_FILE), text(res::IDS_DFT_SECOND_SAMPLE))),
         MakeMemberEntry(&T::m_secondModel, paren(text(res::IDS_DFT_MODEL), text(res::IDS_DFT_SECOND_SAMPLE)),
                         NMeta::MakeRecordDescriber<CDFTModelSpec>()),
         MakeMemberEntry(&T::m_secondRange,
                         JoinTextSourcesParenthesised(text(res::IDS_DFT_RANGE),
                                                      JoinTextSourcesComma(text(res::IDS_DFT_RANGE_PRESSURE),
                                                                           text(res::IDS_DFT_SECOND_SAMPLE))),
                         NMeta::MakeRecordDescriber<CPressureRange>())});
    // Each kind adds a class title of its own and a link to the common table, with no members.
    RegisterTypeDescriptor<CDFTPoreSizeReportType>(text(res::IDS_DFT_PORE_SIZE_CLASS),
                                                   {MakeBaseEntry<CDFTPoreSizeReportType, T>()});
    RegisterTypeDescriptor<CDFTSurfaceEnergyReportType>(text(res::IDS_DFT_SURFACE_ENERGY_CLASS),
                                                        {MakeBaseEntry<CDFTSurfaceEnergyReportType, T>()});
    RegisterTypeDescriptor<CDFTDualModelReportType>(text(res::IDS_DFT_DUAL_MODEL_CLASS),
                                                    {MakeBaseEntry<CDFTDualModelReportType, T>()});
}
