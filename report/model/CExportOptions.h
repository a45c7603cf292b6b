#pragma once
// Which groups of settings an export of whole documents includes, handed unchanged to every
// exported document and to the report builders (which may copy it and change single flags).
// Remembered in the .INI file as one packed integer ("ExportFlags"): bits 0 to 5 the flags in
// member order, bits 16 to 31 `extra`.

#include <cstdint>
#include <vector>

class CFileSpec;
class CReportDest;

class CExportOptions {
public:
    CExportOptions() = default;
    CExportOptions(const CExportOptions&) = default;
    CExportOptions& operator=(const CExportOptions&) = default;
    virtual ~CExportOptions();

    // The flags and `extra` packed as the .INI keeps them.
    std::int32_t GetPackedFlags() const;
    // Each flag from its bit (0 or 1), `extra` from bits 16 to 31.
    void SetPackedFlags(std::int32_t packed);
    // Section "private" of the program's .INI: the flags, then "ExportDest", "ExportDirectory",
    // "ExportType" and "ExportCopies". A key that is missing or out of range keeps the current
    // value; "ExportDest" also goes to the file subsystem's export destination.
    virtual void LoadDestination(CReportDest& destination);
    // Writes only what is in range (kinds 0 to 3, types below 5, copies 1 to 9).
    virtual void SaveDestination(const CReportDest& destination);
    virtual void LoadFlags();
    // `extra` is cleared first, so it is always stored as 0.
    virtual void SaveFlags();
    // `extra` is always stored as 0.
    virtual void ClearExtra() { extra = 0; }

    friend bool operator==(const CExportOptions&, const CExportOptions&) = default;

    std::uint8_t withHeadings = 0;       // headings and labels
    std::uint8_t withSampleLog = 0;
    std::uint8_t withContents = 0;       // the document's own sections
    std::uint8_t withDetailsA = 0;
    std::uint8_t withDetailsB = 0;
    std::uint8_t withContentsExtra = 0;  // e.g. the conditions' pressure-table items
    std::int16_t extra = 0;
};

// What a selection of files holds: any known kind ("*.SMP", "*.MTH", "*.ANC"), samples, and
// samples or methods; a method file after another known kind does not count as a method.
struct SExportFileKinds {
    bool anyKnown = false;
    bool hasSamples = false;
    bool samplesOrMethods = false;
    friend bool operator==(const SExportFileKinds&, const SExportFileKinds&) = default;
};
SExportFileKinds ClassifyExportFiles(const std::vector<CFileSpec>& files);
