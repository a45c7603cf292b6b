// The unit's part of its configuration page and the address and board-identity dialogs it opens.

#include "instrument/startup/CInstInitStartup.h"

#include "datafiles/CDefaults.h"
#include "editor/fields/CFixedNumericEditField.h"
#include "editor/fields/CMessageFormDlg.h"
#include "editor/fields/CVHButtonField.h"
#include "editor/fields/CVHStaticField.h"
#include "foundation/CIniFile.h"
#include "foundation/CUnits.h"
#include "foundation/LogDispatch.h"
#include "foundation/MessageFormat.h"
#include "instrument/CInstConfigBase.h"
#include "instrument/startup/CConfigBoardID.h"
#include "resources/ids/InstrumentStartup.h"

#include <boost/format.hpp>

#include <array>

namespace {

constexpr std::size_t kAddressTextLength = 80;
constexpr int kUnitOctetIds[4] = {1260, 1261, 1263, 1264};
constexpr int kPcOctetIds[4] = {1265, 1266, 1267, 1270};
constexpr int kUnitNumberId = 1257;

// One range for the eight octets and the unit number. The descriptor is a function-local static,
// so the returned reference stays valid for the fields that use it.
const TNumericDesc<std::uint16_t>& AddressFieldDesc() {
    static const SNumberStyle style{0, 0, NOTATION_FIXED, 0.0, 0.0, 0};
    static const TNumericDesc<std::uint16_t> desc{SNumericFormat(GetNoUnits(), style, style), 0, 255, 0};
    return desc;
}

CStr AddressText(const std::array<std::uint16_t, 4>& octets) {
    return CStr(FormatFromText(CStr(u"%d.%d.%d.%d")) % octets[0] % octets[1] % octets[2] % octets[3]);
}

} // namespace

void CInstInitStartup::FillConfigPage(void* page) {
    // Stored before the checks because the two button handlers later take their dialogs' parent
    // window from it; without a page the parent is null.
    m_pPage = static_cast<CVHEditorBase*>(page);
    if (!m_pPage || !m_pConfig) return;
    // An id of 0, the value before SetPageControls is called, leaves that control off the page.
    if (m_uiAddressText) {
        CStr address;
        m_pConfig->ReadUnitKey(CStr(u"TCPAddr"), address, CStr(u"192.168.77.101"), nullptr, true);
        if (address.Str().size() > kAddressTextLength) address = CStr(address.Str().substr(0, kAddressTextLength));
        m_pPage->AddField(new CVHStaticField(m_uiAddressText, address));
    }
    if (m_uiAddressButton) {
        if (CVHButtonField* button = m_pPage->AddButtonField(m_uiAddressButton)) {
            button->GetClickedServer().Subscribe(this, CEventServer::EV_CLICK, 0, 0, &CInstInitStartup::OnAddressButton);
            // The address is locked while the unit is busy. The board button below ignores that
            // state, as its view only reads the stored block.
            button->Enable(!m_pConfig->IsBusy() && !m_pConfig->IsDemo());
        }
    }
    if (m_uiBoardButton) {
        if (CVHButtonField* button = m_pPage->AddButtonField(m_uiBoardButton)) {
            button->GetClickedServer().Subscribe(this, CEventServer::EV_CLICK, 0, 0, &CInstInitStartup::OnBoardButton);
            button->Enable(!m_pConfig->IsDemo());
        }
    }
}

int CInstInitStartup::OnBoardButton(zEvent*) {
    // The dialog points into this object's board block. Running it modally from the stack ends it
    // before this handler returns.
    CConfigBoardID dialog(m_pPage ? m_pPage->GetWindow() : nullptr, *this);
    dialog.RunModal();
    return 1;
}

int CInstInitStartup::OnAddressButton(zEvent*) {
    // The result is dropped: the click counts as handled even when the operator cancels.
    EditUnitAddress();
    return 1;
}

bool CInstInitStartup::EditUnitAddress() {
    // The edit fields work on 16-bit values, so the octets are widened into locals. They are
    // declared before the dialog and so outlive its fields, which hold their addresses.
    // m_UnitAddress and m_PcAddress are not changed here; they follow the unit's next identity
    // record.
    std::array<std::uint16_t, 4> unit{}, pc{};
    for (std::size_t i = 0; i < 4; ++i) {
        unit[i] = m_UnitAddress[i];
        pc[i] = m_PcAddress[i];
    }
    std::uint16_t unitNumber = m_pConfig ? m_pConfig->GetUnitNumberValue() : 1;
    CMessageFormDlg dialog(m_pPage ? m_pPage->GetWindow() : nullptr, static_cast<int>(res::IDD_UNIT_ADDRESS));
    for (std::size_t i = 0; i < 4; ++i) {
        dialog.AddTypedField(new CFixedNumericEditField(kUnitOctetIds[i], &unit[i], AddressFieldDesc()));
        dialog.AddTypedField(new CFixedNumericEditField(kPcOctetIds[i], &pc[i], AddressFieldDesc()));
    }
    // Narrows the shared range of 0 to 255 to the unit numbers 1 to 4.
    if (auto* number = dialog.AddTypedField(new CFixedNumericEditField(kUnitNumberId, &unitNumber, AddressFieldDesc())))
        number->SetLimits(1, 4);
    // Cancelling leaves before anything is written or sent.
    if (!dialog.RunModal()) return false;
    const CStr unitText = AddressText(unit);
    const CStr pcText = AddressText(pc);
    // Written first: the .INI holds the address even when the unit is not connected.
    if (const CDefaults* defaults = GetDefaults(); defaults && m_pConfig)
        defaults->GetIniFile().WriteString(m_pConfig->GetSection(), CStr(u"TCPAddr"), unitText);
    SendAddressPair(unitText, pcText);
    ShowMessageId(res::IDS_STARTUP_ADDRESS_SENT);
    return true;
}
