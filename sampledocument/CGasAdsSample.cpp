/*
 * Builds, loads, saves and resets a gas-adsorption sample document and its method variant by
 * running its section objects through a fixed chain, where a failed step stops the steps after it.
 * Construction makes the sections and hands them pointers to one another; the factories then call
 * InitialiseAfterOpen, which reads or attaches the file and completes the gas data. Loading copies
 * conditions into the collected data before reading their own section, so stored values win.
 * Saving branches on the target's extension, because a method file receives template data in place
 * of this document's measurements.
 */
#include "sampledocument/CGasAdsSample.h"

#include "adsorptive/CGasAdsAdsorptiveData.h"
#include "conditions/CGasAdsAnalysisCond.h"
#include "conditions/CGasCollPressTable.h"
#include "conditions/EnumFreeSpaceType.h"
#include "datafiles/CFileManager.h"
#include "datafiles/CFileSubsystem.h"
#include "datafiles/IMainFrame.h"
#include "datafiles/CSubsetFile.h"
#include "datafiles/CSubsetOptions.h"
#include "datafiles/CVHIHub.h"
#include "degas/CDegasCond.h"
#include "report/model/CReportListBase.h"
#include "sample/CGasAdsSmpInfo.h"
#include "sample/CReportOptionsSubset.h"
#include "sampledocument/CGasAdsReportOpt.h"
#include "sample/CSampleTube.h"
#include "sampledocument/CGasAdsCollectedData.h"
#include "sampledocument/editors/CGasAdsSimpleMethodEditor.h"
#include "editor/containers/CContainer.h"
#include "editor/views/DialogFont.h"
#include "resources/ids/SampleInfoEditors.h"

#include "foundation/LogDispatch.h"
#include "foundation/MessageFormat.h"
#include "resources/ids/SampleDocument.h"

#include <boost/format.hpp>

#include <algorithm>
#include <memory>
#include <new>
#include <string>

namespace {

constexpr std::int16_t kSmpAttrApplication = 0;
constexpr std::int16_t kSmpAttrTag = 2;
constexpr std::int16_t kSmpAttrStatus = 3;
constexpr std::int16_t kSmpAttrDescription = 4;
constexpr std::int16_t kSmpAttrOrigin = 8;
constexpr std::uint16_t kSmpFirstStreamed = 2000;
constexpr std::uint16_t kSmpLastStreamed = 3409;

// The reference handed out goes on to the report options when they are constructed, so the
// fallback is a static empty list, which outlives the call, and not a temporary.
const CReportListBase& SampleKindList() {
    if (const CFileSubsystem* files = GetFileSubsystem())
        if (const CReportListBase* list = files->GetReportList(CGasAdsSample::kSectionId)) return *list;
    static const CReportListBase none;
    return none;
}

// Goes by the extension of the target file, not by the type of the document. A sample saved to
// "a.mth" therefore takes the method branch of SaveToFile. A null file counts as no method.
bool SmpIsMethodFile(const CSubsetFile* file) {
    if (!file) return false;
    return file->GetFileSpec().GetExtensionWithoutDot().CompareNoCase(CStr(u"MTH")) == 0;
}

// A file of an older application loaded into a newer one: a warning, the load stands.
void WarnOlderApplication(const CFileSpec& spec) {
    // The own application name is read from the file of the type 0 default document, the other
    // from the file being loaded. Both must match: own "7741" with writer "6153" warns, while
    // "7741" with "7786" stays silent, and so does a missing name on either side.
    CStr own;
    if (const CFileSubsystem* files = GetFileSubsystem())
        if (const CCoordSubset* defaults = files->GetTypeSubset(0))
            if (const CSubsetFile* file = defaults->GetSubsetFile()) own = file->GetAttribute(kSmpAttrApplication);
    CFileManager* manager = CFileManager::GetInstance();
    const CStr writer = manager ? manager->GetFileAttribute(spec, kSmpAttrApplication) : CStr();
    const bool newer = own == CStr(u"7741") || own == CStr(u"7786");
    const bool older = writer == CStr(u"6153") || writer == CStr(u"6157");
    if (newer && older) ShowMessage(CStr(FormatFromResource(res::IDS_SMP_OLDER_APPLICATION) % own));
}

} // namespace

