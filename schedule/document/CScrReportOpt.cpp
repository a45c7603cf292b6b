/*
 * Holds the report options of a script as a description and a list, either as a section of a
 * schedule or as a document of its own. The section stores the description and the id of a
 * separate segment that holds the list. Saving therefore writes the list first, to learn its id,
 * and loading reads the section first, to find the list.
 */
#include "schedule/document/CScrReportOpt.h"

#include "datafiles/CFileManager.h"
#include "datafiles/CSubsetFile.h"
#include "foundation/BinaryStream.h"
#include "schedule/document/ScheduleKinds.h"
#include "schedule/document/ScheduleSegments.h"

#include <istream>
#include <new>
#include <ostream>

namespace {
constexpr int kScrRoptLegacyText = 41;
const char16_t* const kScrRoptDefault = u"Script Test Report Options";
} // namespace

CScrReportOpt::CScrReportOpt(int scriptKind, const CFileSpec& spec, std::int32_t mode)
    : CCoordSubset(spec, mode, 0), m_kind(scriptKind), m_description(kScrRoptDefault), m_list(scriptKind) {
    ReadOnConstruction();
}

CScrReportOpt::CScrReportOpt(int scriptKind, CCoordSubset* schedule)
    : CCoordSubset(schedule), m_kind(scriptKind), m_description(kScrRoptDefault), m_list(scriptKind) {
    ReadOnConstruction();
}

// ReadBody alone gets no more than the segment's id from a newer section, so LoadFromFile follows
// to fetch the list. Without an open file the defaults stay.
void CScrReportOpt::ReadOnConstruction() {
    m_segmentId = 0;
    Reload();
    if (IsOpen()) LoadFromFile(GetSubsetFile());
}

std::uint16_t CScrReportOpt::GetSubsetId() const { return ScheduleKind(m_kind).reportOptions; }

void CScrReportOpt::Reset() {
    m_description = CStr(kScrRoptDefault);
    m_list.Clear();
    m_segmentId = 0;
}

// Sections before version 2 carry the list inline after the description and have no segment, hence
// id 0. From version 2 on the id stands in its place.
bool CScrReportOpt::ReadBody(std::istream& in) {
    const bool goodAtStart = in.good();
    const std::uint8_t version = GetStoredVersion();
    if (version < 3)
        m_description.ReadNarrowText(in, kScrRoptLegacyText);
    else
        m_description.Read(in);
    if (version < 2) {
        m_segmentId = 0;
        if (!goodAtStart || !m_list.ReadFromStream(in)) return false;
    } else {
        ReadLE(in, m_segmentId);
        if (!goodAtStart) return false;
    }
    return in.good();
}

bool CScrReportOpt::WriteBody(std::ostream& out) const {
    m_description.Write(out);
    WriteLE(out, m_segmentId);
    return out.good();
}

int CScrReportOpt::LoadFromFile(CSubsetFile* file) {
    // The id is restored only at the end, because ReadReportList needs the one just read from
    // `file`.
    const std::uint16_t kept = m_segmentId;
    bool ok = CCoordSubset::LoadFromFile(file) != 0;
    if (ok && GetStoredVersion() >= 2) ok = ReadReportList(file);
    // An import keeps referring to the segment of the object's own file.
    if (file != GetSubsetFile()) m_segmentId = kept;
    return ok ? 1 : 0;
}

bool CScrReportOpt::ReadReportList(CSubsetFile* file) {
    return ReadScheduleSegment(file, ScheduleSegmentOwner(file, *this), m_segmentId, [this](std::istream& in) { return m_list.ReadFromStream(in); });
}

bool CScrReportOpt::WriteReportList(CSubsetFile* file) {
    DropPendingSegment(file);
    m_segmentId = WriteScheduleSegment(file, ScheduleSegmentOwner(file, *this), [this](std::ostream& out) { return m_list.WriteToStream(out); });
    // Id 0 stands for no segment, so here it reports that the list was not written.
    return m_segmentId != 0;
}

bool CScrReportOpt::DropPendingSegment(CSubsetFile* file) {
    if (m_segmentId != 0 && file) file->RemoveSection(m_segmentId);
    // Cleared even without a file, so the section no longer names a segment.
    m_segmentId = 0;
    return true;
}

int CScrReportOpt::SaveToFile(CSubsetFile* file) {
    if (!file) return 0;
    const std::uint16_t kept = m_segmentId;
    // The order matters: WriteBody stores the id that WriteReportList has just set. If the list
    // fails, the section is not written.
    bool ok = WriteReportList(file) && CCoordSubset::SaveToFile(file) != 0;
    if (file != GetSubsetFile()) m_segmentId = kept;
    if (!GetParent()) {
        // A type without an application name keeps the name the file holds.
        if (auto* manager = CFileManager::GetInstance()) {
            const CStr name = manager->GetApplicationName(GetSubsetId());
            if (!name.IsEmpty()) file->SetAttribute(0, name);
        }
        file->SetAttribute(2, CStr(u"ROpts"));
        file->SetAttribute(4, m_description);
        file->SaveAttributes();
    }
    return ok ? 1 : 0;
}

// Gives null when there is no memory for the object; otherwise the caller owns it.
CCoordSubset* MakeScriptReportOptions(int scriptKind, const CFileSpec& spec, std::int32_t mode) {
    return new (std::nothrow) CScrReportOpt(scriptKind, spec, mode);
}
