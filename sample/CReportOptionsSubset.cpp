/*
 * Manages the report options of a sample, either as a document with its own file or as a section
 * inside a parent document. Both constructors share one set-up path that fills the report list,
 * loads the stored state and then configures the overlays. The stored body is the base part
 * followed by the tube and transpiration settings and the imported pore data, with a separate
 * reader for the oldest layout. File attributes are touched only for a document, since a section
 * has a parent. A change of adsorptive is passed on to the report kinds that depend on it.
 */
#include "sample/CReportOptionsSubset.h"

#include "adsorptive/CAdsorptiveDataSubset.h"
#include "datafiles/CFileManager.h"
#include "datafiles/CSubsetFile.h"
#include "datafiles/CSubsetOptions.h"
#include "datafiles/CVHIHub.h"
#include "datafiles/IMainFrame.h"
#include "foundation/BinaryStream.h"
#include "report/model/CPressureRange.h"
#include "report/model/CReportTypeBase.h"
#include "sample/CHKPhysicalParams.h"
#include "sample/ReportOptionsKinds.h"

#include <istream>
#include <ostream>

namespace {

constexpr std::int16_t kROAttrApplication = 0;
constexpr std::int16_t kROAttrVersion = 1;
constexpr std::int16_t kROAttrTag = 2;
constexpr std::int16_t kROAttrComment = 4;
constexpr std::int32_t kROSampleType = 300;
constexpr std::int32_t kROOverlayMode = 2;
constexpr std::int32_t kRONoFrameFlags = 7;
constexpr double kROHighPressureLimit = 7500.0;
constexpr double kROPressureLimit = 1000.0;

template <class Kind>
Kind* FindReportOptionsKind(CReportListBase& list, ReportID id) {
    // Null when the entry found is not of the class asked for, so callers test the result before
    // use.
    return dynamic_cast<Kind*>(list.FindById(id));
}

CStr ROApplicationName() {
    const CFileManager* manager = CFileManager::GetInstance();
    return manager ? manager->GetApplicationName(CReportOptionsSubset::kSectionId) : CStr();
}

} // namespace

CReportOptionsSubset::CReportOptionsSubset(const CFileSpec& spec, std::int32_t mode, const CReportListBase& registry)
    : CReportOptionsBase(spec, mode) {
    Construct(registry);
}

CReportOptionsSubset::CReportOptionsSubset(CCoordSubset* parent, const CReportListBase& registry)
    : CReportOptionsBase(parent) {
    Construct(registry);
}

CReportOptionsSubset::~CReportOptionsSubset() = default;

// Called from this class's constructors and not from the base's, because virtual calls made during
// base construction would not reach the overrides here. The report list is filled before Reload
// because reading a version 1 body walks that list to mark the selected kinds.
void CReportOptionsSubset::Construct(const CReportListBase& registry) {
    SetComment(CStr());
    FillReportList(registry);
    Reload();
    ConfigureOverlaySelection();
}

void CReportOptionsSubset::Reset() {
    ResetBase();
    m_tubeDiameter = kDefaultTubeDiameter;
    m_thermalTranspiration = 0;
    if (GetParent()) return;
    CSubsetFile* file = GetSubsetFile();
    // Attributes are changed only on a file held with exclusive access.
    if (!file || GetAccessMode() != VHI_EXCLUSIVE) return;
    // An application name already on the file is kept here, while version and tag are set each
    // time. SaveToFile replaces all three.
    if (file->GetAttribute(kROAttrApplication).IsEmpty()) file->SetAttribute(kROAttrApplication, ROApplicationName());
    file->SetAttribute(kROAttrVersion, u"V01.00");
    file->SetAttribute(kROAttrTag, u"ROpts");
}

void CReportOptionsSubset::SetTubeDiameter(double diameter) {
    // A value outside the range leaves the old diameter in place. NaN fails both comparisons and
    // is refused as well.
    if (diameter >= 1.0 && diameter <= 12.0) m_tubeDiameter = diameter;
}

bool CReportOptionsSubset::ReadBody(std::istream& in) {
    const std::uint8_t version = GetStoredVersion();
    if (version == 1) return ReadLegacyBody(in) && in.good();
    if (ReadBaseBody(in, version)) {
        ReadLE(in, m_tubeDiameter);
        ReadLE(in, m_thermalTranspiration);
    }
    if (!in.good()) return false;
    // Bodies of versions 2 and 3 end before the pore data, so reading on would take bytes that
    // belong to whatever follows.
    if (version > 3) m_poreData.ReadFromStream(in);
    return in.good();
}