CGasAdsSample::CGasAdsSample(const CFileSpec& spec, std::int32_t mode) : CSampleBase(spec, mode) {
    // Other sample holders (a report, a unit's collection) may open the file while this one
    // holds it; the base's rules still keep two writers apart.
    SetShareFlag(true);
    Construct();
}

// Each section is made only after the one before it has opened. An early return leaves the later
// pointers null and m_wired false, which is why the other methods test each section pointer before
// use. This runs inside the base constructor, so virtual calls made here resolve to CGasAdsSample
// even when a CGasAdsMethod is being built.
void CGasAdsSample::Construct() {
    m_information = new CGasAdsSmpInfo(this);
    if (!m_information->IsOpen()) return;
    m_tube = new CSampleTube(this);
    if (!m_tube->IsOpen()) return;
    m_degas = new CDegasCond(this, kDegasSectionId);
    if (!m_degas->IsOpen()) return;
    m_conditions = new CGasAdsAnalysisCond(this);
    // Points at an object the conditions hand out by reference; this class does not own it, and it
    // must not be used once m_conditions is deleted.
    m_adsorptive = &m_conditions->GetAnalysisAdsorptive();
    if (!m_conditions->IsOpen()) return;
    m_collected = new CGasAdsCollectedData(this);
    if (!m_collected->IsOpen()) return;
    m_reportOptions = new CGasAdsReportOpt(SampleKindList(), this);
    if (!m_reportOptions->IsOpen() || !CreateSampleLog()) return;
    WireSections();
}

// Runs only when every section has opened, so the pointers are used without null tests. The links
// must be set before SetupCollectedData and the load, since the collected data then have their
// tube, adsorptive and report options at hand.
void CGasAdsSample::WireSections() {
    m_information->SetSampleLog(GetSampleLog());
    m_information->SetSampleTube(m_tube);
    m_collected->SetSampleInformation(m_information);
    m_collected->SetSampleTube(&m_tube->GetData());
    m_collected->SetAdsorptive(m_adsorptive);
    m_collected->SetReportOptions(m_reportOptions);
    SetupCollectedData();
    // What the collected data read of their own section stands over what was just copied.
    if (CSubsetFile* file = GetSubsetFile()) m_collected->LoadFromFile(file);
    const std::uint8_t version = m_collected->GetStoredVersion();
    // The conversions build on one another by stored version: version 4 gets both, version 6 only
    // the warm free space, and version 7 neither. The second also needs a free space taken from a
    // blank. They have to follow the load above, which supplies the quantities and the version
    // they work on.
    if (GetFeatureSet().IsEnabled(kFeatureOldConversions)) {
        if (version < 5) m_collected->ConvertOldQuantities();
        if (version < 7 && m_conditions->m_freeSpace.m_type == FreeSpaceFromBlank) m_collected->AddWarmFreeSpaceToDoses();
    }
    // Only a table with rows and a stored version of 0 or 1 has its points assigned to the report
    // kinds here; a later version keeps the assignment it was read with.
    CGasCollPressTable& table = m_collected->GetPortData();
    if (table.GetPoints().GetRowCount() > 0 && table.GetStoredVersion() <= 1)
        table.AssignReportPoints(*m_reportOptions, 0, false);
    // Set as the last step, so IsComplete answers true only for a document that got through the
    // whole of Construct.
    m_wired = true;
}

// Overwrites values in the collected data with those of the conditions. Callers that also read the
// collected section must do so afterwards, or the stored values are lost.
void CGasAdsSample::SetupCollectedData() {
    if (m_collected && m_conditions) m_collected->SetupFromConditions(*m_conditions, 0.0);
}

