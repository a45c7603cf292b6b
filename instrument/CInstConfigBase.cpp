/*
 * Reads one unit's .INI section into a configuration object, derives the unit's file paths from
 * its serial, and passes busy and active changes on to listeners. The constructor fixes the
 * section name first, reads the keys from that section, and builds the paths last because they
 * need the serial. Data objects join through a separate Register call and hear busy changes and
 * page calls; notify objects join while being constructed and hear the active flag. Both hold the
 * configuration by shared pointer while it lists them by plain pointer, so each takes itself off
 * the list in its destructor.
 */
#include "instrument/CInstConfigBase.h"

#include "app/shell/CBaseApp.h"
#include "datafiles/CDefaults.h"
#include "editor/CVHMenu.h"
#include "foundation/CIniFile.h"
#include "foundation/CTimeStamp.h"
#include "foundation/LogDispatch.h"
#include "foundation/MessageFormat.h"
#include "instrument/CInstConfigData.h"
#include "instrument/CInstConfigNotify.h"
#include "logging/instlog/CInstLogFile.h"
#include "platform/sys/Clock.h"
#include "platform/sys/ProgramFolder.h"
#include "platform/ui/Application.h"
#include "platform/ui/Window.h"
#include "resources/ids/Instrument.h"

#include <boost/format.hpp>

#include <algorithm>
#include <cstdio>
#include <limits>

namespace {

constexpr int kKeyLength = 80;

// Looked up afresh on each call and null without a main window, so callers must test the result.
CVHMenu* MainMenu() {
    ui::Window* main = ui::FromHandle(ui::Application::Instance().GetMainWindow());
    return main ? CVHMenu::FromWindow(*main) : nullptr;
}

// "name" as a sub-folder of `folderPath`, with the folder's own separator.
CFileSpec SubFolder(const CStr& folderPath, const CStr& name) {
    const std::u16string& path = folderPath.Str();
    // The first character decides: "/data" gets '/', while "C:\Data" and an empty path get a
    // backslash.
    const char16_t separator = (!path.empty() && path.front() == u'/') ? u'/' : u'\\';
    std::u16string full = path;
    // An empty folder gets no leading separator, so the result stays relative: "" and "Hardware"
    // give "Hardware\", not "\Hardware\".
    if (!full.empty() && full.back() != u'/' && full.back() != u'\\') full.push_back(separator);
    full += name.Str();
    full.push_back(separator);
    CFileSpec spec;
    spec.SetFolderPath(CStr(full));
    return spec;
}

// Only the folder path of `folder` is taken over; a file name it may carry is dropped.
CFileSpec FileIn(const CFileSpec& folder, const CStr& fileName) {
    CFileSpec spec;
    spec.SetFolderPath(folder.GetFolderPath());
    spec.SetFileName(fileName);
    return spec;
}

CStr Format(const char16_t* pattern, const CStr& value) {
    return CStr().AssignFormat(FormatFromText(CStr(pattern)) % value);
}

// Up to three decimal integers separated by white space; one that cannot be read keeps `fill`.
std::uint32_t ParseColour(const CStr& text, int fill) {
    // sscanf stops at the first number it cannot read and leaves the rest untouched, hence the
    // filling beforehand: "10 20" with fill 255 gives 10, 20, 255.
    int rgb[3] = {fill, fill, fill};
    std::sscanf(text.ToUtf8().c_str(), "%d %d %d", &rgb[0], &rgb[1], &rgb[2]);
    // Red goes into the lowest byte: "255 128 0" becomes 0x0080FF. The mask wraps values out of
    // range instead of limiting them, so 256 counts as 0 and -1 as 255.
    return static_cast<std::uint32_t>(rgb[0] & 0xFF) | static_cast<std::uint32_t>(rgb[1] & 0xFF) << 8 |
           static_cast<std::uint32_t>(rgb[2] & 0xFF) << 16;
}

// An unsigned 32-bit decimal number, or 0.
std::uint32_t ParseSession(const CStr& text) {
    const std::string s = text.ToUtf8();
    // Ten digits are enough for any 32-bit number, and the limit keeps the 64-bit sum below from
    // overflowing. Leading zeros count towards the ten.
    if (s.empty() || s.size() > 10) return 0;
    std::uint64_t value = 0;
    for (char c : s) {
        // One character that is not a digit, even a sign or a space, makes the whole text count as
        // 0.
        if (c < '0' || c > '9') return 0;
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
    }
    // 4294967295 is still accepted; 4294967296 gives 0.
    return value > std::numeric_limits<std::uint32_t>::max() ? 0 : static_cast<std::uint32_t>(value);
}

} // namespace

