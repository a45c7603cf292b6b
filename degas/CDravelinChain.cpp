/*
 * Keeps the operator's list of degassing units in step between the .INI sections and the main
 * menu. The constructor builds the popup, closes gaps in the sections and asks for the deferred
 * start; adding or removing a unit then edits a section, refreshes the count and goes through
 * ChainHooks or the start-up type to start or remove its system. Menu positions are not stored but
 * counted from running systems and connectItem flags, so those flags must change in step with the
 * menu. Unit numbers run from 1, slot and system indexes from 0.
 */
#include "degas/CDravelinChain.h"

#include "degas/CChainDialogs.h"
#include "datafiles/CDefaults.h"
#include "datafiles/CFileManager.h"
#include "datafiles/CSubsetOptions.h"
#include "editor/CVHMenu.h"
#include "editor/fields/CModelessOwner.h"
#include "editor/wizard/CAnalysisStatePromptBase.h"
#include "foundation/CIniFile.h"
#include "foundation/LogDispatch.h"
#include "foundation/MessageFormat.h"
#include "instrument/CInitStartupType.h"
#include "instrument/CInstConfigBase.h"
#include "instrument/CInstrumentSystemBase.h"
#include "instrument/InstallPaths.h"
#include "platform/sys/Registry.h"
#include "platform/ui/Application.h"
#include "platform/ui/Menu.h"
#include "platform/ui/Window.h"
#include "resources/ids/DegasUnits.h"

#include <boost/format.hpp>

#include <algorithm>

namespace {

constexpr std::uint16_t kChainTypeNames = 1620;
constexpr std::uint16_t kChainSampleType = 300;
constexpr std::int32_t kChainMenuBarFeature = 3075;
constexpr int kChainUpdateId = 8411;
// Where the installations find this program's .INI; kept per user.
constexpr std::u16string_view kChainClassesKey = u"SOFTWARE\\Classes\\Varnholtronic\\412\\path";

std::unique_ptr<CDravelinChain>& ChainInstance() {
    static std::unique_ptr<CDravelinChain> chain;
    return chain;
}

ui::Window* ChainMainWindow() { return ui::FromHandle(ui::Application::Instance().GetMainWindow()); }

CVHMenu* ChainMainMenu() {
    ui::Window* main = ChainMainWindow();
    return main ? CVHMenu::FromWindow(*main) : nullptr;
}

CIniFile* ChainIni() {
    const CDefaults* defaults = GetDefaults();
    return defaults ? &defaults->GetIniFile() : nullptr;
}

CStr ChainText(unsigned id) {
    CStr text;
    text.LoadString(id);
    return text;
}

CStr ChainFormat(unsigned id, const CStr& a) { return CStr().AssignFormat(FormatFromResource(id) % a); }

// One removal per event code, because a subscriber here registers for updates and commands
// separately. A null menu means there is nothing left to unsubscribe from.
void ChainUnsubscribe(CVHMenu* menu, void* subscriber) {
    if (!menu) return;
    for (std::int32_t code : {CVHMenu::EV_UPDATE, CVHMenu::EV_COMMAND})
        menu->GetEventServer().RemoveMatching(ConstructEventSubscription(subscriber, code, 0, 0, EventHandler()));
}

} // namespace

SChainHooks& ChainHooks() {
    static SChainHooks hooks;
    return hooks;
}

CInstrumentSystemBase* FindUnitSystem(int index) {
    if (index < 0 || index >= CInitStartupType::kPlaces) return nullptr;
    return GetInitStartupType(CDravelinChain::kPrepUnitType).GetSystem(index);
}

bool UnitMenusOnMenuBar() {
    auto options = GetCurrentSubsetOptions();
    return options && options->IsEnabled(kChainMenuBarFeature);
}

// Turns the table on its side: column c of the rows becomes set c. A row {3075, {1, 0, ...}} puts
// 3075 with 1 into set 0 and with 0 into set 1.
std::vector<CSubsetOptions> BuildFeatureSets(const std::vector<SFeatureRow>& table) {
    std::vector<CSubsetOptions> sets(10);
    for (std::size_t c = 0; c < sets.size(); ++c)
        for (const SFeatureRow& row : table) sets[c].options.emplace(static_cast<std::int32_t>(row.feature), row.enable[c]);
    return sets;
}

