/*
 * Keeps the analysis conditions as one subset: a title, a collect type, two flags, eight nested
 * sections and four adsorptive records. The sections travel inside this object's own record, while
 * the adsorptive records are loaded and saved one by one after it. Construction sets defaults and
 * then reloads. Reading accepts older layouts and maps their flat values onto the sections, and
 * writing uses a single layout. The rest picks an editor by feature, imports from another file
 * with a way back, and registers the document type.
 */
#include "conditions/CGasAdsAnalysisCond.h"

#include "conditions/editors/CAnlCondNoviceSubEditor.h"
#include "conditions/editors/CGasAdsAnalysisCondEditor.h"
#include "conditions/editors/CPTAnalysisCondEditor.h"
#include "datafiles/CFileManager.h"
#include "editor/containers/CContainer.h"
#include "editor/views/DialogFont.h"
#include "foundation/CContainerSnapshot.h"
#include "datafiles/CFileSubsystem.h"
#include "datafiles/CSubsetFile.h"
#include "datafiles/CSubsetOptions.h"
#include "datafiles/DataObjectRegistry.h"
#include "foundation/BinaryStream.h"
#include "foundation/LogDispatch.h"
#include "foundation/MessageFormat.h"
#include "report/model/CReportListBase.h"
#include "resources/ids/Conditions.h"

#include <boost/format.hpp>

#include <algorithm>
#include <initializer_list>
#include <istream>
#include <new>
#include <ostream>

namespace {

constexpr std::int16_t kAttrApplication = 0;
constexpr std::int16_t kAttrVersion = 1;
constexpr std::int16_t kAttrTag = 2;
constexpr std::int16_t kAttrComment = 4;
constexpr std::int32_t kDataObjectCategory = 1;
constexpr std::uint16_t kSampleTypeId = 300;
constexpr int kOldestTitleBytes = 60;
constexpr int kNarrowTitleBytes = 41;
// The old-layout default of the preparation's per-minute evacuation rate.
constexpr double kOldEvacuationRatePerMinute = 300.0;
constexpr std::uint16_t kOldFixedTime = 10;

// The pressure table is constructed with a list reference, so something must exist even without a
// file subsystem or a registered list. The static empty list serves then and stays valid after the
// call.
const CReportListBase& SampleReportList() {
    if (const CFileSubsystem* files = GetFileSubsystem())
        if (const CReportListBase* list = files->GetReportList(kSampleTypeId)) return *list;
    static const CReportListBase none;
    return none;
}

// The flat values of the old layout (record versions 1 to 4), in stream order.
struct SOldLayout {
    std::uint16_t interval = 0;
    std::int16_t maxVolumeIncOn = 0;
    double maxVolumeInc = 0;
    double relTolerancePercent = 0;
    double absTolerance = 0;
    std::uint16_t highPressureDelay = 0;
    std::int16_t fastEvacuation = 0;
    double evacuationPressure = 0;
    std::int16_t timedStep = 0;
    std::uint16_t timedStepDuration = 0;
    double evacuationTime = 0;
    std::uint16_t backfillSelector = 0;
    std::int16_t backfill = 0;
    std::int16_t terminalBackfill = 0;
};

} // namespace

// The sections take this object as their owner. Preparation, backfill and the Po section also get
// the address of an adsorptive record held here, so both ends of that link live and die together.
CGasAdsAnalysisCond::CGasAdsAnalysisCond(CCoordSubset* owner)
    : CCoordSubset(owner),
      m_analysisAdsorptive(this),
      m_prepBackfillAdsorptive(this, u"N2"),
      m_poAdsorptive(this),
      m_termBackfillAdsorptive(this, u"N2"),
      m_pressureOptions(this),
      m_dosing(this),
      m_preparation(this, &m_prepBackfillAdsorptive),
      m_freeSpace(this),
      m_equilibration(this),
      m_backfill(this, &m_termBackfillAdsorptive),
      m_pressureTable(SampleReportList()),
      m_poAndT(this, &m_poAdsorptive) {
    Construct();
}

