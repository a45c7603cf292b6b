// The adsorptive editor's file work: gas property file import and export, the saturation-pressure
// table's pane and taking a gas over from the library.

#include "adsorptive/CAdsorptiveDataSubset.h"
#include "adsorptive/CGasCompressibilityTable.h"
#include "adsorptive/CNISTRefProp.h"
#include "adsorptive/editors/CAdsorptiveDataEditor.h"
#include "adsorptive/editors/PSatTableEditor.h"
#include "app/fileselector/CFileSelector.h"
#include "app/fileselector/SBrowseInfo.h"
#include "datafiles/CFileSubsystem.h"
#include "editor/containers/CContainer.h"
#include "editor/fields/CVHNumericEditField.h"
#include "editor/fields/CVHStaticField.h"
#include "editor/lists/CFileSelectComboField.h"
#include "foundation/LogDispatch.h"
#include "foundation/MessageFormat.h"
#include "platform/ui/Application.h"
#include "resources/ids/AdsorptiveEditors.h"

#include <boost/format.hpp>

namespace {
constexpr std::int32_t kGasPropertyDirectoryKind = 7;

// A file chosen from the gas property folder: empty when cancelled.
CFileSpec AdsEditorChooseGasPropertyFile(std::int32_t browseKind, unsigned titleId, unsigned promptId) {
    // The callers pass 1 to choose a file to import and 2 to choose one to export; the title,
    // prompt and pattern are then laid over what that kind supplies.
    SBrowseInfo request = GetFileTypeBrowseInfo(browseKind);
    SetBrowseTitle(request, titleId);
    // A promptId of 0 leaves the prompt of the request untouched, which is how the export asks for
    // none.
    if (promptId) SetBrowsePrompt(request, promptId);
    SetBrowsePattern(request, u"*.FPI");
    CFileSelectorInfo* record = nullptr;
    CFileSpec initial;
    // FindDirectoryInfo answers a reference, so the entry's existence is checked first. Without a
    // file subsystem or such an entry, record stays null and the selector is built without a
    // folder record.
    if (CFileSubsystem* files = GetFileSubsystem(); files && files->HasDirectoryInfo(kGasPropertyDirectoryKind)) {
        record = &files->FindDirectoryInfo(kGasPropertyDirectoryKind);
    }
    initial.SetFileName(CStr(u"*.FPI"));
    CFileSelector selector(&request, initial.GetFullPath(), record, 0, CStr(), nullptr);
    // Cancelling and accepting with no file name both come back as an empty CFileSpec, so callers
    // need the single IsEmpty test.
    if (!selector.Run()) return CFileSpec();
    const CStr file = selector.GetSelectedFile();
    return file.IsEmpty() ? CFileSpec() : CFileSpec(file);
}

void AdsEditorShowFileMessage(unsigned stringId, const CFileSpec& path) {
    boost::wformat format = FormatFromResource(stringId);
    format % path.GetFullPath();
    CStr text(format);
    // The user must learn which file: a text without its place gets the path below it.
    if (text.Str().find(path.GetFullPath().Str()) == std::u16string::npos) text = text + u"\n" + path.GetFullPath();
    ShowMessage(text);
}

// Whether `value` shows differently from what `member` holds, then takes it.
bool AdsEditorTakeOver(TFormattedNumeric<double>& member, double value) {
    // The comparison has to come before Set, which overwrites the old value. A difference too
    // small to show at the member's display precision is still stored but not reported as a
    // change.
    const bool changed = member.DiffersWhenShown(value);
    member.Set(value);
    return changed;
}
} // namespace

