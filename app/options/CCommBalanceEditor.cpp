/*
 * Edits three settings of a balance's serial line in a modal dialog. The constructor reads them
 * from the .INI file into members and fields, then runs the dialog; CanOk writes them back.
 * Without valid defaults the built-in values are shown and OK closes without storing anything.
 */
#include "app/options/CCommBalanceEditor.h"

#include "datafiles/CDefaults.h"
#include "editor/fields/CVHRadioField.h"
#include "editor/lists/CVHComboBoxField.h"
#include "foundation/CIniFile.h"
#include "platform/ui/Application.h"

#include <algorithm>

namespace {
constexpr char16_t kBalances[] = u"Balances";
constexpr char16_t kParam[] = u"BalanceParam";
constexpr char16_t kPort[] = u"BalancePort";
constexpr int kTextLimit = 25;
constexpr int kPorts = 19;

ui::Window* MainWindow() { return ui::FromHandle(ui::Application::Instance().GetMainWindow()); }
CIniFile* Ini() {
    CDefaults* defaults = GetDefaults();
    return defaults && defaults->IsValid() ? &defaults->GetIniFile() : nullptr;
}
} // namespace

CCommBalanceEditor::CCommBalanceEditor() : CMessageFormDlg(MainWindow(), kTemplate, false, true) {
    CIniFile* ini = Ini();
    if (ini) ini->GetInt(CIniFile::SECTION_PRIVATE, kBalances, m_nBalance, 0);
    // A stored value outside the two radio buttons is pulled in: 5 becomes 1, -3 becomes 0.
    m_nBalance = std::clamp(m_nBalance, 0, 1);
    AddTypedField(new CVHRadioField(kFirstBalance, kLastBalance, &m_nBalance));
    m_Param = CStr(u"9600,n,7,2");
    if (ini) ini->GetString(CIniFile::SECTION_PRIVATE, kParam, m_Param, kTextLimit, CStr(u"9600,n,7,2"));
    AddTextEditField(&m_Param, kTextLimit, 0, kParamControl);
    m_pPort = AddTypedField(new CVHComboBoxField(kPortControl));
    CStr port(u"COM1");
    if (ini) ini->GetString(CIniFile::SECTION_PRIVATE, kPort, port, kTextLimit, CStr(u"COM1"));
    bool matched = false;
    for (int n = 1; n <= kPorts; ++n) {
        const CStr text(u"COM" + std::u16string(CStr::FromUtf8(std::to_string(n)).Str()));
        const bool mark = !matched && text == port;
        matched = matched || mark;
        if (m_pPort) m_pPort->AddItem(text, n, mark);
    }
    // A stored port outside COM1 to COM19, such as "COM25", is added and selected, so that OK does
    // not replace it.
    if (!matched && m_pPort) m_pPort->AddItem(port, 0, true);
    // Has to come last, when the fields are ready. CanOk is called while the constructor still
    // runs, so an override in a derived class would not be reached.
    RunModal();
}

CCommBalanceEditor::~CCommBalanceEditor() = default;

bool CCommBalanceEditor::CanOk() {
    if (!CMessageFormDlg::CanOk()) return false;
    CIniFile* ini = Ini();
    if (!ini) return true;
    const int selected = m_pPort ? m_pPort->GetCurSel() : -1;
    const CStr port = selected >= 0 ? m_pPort->GetItemText(selected) : CStr();
    ini->SetInt(CIniFile::SECTION_PRIVATE, kBalances, m_nBalance);
    ini->SetString(CIniFile::SECTION_PRIVATE, kParam, m_Param);
    ini->SetString(CIniFile::SECTION_PRIVATE, kPort, port);
    return true;
}
