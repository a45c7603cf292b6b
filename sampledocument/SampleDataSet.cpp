// The sample's side of the report kinds: its data set, its kinds and selection, its report, and
// the sample file's document types.

#include "adsorptive/CGasAdsAdsorptiveData.h"
#include "conditions/CGasAdsAnalysisCond.h"
#include "conditions/CGasCollPressTable.h"
#include "datafiles/DataObjectRegistry.h"
#include "degas/CDegasCond.h"
#include "foundation/NMeta.h"
#include "resources/ids/Conditions.h"
#include "resources/ids/DataFiles.h"
#include "resources/ids/Degas.h"
#include "resources/ids/Sample.h"
#include "resources/ids/SampleDocument.h"
#include "sample/CGasAdsSmpInfo.h"
#include "report/model/CReportListBase.h"
#include "report/model/CReportModel.h"
#include "report/model/CReportPageData.h"
#include "reporttypebase/CReportType.h"
#include "reporttypebase/GAD.h"
#include "reporttypebase/GADList.h"
#include "sample/CReportOptionsSubset.h"
#include "sample/CSampleTube.h"
#include "sampledocument/CGasAdsCollectedData.h"
#include "sampledocument/CGasAdsReportOpt.h"
#include "sampledocument/CGasAdsSample.h"
#include "sampledocument/editors/SampleEditorFactories.h"

#include <algorithm>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>

namespace {

// One shared empty list lets GetReportKinds return a reference even when the sample has no report
// options.
const CReportListBase& SampleNoKinds() {
    static const CReportListBase none;
    return none;
}

} // namespace

const CCoordSubset* CGasAdsSample::GetReportOptionsSection() const { return m_reportOptions; }

const CReportListBase& CGasAdsSample::GetReportKinds() const {
    return m_reportOptions ? m_reportOptions->GetReportList() : SampleNoKinds();
}

// A sample without report options has no report selected, whatever the id.
bool CGasAdsSample::IsReportSelected(ReportID id) const {
    return m_reportOptions && m_reportOptions->IsReportIdSelected(id);
}

// The answer is read back from the options, not assumed: it is true when the selection ends up as
// asked. Without report options nothing can be changed and the answer is false.
bool CGasAdsSample::SetReportSelected(ReportID id, bool selected) {
    if (!m_reportOptions) return false;
    if (selected) {
        m_reportOptions->AddReportId(id);
    } else {
        m_reportOptions->RemoveReportId(id);
    }
    return IsReportSelected(id) == selected;
}

// The pointer leads into the collected data and is not the caller's to delete. It is null while
// there is no collected data, so callers must test it.
CPressureTable* CGasAdsSample::GetCollectedPressureTable() {
    return m_collected ? &m_collected->GetPortData().GetPoints() : nullptr;
}

const CPressureTable* CGasAdsSample::GetCollectedPressureTable() const {
    return m_collected ? &m_collected->GetPortData().GetPoints() : nullptr;
}

// The active gas data of the collected data serves as the gas model; null without collected data.
const CGasCompressibilityBase* CGasAdsSample::GetGasModel() const {
    return m_collected ? &m_collected->GetActiveData() : nullptr;
}

// Without collected data the set is cleared, so rows from an earlier fill cannot be taken for this
// sample's, and -1 is returned. Otherwise the result is that of GetIsothermData.
int CGasAdsSample::FillDataSet(GAD& dataSet) {
    if (!m_collected) {
        dataSet.Reset();
        return -1;
    }
    return m_collected->GetIsothermData(dataSet);
}

bool CGasAdsSample::IsFluidLibraryDataKind() const { return m_collected && m_collected->IsRefPropModel(); }

unsigned CGasAdsSample::GetNothingToReportText() const { return res::IDS_SAMPLE_NO_REPORT_TICKED; }

int CGasAdsSample::GetSelectedReportCount() const {
    return m_reportOptions ? m_reportOptions->CountAvailableSelected() : 0;
}

// With no report options there is nothing to edit, which counts as accepted; false comes only from
// the dialog.
bool CGasAdsSample::EditReportOptions() { return !m_reportOptions || m_reportOptions->RunDialog(); }

// Ties each section id to the function that creates its document. An empty `adsorptive` selects
// the standard adsorptive factory; a given one replaces it for the analysis gas id.
void RegisterGasAdsSampleFactories(AdsorptiveFactory adsorptive) {
    // The tube's and the information's pages, which their sections cannot make themselves.
    InstallSampleSectionEditorFactories();
    RegisterDataObjectType(CGasAdsSample::kSectionId, CreateGasAdsSample, 3);
    RegisterDataObjectType(CSampleTube::kSectionId, CreateSampleTube, 1);
    RegisterDataObjectType(
        CGasAdsSample::kDegasSectionId,
        [](const CFileSpec& spec, std::int32_t mode) -> CCoordSubset* {
            // A lambda is needed because the constructor also takes the section id, which the
            // two-argument factory call does not carry. If memory runs out the nothrow form gives
            // null instead of an exception.
            return new (std::nothrow) CDegasCond(spec, mode, CGasAdsSample::kDegasSectionId);
        },
        1);
    // Both branches are wrapped as DataObjectFactory so that the conditional has one type. The
    // parameter is moved from here and must not be used further down.
    RegisterDataObjectType(CGasAdsAdsorptiveData::kAnalysisGasId,
                           adsorptive ? DataObjectFactory(std::move(adsorptive)) : DataObjectFactory(CreateGasAdsAdsorptiveData),
                           1);
    RegisterDataObjectType(CGasAdsAnalysisCond::kSectionId, CreateAnalysisCondDocument, 2);
    RegisterDataObjectType(CReportOptionsSubset::kSectionId, CreateGasAdsReportOpt, 1);
    RegisterDataObjectType(CGasAdsMethod::kSectionId, CreateGasAdsMethod, 4);
}

void RegisterGasAdsSampleDescriptors() {
    using S = CGasAdsSample;
    // Builds the entry for one section member. The member's type is deduced, its reference and
    // then its pointer are stripped to get the section class T, and T's record describer is
    // wrapped in a pointer describer. A member declared as X* gives T = X; the stripping works on
    // raw pointers, so a smart pointer member would need other handling.
    auto section = [](auto member, unsigned label) {
        using T = std::remove_pointer_t<std::remove_reference_t<decltype(std::declval<S>().*member)>>;
        return MakeMemberEntry(member, MakeResourceTextSource(label),
                               NMeta::MakePointerDescriber<T>(NMeta::MakeRecordDescriber<T>()));
    };
    RegisterTypeDescriptor<S>(MakeResourceTextSource(res::IDS_SMP_CLASS),
                              {
                                  section(&S::m_information, res::IDS_SAMPLE_INFO_CLASS),
                                  section(&S::m_tube, res::IDS_TUBE_CLASS),
                                  section(&S::m_degas, res::IDS_DEGAS_COND_CLASS),
                                  section(&S::m_conditions, res::IDS_ANC_CLASS),
                                  section(&S::m_reportOptions, res::IDS_SMP_REPORT_OPTIONS),
                                  section(&S::m_collected, res::IDS_SMP_COLLECTED_DATA),
                              });
    // The report options are entered above as a member of the sample; the descriptors belonging to
    // the options themselves are registered by this call.
    RegisterGasAdsReportOptDescriptors();
}
