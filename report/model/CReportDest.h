#pragma once
// Where a finished report goes: the screen, the printer (so many copies) or a file of a type.
// A persistent record (version 6); its defaults come from the .INI file's last choice.

#include "foundation/CDataContainer.h"
#include "foundation/CFileSpec.h"
#include "foundation/CStr.h"

#include <cstdint>
#include <functional>

class CVHFieldContainerBase;
class CReportDestSubEditor;

enum EReportDestKind : std::int16_t {
    REPORT_DEST_SCREEN = 0,
    REPORT_DEST_PRINTER = 1,
    REPORT_DEST_FILE = 2,
};

enum EReportFileType : std::int16_t {
    REPORT_FILE_XLS = 1,
    REPORT_FILE_XML = 2,
    REPORT_FILE_PDF = 3,
    REPORT_FILE_TEXT = 4,
    REPORT_FILE_ECD = 6,
};

class CReportDest : public CDataContainer {
public:
    // Empty file, then Reset.
    CReportDest();
    // A destination as given, without the .INI defaults.
    CReportDest(std::int16_t kind, std::int16_t copies, const CFileSpec& outputFile, std::int16_t fileType);
    CReportDest(const CReportDest& other);
    CReportDest& operator=(const CReportDest& other);
    ~CReportDest() override;
    void Assign(const CReportDest& other);

    // Built-in defaults, then "ReportDestination" (0 to 3) and "ReportFileType" (0 to 4, 0 read
    // as PDF) of the .INI's "private" section; the file named by the type's pattern.
    void Reset() override;
    std::uint8_t GetVersion() const override { return 6; }
    bool ReadFromStream(std::istream& in) override;
    // Versions 1 to 6: each kept its own body. A file type 0 becomes PDF.
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;

    // The extended export-destination group for this record, added to `container`.
    virtual CReportDestSubEditor* CreateSubEditor(CVHFieldContainerBase& container);

    std::int16_t GetReportSwitch() const { return m_reportSwitch; }
    void SetReportSwitch(std::int16_t on) { m_reportSwitch = on; }
    std::int16_t GetExportSwitch() const { return m_exportSwitch; }
    void SetExportSwitch(std::int16_t on) { m_exportSwitch = on; }
    std::int16_t GetKind() const { return m_kind; }
    void SetKind(std::int16_t kind) { m_kind = kind; }
    std::int16_t GetCopies() const { return m_copies; }
    void SetCopies(std::int16_t copies) { m_copies = copies; }
    const CFileSpec& GetOutputFile() const { return m_outputFile; }
    void SetOutputFile(const CFileSpec& file) { m_outputFile = file; }
    void SetFileSpec(const CFileSpec& file) { m_outputFile = file; }
    std::int16_t GetFileType() const { return m_fileType; }
    void SetFileType(std::int16_t type) { m_fileType = type; }
    std::int16_t GetExportVariant() const { return m_exportVariant; }
    void SetExportVariant(std::int16_t variant) { m_exportVariant = variant; }

    // Members the editors bind to.
    std::int16_t* KindMember() { return &m_kind; }
    std::int16_t* FileTypeMember() { return &m_fileType; }
    std::int16_t* ReportSwitchMember() { return &m_reportSwitch; }
    std::int16_t* ExportSwitchMember() { return &m_exportSwitch; }
    std::int16_t* ExportVariantMember() { return &m_exportVariant; }

    friend bool operator==(const CReportDest& a, const CReportDest& b);

private:
    std::int16_t m_reportSwitch = 0;
    std::int16_t m_exportSwitch = 0;
    std::int16_t m_kind = REPORT_DEST_SCREEN;
    CFileSpec m_outputFile;
    std::int16_t m_copies = 1;
    std::int16_t m_fileType = REPORT_FILE_PDF;
    std::int16_t m_exportVariant = 0;
};

// A destination that previews: the defaults, then the screen whatever the .INI says.
class CPreviewDest : public CReportDest {
public:
    CPreviewDest();
};

// The editors above install who makes a record's sub-editor (CreateSubEditor); answers the maker
// it replaces. Without one CreateSubEditor answers null.
using ReportDestSubEditorMaker = std::function<CReportDestSubEditor*(CReportDest&, CVHFieldContainerBase&)>;
ReportDestSubEditorMaker SetReportDestSubEditorMaker(ReportDestSubEditorMaker maker);

// The pattern of a report file type ("*.XLS", "*.XML", "*.PDF", "*.TXT"); empty for others.
CStr GetReportFilePattern(std::int16_t fileType);

// The .INI keys of the last destination chosen (section "private").
inline constexpr const char16_t* kReportDestinationKey = u"ReportDestination";
inline constexpr const char16_t* kReportFileTypeKey = u"ReportFileType";