CGasAdsAnalysisCond::CGasAdsAnalysisCond(const CFileSpec& spec, std::int32_t mode)
    : CCoordSubset(spec, mode, 1),
      m_analysisAdsorptive(this),
      m_prepBackfillAdsorptive(this, u"N2"),
      m_poAdsorptive(this),
      m_termBackfillAdsorptive(this, u"N2"),
      m_pressureOptions(this),
      m_dosing(this),
      m_preparation(this, &m_prepBackfillAdsorptive),
      m_freeSpace(this),
      m_equilibration(this),
      m_backfill(this, &m_termBackfillAdsorptive),
      m_pressureTable(SampleReportList()),
      m_poAndT(this, &m_poAdsorptive) {
    Construct();
}

CGasAdsAnalysisCond::~CGasAdsAnalysisCond() = default;

// Shared by both constructors. Defaults go in before the reload, so the members have defined
// values whatever the reload does.
void CGasAdsAnalysisCond::Construct() {
    m_absolutePressures = 0;
    m_switch8682 = 0;
    // The qualified name ties the call to this class's Reset; it is not dispatched virtually.
    CGasAdsAnalysisCond::Reset();
    Reload();
}

// Restores the title, flags and sections; the four adsorptive records are not touched here.
void CGasAdsAnalysisCond::Reset() {
    m_title = CStr(res::IDS_ANC_DEFAULT_TITLE);
    m_collectType = eCollectByPressureTable;
    m_preparation.Reset();
    m_freeSpace.Reset();
    m_equilibration.Reset();
    m_backfill.Reset();
    m_pressureTable.Reset();
    m_pressureOptions.Reset();
    m_dosing.Reset();
    m_poAndT.Reset();
    m_absolutePressures = 0;
    m_switch8682 = 0;
    m_pressureTable.SetModeWord(0);
    // Conditions nested in a parent leave the file attributes to that parent. The `true` keeps an
    // application name that is already in the file.
    if (!GetParent())
        if (CSubsetFile* file = GetSubsetFile()) StampAttributes(*file, true);
}

// Writes application, version and tag into the file's attributes. Reset keeps an existing
// application name, whereas SaveToFile passes false and replaces it with the running
// application's. CheckInstrumentModel reads this same attribute.
void CGasAdsAnalysisCond::StampAttributes(CSubsetFile& file, bool keepApplicationName) const {
    if (!keepApplicationName || file.GetAttribute(kAttrApplication).IsEmpty()) {
        const CFileManager* manager = CFileManager::GetInstance();
        file.SetAttribute(kAttrApplication, manager ? manager->GetApplicationName(kSectionId) : CStr());
    }
    file.SetAttribute(kAttrVersion, u"V01.00");
    file.SetAttribute(kAttrTag, u"AnlCond");
}

// The order here is the record format: ReadBody walks the same sections in the same order, so a
// section moved or added needs a new version and a matching branch there.
bool CGasAdsAnalysisCond::WriteBody(std::ostream& out) const {
    m_title.Write(out);
    WriteLE(out, static_cast<std::uint16_t>(m_collectType));
    for (const CDataContainer* section :
         std::initializer_list<const CDataContainer*>{&m_preparation, &m_freeSpace, &m_equilibration, &m_backfill,
                                                      &m_pressureTable, &m_pressureOptions, &m_dosing, &m_poAndT})
        if (!out || !section->WriteToStream(out)) return false;
    WriteLE(out, m_absolutePressures);
    WriteLE(out, m_switch8682);
    return out.good();
}

