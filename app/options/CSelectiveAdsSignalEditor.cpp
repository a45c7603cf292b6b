/*
 * Edits the signal names of one .INI section in a modal form. A static table fixes the order, keys
 * and defaults; the list copies it and reads the stored values over the defaults; the editor binds
 * its text fields directly to the list's strings, so CanOk only has to save the list once the base
 * class has agreed. The list must therefore be loaded before the fields are added.
 */
#include "app/options/CSelectiveAdsSignalEditor.h"

#include "datafiles/CDefaults.h"
#include "editor/fields/CVHEditField.h"
#include "foundation/CIniFile.h"
#include "platform/ui/Application.h"

namespace {
constexpr int kValueLimit = 25;
constexpr int kReadLimit = 128;

ui::Window* SignalEditorParent() { return ui::FromHandle(ui::Application::Instance().GetMainWindow()); }
// Null when the defaults are absent or not valid: Load then keeps the default values and Save
// writes nothing.
CIniFile* SignalIni() {
    CDefaults* defaults = GetDefaults();
    return defaults && defaults->IsValid() ? &defaults->GetIniFile() : nullptr;
}
} // namespace

const std::vector<SSelectiveAdsSignal>& SelectiveAdsSignalTable() {
    static const std::vector<SSelectiveAdsSignal> table = [] {
        struct Row {
            const char16_t* key;
            const char16_t* defaultValue;
            const char16_t* kind;
            std::uint8_t flag;
        };
        const Row rows[] = {
            {u"Trigger", u"GC01", u"INJ", 1},         {u"Gas1", u"FIC01", u"PV", 1},
            {u"Gas2", u"FIC02", u"PV", 1},            {u"Gas3", u"FIC03", u"PV", 0},
            {u"Gas4", u"FIC04", u"PV", 0},            {u"Gas5", u"FIC05", u"PV", 0},
            {u"Gas6", u"FIC06", u"PV", 0},            {u"TotalFlow", u"FI09", u"PV", 1},
            {u"TemperatureIn", u"TIC02", u"PV", 1},   {u"TemperatureOut", u"TIA12", u"PV", 1},
            {u"Pressure", u"PIC01", u"PV", 1},        {u"Valve1", u"VRP01", u"STATE", 1},
            {u"Valve2", u"VRP02", u"STATE", 0},       {u"Valve3", u"VRP03", u"STATE", 0},
            {u"Valve4", u"VRP04", u"STATE", 0},       {u"Valve5", u"HB BLOW", u"STATE", 0},
            {u"Valve6", u"VRP06", u"STATE", 0},
        };
        std::vector<SSelectiveAdsSignal> signals;
        // The alias key is the key with "Alias" in front, so Gas1 gives AliasGas1. The value stays
        // empty until Load fills it.
        for (const Row& r : rows)
            signals.push_back({CStr(r.key), CStr(std::u16string(u"Alias") + r.key), CStr(r.defaultValue), CStr(),
                               CStr(r.kind), r.flag});
        return signals;
    }();
    return table;
}

const CStr& SelectiveAdsSection() {
    static const CStr section(u"Selective Adsorption");
    return section;
}

void CSelectiveAdsSignalList::Load(std::uint8_t mode) {
    m_nMode = mode;
    m_Signals.clear();
    CIniFile* ini = SignalIni();
    // Each row is copied, since the shared table is const and the value belongs to this list
    // alone.
    for (SSelectiveAdsSignal signal : SelectiveAdsSignalTable()) {
        signal.value = signal.defaultValue;
        if (ini)
            ini->ReadString(SelectiveAdsSection(), mode == 0 ? signal.key : signal.aliasKey, signal.value, kReadLimit,
                            signal.defaultValue);
        m_Signals.push_back(std::move(signal));
    }
}

void CSelectiveAdsSignalList::Save() const {
    CIniFile* ini = SignalIni();
    // Values read through the alias keys must not end up under the plain keys, so only a list
    // loaded in mode 0 is written.
    if (m_nMode != 0 || !ini) return;
    for (const SSelectiveAdsSignal& signal : m_Signals) ini->WriteString(SelectiveAdsSection(), signal.key, signal.value);
}

CSelectiveAdsSignalEditor::CSelectiveAdsSignalEditor() : CMessageFormDlg(SignalEditorParent(), kTemplate, false, true) {
    m_List.Load(0);
    auto& signals = m_List.Signals();
    // Row i is edited in control 600 + i, so the 17 rows take 600 to 616. The fields get pointers
    // into the vector, which must not be resized or loaded again while they are in use.
    for (size_t i = 0; i < signals.size(); ++i)
        AddTextEditField(&signals[i].value, kValueLimit, CVHEditField::kDefaultTextStyle, kFirstValue + static_cast<int>(i));
    RunModal();
}

CSelectiveAdsSignalEditor::~CSelectiveAdsSignalEditor() = default;

bool CSelectiveAdsSignalEditor::AttachFields() {
    const bool attached = CMessageFormDlg::AttachFields();
    const auto& signals = m_List.Signals();
    // The labels run in step with the fields, static 700 + i for row i; a static absent from the
    // template is passed over.
    for (size_t i = 0; i < signals.size(); ++i)
        if (ui::Window* label = GetDlgItem(kFirstKey + static_cast<int>(i))) label->SetWindowText(signals[i].key.Str());
    return attached;
}

bool CSelectiveAdsSignalEditor::CanOk() {
    if (!CMessageFormDlg::CanOk()) return false;
    m_List.Save();
    return true;
}