CInstConfigBase::CInstConfigBase(std::uint16_t unitNumber, const CStr& hardwareFolder, const CStr& sectionFormat,
                                 int commandBase)
    : m_uiUnitNumber(unitNumber), m_nCommandBase(commandBase) {
    if (CBaseApp* app = CBaseApp::Get()) m_AppTitle = app->GetAppName();
    // The diagnostic unit has a fixed serial and section and reads no keys here, so its port,
    // model and token stay empty and its colours keep the member defaults, white and black.
    if (unitNumber == kDiagnosticUnit) {
        m_Serial = CStr(u"service");
        m_Section = CStr(u"Diagnostic Unit");
    } else {
        // Must come before the first ReadUnitKey, which looks in m_Section.
        m_Section.AssignFormat(FormatFromText(sectionFormat) % unitNumber);
        if (m_Serial.IsEmpty()) ReadUnitKey(CStr(u"Serial"), m_Serial, CStr(), nullptr, true);
        if (m_Model.IsEmpty()) ReadUnitKey(CStr(u"Model"), m_Model, CStr(), nullptr, true);
        ReadUnitKey(CStr(u"Port"), m_Port, CStr(), nullptr, false);
        ReadUnitKey(CStr(u"XAPIToken"), m_ApiToken, CStr(), nullptr, false);
        CStr colour;
        // A missing or empty colour gives the default text; a partly readable one is completed by
        // the fill value, which matches that default.
        ReadUnitKey(CStr(u"BackColor"), colour, CStr(u"255 255 255"), nullptr, false);
        m_BackColor = ParseColour(colour, 255);
        ReadUnitKey(CStr(u"ForeColor"), colour, CStr(u"0 0 0"), nullptr, false);
        m_ForeColor = ParseColour(colour, 0);
    }
    // Needs m_Serial, from which the names of the unit's files are made.
    BuildFileSpecs(hardwareFolder);

    if (commandBase != 0) {
        if (CVHMenu* menu = MainMenu()) {
            // This is GetCommandBase() + 3, in blocks of 100 per unit: with commandBase 2000, unit
            // 1 gets 2003 and unit 2 gets 2103.
            const auto id = static_cast<std::uint32_t>(commandBase + 100 * unitNumber - 97);
            menu->SubscribeCommand(this, &CInstConfigBase::OnConfigurationCommand, id, id);
            m_pSubscribedMenu = menu;
        }
    }
}

// Takes back the constructor's menu subscription, which names this object. The remembered menu is
// only compared by address until it proves to be the current one, as it may already be gone.
CInstConfigBase::~CInstConfigBase() {
    // The configuration outlives the main frame: only a menu that is still the main window's
    // is told.
    if (m_pSubscribedMenu && MainMenu() == m_pSubscribedMenu)
        m_pSubscribedMenu->GetEventServer().RemoveMatching(
            ConstructEventSubscription(this, CVHMenu::EV_COMMAND, 0, 0, EventHandler()));
}

// OpenConfiguration is empty in this class, so the command has an effect only where a derived
// class overrides it.
int CInstConfigBase::OnConfigurationCommand(zEvent*) {
    OpenConfiguration();
    return 1;
}

// The per-unit file names all rest on this stem; another rule here would leave a unit's existing
// files unfound.
CStr CInstConfigBase::FileStem() const { return NInstLog::SafeFileName(m_Serial); }