// ---- connect popups

SConnectMenu::SConnectMenu(std::uint16_t number) : unitNumber(number) {
    if (CVHMenu* menu = ChainMainMenu()) {
        // Each slot listens to a single id, the base plus its unit number, so slots never answer
        // for one another.
        const auto id = static_cast<std::uint32_t>(res::ID_DVL_CONNECT_BASE + number);
        menu->SubscribeUpdate(this, &SConnectMenu::OnConnectUpdate, id, id);
        menu->SubscribeCommand(this, &SConnectMenu::OnConnectCommand, id, id);
    }
}

SConnectMenu::~SConnectMenu() { ChainUnsubscribe(ChainMainMenu(), this); }

// Needs the chain popup, so nothing is inserted when unit menus sit on the menu bar. The flag is
// set only after the item is in, since UnitMenuPosition counts it from then on.
void SConnectMenu::InsertConnectItem() {
    CDravelinChain* chain = FindChain();
    if (!chain || !chain->GetPopup()) return;
    ui::Menu popup;
    if (!popup.LoadMenu(res::ID_DVL_REMOVE_UNIT + unitNumber)) return;
    const CStr caption(FormatFromResource(res::IDS_DVL_UNIT_POPUP) % unitNumber);
    chain->GetPopup()->InsertMenu(static_cast<unsigned>(chain->UnitMenuPosition(unitNumber - 1)),
                                  ui::MF_BYPOSITION | ui::MF_POPUP, static_cast<unsigned>(popup.GetHandle()),
                                  caption.Str());
    connectItem = true;
}

int SConnectMenu::OnConnectCommand(zEvent*) {
    CDravelinChain* chain = FindChain();
    if (!connectItem || !chain) return 1;
    if (FindUnitSystem(unitNumber - 1)) return 1;
    // RemoveUnitItem must run while connectItem is still true: it finds the item by counting this
    // slot too. The start request comes last, when the menu no longer offers the unit.
    chain->RemoveUnitItem(unitNumber);
    connectItem = false;
    if (ChainHooks().startUnitOnRequest) ChainHooks().startUnitOnRequest(unitNumber);
    return 1;
}

int SConnectMenu::OnConnectUpdate(zEvent*) {
    CDravelinChain* chain = FindChain();
    CVHMenu* menu = ChainMainMenu();
    // Without a connect item the slot leaves the update unhandled.
    if (!connectItem || !chain || !menu) return 0;
    menu->EnableMenuItem(res::ID_DVL_CONNECT_BASE + unitNumber,
                         ui::MF_BYCOMMAND | (chain->IsChainBusy() ? ui::MF_GRAYED : ui::MF_ENABLED));
    return 1;
}

// ---- the chain

CStr CDravelinChain::SectionName(int unitNumber) { return CStr::FromUtf8("Dravelin " + std::to_string(unitNumber)); }

