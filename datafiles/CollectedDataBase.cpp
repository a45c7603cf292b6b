/*
 * Keeps the header of a collected-data section and decides how that section reaches a file.
 * WriteHeader writes the newest layout only, while ReadHeader takes every version from 1 to 5, so
 * the two must agree field by field. CheckWriteRefused stores a refusal in m_writeRefused, and
 * SaveToFile later reads it to choose between a plain save and SaveMerged. Subclasses supply
 * SaveMerged.
 */
#include "datafiles/CollectedDataBase.h"

#include "datafiles/CSubsetFile.h"
#include "datafiles/CVHIHub.h"
#include "foundation/BinaryStream.h"

#include <istream>
#include <ostream>

namespace {

constexpr int kSerialNarrowBytes = 24;

// The text lives in the caller's string, so the returned reference stays good after the call.
// Formatting works on a copy, which leaves the member stamp untouched.
const CStr& CollectedTimeText(const CTimeStamp& stamp, CStr& shared) {
    if (stamp.IsUnset()) {
        shared.Empty();
    } else {
        CTimeStamp copy(stamp);
        shared = copy.FormatLocal();
    }
    return shared;
}

// A range test, so it depends on the VHI_ values between these two staying contiguous.
bool HoldsForWriting(std::int32_t mode) { return mode >= VHI_EXCLUSIVE && mode <= VHI_SAMPLE_MODIFIABLE; }

} // namespace

CollectedDataBase::CollectedDataBase(CCoordSubset* sample) : CCoordSubset(sample) { ResetHeader(); }

CollectedDataBase::CollectedDataBase(const CFileSpec& spec, std::int32_t mode) : CCoordSubset(spec, mode, 1) {
    ResetHeader();
}

// m_writeRefused is left alone here: a refusal must outlast a header reset.
void CollectedDataBase::ResetHeader() {
    m_modelCode = kDefaultModelCode;
    m_instrumentNumber = 0;
    m_portNumber = 0;
    m_optionFlag = 0;
    m_modelId.Empty();
    m_auxiliaryText.Empty();
    m_serialNumber.Empty();
    m_headerText.Empty();
    m_headerNote.Empty();
    m_startTime.Clear();
    m_endTime.Clear();
    m_stampTime.Clear();
    m_stampValues = {0, 0};
}

// The order of these writes is the file format. A new field needs a higher kHeaderVersion and a
// matching version test in ReadHeader.
bool CollectedDataBase::WriteHeader(std::ostream& out) const {
    WriteLE(out, kStringTag);
    WriteLE(out, kHeaderVersion);
    WriteLE(out, m_modelCode);
    WriteLE(out, m_instrumentNumber);
    WriteLE(out, m_portNumber);
    m_modelId.Write(out);
    m_auxiliaryText.Write(out);
    m_serialNumber.Write(out);
    m_headerNote.Write(out);
    WriteLE(out, m_optionFlag);
    m_startTime.WriteRaw(out);
    m_endTime.WriteRaw(out);
    WriteLE(out, m_stampValues[0]);
    WriteLE(out, m_stampValues[1]);
    m_stampTime.WriteRaw(out);
    m_headerText.Write(out);
    return out.good();
}

// Fields are stored as they arrive, so a false return can leave the object with some members new
// and others old.
bool CollectedDataBase::ReadHeader(std::istream& in) {
    std::uint16_t version = 1;
    // Without a tag the stream begins directly with the model code and counts as version 1.
    const bool tagged = PeekStringTag(in);
    if (tagged) {
        std::uint8_t tag = 0;
        if (!ReadLE(in, tag) || !ReadLE(in, version)) return false;
    }
    if (!ReadLE(in, m_modelCode) || !ReadLE(in, m_instrumentNumber)) return false;
    if (version >= 2) {
        if (!ReadLE(in, m_portNumber)) return false;
        m_modelId.Read(in);
        m_auxiliaryText.Read(in);
    } else {
        // This layout has no such fields; clearing them keeps values of an earlier read from
        // surviving.
        m_portNumber = 0;
        m_modelId.Empty();
        m_auxiliaryText.Empty();
    }
    if (tagged)
        m_serialNumber.Read(in);
    else
        m_serialNumber.ReadNarrowText(in, kSerialNarrowBytes);
    if (version >= 4) m_headerNote.Read(in);
    if (!ReadLE(in, m_optionFlag) || !m_startTime.ReadRaw(in) || !m_endTime.ReadRaw(in)) return false;
    if (version >= 3) {
        if (!ReadLE(in, m_stampValues[0]) || !ReadLE(in, m_stampValues[1]) || !m_stampTime.ReadRaw(in)) return false;
    } else {
        m_stampValues = {0, 0};
        m_stampTime.Clear();
    }
    m_headerText.Empty();
    if (version >= 5) m_headerText.Read(in);
    return in.good();
}

