/*
 * Keeps the slots of a sample list as parallel vectors, all sized once from the count and indexed
 * by the same slot number. Most access passes through IsAccessible, which hides all but the
 * current slot in single-sample mode; an index that fails it is ignored or reads as empty. Paths
 * and documents have separate lives: storing and loading handle paths alone, releasing a document
 * keeps its path, and attaching one replaces both. The ready flag is adjusted as documents are
 * attached.
 */
#include "datafiles/CAnalysisSamplesData.h"

#include "datafiles/CSampleBase.h"
#include "foundation/BinaryStream.h"
#include "foundation/LogDispatch.h"
#include "foundation/MessageFormat.h"
#include "resources/ids/DataFiles.h"

#include <boost/format.hpp>

#include <algorithm>

namespace {
constexpr std::uint8_t kSamplesListInnerVersion = 1;
constexpr int kSamplesListPathShown = 54;
constexpr std::uint16_t kSampleFileType = 300;
} // namespace

// The static is made on the first call, so the hooks can be filled at any time; an unset hook is
// an empty function that callers must test before use.
SAnalysisSamplesHooks& AnalysisSamplesHooks() {
    static SAnalysisSamplesHooks hooks;
    return hooks;
}

// The vectors take their size from m_nCount, which works because the header declares it before
// them. A negative count becomes 0, and a count of 1 turns on single-sample mode with slot 0 as
// the current one.
CAnalysisSamplesData::CAnalysisSamplesData(std::uint16_t defaultType, std::int32_t count, std::uint32_t kindMask,
                                           std::uint32_t acceptedMask)
    : m_nKindMask(kindMask),
      m_nAcceptedMask(acceptedMask),
      m_nCount(std::max(0, count)),
      m_Files(static_cast<size_t>(m_nCount)),
      m_Samples(static_cast<size_t>(m_nCount)),
      m_States(static_cast<size_t>(m_nCount), 0),
      m_Values(static_cast<size_t>(m_nCount), 0),
      m_Assigned(static_cast<size_t>(m_nCount), 0),
      m_Selected(static_cast<size_t>(m_nCount), 0),
      m_nDefaultType(defaultType),
      m_bSingleSample(m_nCount == 1 ? 1 : 0) {
    Reset();
}

CAnalysisSamplesData::CAnalysisSamplesData(std::int32_t count) : CAnalysisSamplesData(kSampleFileType, count, 0, 0xFFFFFFFFu) {
    // The plain list of the analysis header: single-sample mode only when asked for.
    m_bSingleSample = 0;
}

CAnalysisSamplesData::~CAnalysisSamplesData() = default;

// Selection flags, single-sample mode, the feature set and the browse customisers survive a reset.
void CAnalysisSamplesData::Reset() {
    std::fill(m_Files.begin(), m_Files.end(), CFileSpec());
    std::fill(m_Samples.begin(), m_Samples.end(), nullptr);
    std::fill(m_States.begin(), m_States.end(), 0);
    std::fill(m_Values.begin(), m_Values.end(), 0);
    std::fill(m_Assigned.begin(), m_Assigned.end(), 0);
    m_nReady = 0;
    m_MethodFile = CFileSpec();
    m_MethodFile.SetExtension(u".MTH");
}

// The record holds no slot count, so it must be read by a list with as many slots as the one that
// wrote it. Paths go into a local vector first, so a short or bad record leaves the list
// unchanged.
bool CAnalysisSamplesData::ReadBody(std::istream& in) {
    std::uint8_t inner = 0;
    std::int16_t ready = 0;
    if (!ReadLE(in, inner) || inner != kSamplesListInnerVersion || !ReadLE(in, ready)) return false;
    std::vector<CFileSpec> files(static_cast<size_t>(m_nCount));
    for (CFileSpec& file : files)
        if (!file.Read(in)) return false;
    m_nReady = ready;
    for (size_t i = 0; i < files.size(); ++i) {
        // A sample file deleted since the list was stored is forgotten, and said so.
        if (!files[i].IsEmpty() && !files[i].Exists()) {
            LogError(CStr(FormatFromResource(res::IDS_SAMPLES_FILE_MISSING) % files[i].GetCompactPath(kSamplesListPathShown)));
            files[i] = CFileSpec();
        }
        m_Files[i] = files[i];
    }
    return true;
}

bool CAnalysisSamplesData::WriteBody(std::ostream& out) const {
    // Order and widths must match ReadBody: one byte, two bytes, then one path for each slot.
    WriteLE(out, kSamplesListInnerVersion);
    WriteLE(out, m_nReady);
    for (const CFileSpec& file : m_Files)
        if (!file.Write(out)) return false;
    return bool(out);
}

bool CAnalysisSamplesData::IsAccessible(std::int32_t slot) const {
    return InRange(slot) && (!m_bSingleSample || slot == m_nCurrentSlot);
}

// The current slot is not range-checked here; in single-sample mode an index out of range leaves
// no slot accessible.
void CAnalysisSamplesData::SetSingleSample(bool single, std::int32_t current) {
    m_bSingleSample = single ? 1 : 0;
    m_nCurrentSlot = current;
}

void CAnalysisSamplesData::AddBrowseCustomiser(std::function<void(CFileSelector&)> customiser) {
    // An empty function is dropped because calling one would throw.
    if (customiser) m_Customisers.push_back(std::move(customiser));
}

