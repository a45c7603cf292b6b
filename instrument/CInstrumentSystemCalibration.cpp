// The calibration commands of a unit's menu and the information file written beside a saved
// calibration.

#include "app/fileselector/CFileSelector.h"
#include "app/fileselector/SBrowseInfo.h"
#include "app/shell/CBaseApp.h"
#include "foundation/CTimeStamp.h"
#include "foundation/LogDispatch.h"
#include "instrument/CInstConfigBase.h"
#include "instrument/CInstrumentSystemBase.h"
#include "instrument/TodayText.h"
#include "platform/ui/Application.h"
#include "platform/ui/Window.h"
#include "resources/ids/Instrument.h"

#include <fstream>
#include <string>

namespace {

// Browse kinds of the calibration file dialogs.
constexpr std::int32_t kOpenCalibrationKind = 1;
// The kind picks the browse settings that GetFileTypeBrowseInfo returns; title and pattern are
// then replaced, so the two dialogs differ just in what else the kind brings along.
constexpr std::int32_t kSaveCalibrationKind = 2;

// The chosen file of a calibration file dialog; empty when cancelled.
CFileSpec AskCalibrationFile(std::int32_t kind, const CFileSpec& start) {
    SBrowseInfo request = GetFileTypeBrowseInfo(kind);
    SetBrowseTitle(request, res::IDS_INST_CALIBRATION_FILE_TITLE);
    SetBrowsePattern(request, CStr(u"*.CAL"));
    CFileSelector selector(&request, start.GetFullPath(), nullptr, 0, CStr(),
                           ui::FromHandle(ui::Application::Instance().GetMainWindow()));
    if (!selector.Run()) return CFileSpec();
    return CFileSpec(selector.GetSelectedFile());
}

// Nothing is put between label and value, so a colon or space has to be part of the string
// resource.
void AppendCalibrationLine(std::u16string& out, unsigned stringId, const CStr& value) {
    CStr text;
    text.LoadString(stringId);
    out += text.Str();
    out += value.Str();
    out += u"\r\n";
}

} // namespace

// Returns 1 on every path, so a missing configuration, a cancelled dialog and a refused question
// end the same way as a finished load.
int CInstrumentSystemBase::OnLoadCalibrationCommand(zEvent*) {
    const std::shared_ptr<CInstConfigBase> config = GetConfig();
    if (!config) return 1;
    CFileSpec start;
    start.SetFolderPath(config->GetCalibrationFolder().GetFolderPath());
    start.SetNameAndExtension(CStr(u"*.*"), CStr(u"CAL"));
    const CFileSpec chosen = AskCalibrationFile(kOpenCalibrationKind, start);
    if (chosen.IsEmpty()) return 1;
    SLogAnswer answer = kAnswerNotAsked;
    // The question comes before the backup is written, so a refusal leaves both the files and the
    // unit as they were.
    if (!AnswerIsFirst(AskYesNoId(answer, res::IDS_INST_LOAD_CALIBRATION_QUESTION, nullptr, 2))) return 1;
    CFileSpec backup;
    backup.SetFolderPath(config->GetCalibrationFolder().GetFolderPath());
    CStr backupName = config->GetName();
    // A unit named 123 gets the backup name 123LAST. It holds no date, so each load for this unit
    // aims at the same backup file.
    backupName.AppendText(u"LAST");
    backup.SetNameAndExtension(backupName, CStr(u"CAL"));
    // If the user picks the backup itself, saving first would overwrite the very file that is
    // about to be loaded, so the save is skipped.
    if (backup != chosen) SaveCalibration(backup);
    LoadCalibration(chosen);
    return 1;
}

int CInstrumentSystemBase::OnSaveCalibrationCommand(zEvent*) {
    const std::shared_ptr<CInstConfigBase> config = GetConfig();
    if (!config) return 1;
    CFileSpec start;
    start.SetFolderPath(config->GetCalibrationFolder().GetFolderPath());
    CStr name = config->GetName();
    // The proposed name is the unit's name, a hyphen and today's text; the user can still choose
    // another file in the dialog.
    name.AppendChar(u'-');
    name.Append(GetTodayText());
    start.SetNameAndExtension(name, CStr(u"CAL"));
    const CFileSpec chosen = AskCalibrationFile(kSaveCalibrationKind, start);
    if (chosen.IsEmpty()) return 1;
    SaveCalibration(chosen);
    // The result is not needed here because WriteInfoFile shows a failed write itself.
    WriteInfoFile();
    return 1;
}

// Builds the whole text in memory, turns it into bytes and writes them in one go. Returns false
// without a configuration or when the write fails; just the second case shows a message.
bool CInstrumentSystemBase::WriteInfoFile() {
    const std::shared_ptr<CInstConfigBase> config = GetConfig();
    if (!config) return false;
    // The byte-order mark is the first unit of the text and passes through the same byte loop, so
    // it comes out as FF FE and marks the file as little-endian.
    std::u16string text(1, u'\xFEFF');
    CTimeStamp now;
    CStr heading;
    heading.LoadString(res::IDS_INST_INFO_HEADING);
    text += heading.Str();
    text += u"\r\n";
    AppendCalibrationLine(text, res::IDS_INST_INFO_PROGRAM, config->GetApplicationTitle());
    AppendCalibrationLine(text, res::IDS_INST_INFO_SERIAL, config->GetName());
    AppendCalibrationLine(text, res::IDS_INST_INFO_TIME, now.FormatLocal());
    text += u"\r\n";
    text.append(80, u'-');
    text += u"\r\n";
    CStr report;
    WriteReport(report);
    text += report.Str();

    std::string bytes;
    bytes.reserve(text.size() * 2);
    // Low byte first, whatever the byte order of the machine: the letter A, U+0041, becomes 41 00.
    for (char16_t unit : text) {
        bytes.push_back(static_cast<char>(unit & 0xFF));
        bytes.push_back(static_cast<char>(unit >> 8));
    }
    // Binary mode matters: text mode would expand each 0A byte to 0D 0A and shift all the UTF-16
    // units after it by one byte.
    std::ofstream out(config->GetInfoFileSpec().GetSystemPath(), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing before the test flushes the buffer, so a disk that fills up at the last moment is
    // caught too. A failed open also ends up here.
    out.close();
    if (out.fail()) {
        ShowMessageId(res::IDS_INST_INFO_WRITE_ERROR, nullptr, 2);
        return false;
    }
    return true;
}