// m_adsorptive is only cleared, not deleted, because it refers to an object reached through
// m_conditions.
CGasAdsSample::~CGasAdsSample() {
    delete m_information;
    delete m_tube;
    delete m_degas;
    delete m_conditions;
    delete m_reportOptions;
    delete m_collected;
    m_adsorptive = nullptr;
}

CStr CGasAdsSample::RegisteredApplicationName() const {
    const CFileManager* manager = CFileManager::GetInstance();
    return manager ? manager->GetApplicationName(GetSubsetId()) : CStr();
}

void CGasAdsSample::WriteAttribute(CSubsetFile* file, std::int16_t id, const CStr& value) {
    if (file) file->SetAttribute(id, value);
}

// Must be called after the constructor has finished, so that virtual calls reach the method's
// overrides. With `reload` false and no file, nothing is read or attached, but the gas defaults
// below are still applied.
void CGasAdsSample::InitialiseAfterOpen(bool reload) {
    if (reload) {
        Reload();
    } else if (GetSubsetFile()) {
        Reattach();
    }
    if (IsOpen()) ApplyModelFixups();
    // A gas still unnamed here becomes the library's nitrogen: a new file's failed read has just
    // reset the whole document, undoing what the record took from the library when it was built.
    if (m_adsorptive) m_adsorptive->FillFromLibrary(u"N2");
    // Comes after the library fill because the compressibility is copied from the adsorptive. It
    // is copied only when the collected data have neither a source text nor a table, so whatever
    // the file brought is kept.
    if (m_collected && m_adsorptive) {
        // The fluid library's model is made only where its files are; otherwise nothing.
        if (m_collected->IsRefPropModel()) {
            m_collected->MakeRefPropModel();
        } else if (m_collected->GetCompressibilitySourceText().IsEmpty() &&
                   m_collected->GetCompressibilityTable().IsEmpty()) {
            m_collected->SetCompressibility(m_adsorptive->GetCompressibilityFile(), m_adsorptive->GetCompressibilityData());
        }
    }
}

// Moves a document to another feature set when its application or origin name and its model
// identifier both match. "6157" with a model containing "Pomaret" becomes "7722"; "6157" or "6153"
// with "Halvek" becomes "Halvek"; "6153" with "Pomaret" is left alone. The names were copied
// beforehand, so rewriting the attributes cannot affect the tests.
void CGasAdsSample::ApplyModelFixups() {
    CSubsetFile* file = GetSubsetFile();
    if (!file || !m_collected) return;
    const CStr app = file->GetAttribute(kSmpAttrApplication);
    const CStr origin = file->GetAttribute(kSmpAttrOrigin);
    const CStr& model = m_collected->GetModelId();
    auto either = [&](const char16_t* name) { return app == CStr(name) || origin == CStr(name); };
    if (either(u"6157") && model.FindLast(u"Pomaret") >= 0) {
        SetFeatureSetByName(CStr(u"7722"));
        file->SetAttribute(kSmpAttrApplication, CStr(u"7722"));
        file->SetAttribute(kSmpAttrOrigin, CStr(u"7722"));
        if (m_tube) m_tube->GetData().SetTubeType(0);
        // Tested after the feature set has been switched, so the new set decides whether the Po
        // option is kept.
        if (m_conditions && !GetFeatureSet().IsEnabled(kFeatureKeepPoSource) &&
            m_conditions->m_poAndT.m_poOption == PoMeasuredAtInterval)
            m_conditions->m_poAndT.m_poOption = PoMeasured5;
    } else if ((either(u"6157") || either(u"6153")) && model.FindLast(u"Halvek") >= 0) {
        SetFeatureSetByName(CStr(u"Halvek"));
        file->SetAttribute(kSmpAttrApplication, CStr(u"Halvek"));
        file->SetAttribute(kSmpAttrOrigin, CStr(u"Halvek"));
    }
}