void CInstConfigBase::BuildFileSpecs(const CStr& hardwareFolder) {
    const CDefaults* defaults = GetDefaults();
    const CFileSpec iniFolder = defaults ? defaults->GetIniFolder() : CFileSpec();
    CFileSpec programFolder;
    CStr programStem;
    // Without a program path from the defaults, the folder comes from the platform instead and
    // programStem stays empty.
    if (defaults && !defaults->GetProgramSpec().IsEmpty()) {
        programFolder.SetFolderPath(defaults->GetProgramSpec().GetFolderPath());
        programStem = defaults->GetProgramSpec().GetName();
    } else {
        programFolder.SetFolderPath(CStr::FromUtf8(sys::ProgramFolder()));
    }
    const CStr sub = hardwareFolder.IsEmpty() ? CStr(u"Hardware") : hardwareFolder;
    const CStr stem = FileStem();

    m_HardwareFolder = SubFolder(iniFolder.GetFolderPath(), sub);
    // The firmware image lies under the program's folder, the other files under the .INI file's. A
    // hardwareFolder "Kind" gives Kind\Kind.BIN; an empty one gives the folder Hardware and the
    // program's own name.
    m_FirmwareImage = FileIn(SubFolder(programFolder.GetFolderPath(), sub),
                             CStr((hardwareFolder.IsEmpty() ? programStem : hardwareFolder).Str() + u".BIN"));
    m_StateFile = FileIn(m_HardwareFolder, CStr(stem.Str() + u".sst"));
    m_ConfigurationFile = FileIn(m_HardwareFolder, CStr(stem.Str() + u".cfg"));
    // With the stem "S100" this is scheddiagtestsS100.dat.
    m_ScheduleFile = FileIn(m_HardwareFolder, CStr(Format(u"scheddiagtests%1%", stem).Str() + u".dat"));
    m_ProblemDiagnosticFile = FileIn(m_HardwareFolder, CStr(Format(u"probdiag%1%", stem).Str() + u".dat"));
    m_CalibrationFile = FileIn(m_HardwareFolder, CStr(Format(u"cal%1%", stem).Str() + u".dat"));
    m_CalibrationFolder = SubFolder(iniFolder.GetFolderPath(), hardwareFolder.IsEmpty() ? CStr(u"hardware") : hardwareFolder);
    m_CalibrationFileCopy = FileIn(m_CalibrationFolder, CStr(Format(u"cal%1%", stem).Str() + u".dat"));
}

CStr CInstConfigBase::GetDisplayName() const {
    // The diagnostic unit's number 0xFFFF is shown as 0.
    const int number = m_uiUnitNumber == kDiagnosticUnit ? 0 : m_uiUnitNumber;
    return CStr().AssignFormat(FormatFromResource(res::IDS_INST_DISPLAY_NAME) % number % m_Serial);
}

// Busy is a flag, not a count: one ClearBusy ends any number of SetBusy calls. Listeners are told
// on each SetBusy, even when the unit was busy already.
void CInstConfigBase::SetBusy() {
    m_uiBusy = 1;
    NotifyBusyChanged();
}

// Unlike SetBusy, this tells listeners only when the state really changes.
void CInstConfigBase::ClearBusy() {
    if (m_uiBusy == 0) return;
    m_uiBusy = 0;
    NotifyBusyChanged();
}

// Goes through the virtual SetBusy and ClearBusy, so overrides of those take effect here too.
void CInstConfigBase::SetBusyState(int, bool on) {
    if (on) SetBusy();
    else ClearBusy();
}

// The serial must begin with "DEM" in any letter case: "dem01" is a demo unit, "DE1" is not.
bool CInstConfigBase::IsDemo() const {
    return m_Serial.GetLength() > 2 && m_Serial.Left(3).CompareNoCase(CStr(u"DEM")) == 0;
}

CFileSpec CInstConfigBase::GetIniSpec() const {
    const CDefaults* defaults = GetDefaults();
    return defaults ? defaults->GetIniSpec() : CFileSpec();
}

CFileSpec CInstConfigBase::GetInfoFileSpec() const {
    return FileIn(m_HardwareFolder, Format(u"info%1%.dat", FileStem()));
}

// Reads from `ini` if given, else from the program's .INI when that is valid, else answers with
// the default.
void CInstConfigBase::ReadUnitKey(const CStr& key, CStr& text, const CStr& defaultText, const CIniFile* ini,
                                  bool keepEmpty) const {
    if (!ini) {
        const CDefaults* defaults = GetDefaults();
        if (defaults && defaults->IsValid()) ini = &defaults->GetIniFile();
    }
    if (ini) ini->ReadString(m_Section, key, text, kKeyLength, defaultText);
    else text = defaultText;
    // With keepEmpty false, a key that is present but empty also gets the default.
    if (!keepEmpty && text.IsEmpty()) text = defaultText;
}

CStr CInstConfigBase::ReadUnitKey(const CStr& key, const CStr& defaultText) const {
    CStr text;
    ReadUnitKey(key, text, defaultText, nullptr, true);
    return text;
}