CDravelinChain::CDravelinChain() {
    // The slots come first: UnitMenuPosition dereferences them without a check.
    for (int i = 0; i < kSlots; ++i) m_Slots[static_cast<std::size_t>(i)] = std::make_shared<SConnectMenu>(static_cast<std::uint16_t>(i + 1));
    // Remembered so that the destructor can tell whether the main menu is still the one the popup
    // was put into.
    m_pMenu = ChainMainMenu();
    if (m_pMenu && !UnitMenusOnMenuBar()) {
        m_pPopup = std::make_unique<ui::Menu>();
        m_pPopup->CreatePopupMenu();
        m_pPopup->AppendMenu(0, res::ID_DVL_ADD_UNIT, ChainText(res::IDS_DVL_ADD_ITEM).Str());
        m_pPopup->AppendMenu(0, res::ID_DVL_REMOVE_UNIT, ChainText(res::IDS_DVL_REMOVE_ITEM).Str());
        m_pMenu->InsertMenu(kChainPosition, ui::MF_BYPOSITION | ui::MF_POPUP, static_cast<unsigned>(m_pPopup->GetHandle()),
                            ChainText(res::IDS_DVL_CHAIN_MENU).Str());
    }
    if (m_pMenu) {
        m_pMenu->SubscribeUpdate(this, &CDravelinChain::OnUpdateChainMenu, kChainUpdateId, kChainUpdateId);
        m_pMenu->SubscribeCommand(this, &CDravelinChain::OnAddCommand, res::ID_DVL_ADD_UNIT, res::ID_DVL_ADD_UNIT);
        m_pMenu->SubscribeCommand(this, &CDravelinChain::OnRemoveCommand, res::ID_DVL_REMOVE_UNIT, res::ID_DVL_REMOVE_UNIT);
    }
    // Compacted before the start-up is asked for, because the start sequence counts upward from
    // unit 1 to the configured count and would miss a unit behind a gap.
    RefreshUnits(true);
    if (CFileManager* files = CFileManager::GetInstance()) {
        files->RegisterApplicationName(kChainTypeNames, CStr(u"Dravelin"));
        files->ReopenTypeTemplate(kChainSampleType);
        std::vector<SFAttrItem> items = files->GetApplicationItems();
        items.push_back(SFAttrItem{0, CStr(u"Dravelin"), 3});
        files->SetApplicationItems(items);
    }
    RequestStartup(
        [](int type) {
            // The hook is looked up when the request runs, not when it is made, so it may be
            // installed after the chain is built.
            if (ChainHooks().registerPrepUnitStartup) ChainHooks().registerPrepUnitStartup(type, kUnitMenuBase);
        },
        kPrepUnitType, kUnitMenuBase);
}

CDravelinChain::~CDravelinChain() {
    CVHMenu* menu = ChainMainMenu();
    if (menu != m_pMenu) menu = nullptr;  // the main window went first: nothing of ours is left
    ChainUnsubscribe(menu, this);
    if (menu && m_pPopup) {
        const std::u16string caption = ChainText(res::IDS_DVL_CHAIN_MENU).Str();
        for (int i = 0; i + 1 < menu->GetMenuItemCount(); ++i)
            if (menu->GetMenuString(static_cast<unsigned>(i), ui::MF_BYPOSITION) == caption) {
                // The popup gives up its handle first, because deleting the menu item takes the
                // submenu with it and m_pPopup must not destroy it again.
                m_pPopup->Detach();
                menu->DeleteMenu(static_cast<unsigned>(i), ui::MF_BYPOSITION);
                break;
            }
    }
    if (m_pPopup && !menu) m_pPopup->Detach();
    for (auto& slot : m_Slots) slot.reset();
    m_pAddDialog.reset();
    m_pRemoveDialog.reset();
    m_pPopup.reset();
}

// Returns 0-based indexes in ascending order, which the compaction in RefreshUnits relies on. A
// section counts as configured when its serial is not empty; without an .INI the list is empty.
std::vector<int> CDravelinChain::GetConfiguredIndexes() const {
    std::vector<int> indexes;
    CIniFile* ini = ChainIni();
    if (!ini) return indexes;
    for (int i = 0; i < kSlots; ++i) {
        CStr serial;
        ini->ReadString(SectionName(i + 1), CStr(u"Serial"), serial, 512, CStr());
        if (!serial.IsEmpty()) indexes.push_back(i);
    }
    return indexes;
}

void CDravelinChain::RefreshUnits(bool compact) {
    CIniFile* ini = ChainIni();
    const std::vector<int> indexes = GetConfiguredIndexes();
    const auto k = static_cast<int>(indexes.size());
    // Moves the j-th configured section to number j. With units 2 and 4 configured the indexes are
    // {1, 3}: section 1 swaps with 2, then the now empty section 2 swaps with 4, leaving units 1
    // and 2. Ascending order keeps a later swap from disturbing a section already placed.
    if (ini && compact)
        for (int j = 1; j <= k; ++j)
            if (indexes[static_cast<std::size_t>(j - 1)] != j - 1)
                ini->SwapSections(SectionName(j), SectionName(indexes[static_cast<std::size_t>(j - 1)] + 1));
    if (ini) {
        int stored = 0;
        // The default of -1 differs from every count, so a missing key is written even when no
        // unit is configured.
        ini->GetInt(CIniFile::SECTION_PRIVATE, CStr(u"Dravelins"), stored, -1);
        if (stored != k) ini->SetInt(CIniFile::SECTION_PRIVATE, CStr(u"Dravelins"), k);
    }
    m_nConfigured = k;
}

