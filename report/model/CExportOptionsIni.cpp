/*
 * Carries the export settings between the .INI file, the options object and a report destination,
 * and sorts a file selection by extension. Loading offers the current value as each key's default
 * and range-checks the numbers before taking them over; saving writes the flags first and then the
 * destination. Without program defaults there is no .INI, and both directions leave the
 * destination part alone.
 */
#include "report/model/CExportOptions.h"

#include "datafiles/CDefaults.h"
#include "datafiles/CFileSubsystem.h"
#include "foundation/CFileSpec.h"
#include "foundation/CIniFile.h"
#include "report/model/CReportDest.h"

namespace {

constexpr int kExportIniSection = CIniFile::SECTION_PRIVATE;
constexpr int kExportDirectoryLimit = 520;

CIniFile* ExportOptionsIni() {
    CDefaults* defaults = GetDefaults();
    return defaults ? &defaults->GetIniFile() : nullptr;
}

bool ExportExtensionIs(const CFileSpec& file, const char16_t* extension) {
    std::u16string e = file.GetExtensionWithoutDot().Str();
    // Only a to z are raised, so `extension` must be passed in capitals: "smp" and "Smp" both
    // match u"SMP".
    for (char16_t& c : e)
        if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
    return e == extension;
}

} // namespace

void CExportOptions::LoadFlags() {
    CIniFile* ini = ExportOptionsIni();
    if (!ini) return;
    int packed = 0;
    ini->GetInt(kExportIniSection, CStr(u"ExportFlags"), packed, GetPackedFlags());
    SetPackedFlags(packed);
}

void CExportOptions::SaveFlags() {
    ClearExtra();
    if (CIniFile* ini = ExportOptionsIni()) ini->SetInt(kExportIniSection, CStr(u"ExportFlags"), GetPackedFlags());
}

void CExportOptions::LoadDestination(CReportDest& destination) {
    LoadFlags();
    CIniFile* ini = ExportOptionsIni();
    if (!ini) return;
    CFileSubsystem* files = GetFileSubsystem();
    int kind = 0;
    // The file subsystem's destination is the default when there is one, otherwise the one already
    // in `destination`.
    ini->GetInt(kExportIniSection, CStr(u"ExportDest"), kind, files ? files->GetExportDestination() : destination.GetKind());
    if (kind >= 0 && kind <= 4) destination.SetKind(static_cast<std::int16_t>(kind));

    // Only the folder is replaced in this copy; the rest of the output file's specification goes
    // back as it was.
    CFileSpec output = destination.GetOutputFile();
    CStr folder;
    ini->GetString(kExportIniSection, CStr(u"ExportDirectory"), folder, kExportDirectoryLimit, output.GetFolderPath());
    output.SetFolderPath(folder);
    destination.SetOutputFile(output);

    int type = 0;
    ini->GetInt(kExportIniSection, CStr(u"ExportType"), type, destination.GetFileType());
    if (type >= 0 && type <= 4) destination.SetFileType(static_cast<std::int16_t>(type));
    int copies = 0;
    ini->GetInt(kExportIniSection, CStr(u"ExportCopies"), copies, destination.GetCopies());
    if (copies >= 1 && copies <= 9) destination.SetCopies(static_cast<std::int16_t>(copies));
}

void CExportOptions::SaveDestination(const CReportDest& destination) {
    SaveFlags();
    CIniFile* ini = ExportOptionsIni();
    if (!ini) return;
    const int kind = destination.GetKind();
    if (kind >= 0 && kind <= 3) {
        ini->SetInt(kExportIniSection, CStr(u"ExportDest"), kind);
        // The file subsystem is kept in step with the .INI, since LoadDestination takes its
        // default from there.
        if (CFileSubsystem* files = GetFileSubsystem()) files->SetExportDestination(static_cast<std::uint16_t>(kind));
    }
    ini->SetString(kExportIniSection, CStr(u"ExportDirectory"), destination.GetOutputFile().GetFolderPath());
    if (destination.GetFileType() < 5) ini->SetInt(kExportIniSection, CStr(u"ExportType"), destination.GetFileType());
    if (destination.GetCopies() >= 1 && destination.GetCopies() <= 9)
        ini->SetInt(kExportIniSection, CStr(u"ExportCopies"), destination.GetCopies());
}

SExportFileKinds ClassifyExportFiles(const std::vector<CFileSpec>& files) {
    SExportFileKinds kinds;
    for (const CFileSpec& file : files) {
        // Once all three are set, no later file can change the answer.
        if (kinds.anyKnown && kinds.hasSamples && kinds.samplesOrMethods) break;
        if (ExportExtensionIs(file, u"SMP")) {
            // A method counts only while no known kind has been seen, so the order matters: .ANC
            // then .MTH gives `anyKnown` alone, while .MTH then .ANC also gives
            // `samplesOrMethods`. A sample sets all three wherever it comes.
            kinds = {true, true, true};
        } else if (!kinds.samplesOrMethods && !kinds.anyKnown && ExportExtensionIs(file, u"MTH")) {
            kinds.samplesOrMethods = true;
            kinds.anyKnown = true;
        }
        if (!kinds.anyKnown && ExportExtensionIs(file, u"ANC")) kinds.anyKnown = true;
    }
    return kinds;
}