bool CAnalysisSamplesData::AnySlotLoaded() const {
    return std::any_of(m_Samples.begin(), m_Samples.end(), [](const auto& s) { return s != nullptr; });
}

void CAnalysisSamplesData::AttachSample(std::int32_t slot, const std::shared_ptr<CSampleBase>& sample) {
    if (!IsAccessible(slot)) return;
    // Must come before the store, or the new document would itself count as loaded. The flag is
    // raised only when the first document arrives, so later attachments can lower it but not raise
    // it again.
    if (!AnySlotLoaded()) m_nReady = 1;
    const size_t i = static_cast<size_t>(slot);
    m_Samples[i] = sample;
    // One shared bit is enough to clear the flag: with a kind mask of 4, status 6 clears it and
    // status 3 does not.
    if (sample && (sample->GetStatus() & m_nKindMask) != 0) m_nReady = 0;
    m_Files[i] = sample ? sample->GetFileSpec() : CFileSpec();
    // Attaching null to an empty list raised the flag above; this takes it back, as it does when
    // the last document is replaced by null.
    if (!AnySlotLoaded()) m_nReady = 0;
}

void CAnalysisSamplesData::ReleaseSlot(std::int32_t slot) {
    // Only this list's share is dropped, so the document lives on while others hold it. The path
    // stays, which lets ReopenAll open it again.
    if (IsAccessible(slot)) m_Samples[static_cast<size_t>(slot)].reset();
}

void CAnalysisSamplesData::ReleaseAll() {
    for (std::int32_t i = 0; i < m_nCount; ++i) ReleaseSlot(i);
}

void CAnalysisSamplesData::SaveSlot(std::int32_t slot) {
    std::shared_ptr<CSampleBase> sample = LockSlotSample(slot);
    if (!IsAccessible(slot) || !sample) return;
    // Writes only a document whose file is not on disk yet; an existing file is left as it is.
    if (!sample->GetFileSpec().Exists()) sample->SaveToFileSpec(sample->GetFileSpec());
}

// Compares the documents' own paths in all slots, accessible or not; a path remembered in a
// released slot does not count.
bool CAnalysisSamplesData::IsFileClosable(const CFileSpec& path) const {
    return std::none_of(m_Samples.begin(), m_Samples.end(),
                        [&](const auto& s) { return s && s->GetFileSpec() == path; });
}

void CAnalysisSamplesData::SetSlotState(std::int32_t slot, std::uint16_t state) {
    if (IsAccessible(slot)) m_States[static_cast<size_t>(slot)] = state;
}

std::uint16_t CAnalysisSamplesData::GetSlotState(std::int32_t slot) const {
    return IsAccessible(slot) ? m_States[static_cast<size_t>(slot)] : 0;
}

void CAnalysisSamplesData::SetSlotValue(std::int32_t slot, std::int32_t value) {
    if (IsAccessible(slot)) m_Values[static_cast<size_t>(slot)] = value;
}

std::int32_t CAnalysisSamplesData::GetSlotValue(std::int32_t slot) const {
    return IsAccessible(slot) ? m_Values[static_cast<size_t>(slot)] : 0;
}

CFileSpec CAnalysisSamplesData::GetSlotFile(std::int32_t slot) const {
    return IsAccessible(slot) ? m_Files[static_cast<size_t>(slot)] : CFileSpec();
}

// Checks the range only, like LockSlotSample, so in single-sample mode it also reaches slots that
// Sample reports as empty. The weak pointer does not keep the document open.
std::weak_ptr<CSampleBase> CAnalysisSamplesData::GetSlotSample(std::int32_t slot) const {
    return InRange(slot) ? m_Samples[static_cast<size_t>(slot)] : nullptr;
}

std::shared_ptr<CSampleBase> CAnalysisSamplesData::LockSlotSample(std::int32_t slot) const {
    return InRange(slot) ? m_Samples[static_cast<size_t>(slot)] : nullptr;
}

std::shared_ptr<CSampleBase> CAnalysisSamplesData::Sample(std::int32_t index) const {
    return IsAccessible(index) ? m_Samples[static_cast<size_t>(index)] : nullptr;
}

bool CAnalysisSamplesData::IsAssigned(std::int32_t slot) const {
    return IsAccessible(slot) && m_Assigned[static_cast<size_t>(slot)] != 0;
}

void CAnalysisSamplesData::ClearAssigned(std::int32_t slot) {
    if (IsAccessible(slot)) m_Assigned[static_cast<size_t>(slot)] = 0;
}

bool CAnalysisSamplesData::IsSelected(std::int32_t index) const {
    return IsAccessible(index) && m_Selected[static_cast<size_t>(index)] != 0;
}

void CAnalysisSamplesData::SetSelected(std::int32_t index, bool selected) {
    if (IsAccessible(index)) m_Selected[static_cast<size_t>(index)] = selected ? 1 : 0;
}

std::int16_t* CAnalysisSamplesData::SelectedFlag(std::int32_t index) {
    // A caller may keep the pointer because the vector is not resized after construction.
    // Inaccessible indexes share one dummy, so a write there changes no slot.
    return IsAccessible(index) ? &m_Selected[static_cast<size_t>(index)] : &m_nDummyFlag;
}