bool CDravelinChain::IsSerialConfigured(const CStr& serial) const {
    CIniFile* ini = ChainIni();
    if (!ini || serial.IsEmpty()) return false;
    for (int i = 1; i <= kMaxUnits; ++i) {
        CStr text;
        ini->ReadString(SectionName(i), CStr(u"Serial"), text, 512, CStr());
        if (text == serial) return true;
    }
    return false;
}

bool CDravelinChain::AddUnit(const CStr& serial) {
    CIniFile* ini = ChainIni();
    if (!ini) return false;
    CStr pcAddress;
    ini->GetString(CIniFile::SECTION_PRIVATE, CStr(u"PCIP"), pcAddress, 64, CStr());
    const CStr address = PickFreeUnitAddress(FindInstallPath(), pcAddress);
    CStr lower = serial;
    lower.MakeLower();
    // A serial containing "demo" in any letter case may go on without an address; any other unit
    // needs a free one.
    if (address.IsEmpty() && lower.Str().find(u"demo") == std::u16string::npos) {
        ShowMessage(ChainFormat(res::IDS_DVL_NO_FREE_ADDRESS, pcAddress));
        return false;
    }
    for (int i = 1; i <= kMaxUnits; ++i) {
        CStr text;
        ini->ReadString(SectionName(i), CStr(u"Serial"), text, 512, CStr());
        text.Trim();
        // The first section with an empty or blank serial is taken, so a gap left by a removed
        // unit is filled before higher numbers.
        if (!text.IsEmpty()) continue;
        ini->WriteString(SectionName(i), CStr(u"Serial"), serial);
        ini->WriteString(SectionName(i), CStr(u"TCPAddr"), address);
        // The count is brought up to date before the start, which reads it again. No compaction
        // here: it would renumber units that are already running.
        RefreshUnits(false);
        if (ChainHooks().startUnitOnRequest) ChainHooks().startUnitOnRequest(i);
        // A failure to record the path is of no consequence to the unit.
        if (const CDefaults* defaults = GetDefaults())
            (void)sys::RegistryWriteString(sys::RegistryRoot::CurrentUser, kChainClassesKey, u"",
                                           defaults->GetIniSpec().GetFullPath().Str());
        return true;
    }
    ShowMessage(ChainFormat(res::IDS_DVL_NO_FREE_SECTION, serial));
    return false;
}

// Takes a 0-based index, while the section name uses index + 1. The remaining units keep their
// numbers; the gap stays until AddUnit fills it or the chain is next built.
void CDravelinChain::RemoveUnitSection(int index) {
    if (index < 0 || index >= kSlots) return;
    if (CInstrumentSystemBase* system = FindUnitSystem(index))
        GetInitStartupType(kPrepUnitType).RemoveSystem(system, false);
    if (CIniFile* ini = ChainIni()) ini->ClearSection(SectionName(index + 1));
    RefreshUnits(false);
}

// Busy means a unit is marked as starting or the add or remove dialog is open; the menu updates
// grey their items on it, so the unit list is not edited from two sides.
bool CDravelinChain::IsChainBusy() const {
    if (std::any_of(m_Starting.begin(), m_Starting.end(), [](bool b) { return b; })) return true;
    return (m_pAddDialog && m_pAddDialog->GetDialog()) || (m_pRemoveDialog && m_pRemoveDialog->GetDialog());
}

void CDravelinChain::SetStarting(int index, bool starting) {
    if (index >= 0 && index < kSlots) m_Starting[static_cast<std::size_t>(index)] = starting;
}