// The stored version picks the layout. The title is 60 bytes of narrow text up to version 1, 41
// bytes up to version 8, and a full string after that. Nested sections start at version 5; before
// that the flat old layout is read.
bool CGasAdsAnalysisCond::ReadBody(std::istream& in) {
    const std::uint8_t v = GetStoredVersion();
    if (v <= 1)
        m_title.ReadNarrowText(in, kOldestTitleBytes);
    else if (v <= 8)
        m_title.ReadNarrowText(in, kNarrowTitleBytes);
    else
        m_title.Read(in);
    const bool goodAfterTitle = in.good();
    // Versions below 8 do not store this flag, so it must not keep a value from before the read.
    m_absolutePressures = 0;

    if (v >= 5) {
        std::uint16_t collectType = 0;
        // If the word cannot be read, the collect type keeps its former value.
        if (ReadLE(in, collectType)) m_collectType = static_cast<EIsoCollectType>(collectType);
        // A failing section fails the stream (its archive sets it bad), so the later ones are
        // not read and the whole record fails.
        for (CDataContainer* section :
             std::initializer_list<CDataContainer*>{&m_preparation, &m_freeSpace, &m_equilibration, &m_backfill,
                                                    &m_pressureTable, &m_pressureOptions, &m_dosing, &m_poAndT})
            if (!in.good() || !section->ReadFromStream(in)) break;
        // The two flags were appended at different versions: a version 9 record has this one but
        // not the switch, which then stays 0.
        if (v >= 8 && in.good()) (void)ReadLE(in, m_absolutePressures);
        m_switch8682 = 0;
        if (v >= 11 && in.good()) (void)ReadLE(in, m_switch8682);
    } else {
        ReadOldLayout(in, v, goodAfterTitle);
    }

    // Version 6 stores the method, evacuation rate and fixed time here, behind the sections. Older
    // records lack them and get method 0, a rate of 300 and a time of 10. From version 7 on,
    // whatever the sections read stands.
    if (v <= 6) {
        std::uint16_t method = 0;
        double perMinute = kOldEvacuationRatePerMinute;
        std::uint16_t fixedTime = kOldFixedTime;
        if (v == 6) {
            std::uint16_t dropped = 0;
            (void)(ReadLE(in, method) && ReadLE(in, perMinute) && ReadLE(in, fixedTime) && ReadLE(in, dropped));
        }
        // Assigned after the sections were read, so these values override theirs.
        m_equilibration.m_method = static_cast<CGasAdsAnalysisEquil::EnumAnalysisMethod>(method);
        m_preparation.m_evacuationRatePerMinute = perMinute;
        m_equilibration.m_fixedTime = fixedTime;
    }
    // The stored mode word is never kept.
    m_pressureTable.SetModeWord(0);
    return in.good();
}

// Reads versions 1 to 4: flat values first, then four sections. The values are gathered in `old`
// and handed out at the end, because the sections read in between would overwrite some of them.
bool CGasAdsAnalysisCond::ReadOldLayout(std::istream& in, std::uint8_t v, bool goodAfterTitle) {
    SOldLayout old;
    (void)(ReadLE(in, old.interval) && ReadLE(in, old.maxVolumeIncOn) && ReadLE(in, old.maxVolumeInc) &&
        ReadLE(in, old.relTolerancePercent) && ReadLE(in, old.absTolerance) && ReadLE(in, old.highPressureDelay) &&
        ReadLE(in, old.fastEvacuation) && ReadLE(in, old.evacuationPressure) && ReadLE(in, old.timedStep) &&
        ReadLE(in, old.timedStepDuration) && ReadLE(in, old.evacuationTime));
    const bool goodAfterValues = goodAfterTitle && in.good();
    // From version 3 on a byte that is thrown away precedes the selector, and the two backfill
    // flags follow it. Versions 1 and 2 hold the selector alone.
    if (v >= 3) {
        std::uint8_t dropped = 0;
        (void)(ReadLE(in, dropped) && ReadLE(in, old.backfillSelector) && ReadLE(in, old.backfill) &&
            ReadLE(in, old.terminalBackfill));
    } else {
        (void)ReadLE(in, old.backfillSelector);
    }
    // The sections follow directly in the stream, so they are read only if everything before them
    // succeeded.
    if (goodAfterValues && in.good())
        for (CDataContainer* section :
             std::initializer_list<CDataContainer*>{&m_pressureTable, &m_freeSpace, &m_pressureOptions, &m_poAndT})
            if (!in.good() || !section->ReadFromStream(in)) break;

    // The flat values land after the sections: they override what the pressure options read.
    m_equilibration.SetSingleInterval(old.interval);
    m_pressureOptions.m_maxVolumeIncOn = old.maxVolumeIncOn;
    m_pressureOptions.m_maxVolumeInc = old.maxVolumeInc;
    m_pressureOptions.m_relTolerancePercent = old.relTolerancePercent;
    m_pressureOptions.m_absTolerance = old.absTolerance;
    m_equilibration.SetHighPressureDelay(old.highPressureDelay);
    m_preparation.m_fastEvacuation = old.fastEvacuation;
    m_preparation.m_evacuationPressure = old.evacuationPressure;
    m_preparation.m_timedStep = old.timedStep;
    m_preparation.m_timedStepDuration = old.timedStepDuration;
    m_preparation.m_evacuationTime = old.evacuationTime;
    // Versions 1 and 2 have no flags in the stream, so the backfill section keeps its own instead
    // of taking the zeros in `old`.
    if (v >= 3) {
        m_backfill.m_backfill = old.backfill;
        m_backfill.m_terminalBackfill = old.terminalBackfill;
    }
    // Holds for all old versions: selector 0 becomes He, 1 or higher becomes N2.
    m_backfill.SetGasFromSelector(old.backfillSelector);
    // This layout has no collect type, so its records count as collected by pressure table.
    m_collectType = eCollectByPressureTable;
    m_switch8682 = 0;
    return in.good();
}