CStr CGasAdsSample::GetObjectKindTag(const CSubsetFile* file) const {
    return CStr(IsMethod() || SmpIsMethodFile(file) ? u"Method" : u"Sample");
}

CSampleInformationBase* CGasAdsSample::GetSampleInformation() { return m_information; }
const CSampleInformationBase* CGasAdsSample::GetSampleInformation() const { return m_information; }
CollectedDataBase* CGasAdsSample::GetCollectedData() { return m_collected; }
const CollectedDataBase* CGasAdsSample::GetCollectedData() const { return m_collected; }

// Answers 0 when the information section was never made, as GetFreeSpaceMode does for the
// conditions.
std::uint16_t CGasAdsSample::GetCollectedDataType() const {
    return m_information ? static_cast<std::uint16_t>(m_information->collectedDataType) : 0;
}

std::uint16_t CGasAdsSample::GetFreeSpaceMode() const {
    return m_conditions ? static_cast<std::uint16_t>(m_conditions->m_freeSpace.m_type) : 0;
}

// Reads the document's own record first, then information, tube, degas and conditions. The &&
// chain stops at the first failure and leaves the sections already read as they are; LoadFromFile
// clears up by resetting the document.
bool CGasAdsSample::LoadSectionChain(CSubsetFile* file) {
    if (!file || !CCoordSubset::LoadFromFile(file)) return false;
    return m_information && m_information->LoadFromFile(file) && m_tube && m_tube->LoadFromFile(file) && m_degas &&
           m_degas->LoadFromFile(file) && m_conditions && m_conditions->LoadFromFile(file);
}

// Order matters: the conditions must be loaded before they are copied into the collected data, and
// the collected section is read after that copy. The report options and the sample log complete
// the chain.
int CGasAdsSample::LoadFromFile(CSubsetFile* file) {
    const bool chain = LoadSectionChain(file);
    SetupCollectedData();
    bool ok = chain && m_reportOptions && m_reportOptions->LoadFromFile(file) && m_collected &&
              m_collected->LoadFromFile(file);
    if (ok) {
        const std::shared_ptr<CSampleLog> log = GetSampleLog();
        ok = log && log->LoadFromFile(file);
    }
    // A partial load is not kept: any failed step resets the whole document, so a mixture of old
    // and new sections does not remain.
    if (!ok) {
        Reset();
        return 0;
    }
    return 1;
}

// When the target is another file, the streamed sections are carried over from the own file first;
// a failed copy ends the save before a section is written. The collected data and log are left to
// SaveToFile, because their source differs between a sample and a method.
bool CGasAdsSample::SaveSectionChain(CSubsetFile* file) {
    CSubsetFile* own = GetSubsetFile();
    if (own && own != file && !own->CopyStreamSections(this, file)) return false;
    if (!CCoordSubset::SaveToFile(file)) return false;
    return m_information && m_information->SaveToFile(file) && m_tube && m_tube->SaveToFile(file) && m_degas &&
           m_degas->SaveToFile(file) && m_conditions && m_conditions->SaveToFile(file) && m_reportOptions &&
           m_reportOptions->SaveToFile(file);
}

// Writes the collected data and log of the registered template sample, so this document's
// measurements do not go into a method file. The target is the file being saved, and m_collected
// is not changed.
bool CGasAdsSample::SaveTemplateCollectedData(CSubsetFile* target) {
    const CFileSubsystem* files = GetFileSubsystem();
    auto* templ = files ? dynamic_cast<CGasAdsSample*>(files->GetTypeSubset(kSectionId)) : nullptr;
    // Without a template sample this document's own sections stand in, emptied.
    if (!templ || templ == this) {
        // A separate local object is reset and written, which leaves the live collected data of
        // this document intact.
        CGasAdsCollectedData empty(this);
        empty.ResetToDefaults();
        if (!empty.SaveToFile(target)) return false;
        CSampleLog log(this);
        log.Reset();
        return log.SaveToFile(target) != 0;
    }
    const std::shared_ptr<CSampleLog> log = templ->GetSampleLog();
    return templ->m_collected && templ->m_collected->SaveToFile(target) && log && log->SaveToFile(target);
}

