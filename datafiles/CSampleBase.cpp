/*
 * Ties a sample's in-memory status, numbering and log to the attributes of its file, with the
 * access mode deciding what may be written or shared. Opening reads the status from the
 * attributes; SetStatus changes it there ahead of a save and remembers the old text, which the
 * destructor puts back unless a save has released it. Information and collected data come from
 * subclasses through getters that may return null, so the forwarding methods fall back to empty
 * values or do nothing. The free functions at the end step a type object's counter until a file
 * name is free.
 */
#include "datafiles/CSampleBase.h"

#include "datafiles/CBaseEvtNotify.h"
#include "datafiles/CFileManager.h"
#include "datafiles/CFileSubsystem.h"
#include "datafiles/CSampleInformationBase.h"
#include "datafiles/CSubsetFile.h"
#include "datafiles/CVHIHub.h"
#include "datafiles/CollectedDataBase.h"
#include "datafiles/IMainFrame.h"
#include "datafiles/SampleStatus.h"
#include "foundation/COptionKeyNotify.h"
#include "foundation/LogDispatch.h"
#include "foundation/MessageFormat.h"
#include "resources/ids/DataFiles.h"

#include <boost/format.hpp>

#include <string>

namespace {

// These numbers index the attributes of stored files, so changing one would make existing files
// read wrongly.
constexpr std::int16_t kAttrApplication = 0;
constexpr std::int16_t kAttrFormatVersion = 1;
constexpr std::int16_t kAttrObjectKind = 2;
constexpr std::int16_t kAttrStatus = 3;
constexpr std::int16_t kAttrDescription = 4;
constexpr std::int16_t kAttrSourceDescription = 9;
// Stands in for a missing or zero status, so a sample without a stored one still has a bit that a
// mask can match.
constexpr std::uint16_t kStatusNone = 8;
constexpr int kUserRightsFlag = 7;

CStr NumberText(int value) {
    return CStr::FromUtf8(std::to_string(value));
}

// A function-local static is built on first use, so the source can be installed at any point of
// start-up.
CSampleBase::StatusMaskSource& StatusMaskSlot() {
    static CSampleBase::StatusMaskSource source;
    return source;
}

// Getters return references, so the fallback text must outlive the call; a local CStr would
// dangle.
const CStr& SampleBaseEmptyText() {
    static const CStr empty;
    return empty;
}

// Shared fallback for the time stamp getters, cleared once when it is first asked for.
const CTimeStamp& UnsetStamp() {
    static const CTimeStamp stamp = [] {
        CTimeStamp s;
        s.Clear();
        return s;
    }();
    return stamp;
}

} // namespace

// Asks the hub for the file key only in the two modes listed and only when the base constructor
// left no subset file. A refusal sets the open state to 50, which is 0x32: low digit 2 makes
// IsOpenRefused true, and high digit 3 selects the "in use" message in ReportOpenError. The
// initial 4 counts as not refused.
CSampleBase::CSampleBase(const CFileSpec& file, std::int32_t mode)
    : CCoordSubset(file, mode, 0), m_numbering(this) {
    if ((mode == VHI_EXCLUSIVE || mode == VHI_SAMPLE_MODIFIABLE) && !GetSubsetFile()) {
        auto* hub = CVHIHub::GetInstance();
        if (hub && hub->AskFileKey(this, SFileKey{0, file}) == VHI_REFUSE) m_openState = 50;
    }
}

// A status still held was never saved, so the file object gets back the text it had before the
// first SetStatus. An empty saved text is restored as well, which is why the flag decides and not
// the text.
CSampleBase::~CSampleBase() {
    if (m_statusHeld) {
        if (auto* file = GetSubsetFile()) file->SetAttribute(kAttrStatus, m_savedStatus);
    }
    m_log.reset();
}

// Returns the status to 8. Attributes are rewritten only for a top-level sample opened
// exclusively; in other modes the file keeps what it has.
void CSampleBase::Reset() {
    m_status = kStatusNone;
    if (IsTopLevel() && GetAccessMode() == VHI_EXCLUSIVE) WriteDocumentAttributes(GetSubsetFile());
    if (m_log) m_log->Reset();
}