bool CReportOptionsSubset::ReadLegacyBody(std::istream& in) {
    std::uint16_t count = 0;
    std::array<std::uint16_t, kMaxSelected> ids{};
    if (!ReadLE(in, count)) return false;
    // All the slots are stored whatever the count says, so all are read to keep the stream in
    // step. The count only limits how many are used: with a count of 3, ids[0] to ids[2] are
    // added. A count above kMaxSelected is cut to it, so the loop stays inside the array.
    for (std::uint16_t& id : ids)
        if (!ReadLE(in, id)) return false;
    ClearSelection();
    for (std::uint16_t i = 0; i < std::min(count, kMaxSelected); ++i) AddReportId(static_cast<ReportID>(ids[i]));
    // The marks follow the rebuilt selection, and the summary applies its legacy selection only
    // after every selected kind has been marked.
    for (std::uint16_t i = 0; i < m_reportList.GetCount(); ++i)
        if (IsSelectedAt(i)) m_reportList.GetAt(i)->MarkSelectedInLegacyOptions(true);
    if (auto* summary = FindReportOptionsKind<ISummaryReportKind>(m_reportList, kSummaryId)) summary->ApplyLegacySelection();
    CStr comment;
    comment.ReadNarrowText(in, 41);
    // This field has no place in the current options and is read only to move the stream past it.
    // The two numbers a and b below are dropped in the same way.
    CStr dropped;
    dropped.ReadNarrowText(in, 51);
    if (!in.good()) return false;
    // The comment changes only once both text fields have been read, but the selection has already
    // been replaced by then.
    SetComment(comment);
    std::uint16_t a = 0, b = 0;
    if (!ReadLE(in, m_tubeDiameter) || !ReadLE(in, m_thermalTranspiration) || !ReadLE(in, a) || !ReadLE(in, b))
        return false;
    if (in.good() && m_overlays.ReadFromStream(in) && in.good()) SkipLegacyBlock(in);
    return in.good();
}

bool CReportOptionsSubset::WriteBody(std::ostream& out) const {
    // The order must stay that of ReadBody: base part, diameter, switch, pore data.
    if (WriteBaseBody(out)) {
        WriteLE(out, m_tubeDiameter);
        WriteLE(out, m_thermalTranspiration);
    }
    m_poreData.WriteToStream(out);
    return out.good();
}

int CReportOptionsSubset::SaveToFile(CSubsetFile* file) {
    const int saved = CReportOptionsBase::SaveToFile(file);
    // Attributes follow only a base save that answered nonzero, so a failed save does not relabel
    // the file. The comment is copied into an attribute as well, and SaveAttributes comes last so
    // that it covers all four.
    if (saved && !GetParent() && file) {
        file->SetAttribute(kROAttrApplication, ROApplicationName());
        file->SetAttribute(kROAttrVersion, u"V01.00");
        file->SetAttribute(kROAttrTag, u"ROpts");
        file->SetAttribute(kROAttrComment, GetComment());
        file->SaveAttributes();
    }
    return saved;
}

void CReportOptionsSubset::ConfigureOverlaySelection() {
    const IMainFrame* frame = IMainFrame::Get();
    const std::int32_t flags = frame ? frame->GetFileSelectorFlags(kROSampleType) : kRONoFrameFlags;
    m_overlays.SetFileSelection(kROOverlayMode, flags);
}

void CReportOptionsSubset::OnAdsorptiveChanged(const CAdsorptiveDataSubset& adsorptive) {
    const CStr& name = adsorptive.GetSecondName();
    if (auto* hk = FindReportOptionsKind<IHKReportKind>(m_reportList, kHKId)) {
        CHKPhysicalParams& params = hk->GetPhysicalParams();
        // An adsorptive already in the table keeps its constants. A new one gets a record with the
        // default values, such as a diameter of 2.0. The built-in set uses three of eight rows, so
        // five new names fit. A sixth is not stored, and FindAdsorbate then answers the "N2"
        // fallback for it.
        if (params.FindAdsorbateIndex(name) < 0) {
            CPhysParameter record;
            record.m_name = name;
            params.StoreAdsorbate(record);
        }
        params.m_adsorbateName = name;
    }
    if (auto* summary = FindReportOptionsKind<ISummaryReportKind>(m_reportList, kSummaryId)) summary->OnAdsorptiveChanged();
    // With the correction in use the user-defined range stays as it was. Without it the range
    // restarts at 0 and ends at 7500 if the high-pressure feature is enabled, otherwise at 1000.
    if (!adsorptive.UsesNonIdealityCorrection()) {
        if (auto* udr = FindReportOptionsKind<IUserDefinedReportKind>(m_reportList, kUserDefinedId)) {
            const double upper =
                GetFeatureSet().IsEnabled(kFeatureHighPressure) ? kROHighPressureLimit : kROPressureLimit;
            udr->SetPressureRange(CPressureRange(0.0, upper, 0));
        }
    }
}
