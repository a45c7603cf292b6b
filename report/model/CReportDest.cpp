/*
 * Keeps the record of where a report is sent, with its defaults, its copying and its stored forms.
 * Reset lays down built-in values and then lets the .INI file's last choice replace them; a failed
 * read falls back to the same defaults. ReadBody accepts the older layouts, whereas WriteBody
 * writes only the current one. The sub-editor comes from a maker installed at run time, so this
 * code needs no knowledge of the editors.
 */
#include "report/model/CReportDest.h"

#include "datafiles/CDefaults.h"
#include "foundation/BinaryStream.h"
#include "foundation/CIniFile.h"

#include <istream>
#include <ostream>
#include <utility>

namespace {

// Null while there is no defaults object; Reset then keeps the built-in values.
CIniFile* ReportDestIni() {
    CDefaults* defaults = GetDefaults();
    return defaults ? &defaults->GetIniFile() : nullptr;
}

ReportDestSubEditorMaker& ReportDestEditorMaker() {
    static ReportDestSubEditorMaker maker;
    return maker;
}

} // namespace

ReportDestSubEditorMaker SetReportDestSubEditorMaker(ReportDestSubEditorMaker maker) {
    return std::exchange(ReportDestEditorMaker(), std::move(maker));
}

CStr GetReportFilePattern(std::int16_t fileType) {
    switch (fileType) {
    case REPORT_FILE_XLS: return CStr(u"*.XLS");
    case REPORT_FILE_XML: return CStr(u"*.XML");
    case REPORT_FILE_PDF: return CStr(u"*.PDF");
    case REPORT_FILE_TEXT: return CStr(u"*.TXT");
    default: return CStr();
    }
}

CReportDest::CReportDest() { CReportDest::Reset(); }

// The two switches and the export variant are not parameters and keep their initial 0.
CReportDest::CReportDest(std::int16_t kind, std::int16_t copies, const CFileSpec& outputFile, std::int16_t fileType)
    : m_kind(kind), m_outputFile(outputFile), m_copies(copies), m_fileType(fileType) {}

CReportDest::CReportDest(const CReportDest& other) : CDataContainer(other) { Assign(other); }

CReportDest& CReportDest::operator=(const CReportDest& other) {
    if (this != &other) {
        CDataContainer::operator=(other);
        Assign(other);
    }
    return *this;
}

CReportDest::~CReportDest() = default;

// Both copy operations rely on this list, so a new field must be added here as well as to the
// comparison, Reset and the stored body.
void CReportDest::Assign(const CReportDest& other) {
    m_reportSwitch = other.m_reportSwitch;
    m_exportSwitch = other.m_exportSwitch;
    m_kind = other.m_kind;
    m_outputFile = other.m_outputFile;
    m_copies = other.m_copies;
    m_fileType = other.m_fileType;
    m_exportVariant = other.m_exportVariant;
}

// Files are compared by full path, and the container base takes no part.
bool operator==(const CReportDest& a, const CReportDest& b) {
    return a.m_reportSwitch == b.m_reportSwitch && a.m_exportSwitch == b.m_exportSwitch && a.m_kind == b.m_kind &&
           a.m_outputFile.GetFullPath() == b.m_outputFile.GetFullPath() && a.m_copies == b.m_copies &&
           a.m_fileType == b.m_fileType && a.m_exportVariant == b.m_exportVariant;
}

void CReportDest::Reset() {
    m_reportSwitch = m_exportSwitch = m_kind = m_exportVariant = 0;
    m_copies = 1;
    m_fileType = REPORT_FILE_PDF;
    if (CIniFile* ini = ReportDestIni()) {
        int kind = 0;
        ini->GetInt(CIniFile::SECTION_PRIVATE, CStr(kReportDestinationKey), kind, m_kind);
        // A number out of range is ignored: a stored 7 leaves the screen as the kind.
        if (kind >= 0 && kind <= 3) m_kind = static_cast<std::int16_t>(kind);
        int type = 0;
        ini->GetInt(CIniFile::SECTION_PRIVATE, CStr(kReportFileTypeKey), type, m_fileType);
        if (type >= 0 && type <= 4) m_fileType = static_cast<std::int16_t>(type == 0 ? REPORT_FILE_PDF : type);
    }
    m_outputFile = CFileSpec();
    // Must follow the choice of type, which picks the pattern: type 1 gives "*.XLS".
    m_outputFile.SetFileName(GetReportFilePattern(m_fileType));
}

bool CReportDest::ReadFromStream(std::istream& in) {
    const bool ok = CDataContainer::ReadFromStream(in);
    // A version the framing refuses leaves the record as it was; a destination takes its defaults.
    if (!ok) Reset();
    return ok;
}

bool CReportDest::ReadBody(std::istream& in) {
    const std::uint8_t version = GetStoredVersion();
    // The first form had no report switch or copy count, so both are set here. Other fields a
    // stored version lacks keep the values they held before the read.
    if (version == 1) {
        std::uint8_t unused = 0;
        if (!ReadLE(in, unused) || !ReadLE(in, m_kind) || !m_outputFile.DoRead(in)) return false;
        m_reportSwitch = 0;
        m_copies = 1;
    } else {
        if (!ReadLE(in, m_reportSwitch) || !ReadLE(in, m_kind) || !ReadLE(in, m_copies) || !m_outputFile.DoRead(in))
            return false;
        // Version 3 alone ends with a text, which is read and discarded; the stream state tells
        // whether it arrived.
        if (version == 3) {
            CStr dropped;
            dropped.Read(in);
            if (!in) return false;
        }
        // Later versions only append, so the tests add up: version 5 brings the export switch and
        // file type, version 6 also the variant.
        if (version >= 5 && (!ReadLE(in, m_exportSwitch) || !ReadLE(in, m_fileType))) return false;
        if (version >= 6 && !ReadLE(in, m_exportVariant)) return false;
    }
    if (m_fileType == 0) m_fileType = REPORT_FILE_PDF;
    return true;
}

bool CReportDest::WriteBody(std::ostream& out) const {
    // Must keep the order of ReadBody's version 6 path; a change of layout needs a new version
    // number and a branch there.
    WriteLE(out, m_reportSwitch);
    WriteLE(out, m_kind);
    WriteLE(out, m_copies);
    if (!m_outputFile.DoWrite(out)) return false;
    WriteLE(out, m_exportSwitch);
    WriteLE(out, m_fileType);
    WriteLE(out, m_exportVariant);
    return out.good();
}

CReportDestSubEditor* CReportDest::CreateSubEditor(CVHFieldContainerBase& container) {
    // The test matters because calling an empty std::function throws.
    return ReportDestEditorMaker() ? ReportDestEditorMaker()(*this, container) : nullptr;
}

// The base constructor has already run Reset, so only the kind is overridden; the .INI's file type
// and its pattern stay.
CPreviewDest::CPreviewDest() { SetKind(REPORT_DEST_SCREEN); }