// Nothing is taken from the stream: the status lives in the attributes, so re-reading those is the
// whole job.
bool CSampleBase::ReadBody(std::istream&) {
    OnFileOpened(GetSubsetFile());
    return true;
}

// No file, or a status that reads as 0, gives 8; a stored 2 gives 2.
void CSampleBase::OnFileOpened(CSubsetFile* file) {
    const int status = file ? LeadingInteger(file->GetAttribute(kAttrStatus)) : 0;
    m_status = status == 0 ? kStatusNone : static_cast<std::uint16_t>(status);
}

// Answers only for its own file and only in the two modes tested; otherwise `status` is left as it
// was, so a caller must look at the response first.
EVHIResponse CSampleBase::QueryFileStatus(const SFileKey& key, std::uint16_t& status) {
    if (!(key == GetFileKey())) return CCoordSubset::QueryFileStatus(key, status);
    const std::int32_t mode = GetAccessMode();
    if (mode != VHI_EXCLUSIVE && mode != VHI_MODIFIABLE) return VHI_NOT_CONCERNED;
    status = m_status;
    return VHI_HANDLED;
}

// Decides whether this holder tolerates another opening of the same file in the requested mode. An
// exclusive holder lets modes VHI_SAMPLE_4 and VHI_SAMPLE_5 in only when the share flag is set,
// and two holders in the same one of these modes exclude each other. Cases that break out of the
// switch are left to the base class, so leaving the switch does not mean consent.
EVHIResponse CSampleBase::CanShareFile(const SFileKey& key, std::int32_t requested) {
    if (!(key == GetFileKey())) return CCoordSubset::CanShareFile(key, requested);
    const std::int32_t own = GetAccessMode();
    const EVHIResponse byFlag = m_shareFlag ? VHI_HANDLED : VHI_REFUSE;
    switch (requested) {
    case VHI_EXCLUSIVE:
        if (own == VHI_EXCLUSIVE || own == VHI_SAMPLE_5) return VHI_REFUSE;
        break;
    case VHI_SAMPLE_4:
        if (own == VHI_SAMPLE_4) return VHI_REFUSE;
        return own == VHI_EXCLUSIVE ? byFlag : VHI_HANDLED;
    case VHI_SAMPLE_5:
        if (own == VHI_EXCLUSIVE) return byFlag;
        return own == VHI_SAMPLE_5 ? VHI_REFUSE : VHI_HANDLED;
    case VHI_SAMPLE_MODIFIABLE:
        if (own == VHI_SAMPLE_MODIFIABLE || own == VHI_SAMPLE_5) return VHI_REFUSE;
        break;
    default:
        break;
    }
    return CCoordSubset::CanShareFile(key, requested);
}

// Takes over a status announced for this file. It goes through SetStatus, so an exclusive holder
// also updates the attribute and holds the old text for a close without saving.
EVHIResponse CSampleBase::OnFileStatusChanged(const SFileKey& key, std::uint16_t status) {
    if (!(key == GetFileKey())) return CCoordSubset::OnFileStatusChanged(key, status);
    const std::int32_t mode = GetAccessMode();
    if (mode != VHI_EXCLUSIVE && mode != VHI_MODIFIABLE) return VHI_NOT_CONCERNED;
    SetStatus(status);
    return VHI_HANDLED;
}

unsigned CSampleBase::GetNothingToReportText() const { return res::IDS_SAMPLE_NOTHING_TO_REPORT; }

// The low hex digit of the state tells whether the sample handles the error itself, the high one
// why. State 50 passes the first test with 2 and gives reason 3; the initial state 4 goes to the
// base class. Reasons other than 2 and 3 return 0 without a message.
int CSampleBase::ReportOpenError() {
    if ((m_openState & 0x0F) > 2) return CCoordSubset::ReportOpenError();
    const int reason = m_openState >> 4;
    if (reason == 2 || reason == 3) {
        const unsigned id = reason == 2 ? res::IDS_SAMPLE_OPEN_REFUSED : res::IDS_SAMPLE_IN_USE;
        ShowMessage(CStr(FormatFromResource(id) % GetFileSpec().GetFullPath()));
    }
    return 0;
}