// Returns 0 if a section fails, before the application name, description and attribute save are
// reached. The base class save comes last, after the attributes have been written.
int CGasAdsSample::SaveToFile(CSubsetFile* file) {
    if (!file) return 0;
    CSubsetFile* own = GetSubsetFile();
    const bool chain = SaveSectionChain(file);
    bool dataSaved = false;
    const bool method = SmpIsMethodFile(file);
    if (method) {
        dataSaved = chain && SaveTemplateCollectedData(file);
        SetStatus(kStatusNew);
        file->SetAttribute(kSmpAttrTag, CStr(u"Method"));
    } else {
        if (chain && m_collected && m_collected->SaveToFile(file)) {
            const std::shared_ptr<CSampleLog> log = GetSampleLog();
            dataSaved = log && log->SaveToFile(file);
        }
        if (IsTopLevel()) {
            const CFileManager* manager = CFileManager::GetInstance();
            // Has to run before the application attribute is rewritten below. If the own file says
            // application "6153" and has no origin, "6153" is kept as the origin; later, with the
            // file being its own target, that name would already be replaced.
            if (own && manager && manager->IsAnalysisApplication(GetSubsetId())) {
                if (own->GetAttribute(kSmpAttrOrigin).IsEmpty())
                    own->SetAttribute(kSmpAttrOrigin, own->GetAttribute(kSmpAttrApplication));
                file->SetAttribute(kSmpAttrOrigin, own->GetAttribute(kSmpAttrOrigin));
            }
            std::uint16_t written = GetStatus();
            // A copy made while the status is 2 does not carry that status: it is written as 1 if
            // the pressure table has rows, otherwise as 8. Only the attribute differs; the
            // document's own status stays 2. Saving to the own file, or in mode VHI_SAMPLE_4,
            // writes 2 unchanged.
            if (written == 2 && GetAccessMode() != VHI_SAMPLE_4 && file != own)
                written = m_collected && m_collected->GetPortData().GetPoints().GetRowCount() > 0 ? 1 : kStatusNew;
            file->SetAttribute(kSmpAttrStatus, CStr::FromUtf8(std::to_string(written)));
            file->SetAttribute(kSmpAttrTag, CStr(u"Sample"));
        }
    }
    if (!dataSaved) return 0;
    if (IsTopLevel()) {
        // Set before the origin is checked, since an empty origin is filled from this very
        // attribute.
        file->SetAttribute(kSmpAttrApplication, RegisteredApplicationName());
        file->SetAttribute(kSmpAttrDescription, GetComment());
        // A file no other program made originates with this one.
        if (file->GetAttribute(kSmpAttrOrigin).IsEmpty())
            file->SetAttribute(kSmpAttrOrigin, file->GetAttribute(kSmpAttrApplication));
    }
    file->SaveAttributes();
    return CSampleBase::SaveToFile(file);
}

// Also the clean-up of a failed load, so it must cope with sections that were never made. An
// application name already in the file is kept; only an empty one is filled in.
void CGasAdsSample::Reset() {
    CSampleBase::Reset();
    if (m_information) m_information->Reset();
    if (m_conditions) m_conditions->Reset();
    if (m_adsorptive) m_adsorptive->Reset();
    if (m_reportOptions) m_reportOptions->Reset();
    if (m_collected) m_collected->Reset();
    if (CSubsetFile* file = GetSubsetFile())
        if (file->GetAttribute(kSmpAttrApplication).IsEmpty())
            file->SetAttribute(kSmpAttrApplication, RegisteredApplicationName());
}

void CGasAdsSample::SetAdsorptiveSwitch(bool flag) {
    if (m_adsorptive) m_adsorptive->SetCompressibilityCorrection(flag);
}