// Code 2 gives 'C', the default 32 stands for itself and gives a space, and 200 gives 'Z'.
char16_t CollectedDataBase::GetModelCode() const {
    if (m_modelCode < 32) return static_cast<char16_t>(u'A' + m_modelCode);
    if (m_modelCode <= 126) return static_cast<char16_t>(m_modelCode);
    return u'Z';
}

const CStr& CollectedDataBase::GetStartTimeText() const {
    static CStr shared;
    return CollectedTimeText(m_startTime, shared);
}

const CStr& CollectedDataBase::GetEndTimeText() const {
    static CStr shared;
    return CollectedTimeText(m_endTime, shared);
}

void CollectedDataBase::SetStamp(const CollectedDataBase& other) {
    m_stampValues = other.m_stampValues;
    m_stampTime = other.m_stampTime;
}

EVHIResponse CollectedDataBase::IsFileFree(const SFileKey& key, std::int32_t) {
    if (!(key == GetSectionKey())) return VHI_NOT_CONCERNED;
    return HoldsForWriting(GetAccessMode()) ? VHI_REFUSE : VHI_HANDLED;
}

// The flag is only ever set here, never cleared. Without a hub or a section key nobody is asked
// and the flag stays as it was.
void CollectedDataBase::CheckWriteRefused() {
    const SFileKey& key = GetSectionKey();
    CVHIHub* hub = CVHIHub::GetInstance();
    if (!hub || key == SFileKey{}) return;
    const std::int32_t mode = GetAccessMode();
    if (mode != VHI_EXCLUSIVE && mode != VHI_SAMPLE_5 && mode != VHI_MODIFIABLE) return;
    if (hub->AskMayWrite(this, key, 0) == VHI_REFUSE) m_writeRefused = true;
}

int CollectedDataBase::SaveToFile(CSubsetFile* file) {
    CVHIHub* hub = CVHIHub::GetInstance();
    if (!file || !hub) return 0;
    // The object's own file keeps its hold: attaching again would change its access mode.
    const bool ownFile = file == GetSubsetFile() && !(GetSectionKey() == SFileKey{});
    // A foreign file is attached only for this save; an empty key means that failed, and nothing
    // is written.
    const SFileKey key = ownFile ? GetSectionKey()
                                 : hub->AttachFile(this, static_cast<std::int16_t>(GetSubsetId()),
                                                   file->GetFileSpec(), VHI_NORMAL);
    if (key == SFileKey{}) return 0;
    int written = 0;
    // m_writeRefused counts only for the object's own file, since the refusal was given for that
    // one.
    if (hub->AskMayWrite(this, key, 0) == VHI_REFUSE || (ownFile && m_writeRefused))
        written = SaveMerged(file);
    else
        written = CCoordSubset::SaveToFile(file);
    // Undoes only the attachment made above; detaching the own file would drop the object's hold
    // on it. A new early return before this point would leave a foreign file attached.
    if (!ownFile) hub->Detach(this, key);
    return written;
}

// Both failures answer 0 but differ: without a file the object is untouched, while a failed read
// puts it through Reset.
int CollectedDataBase::RereadSection() {
    CSubsetFile* file = GetSubsetFile();
    if (!file) return 0;
    const bool ok = file->ReadSection(*this, this);
    if (!ok) Reset();
    return ok ? 1 : 0;
}