// Counts the popup entries of the units before `index`. With units 1 and 3 present, index 2 gives
// 1, which is where unit 3 belongs.
int CDravelinChain::UnitMenuPosition(int index) const {
    int position = 0;
    for (int i = 0; i < index && i < kSlots; ++i)
        if (FindUnitSystem(i) || m_Slots[static_cast<std::size_t>(i)]->connectItem) ++position;
    return position;
}

void CDravelinChain::RemoveUnitItem(int unitNumber) {
    if (unitNumber < 1 || unitNumber > kSlots) return;
    // Passing the unit number instead of the index counts the unit's own entry as well, so the
    // entry sits at position - 1. With units 1 and 3 present, unit 3 gives 2 and the entry at 1 is
    // deleted. The unit's system or connectItem must therefore still be there when this is called.
    const int position = UnitMenuPosition(unitNumber);
    if (position == 0) return;
    if (m_pPopup) m_pPopup->DeleteMenu(static_cast<unsigned>(position - 1), ui::MF_BYPOSITION);
    m_Slots[static_cast<std::size_t>(unitNumber - 1)]->connectItem = false;
}

void CDravelinChain::OfferReconnect(int unitNumber) {
    if (unitNumber >= 1 && unitNumber <= kMaxUnits) m_Slots[static_cast<std::size_t>(unitNumber - 1)]->InsertConnectItem();
}

void CDravelinChain::RemoveUnit(CInstrumentSystemBase& system) {
    const std::shared_ptr<CInstConfigBase>& config = system.GetConfig();
    if (!config) return;
    // A busy unit is only logged; the removal goes ahead all the same.
    if (config->IsBusy()) LogWarning(ChainFormat(res::IDS_DVL_REMOVE_BUSY, config->GetName()));
    RemoveUnitSection(config->GetUnitNumberValue() - 1);
}

int CDravelinChain::OnUpdateChainMenu(zEvent*) {
    CVHMenu* menu = ChainMainMenu();
    if (!menu) return 0;
    const bool busy = IsChainBusy();
    menu->EnableMenuItem(res::ID_DVL_ADD_UNIT,
                         ui::MF_BYCOMMAND | (busy || m_nConfigured >= kMaxUnits ? ui::MF_GRAYED : ui::MF_ENABLED));
    menu->EnableMenuItem(res::ID_DVL_REMOVE_UNIT,
                         ui::MF_BYCOMMAND | (busy || m_nConfigured <= 0 ? ui::MF_GRAYED : ui::MF_ENABLED));
    return 0;
}

int CDravelinChain::OnAddCommand(zEvent*) {
    // A dialog whose window still exists gets the focus instead of a second one being opened.
    // Otherwise the old owner is dropped before the new dialog is made.
    if (m_pAddDialog && m_pAddDialog->GetDialog() && m_pAddDialog->GetDialog()->GetHandle()) {
        m_pAddDialog->GetDialog()->SetFocus();
        return 1;
    }
    m_pAddDialog.reset();
    m_pAddDialog = MakeModelessDialog(new CAddDVLDialog(ChainMainWindow()), ChainMainWindow());
    return 1;
}

int CDravelinChain::OnRemoveCommand(zEvent*) {
    if (m_pRemoveDialog && m_pRemoveDialog->GetDialog() && m_pRemoveDialog->GetDialog()->GetHandle()) {
        m_pRemoveDialog->GetDialog()->SetFocus();
        return 1;
    }
    m_pRemoveDialog.reset();
    m_pRemoveDialog = MakeModelessDialog(new CRemoveDVLDialog(ChainMainWindow()), ChainMainWindow());
    return 1;
}

// Must not be called from the chain's own constructor: the pointer is stored only once
// construction is over, so a nested call would begin another chain.
CDravelinChain& GetChain() {
    auto& chain = ChainInstance();
    if (!chain) chain = std::make_unique<CDravelinChain>();
    return *chain;
}

CDravelinChain* FindChain() { return ChainInstance().get(); }

// unique_ptr::reset clears the pointer before deleting, so FindChain already answers null while
// the chain's destructor runs.
void DestroyChain() { ChainInstance().reset(); }