// The base call comes first because it brings in the stored version, which tells whether the
// adsorptive records are to be read at all. Older files return with the base result.
int CGasAdsAnalysisCond::LoadFromFile(CSubsetFile* file) {
    int loaded = CCoordSubset::LoadFromFile(file);
    if (GetStoredVersion() < kFirstVersionWithAdsorptives) return loaded;
    for (CCoordSubset* record : std::initializer_list<CCoordSubset*>{&m_prepBackfillAdsorptive, &m_poAdsorptive,
                                                                     &m_termBackfillAdsorptive, &m_analysisAdsorptive}) {
        // The first record that fails ends the loop, and its 0 is the result.
        if (!loaded) break;
        loaded = record->LoadFromFile(file) != 0 ? 1 : 0;
    }
    return loaded;
}

// Saves the main record, then the adsorptive ones in the order LoadFromFile reads them, stopping
// at the first failure.
int CGasAdsAnalysisCond::SaveToFile(CSubsetFile* file) {
    int saved = CCoordSubset::SaveToFile(file);
    for (CCoordSubset* record : std::initializer_list<CCoordSubset*>{&m_prepBackfillAdsorptive, &m_poAdsorptive,
                                                                     &m_termBackfillAdsorptive, &m_analysisAdsorptive}) {
        if (!saved) break;
        saved = record->SaveToFile(file) != 0 ? 1 : 0;
    }
    // Only conditions without a parent label the file. The title is copied into the comment
    // attribute, and the attributes are then saved as a separate step.
    if (!GetParent() && file) {
        StampAttributes(*file, false);
        file->SetAttribute(kAttrComment, m_title);
        file->SaveAttributes();
    }
    return saved;
}

CVHEditor* CGasAdsAnalysisCond::CreateEditor(ui::Window* parent) {
    // The page belongs to its document window, which destroys it: without one nothing would.
    auto* container = dynamic_cast<CContainer*>(parent);
    const int templateId = GetEditorTemplateId();
    // Both checks come before any editor is made: the parent must be a CContainer and the template
    // must be measurable. Otherwise the caller gets null.
    if (!container || !MeasureDialogTemplate(static_cast<unsigned>(templateId)).success) return nullptr;
    if (UsesFullEditor()) return new CGasAdsAnalysisCondEditor(templateId, this, container);
    return new CPTAnalysisCondEditor(templateId, this, container);
}

// Turns the pointer into a count: 1 for the one editor made, 0 for none.
int CGasAdsAnalysisCond::CreateEditors(CContainer* container) { return CreateEditor(container) != nullptr ? 1 : 0; }

void CGasAdsAnalysisCond::AddNoviceSubEditor(CVHFieldContainerBase* container, int controlId) {
    // The sub-editor hands itself to the container on construction.
    if (container) new CAnlCondNoviceSubEditor(container, this, controlId);
}

// Imports all or nothing as far as this object is concerned: the conditions and their four records
// are snapshotted first and restored if the import fails. Returns true with error 0 on success.
bool CGasAdsAnalysisCond::LoadFromOtherFile(const CFileSpec& file, int& error) {
    error = 0;
    CContainerSnapshot kept;
    kept.Add(*this);
    for (CCoordSubset* record : std::initializer_list<CCoordSubset*>{&m_prepBackfillAdsorptive, &m_poAdsorptive,
                                                                     &m_termBackfillAdsorptive, &m_analysisAdsorptive})
        kept.Add(*record);
    if (ImportFromFile(file, VHI_SHARE) != 0) return true;
    kept.Restore();
    // The cause is sought from the nearest source outwards: this object's file error, then the
    // manager's open error, and a missing section when neither reports anything.
    error = GetFileError();
    if (error == 0)
        if (const CFileManager* manager = CFileManager::GetInstance()) error = manager->GetOpenError();
    if (error == 0) error = subseterror::kSectionMissing;
    return false;
}