// An empty spec or the file's own one means saving in place, where two modes have their own path:
// VHI_SAMPLE_5 writes attributes only, VHI_SAMPLE_4 the body through SaveInPlace and then the
// attributes. Everything else, a new file included, goes to the base class.
int CSampleBase::SaveAs(const CFileSpec& spec) {
    if (!IsOpen()) return 0;
    CSubsetFile* file = GetSubsetFile();
    if (file && (spec.IsEmpty() || spec == file->GetFileSpec())) {
        // From here on the destructor leaves the status attribute alone, unless a later SetStatus
        // takes a new hold.
        m_statusHeld = false;
        const std::int32_t mode = GetAccessMode();
        if (mode == VHI_SAMPLE_5) return SaveToFile(file);
        if (mode == VHI_SAMPLE_4) {
            const int saved = SaveInPlace();
            // Attributes follow only a successful body save, and only for a top-level sample,
            // since a nested one does not own the document's attributes.
            if (saved && IsTopLevel()) file->SaveAttributes();
            return saved;
        }
    }
    return CCoordSubset::SaveAs(spec);
}

// Answers 0 without touching the file when it is not open or the mode is not one of the three;
// VHI_SAMPLE_5 is not among them.
int CSampleBase::Flush() {
    const std::int32_t mode = GetAccessMode();
    CSubsetFile* file = GetSubsetFile();
    if (!IsOpen() || !file || (mode != VHI_EXCLUSIVE && mode != VHI_SAMPLE_4 && mode != VHI_SAMPLE_MODIFIABLE))
        return 0;
    return file->Rewind() ? 1 : 0;
}

// Only sets the values in the file object; the caller has to call SaveAttributes to store them, as
// SaveToFile does. Without sample information both descriptions are written empty, replacing older
// text.
void CSampleBase::WriteDocumentAttributes(CSubsetFile* file) {
    if (!file) return;
    const std::int32_t mode = GetAccessMode();
    // In VHI_SAMPLE_4 the status is written only when it is 2; with any other value the attribute
    // stays as it is, while the remaining attributes are still set.
    if (mode == VHI_EXCLUSIVE || mode == VHI_SAMPLE_MODIFIABLE || (mode == VHI_SAMPLE_4 && m_status == 2))
        file->SetAttribute(kAttrStatus, NumberText(m_status));
    const CSampleInformationBase* info = GetSampleInformation();
    file->SetAttribute(kAttrDescription, info ? info->GetComment() : CStr());
    file->SetAttribute(kAttrFormatVersion, CStr(u"V01.00"));
    file->SetAttribute(kAttrObjectKind, GetObjectKindTag(file));
    file->SetAttribute(kAttrSourceDescription, info ? info->sourceDescription : CStr());
}

CStr CSampleBase::GetObjectKindTag(const CSubsetFile*) const { return CStr(u"Sample"); }

// A nested sample writes no attributes and answers 1. For a top-level one the hold on the old
// status ends only after the write is confirmed, so after a failed write the destructor still
// restores it.
int CSampleBase::SaveToFile(CSubsetFile* file) {
    if (!file) return 0;
    int ok = 1;
    if (IsTopLevel()) {
        WriteDocumentAttributes(file);
        // The status and description live in the attribute section: a save that could not
        // write it has not saved the sample. The folder's list is a copy, which catches up.
        file->SaveAttributes();
        ok = file->WereAttributesSaved() ? 1 : 0;
        if (ok) m_statusHeld = false;
    }
    NotifySampleSaved(GetFileSpec(), file->GetFileSpec());
    return ok;
}

const CStr& CSampleBase::GetComment() const {
    const CSampleInformationBase* info = GetSampleInformation();
    return info ? info->GetComment() : SampleBaseEmptyText();
}

void CSampleBase::SetComment(const CStr& text) {
    if (CSampleInformationBase* info = GetSampleInformation()) info->SetComment(text);
}