// Reads the chosen file, replaces the document's table, then takes over those of its four gas
// numbers that are above zero; a zero or negative number leaves the document's value alone. The
// remaining steps bring the active gas, the controls and the source line up to date.
int CAdsorptiveDataEditor::ImportGasPropertyFile(zEvent*) {
    const CFileSpec chosen = AdsEditorChooseGasPropertyFile(1, 3242, 2421);
    if (chosen.IsEmpty()) return 0;
    // Read into a scratch table: a failed read must not leave a half-filled table behind that a
    // later save would keep.
    CGasCompressibilityTable scratch;
    ui::Application::Instance().BeginWaitCursor();
    const int status = scratch.ReadTextFile(chosen);
    ui::Application::Instance().EndWaitCursor();
    // Message ids run in step with the status: status 1 shows string 3300 and status 7 shows 3306,
    // the id the export also uses for its status 7. The path recorded by the table is preferred,
    // with the chosen one as fallback.
    if (status >= 1 && status <= 10) AdsEditorShowFileMessage(3299u + static_cast<unsigned>(status), scratch.GetFilePath().IsEmpty() ? chosen : scratch.GetFilePath());
    // Statuses 1 and 2 have shown their message but still carry on with the import, as 0 does.
    // From 3 upwards, or below zero, the document is left as it was.
    if (status < 0 || status > 2) return 0;

    SAdsorptiveData& d = m_pData->GetData();
    m_pData->GetCompressibilityTable() = scratch;
    d.CompressibilityFile = chosen.GetFullPath();
    bool changed = false;
    if (scratch.hsd > 0) {
        // The document holds the diameter at ten times the table's number, so 0.36 in the file
        // becomes 3.6 here.
        const double diameter = scratch.hsd * 10.0;
        changed = changed || diameter != d.HardSphereDiameter;
        d.HardSphereDiameter = diameter;
    }
    // The call stands before "|| changed" on purpose: the other way round, an earlier change would
    // short-circuit the expression and the new value would not be stored.
    if (scratch.molecularWeight > 0) changed = AdsEditorTakeOver(d.MolecularWeight, scratch.molecularWeight) || changed;
    // The gas constant can be edited only while the table brings one of its own; CreateFields
    // applies the same rule when the form opens. Without one, the document keeps its present
    // constant and the field is disabled.
    if (scratch.mfc > 0) {
        changed = AdsEditorTakeOver(d.MFCGasConstant, scratch.mfc) || changed;
        if (m_pGasConstant) m_pGasConstant->Enable(true);
    } else if (m_pGasConstant) {
        m_pGasConstant->Disable();
    }
    if (scratch.thermalConductivity > 0) changed = AdsEditorTakeOver(d.ThermalConductivity, scratch.thermalConductivity) || changed;
    // One message covers however many of the numbers changed.
    if (changed) ShowMessageId(3241);
    // This comes after the new numbers are in the record and before the fields are reloaded,
    // because for a mixture it may recompute the gas constant and the conductivity that those
    // fields show.
    PushPropertiesToActiveGas();
    for (CVHField* f : std::initializer_list<CVHField*>{m_pHsd, m_pMolWeight, m_pGasConstant, m_pConductivity})
        if (f) f->LoadControl();
    UpdateCompressibilitySource();
    SetModified(true);
    return 0;
}

int CAdsorptiveDataEditor::ExportGasPropertyFile(zEvent*) {
    CGasCompressibilityTable& table = m_pData->GetCompressibilityTable();
    // An empty table ends the export before a file is asked for. UpdateFileButtons disables the
    // button in that case too.
    if (table.IsEmpty()) return 0;
    const CFileSpec chosen = AdsEditorChooseGasPropertyFile(2, 3243, 0);
    if (chosen.IsEmpty()) return 0;
    // A failed write was once reported as success; say which way it failed.
    const int status = table.WriteTextFile(chosen);
    if (status == 7) AdsEditorShowFileMessage(3306, chosen);
    if (status == 9) AdsEditorShowFileMessage(3308, chosen);
    return 0;
}

int CAdsorptiveDataEditor::OpenPsatTable(zEvent*) {
    CContainer* container = GetContainer();
    if (!container) return 0;
    // A pane already open for the table is shown again, so a second click does not put two editors
    // on the same data.
    const int existing = container->FindPane(static_cast<int>(res::IDD_PSAT_TABLE));
    if (existing >= 0) {
        container->ShowPane(existing, ui::SW_SHOW);
        return 0;
    }
    const int index = container->AddPane(this, nullptr);
    if (index < 0) return 0;
    // The pane must exist first, since the editor is built on its window. It receives the address
    // of the document's own table, not a copy, so it works on the same data as this editor.
    new PSatTableEditor(&m_pData->GetPsatVsT(), container->GetPaneWnd(index), m_pData->GetComment(), m_pData->GetFileSpec());
    container->FitPane(index);
    container->ShowPane(index, ui::SW_SHOW);
    return 0;
}

