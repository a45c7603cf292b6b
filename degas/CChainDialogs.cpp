/*
 * Runs the two operator dialogs that add a unit to the instrument chain and take one away. Adding
 * first gathers the serials used in the .INI files of other installations, then checks the typed
 * serial against them and against this chain before it reaches AddUnit. Removing lists the
 * configured units that are not busy and hands the chosen one to the chain. Both act inside CanOk,
 * where a false result means the chain was not changed.
 */
#include "degas/CChainDialogs.h"

#include "degas/CDravelinChain.h"
#include "datafiles/CDefaults.h"
#include "foundation/CIniFile.h"
#include "foundation/LogDispatch.h"
#include "foundation/MessageFormat.h"
#include "instrument/CInstConfigBase.h"
#include "instrument/CInstrumentSystemBase.h"
#include "instrument/InstallPaths.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Window.h"
#include "resources/ids/DegasUnits.h"

#include <boost/format.hpp>

CAddDVLDialog::CAddDVLDialog(ui::Window* parent) : CVHFormDialog(parent, static_cast<int>(res::IDD_DVL_ADD_UNIT)) {
    AddTextEditField(&m_Serial, 64, 0, kSerialControl);
    SetOnInit([this] {
        if (!CollectUsedSerials()) ShowMessageId(res::IDS_DVL_NO_INSTALL_LIST, this);
    });
}

// Reads digits up to the first other character: 12A gives 12, while A12 and an empty text give 0,
// which the callers take as no number.
long CAddDVLDialog::LeadingNumber(const CStr& text) {
    long value = 0;
    for (char16_t c : text.Str()) {
        if (c < u'0' || c > u'9') break;
        value = value * 10 + (c - u'0');
        if (value > 1'000'000'000L) break;
    }
    return value;
}

// Fills two lists that share an index: the number and the file that uses it. The first file to use
// a number keeps it. False means that no installation was found at all; finding only this
// program's own still gives true, with empty lists.
bool CAddDVLDialog::CollectUsedSerials() {
    m_UsedSerials.clear();
    m_UsedBy.clear();
    const std::vector<CFileSpec> installations = FindInstallPath();
    if (installations.empty()) return false;
    const CDefaults* defaults = GetDefaults();
    const CStr own = defaults ? defaults->GetIniSpec().GetFullPath() : CStr();
    for (const CFileSpec& spec : installations) {
        // This program's own units are told apart by 8423, not as another program's.
        if (!own.IsEmpty() && spec.GetFullPath() == own) continue;
        const CIniFile ini(spec);
        for (int unit = 1; unit <= CDravelinChain::kMaxUnits; ++unit) {
            CStr serial;
            ini.ReadString(CDravelinChain::SectionName(unit), CStr(u"Serial"), serial, 64, CStr());
            const long number = LeadingNumber(serial);
            if (number <= 0 || std::find(m_UsedSerials.begin(), m_UsedSerials.end(), number) != m_UsedSerials.end()) continue;
            m_UsedSerials.push_back(number);
            m_UsedBy.emplace_back(spec.GetFileName(), spec.GetFolderPath());
        }
    }
    return true;
}

bool CAddDVLDialog::CanOk() {
    // What the operator sees is what is added.
    if (ui::Window* edit = GetDlgItem(kSerialControl)) m_Serial = CStr(edit->GetWindowText());
    CStr serial = m_Serial;
    serial.Trim();
    if (serial.IsEmpty()) return false;  // nothing to add: the operator types a serial or cancels
    const long number = LeadingNumber(serial);
    // A serial that does not start with a number above zero skips this check; only the comparison
    // with this chain's own serials remains.
    if (number > 0) {
        for (std::size_t i = 0; i < m_UsedSerials.size(); ++i)
            if (m_UsedSerials[i] == number) {
                const auto& [name, folder] = m_UsedBy[i];
                ShowMessage(CStr().AssignFormat(FormatFromResource(res::IDS_DVL_SERIAL_USED) % name % folder % number % name), this);
                return false;
            }
    }
    CDravelinChain& chain = GetChain();
    if (chain.IsSerialConfigured(serial)) {
        ShowMessage(CStr().AssignFormat(FormatFromResource(res::IDS_DVL_SERIAL_CONFIGURED) % serial), this);
        return false;
    }
    chain.AddUnit(serial);
    return true;
}

CRemoveDVLDialog::CRemoveDVLDialog(ui::Window* parent) : CVHFormDialog(parent, static_cast<int>(res::IDD_DVL_REMOVE_UNIT)) {
    SetOnInit([this] { FillUnits(); });
}

// The item data holds the unit index from 0, since skipped units make rows and units differ: with
// units 1 and 3 listed, the second row carries 2.
void CRemoveDVLDialog::FillUnits() {
    ui::Window* combo = GetDlgItem(kUnitControl);
    const CDefaults* defaults = GetDefaults();
    if (!combo || !defaults) return;
    combo->SendMessage(ui::CB_RESETCONTENT);
    bool first = true;
    for (int i = 0; i < CDravelinChain::kMaxUnits; ++i) {
        CStr serial;
        defaults->GetIniFile().ReadString(CDravelinChain::SectionName(i + 1), CStr(u"Serial"), serial, 512, CStr());
        if (serial.IsEmpty()) continue;
        if (CInstrumentSystemBase* system = FindUnitSystem(i); system && system->GetConfig() && system->GetConfig()->IsBusy())
            continue;
        const CStr text = CStr().AssignFormat(FormatFromResource(res::IDS_DVL_DISPLAY_NAME) % (i + 1) % serial);
        // A named copy keeps the characters alive while the message carries a bare pointer to
        // them.
        std::u16string item = text.Str();
        const auto at = combo->SendMessage(ui::CB_ADDSTRING, 0, reinterpret_cast<ui::LParam>(item.c_str()));
        // The data goes to the row the combo box reported, which in a sorted list need not be the
        // last.
        combo->SendMessage(ui::CB_SETITEMDATA, static_cast<ui::WParam>(at), i);
        if (first) combo->SendMessage(ui::CB_SETCURSEL, static_cast<ui::WParam>(at));
        first = false;
    }
}

// No selection gives false. A missing combo box or an index out of range gives true with nothing
// removed.
bool CRemoveDVLDialog::CanOk() {
    ui::Window* combo = GetDlgItem(kUnitControl);
    if (!combo) return true;
    const auto selection = combo->SendMessage(ui::CB_GETCURSEL);
    if (selection < 0) return false;
    const auto index = static_cast<int>(combo->SendMessage(ui::CB_GETITEMDATA, static_cast<ui::WParam>(selection)));
    if (index < 0 || index >= CDravelinChain::kMaxUnits) return true;
    CDravelinChain& chain = GetChain();
    if (CInstrumentSystemBase* system = FindUnitSystem(index)) {
        chain.RemoveUnit(*system);
    } else {
        // Without a system object, menu item and section are removed one by one. The first call
        // counts from 1 and the second from 0, so index 2 passes 3 and then 2.
        chain.RemoveUnitItem(index + 1);
        chain.RemoveUnitSection(index);
    }
    return true;
}
