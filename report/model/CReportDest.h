#pragma once
// Where a finished report goes: the screen, the printer (so many copies) or a file of a type.

#include "foundation/CFileSpec.h"

#include <cstdint>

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

class CReportDest {
public:
    CReportDest() = default;
    CReportDest(std::int16_t kind, std::int16_t copies, const CFileSpec& outputFile, std::int16_t fileType);

    std::int16_t GetKind() const { return m_kind; }
    void SetKind(std::int16_t kind) { m_kind = kind; }
    std::int16_t GetCopies() const { return m_copies; }
    void SetCopies(std::int16_t copies) { m_copies = copies; }
    const CFileSpec& GetOutputFile() const { return m_outputFile; }
    void SetOutputFile(const CFileSpec& file) { m_outputFile = file; }
    std::int16_t GetFileType() const { return m_fileType; }
    void SetFileType(std::int16_t type) { m_fileType = type; }

private:
    std::int16_t m_kind = REPORT_DEST_SCREEN;
    std::int16_t m_copies = 1;
    CFileSpec m_outputFile;
    std::int16_t m_fileType = REPORT_FILE_TEXT;
};