int CAdsorptiveDataEditor::TakeOverLibraryGas(zEvent*) {
    CFileSpec file;
    // With no library combo or no file selected, nothing has been touched yet and the document
    // stays as it is.
    if (!m_pLibrary || !m_pLibrary->GetSelectedFileEx(file, true)) return 0;
    // The library document is read on its own and its record copied: the edited object keeps
    // its file and that file's attributes.
    const CAdsorptiveDataSubset library(file, 2, CAdsorptiveDataSubset::kDocumentTypeId, u"N2");
    if (library.IsOpen()) {
        m_pData->CopyValuesFrom(library);
        if (CContainer* container = GetContainer()) container->ClearStatusAndRefresh();
        RefreshFields();
        SetModified(true);
    } else {
        // When the document gives no error number of its own, 2 is reported in its place.
        ReportErrorNumber(library.GetFileError() ? library.GetFileError() : 2, file.GetFullPath());
    }
    // This part runs after a failed read as well, and then simply settles the form on the
    // unchanged record. A mixture reloads both components through their change handlers, which
    // also recompute its properties and mark errors.
    SAdsorptiveData& d = m_pData->GetData();
    if (d.IsMixture) {
        ActiveGasChanged();
        BalanceGasChanged();
    } else {
        if (m_vaporMode) ApplyVaporMode();
        if (m_pActiveCombo) m_pActiveCombo->SetBoundText(d.MixtureActiveGas);
        if (m_pBalanceCombo) m_pBalanceCombo->SetBoundText(d.MixtureBalanceGas);
        // A component left over from the previous gas is dropped when the record names none, so
        // that a later step cannot calculate with it.
        if (d.MixtureActiveGas.IsEmpty()) m_pActiveGas.reset();
        if (d.MixtureBalanceGas.IsEmpty()) m_pBalanceGas.reset();
        UpdateCompressibilitySource();
    }
    return 0;
}

// Works out the name of the compressibility data's source and shows it. Normally that is the
// property file's name; with saturation checked it is the model's fluid with ".fld" appended. An
// empty table blanks either one, so a name never stands without data behind it.
void CAdsorptiveDataEditor::UpdateCompressibilitySource() {
    const SAdsorptiveData& d = m_pData->GetData();
    m_sourceText = CFileSpec(d.CompressibilityFile).GetFileName();
    if (m_pData->IsSaturationChecked()) {
        CStr fluid;
        if (auto model = MakeRefPropModel(d.SecondName)) {
            // The factory may answer nothing or a model of another type. In both cases fluid stays
            // empty and no source is named.
            if (auto* refProp = dynamic_cast<CNISTRefPropCompressibility*>(model.get())) fluid = refProp->GetFluidName();
        }
        m_sourceText = fluid.IsEmpty() ? CStr() : CStr(fluid + u".fld");
    }
    if (m_pData->GetCompressibilityTable().IsEmpty()) m_sourceText = CStr();
    if (m_pSource) {
        boost::wformat text = FormatFromResource(3364);
        // The mixture text is used as UpdateMixtureText last left it, so that method has to run
        // first when the gases change. The leading space separates it from the words of the
        // format.
        const bool showMixture = d.IsMixture && m_pActiveGas && !m_mixtureText.IsEmpty();
        text % (showMixture ? CStr(u" " + m_mixtureText) : CStr()) % m_sourceText;
        m_pSource->SetText(CStr(text));
    }
    // The check box is closed while correction 1 is chosen, and also when the file's state forbids
    // editing.
    EnableControl(IDC_USE_COMPRESSIBILITY, d.CompressibilityCorrection != 1 && EditLockAllows(false));
    UpdateFileButtons();
}