// Status 2 also passes the current adsorptive to the report options; the base class has stored the
// new status by then.
void CGasAdsSample::SetStatus(std::uint16_t status) {
    CSampleBase::SetStatus(status);
    if (status == 2 && m_reportOptions && m_adsorptive) m_reportOptions->OnAdsorptiveChanged(*m_adsorptive);
}

// Without `force`, a sample at any status other than 8 or 64 is refused before anything changes.
// All six pointers are required up front. The answer covers the section chain only; the steps
// after it run whether or not the chain succeeded.
int CGasAdsSample::LoadConditionsFrom(const CFileSpec& spec, bool force) {
    if (!force && GetStatus() != kStatusNew && GetStatus() != 64) return 0;
    if (!m_information || !m_tube || !m_degas || !m_conditions || !m_adsorptive || !m_reportOptions) return 0;
    // These two values belong to this sample, not to the source. Loading the information section
    // overwrites them, so they are saved here and put back near the end.
    const std::int16_t dataType = m_information->collectedDataType;
    const std::int16_t optionNumber = m_information->optionNumber;
    const int result = m_information->LoadFromFileSpec(spec, VHI_SHARE) && m_tube->LoadFromFileSpec(spec, VHI_SHARE) &&
                               m_degas->LoadFromFileSpec(spec, VHI_SHARE) &&
                               m_conditions->LoadFromFileSpec(spec, VHI_SHARE) &&
                               m_adsorptive->LoadFromFileSpec(spec, VHI_SHARE) &&
                               m_reportOptions->LoadFromFileSpec(spec, VHI_SHARE)
                           ? 1
                           : 0;
    {
        // Older tables assign their points to this sample's report kinds.
        CGasAdsCollectedData other(spec, VHI_SHARE);
        CGasCollPressTable& table = other.GetPortData();
        // Version 0 or 1 tables with rows only. The source's collected data are a local object
        // opened for sharing, given this sample's adsorptive before the points are assigned, and
        // discarded at the end of the block.
        if (other.IsOpen() && table.GetPoints().GetRowCount() > 0 && table.GetStoredVersion() < 2) {
            other.SetAdsorptive(m_adsorptive);
            table.AssignReportPoints(*m_reportOptions, 0, false);
        }
    }
    // Looks at this document's own file, not at the source: the conditions just loaded are
    // adjusted to suit a "7741" document.
    if (CSubsetFile* file = GetSubsetFile()) {
        const bool old = file->GetAttribute(kSmpAttrApplication) == CStr(u"7741") ||
                         file->GetAttribute(kSmpAttrOrigin) == CStr(u"7741");
        if (old && m_conditions->m_poAndT.m_poOption == PoMeasuredAtInterval)
            m_conditions->m_poAndT.m_poOption = PoMeasured5;
    }
    WarnOlderApplication(spec);
    m_information->collectedDataType = dataType;
    m_information->optionNumber = optionNumber;
    GetNumbering().LoadFromFileSpec(spec, VHI_SHARE);
    return result;
}

int CGasAdsSample::ApplyTemplateSettings(const CFileSpec& spec, bool) { return LoadConditionsFrom(spec, false); }

// Despite its name this writes: an empty spec or the document's own spec saves in place according
// to the access mode, and any other spec goes to SaveAs.
int CGasAdsSample::OpenFile(const CFileSpec& spec) {
    if (!IsOpen()) return 0;
    CSubsetFile* file = GetSubsetFile();
    if (!spec.IsEmpty() && !(file && spec == file->GetFileSpec())) return SaveAs(spec);
    const std::int32_t mode = GetAccessMode();
    if (mode == VHI_SAMPLE_5 || mode == VHI_SAMPLE_MODIFIABLE) return SaveToFile(file);
    // In this mode only the collected data, the log and the report options are written; the
    // information, tube, degas and conditions sections in the file are not touched.
    if (mode == VHI_SAMPLE_4) {
        const std::shared_ptr<CSampleLog> log = GetSampleLog();
        if (!SaveCollectedData(file) || !log || !log->SaveToFile(file) || !m_reportOptions ||
            !m_reportOptions->SaveToFile(file))
            return 0;
        if (IsTopLevel() && file) file->SaveAttributes();
        return 1;
    }
    return SaveAs(spec);
}