// Tests the status in memory first, then the one converted from the file's attributes, as the two
// may differ. Status 8 with mask 12 matches at once. Without an installed source the mask is 0 and
// nothing matches.
bool CSampleBase::IsStatusInMask() const {
    const auto& source = StatusMaskSlot();
    const std::uint16_t mask = source ? source() : 0;
    if (m_status & mask) return true;
    const CSubsetFile* file = GetSubsetFile();
    if (!file) return false;
    const int converted = ConvertSampleStatus(file->GetAttribute(kAttrApplication), file->GetAttribute(kAttrStatus));
    return (mask & converted) != 0;
}

const CTimeStamp& CSampleBase::GetDataTimeStamp1() const {
    const CollectedDataBase* data = GetCollectedData();
    return data ? data->GetTimeStamp1() : UnsetStamp();
}

const CTimeStamp& CSampleBase::GetDataTimeStamp2() const {
    const CollectedDataBase* data = GetCollectedData();
    return data ? data->GetTimeStamp2() : UnsetStamp();
}

// A result of 0 can mean a stored 0 or no collected data.
std::uint16_t CSampleBase::GetDataWord1() const {
    const CollectedDataBase* data = GetCollectedData();
    return data ? data->GetWord1() : 0;
}

// Byte 2 gives 'C', 66 gives 'B' and 200 gives 'Z'. Missing data counts as byte 0 and so gives
// 'A'.
char16_t CSampleBase::GetPortLetter() const {
    const CollectedDataBase* data = GetCollectedData();
    const std::uint8_t port = data ? data->GetPortByte() : 0;
    if (port < 32) return static_cast<char16_t>(u'A' + port);
    if (port <= 126) return static_cast<char16_t>(port);
    return u'Z';
}

const CStr& CSampleBase::GetDataText() const {
    const CollectedDataBase* data = GetCollectedData();
    return data ? data->GetText() : SampleBaseEmptyText();
}

std::uint16_t CSampleBase::GetDataWord2() const {
    const CollectedDataBase* data = GetCollectedData();
    return data ? data->GetWord2() : 0;
}

// The value in memory changes in every mode, even when the hub later refuses. What reaches the
// file and who is told depends on the access mode.
void CSampleBase::SetStatus(std::uint16_t status) {
    m_status = status;
    const std::int32_t mode = GetAccessMode();
    CSubsetFile* file = GetSubsetFile();
    auto* hub = CVHIHub::GetInstance();
    if (mode == VHI_EXCLUSIVE || mode == VHI_SAMPLE_5 || mode == VHI_SAMPLE_MODIFIABLE) {
        if (IsTopLevel() && file) {
            // Only the first change since the last save is remembered. From "8" to 2 and then to
            // 4, the held text stays "8"; storing it again would make the destructor restore the
            // unsaved 2.
            if (!m_statusHeld) {
                m_savedStatus = file->GetAttribute(kAttrStatus);
                m_statusHeld = true;
            }
            file->SetAttribute(kAttrStatus, NumberText(status));
        }
        if (hub) hub->NotifyChanged(this, GetFileKey(), status);
    } else if (mode == VHI_SAMPLE_4) {
        // This mode asks before it writes: a refusal keeps the attribute unchanged, while no hub
        // at all counts as consent. No old text is held here, so closing does not undo the change.
        const EVHIResponse answer = hub ? hub->NotifyStatusChanged(this, GetFileKey(), status) : VHI_NOT_CONCERNED;
        if (answer != VHI_REFUSE && IsTopLevel() && file) file->SetAttribute(kAttrStatus, NumberText(status));
    }
}

// Like the setters after it, this drops the value silently when there is no collected data.
void CSampleBase::SetDataTimeStamp1(std::int64_t utcSeconds) {
    if (CollectedDataBase* data = GetCollectedData()) data->SetTimeStamp1(utcSeconds);
}

void CSampleBase::SetDataTimeStamp2(std::int64_t utcSeconds) {
    if (CollectedDataBase* data = GetCollectedData()) data->SetTimeStamp2(utcSeconds);
}