// Without a valid .INI file the value is silently dropped.
void CInstConfigBase::WriteUnitKey(const CStr& key, const CStr& value) {
    if (const CDefaults* defaults = GetDefaults(); defaults && defaults->IsValid())
        defaults->GetIniFile().WriteString(m_Section, key, value);
}

void CInstConfigBase::SetSessionId(std::uint32_t sessionId) {
    CStr stored;
    // The old value must be read before the write below replaces it. With "17" stored, 18 sets the
    // changed flag and stores "18"; a second call with 18 clears the flag. A missing or unreadable
    // entry counts as 0.
    ReadUnitKey(CStr(u"SessionID"), stored, CStr(u"0"), nullptr, true);
    m_bSessionChanged = ParseSession(stored) != sessionId ? 1 : 0;
    WriteUnitKey(CStr(u"SessionID"), CStr::FromUtf8(std::to_string(sessionId)));
}

void CInstConfigBase::SetActive(bool on) {
    // Set before the calls, so that a listener asking IsActive sees the new value. Listeners must
    // not join or leave during the loop, which walks the list itself.
    m_bActive = on;
    for (CInstConfigNotify* notify : m_Notify) notify->OnActiveChanged(on);
}

void CInstConfigBase::NotifyBusyChanged() {
    for (CInstConfigData* data : m_Data) data->OnBusyChanged(m_uiBusy != 0);
}

// An object already on the list is not added again, so it hears each change once.
void CInstConfigBase::AddData(CInstConfigData* data) {
    if (std::find(m_Data.begin(), m_Data.end(), data) == m_Data.end()) m_Data.push_back(data);
}

void CInstConfigBase::RemoveData(CInstConfigData* data) { m_Data.erase(std::remove(m_Data.begin(), m_Data.end(), data), m_Data.end()); }

void CInstConfigBase::AddNotify(CInstConfigNotify* notify) {
    if (std::find(m_Notify.begin(), m_Notify.end(), notify) == m_Notify.end()) m_Notify.push_back(notify);
}

void CInstConfigBase::RemoveNotify(CInstConfigNotify* notify) {
    m_Notify.erase(std::remove(m_Notify.begin(), m_Notify.end(), notify), m_Notify.end());
}

// Pages are filled in the order in which the data objects registered.
void CInstConfigBase::FillConfigPages(void* page) {
    for (CInstConfigData* data : m_Data) data->FillConfigPage(page);
}

void CInstConfigBase::ApplyConfigPages() {
    for (CInstConfigData* data : m_Data) data->ApplyConfigPage();
}

void CInstConfigBase::WarnIfNotCalibrated(NInstLog::CInstLogBase* eventLog, bool calibrated) {
    if (IsDemo() || calibrated) return;
    LogWarning(CStr().AssignFormat(FormatFromResource(res::IDS_INST_NOT_CALIBRATED) % GetDisplayName()), 2);
    // The warning has been logged by now; without an event log only the calibration event is left
    // out.
    if (!eventLog) return;
    CStr text;
    text.LoadString(res::IDS_INST_NOT_CALIBRATED_EVENT);
    CTimeStamp now;
    now.SetFromTime64(sys::CurrentClock().WallTime());
    eventLog->LogEvent(NInstLog::kCalibration, now, text, true);
}

CInstConfigData::CInstConfigData(std::shared_ptr<CInstConfigBase> config) : m_pConfig(std::move(config)) {}

CInstConfigData::~CInstConfigData() {
    if (m_bRegistered && m_pConfig) m_pConfig->RemoveData(this);
}

// An object that never calls this gets no busy changes or page calls. A second call does no harm,
// since AddData ignores duplicates.
void CInstConfigData::Register() {
    if (!m_pConfig) return;
    m_bRegistered = 1;
    m_pConfig->AddData(this);
}

// The object is listed before its derived part exists, so SetActive must not run on this
// configuration until construction is complete.
CInstConfigNotify::CInstConfigNotify(std::shared_ptr<CInstConfigBase> config) : m_pConfig(std::move(config)) {
    if (m_pConfig) m_pConfig->AddNotify(this);
}

CInstConfigNotify::~CInstConfigNotify() {
    if (m_pConfig) m_pConfig->RemoveNotify(this);
}