// The first enabled feature wins, so the order matters: with both the full editor and the table
// ranges on, the answer is 5180. CreateEditor pairs this id with the class chosen by
// UsesFullEditor, which tests the same first feature.
std::uint16_t CGasAdsAnalysisCond::GetEditorTemplateId() const {
    const CSubsetOptions& features = GetFeatureSet();
    if (features.IsEnabled(kFeatureFullEditor)) return 5180;
    if (features.IsEnabled(kFeaturePressureTableRanges)) return 5459;
    if (features.IsEnabled(kFeatureDoseEntries)) return 5032;
    return 5466;
}

bool CGasAdsAnalysisCond::UsesFullEditor() const { return GetFeatureSet().IsEnabled(kFeatureFullEditor); }

// The second dose outranks the first: with 5 and 3 both switched on, the result is 5. If neither
// is on, the first table row's increment is used under the ranges feature, and 0 remains as the
// last resort.
double CGasAdsAnalysisCond::GetHeaderDoseValue() const {
    if (m_pressureOptions.m_secondDoseOn != 0) return m_pressureOptions.m_secondDoseAmount;
    if (m_pressureOptions.m_firstDoseOn != 0) return m_pressureOptions.m_firstDoseAmount;
    if (GetFeatureSet().IsEnabled(kFeaturePressureTableRanges) && m_pressureTable.GetRowCount() > 0)
        return m_pressureTable.GetRow(0).DoseIncrement.Get();
    return 0.0;
}

void CGasAdsAnalysisCond::GetEquilibrationIntervalRange(std::uint16_t& smallest, std::uint16_t& largest) const {
    // The section's first interval is the answer for both ends unless the table carries its own.
    smallest = largest = m_equilibration.m_rows[0].interval;
    const std::uint16_t rows = m_pressureTable.GetRowCount();
    if (!GetFeatureSet().IsEnabled(kFeaturePressureTableRanges) || rows == 0) return;
    // Starting over from row 0 keeps the section's interval out of the range: rows of 10, 30 and
    // 20 give 10 to 30.
    smallest = largest = m_pressureTable.GetRow(0).EquilibrationInterval.Get();
    for (std::uint16_t i = 1; i < rows; ++i) {
        const std::uint16_t interval = m_pressureTable.GetRow(i).EquilibrationInterval.Get();
        smallest = std::min(smallest, interval);
        largest = std::max(largest, interval);
    }
}

// Compares the application name in the file behind type subset 0 with the one in the conditions'
// file. True means the pair is locked and the user has been told; for example, 7741 against 6153.
bool CGasAdsAnalysisCond::CheckInstrumentModel(const CGasAdsAnalysisCond& conditions) {
    CStr own;
    if (const CFileSubsystem* files = GetFileSubsystem())
        if (const CCoordSubset* defaults = files->GetTypeSubset(0))
            if (const CSubsetFile* file = defaults->GetSubsetFile()) own = file->GetAttribute(kAttrApplication);
    CStr writer;
    if (const CSubsetFile* file = conditions.GetSubsetFile()) writer = file->GetAttribute(kAttrApplication);
    const bool newer = own == CStr(u"7741") || own == CStr(u"7786");
    const bool older = writer == CStr(u"6153") || writer == CStr(u"6157");
    if (!newer || !older) return false;
    // The name is an argument, never part of the format.
    ShowMessage(CStr(FormatFromResource(res::IDS_ANC_MODEL_LOCKED) % own));
    return true;
}

CStr EIsoCollectTypeName(std::uint16_t value) {
    switch (value) {
    case 0:
        return CStr(res::IDS_ANC_BY_PRESSURE_TABLE);
    case 1:
        return CStr(res::IDS_ANC_BY_DOSING);
    // ReadBody takes the collect type as any 16-bit word, so numbers other than 0 and 1 need a
    // text too.
    default:
        return CStr(res::IDS_COND_NO_VALUE);
    }
}

// Gives null when memory for the object cannot be had; an exception thrown by the constructor
// still passes through.
CCoordSubset* CreateAnalysisCondDocument(const CFileSpec& spec, std::int32_t mode) {
    return new (std::nothrow) CGasAdsAnalysisCond(spec, mode);
}

// Ties the section id to the factory above, so the registry can create this document from its
// type.
void RegisterAnalysisCondDocument() {
    RegisterDataObjectType(CGasAdsAnalysisCond::kSectionId, CreateAnalysisCondDocument, kDataObjectCategory);
}