void CSampleBase::SetDataWord1(std::uint16_t value) {
    if (CollectedDataBase* data = GetCollectedData()) data->SetWord1(value);
}

void CSampleBase::SetPortByte(std::uint8_t port) {
    if (CollectedDataBase* data = GetCollectedData()) data->SetPortByte(port);
}

void CSampleBase::SetDataText(const CStr& text) {
    if (CollectedDataBase* data = GetCollectedData()) data->SetText(text);
}

void CSampleBase::MarkDataWord2() {
    if (CollectedDataBase* data = GetCollectedData()) data->MarkWord2();
}

// The base reads no template, and this 0 makes ApplyTemplateFile fail unless a subclass overrides
// it.
int CSampleBase::ApplyTemplateSettings(const CFileSpec&, bool) {
    return 0;
}

// The log is optional, and the general message depends only on the option flag, so an entry can
// reach either, both or neither.
void CSampleBase::AddLogEntry(const CTimeStamp& time, const CStr& text) {
    if (m_log) m_log->AddEntry(time, text);
    if (GetOptionFlag(kUserRightsFlag))
        LogInformation(CStr(boost::wformat(L"%s: %s") % GetFileSpec().GetCompactPath(54) % text));
}

// Replaces an earlier log. The new one stays in place even when it is not open, so the result must
// be checked.
bool CSampleBase::CreateSampleLog() {
    m_log = std::make_shared<CSampleLog>(this);
    return m_log->IsOpen();
}

// The next ID is formatted once and put into all three fields, so they agree.
void CSampleBase::FillIdPlaceholders(const CStr& id) {
    CSampleInformationBase* info = GetSampleInformation();
    if (!info) return;
    const CStr text = id.IsEmpty() ? m_numbering.FormatNextId() : id;
    for (std::int16_t k = 1; k <= 3; ++k) info->FillIdPlaceholder(k, text);
}

// Loads the settings first and stops if that fails, before source text or numbering change. Then
// it picks the numbering: the type object's own file keeps the current counter, while another
// template brings its own settings or falls back on those of the type object.
bool CSampleBase::ApplyTemplateFile(const CFileSpec& spec, bool checkCounter) {
    if (!ApplyTemplateSettings(spec, checkCounter)) return false;
    const CFileSubsystem* subsystem = GetFileSubsystem();
    CCoordSubset* typeObject = subsystem ? subsystem->GetTypeSubset(0) : nullptr;
    CSampleInformationBase* info = GetSampleInformation();
    if (typeObject && spec == typeObject->GetFileSpec()) {
        if (info) info->sourceDescription = CStr(res::IDS_SOURCE_NONE);
        m_numbering.SelectCounter(spec, m_numbering.GetCounter());
    } else {
        auto* manager = CFileManager::GetInstance();
        if (info && manager) info->sourceDescription = manager->GetFileAttribute(spec, kAttrDescription);
        // The wildcard pattern is passed only when the caller wants the counter checked and this
        // numbering has none for the template yet; otherwise the pattern is empty.
        const bool findCounter = checkCounter && !m_numbering.HasCounterFor(spec);
        NewSampleIDControl numbering;
        GetFileNumbering(findCounter ? CFileSpec(u"*.SMP") : CFileSpec(), spec, numbering);
        m_numbering.CopySettings(numbering);
        // Both flags are needed for the template's own counter. With just one set, ID template and
        // counter come from the type object, if it is a CSampleBase; otherwise the copied settings
        // stand.
        if (numbering.useOwnNumbering && numbering.useOwnFolder) {
            m_numbering.SelectCounter(spec, numbering.GetCounter());
        } else if (auto* type = dynamic_cast<CSampleBase*>(typeObject)) {
            m_numbering.SetIdTemplate(type->GetNumbering().GetIdTemplate());
            m_numbering.SelectCounter(type->GetFileSpec(), type->GetNumbering().GetCounter());
        }
    }
    // Comes last because an empty ID is formatted from the numbering chosen above.
    FillIdPlaceholders(CStr());
    return true;
}