int CGasAdsSample::SaveCollectedData(CSubsetFile* file) { return m_collected ? m_collected->SaveToFile(file) : 0; }

// Flags are bits: 8 resets the data, 4 or 12 also rebuilds the table, and 3 does nothing. Removing
// all rows before sizing to 1 ensures that the remaining row is a new one.
void CGasAdsSample::ClearCollectedData(std::uint32_t flags) {
    if (!(flags & 4u) && !(flags & 8u)) return;
    if (!m_collected) return;
    m_collected->ResetToDefaults();
    if (flags & 4u) {
        CPressureTable& points = m_collected->GetPortData().GetPoints();
        points.RemoveAll();
        points.SetSize(1);
    }
}

bool CGasAdsSample::IsSelectable() const {
    if (IsOpenRefused() || !m_collected) return false;
    return m_collected->GetAdsorptionPointCount() != 0 && m_collected->GetPointCount() > 0;
}

// Answers true when the numbering came from a method or from the default sample. Otherwise false,
// with `numbering` set to defaults for an unrelated source, or possibly left incomplete when a
// method cannot be read or no default sample exists.
bool CGasAdsSample::GetFileNumbering(const CFileSpec& newSample, const CFileSpec& source, NewSampleIDControl& numbering) {
    // The numbering a new sample takes over from the file it is made from. `newSample` only
    // places the name search: with an extension the chosen number is taken for good.
    const CFileSubsystem* files = GetFileSubsystem();
    auto* typeSample = dynamic_cast<CSampleBase*>(files ? files->GetTypeSubset(0) : nullptr);
    CFileSpec target = newSample;
    if (source.GetExtension().CompareNoCaseText(u".MTH") == 0) {
        const IMainFrame* frame = IMainFrame::Get();
        // A method already open in the main frame is used directly, so its current counter
        // applies. Otherwise the file is opened exclusively, and `own` keeps that document alive
        // until the function returns.
        auto* method = dynamic_cast<CGasAdsSample*>(frame ? frame->FindDocumentByFile(source) : nullptr);
        std::unique_ptr<CGasAdsMethod> own;
        if (!method) {
            own = std::make_unique<CGasAdsMethod>(source, VHI_EXCLUSIVE);
            own->InitialiseAfterOpen(true);
            if (!own->IsOpen() || !own->CGasAdsMethod::LoadFromFile(own->GetSubsetFile())) return false;
            method = own.get();
        }
        numbering.CopySettings(method->GetNumbering());
        target.SetFolderPath(numbering.GetFolder());
        // Both flags are needed for the method's own counter. If either is off, the ID template
        // and counter come from the default sample, while the folder is still the method's.
        if (numbering.useOwnNumbering && numbering.useOwnFolder) {
            const int number = MakeNextSampleFileName(target, method, method);
            // A spec without an extension is only a preview and leaves the counter alone. With
            // one, the counter is advanced and the empty spec makes OpenFile save the method, so
            // the next sample gets a later number.
            if (!newSample.GetExtension().IsEmpty()) {
                method->GetNumbering().AdvanceCounter();
                method->OpenFile(CFileSpec());
            }
            // A negative number is raised to 0 before the cast, which would otherwise turn -1 into
            // a huge unsigned counter.
            numbering.SelectCounter(source, static_cast<std::uint32_t>(std::max(number, 0)));
        } else {
            if (!typeSample) return false;
            numbering.SetIdTemplate(typeSample->GetNumbering().GetIdTemplate());
            const int number = MakeNextSampleFileName(target, typeSample, typeSample);
            numbering.SelectCounter(typeSample->GetFileSpec(), static_cast<std::uint32_t>(std::max(number, 0)));
        }
        return true;
    }
    if (typeSample && source == typeSample->GetFileSpec()) {
        target.SetFolderPath(GetSampleFolder());
        const int number = MakeNextSampleFileName(target, typeSample, typeSample);
        numbering.CopySettings(typeSample->GetNumbering());
        numbering.SelectCounter(CFileSpec(), static_cast<std::uint32_t>(std::max(number, 0)));
        return true;
    }
    const NewSampleIDControl defaults;
    numbering.CopySettings(defaults);
    numbering.SelectCounter(CFileSpec(), 0);
    return false;
}