// The counter value is taken over but tied to this sample's own file, not to the file of `other`.
void CSampleBase::TakeNumberingFrom(const NewSampleIDControl& other) {
    m_numbering.SetIdTemplate(other.GetIdTemplate());
    m_numbering.SelectCounter(GetFileSpec(), other.GetCounter());
}

void CSampleBase::SetUserValue2(const CStr& text) {
    if (CSampleInformationBase* info = GetSampleInformation()) info->SetUserValue(2, text);
}

void CSampleBase::SetUserValue3(const CStr& text) {
    if (CSampleInformationBase* info = GetSampleInformation()) info->SetUserValue(3, text);
}

const CStr& CSampleBase::GetUserValue2() const {
    const CSampleInformationBase* info = GetSampleInformation();
    return info ? info->GetUserValue(2) : SampleBaseEmptyText();
}

const CStr& CSampleBase::GetDataTimeText1() const {
    const CollectedDataBase* data = GetCollectedData();
    return data ? data->GetTimeText1() : SampleBaseEmptyText();
}

const CStr& CSampleBase::GetDataTimeText2() const {
    const CollectedDataBase* data = GetCollectedData();
    return data ? data->GetTimeText2() : SampleBaseEmptyText();
}

// The counter steps before the name is made, so the name carries the new number. With `advance`
// false nothing is changed or saved.
CStr CSampleBase::NextFileName(bool advance, const CStr& nameTemplate) {
    if (advance) {
        m_numbering.AdvanceCounter();
        SaveAs(GetFileSpec());
    }
    return m_numbering.MakeFileName(nameTemplate);
}

// An empty function is accepted and makes the mask 0.
void CSampleBase::SetStatusMaskSource(StatusMaskSource source) {
    StatusMaskSlot() = std::move(source);
}

// `typeObject` supplies and keeps the counter, `templateObject` only the name pattern. With the
// counter at 7 and the names for 7 and 8 taken, the object is advanced and saved twice and the
// result is 9. On -1 from the search, `spec` holds the last name tried.
int MakeNextSampleFileName(CFileSpec& spec, CSampleBase* typeObject, CSampleBase* templateObject) {
    if (!typeObject || !templateObject) {
        const CFileSubsystem* subsystem = GetFileSubsystem();
        auto* fallback = subsystem ? dynamic_cast<CSampleBase*>(subsystem->GetTypeSubset(0)) : nullptr;
        if (!typeObject) typeObject = fallback;
        if (!templateObject) templateObject = fallback;
        if (!typeObject || !templateObject) return -1;
    }
    const CStr nameTemplate = templateObject->GetNumbering().fileNameTemplate;
    // Without a main frame only the disk is consulted.
    const auto isFree = [](const CFileSpec& candidate) {
        const IMainFrame* frame = IMainFrame::Get();
        return !candidate.Exists() && !(frame && frame->IsFileOpenInEditor(candidate));
    };
    // The current number is tried without advancing, so a free name costs no save.
    spec.SetBaseName(typeObject->NextFileName(false, nameTemplate) + u".*");
    const std::uint32_t start = typeObject->GetNumbering().GetCounter();
    while (!isFree(spec)) {
        const CFileSpec previous = spec;
        // A pattern whose name does not change with the counter ends here after one step, since
        // the second name equals the first.
        spec.SetBaseName(typeObject->NextFileName(true, nameTemplate) + u".*");
        // The same name again, or the counter back where it began: every name is taken.
        if (spec == previous || typeObject->GetNumbering().GetCounter() == start) return -1;
    }
    return static_cast<int>(typeObject->GetNumbering().GetCounter());
}

// One object serves as type and template; if there is none for `typeId`, the callee falls back on
// type 0.
int MakeNextSampleFileNameFor(CFileSpec& spec, std::uint16_t typeId) {
    const CFileSubsystem* subsystem = GetFileSubsystem();
    auto* type = subsystem ? dynamic_cast<CSampleBase*>(subsystem->GetTypeSubset(typeId)) : nullptr;
    return MakeNextSampleFileName(spec, type, type);
}

void CSampleBase::FillReport(CReportModel&) {}