// Pages are created in the order information, degas, conditions, report options. The degas page is
// left out when the file subsystem says so; without a subsystem it is shown.
int CGasAdsSample::CreateEditors(CContainer* container) {
    // A method's page edits the defaults its samples start from, with its numbering.
    if (!m_information) return 0;
    const bool information = IsMethod() ? m_information->CreateDefaultsEditor(container, this, &GetNumbering())
                                        : m_information->CreateEditor(container, this);
    if (!information) return 0;
    const CFileSubsystem* files = GetFileSubsystem();
    if (m_degas && (!files || files->IsShowDegasConditions()) && !m_degas->CreateEditors(container)) return 0;
    if (m_conditions) m_conditions->CreateEditors(container);
    if (m_reportOptions) m_reportOptions->CreateEditors(container);
    return 1;
}

// The template and the editor class are both chosen by IsMethod and must stay paired. The template
// is measured first, so no editor is made for one that cannot be laid out.
CVHEditor* CGasAdsSample::CreateSimpleEditor(ui::Window* parent) {
    auto* container = dynamic_cast<CContainer*>(parent);
    const unsigned templateId = IsMethod() ? res::IDD_MTH_SIMPLE : res::IDD_SMP_SIMPLE;
    if (!container || !MeasureDialogTemplate(templateId).success) return nullptr;
    if (IsMethod()) return new CGasAdsSimpleMethodEditor(static_cast<int>(templateId), this, container);
    return new CGasAdsSimpleSampleEditor(static_cast<int>(templateId), this, container);
}

int CGasAdsSample::CreateSecondViewEditors(CContainer* container) { return OpenSimpleEditor(container); }

// Reads the numbering before the sample's sections, the same order as SaveToFile. If the numbering
// fails, the sample's load is not entered, so its reset does not happen either.
int CGasAdsMethod::LoadFromFile(CSubsetFile* file) {
    if (!file || !GetNumbering().LoadFromFile(file)) return 0;
    return CGasAdsSample::LoadFromFile(file);
}

int CGasAdsMethod::SaveToFile(CSubsetFile* file) {
    if (!file || !GetNumbering().SaveToFile(file)) return 0;
    return CGasAdsSample::SaveToFile(file);
}

// Construction and initialisation are separate steps because the latter relies on virtual calls.
// Null means the document's memory could not be allocated; a document that failed to open is still
// returned, so callers have to check IsOpen.
CCoordSubset* CreateGasAdsSample(const CFileSpec& spec, std::int32_t mode) {
    auto* sample = new (std::nothrow) CGasAdsSample(spec, mode);
    if (sample) sample->InitialiseAfterOpen(true);
    return sample;
}

// Unlike the sample factory this only attaches to the file. GetFileNumbering, which needs the
// stored numbering, loads its method explicitly.
CCoordSubset* CreateGasAdsMethod(const CFileSpec& spec, std::int32_t mode) {
    auto* method = new (std::nothrow) CGasAdsMethod(spec, mode);
    if (method) method->InitialiseAfterOpen(false);
    return method;
}

// The switch lives in the adsorptive, which the parent sample reaches, so the request goes up
// through the parent. Under any other kind of parent, or none, nothing happens.
void CGasAdsCollectedData::SetUsesEnteredNonIdeality(bool entered) {
    if (auto* sample = dynamic_cast<CGasAdsSample*>(GetParent())) sample->SetAdsorptiveSwitch(entered);
}
