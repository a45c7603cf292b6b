/*
 * Puts the constants of a thickness equation into number fields, either on a page in a container's
 * pane or in a modal dialog. One table, kEquationKinds, says which control edits which constant
 * and within what limits, and AddEquationConstantFields builds both forms from it. Each valid text
 * goes straight into the equation, and only then is the host told; a page passes the news to its
 * owner. OpenEquationPane and RunEquationDialog choose the class for a kind, and send the user's
 * own curve to the CTCurveFileEditor page or the CTCurveFileDlg dialog instead.
 */
#include "reporttypes/surface/editors/EquationEditors.h"

#include "editor/containers/CContainer.h"
#include "editor/fields/CVHNumericEditField.h"
#include "editor/lists/CGasMnemonicComboBox.h"
#include "foundation/CEventServer.h"
#include "foundation/CFileSpec.h"
#include "foundation/MessageFormat.h"
#include "foundation/UnitCatalogue.h"
#include "platform/ui/Application.h"
#include "platform/ui/Window.h"
#include "reporttypes/surface/editors/CTCurveEditors.h"
#include "reporttypes/surface/thickness/Equation.h"
#include "reporttypes/surface/thickness/UserDefinedEquation.h"
#include "resources/ids/ColumnArrayDialog.h"
#include "resources/ids/ThicknessEquations.h"

#include <boost/format.hpp>

#include <limits>

namespace {

using EType = CThicknessFunction::EType;
using EField = CThicknessFunction::EField;

// One number field and the constant it edits. The pairing is spelled out because controls and
// constants run in different orders: on the Halsey form 11260 edits Constant1 and 11261 edits
// Constant0. The decimals must be enough to show the limits, as with five decimals for a floor of
// 0.00001.
struct SEquationConstantField {
    int controlId;
    EField constant;
    int width, decimals;
    double lower, upper;
};

// Every kind must fill all three rows. A row left out would be zero-initialised, and
// AddEquationConstantFields would still try to make a field for control 0.
struct SEquationKindFields {
    EType type;
    SEquationConstantField fields[3];
};

constexpr std::uint32_t kEquationAnyControl = 0xFFFFFFFFu;

// In the order of creation; the first takes the focus.
const SEquationKindFields kEquationKinds[] = {
    {CThicknessFunction::BroekhoffDeBoer,
     {{100, CThicknessFunction::Constant0, 9, 4, -9999.9999, -0.0001},
      {101, CThicknessFunction::Constant1, 9, 4, 0.0001, 9999.9999},
      {102, CThicknessFunction::Constant2, 9, 4, -9999.9999, 0.0001}}},
    {CThicknessFunction::CarbonBlack,
     {{11200, CThicknessFunction::Constant2, 9, 4, 0.0001, 9999.9999},
      {11201, CThicknessFunction::Constant1, 9, 4, 0.0001, 9999.9999},
      {11202, CThicknessFunction::Constant0, 9, 4, 0.0001, 9999.9999}}},
    {CThicknessFunction::Halsey,
     {{11260, CThicknessFunction::Constant1, 11, 3, -1.0, 99999.0},
      {11261, CThicknessFunction::Constant0, 11, 3, -100.0, -0.01},
      {11262, CThicknessFunction::Constant2, 11, 3, 0.01, 1.0}}},
    {CThicknessFunction::HarkinsJura,
     {{11272, CThicknessFunction::Constant1, 9, 4, 0.0001, 9999.0},
      {11270, CThicknessFunction::Constant0, 9, 4, 0.0001, 9999.0},
      {11271, CThicknessFunction::Constant2, 6, 3, 0.01, 10.0}}},
    {CThicknessFunction::KrukJaroniecSayari,
     {{11272, CThicknessFunction::Constant1, 10, 5, 0.00001, 9999.0},
      {11270, CThicknessFunction::Constant0, 9, 4, 0.0001, 9999.0},
      {11271, CThicknessFunction::Constant2, 6, 4, 0.01, 1.0}}},
};

// Without a parent the dialog sits over the application's main window, as the others do.
ui::Window* EquationDialogParent(ui::Window* parent) {
    return parent ? parent : ui::FromHandle(ui::Application::Instance().GetMainWindow());
}

// Null means the kind has no constants to edit in fields. That includes UserTable, which
// OpenEquationPane therefore tests separately.
const SEquationKindFields* FindEquationKind(EType type) {
    for (const SEquationKindFields& kind : kEquationKinds)
        if (kind.type == type) return &kind;
    return nullptr;
}

} // namespace

// OpenEquationPane searches for an open pane by this id together with the equation. A page class
// built on a different template than the one given here would not be found again, and each request
// would open another pane. An unknown kind gives 0.
int EquationTemplateId(EType type) {
    switch (type) {
    case CThicknessFunction::Halsey: return static_cast<int>(res::IDD_THK_HALSEY);
    case CThicknessFunction::HarkinsJura: return static_cast<int>(res::IDD_THK_HARKINS_JURA);
    case CThicknessFunction::CarbonBlack: return static_cast<int>(res::IDD_THK_CARBON_BLACK);
    case CThicknessFunction::BroekhoffDeBoer: return static_cast<int>(res::IDD_THK_BROEKHOFF_DE_BOER);
    case CThicknessFunction::UserTable: return static_cast<int>(res::IDD_THK_USER_CURVE);
    case CThicknessFunction::KrukJaroniecSayari: return static_cast<int>(res::IDD_THK_KJS);
    }
    return 0;
}

// Each field is bound to the address of a constant inside `equation`, so the equation must outlive
// the fields. A kind outside the table adds nothing. The host needs an OnConstantChanged that
// takes the event.
template <class Host>
void AddEquationConstantFields(CVHFieldContainerBase& fields, Equation& equation, EType type, Host* host) {
    const SEquationKindFields* kind = FindEquationKind(type);
    if (!kind) return;
    for (const SEquationConstantField& row : kind->fields) {
        // release() gives up the smart pointer's ownership as the field passes to the container;
        // keeping both would delete it twice.
        auto* field = dynamic_cast<CVHNumericEditField*>(fields.AddField(
            CreateNumericEditFieldWithLabel2(row.controlId, equation.ConstantData(row.constant), row.width, row.decimals)
                .release()));
        if (!field) continue;
        field->SetRange(row.lower, row.upper);
        // Told only of valid texts: each goes into the constant as it is typed.
        field->GetChangedServer().Subscribe(static_cast<void*>(host), CEventServer::EV_TEXT_CHANGING, 0, kEquationAnyControl,
                                            [field, host](zEvent* event) {
                                                // The constant must hold the new value before the
                                                // host is told, since an owner may recompute from it
                                                // during the call.
                                                field->CommitChange();
                                                return host->OnConstantChanged(event);
                                            });
    }
}

// The template's body is visible in this file alone, so these are the two hosts other files can
// link against.
template void AddEquationConstantFields<EquationEditor>(CVHFieldContainerBase&, Equation&, EType, EquationEditor*);
template void AddEquationConstantFields<CEquationDlg>(CVHFieldContainerBase&, Equation&, EType, CEquationDlg*);

// --- Pages ---

EquationEditor::EquationEditor(int templateId, Equation* equation, CContainer* container, const CFileSpec& file,
                               CVHEditor* owner)
    : CVHEditor(templateId, container, equation, file), m_pEquation(equation), m_pOwner(owner ? owner : this) {}

EquationEditor::~EquationEditor() = default;

// Each page calls this from its own constructor, not the base one: a virtual call made while
// EquationEditor is being built could not reach the page's own RefreshUnitLabels. The fields are
// added before AttachFields and the file lock, which work on what is there. Without an equation
// the page stays empty.
void EquationEditor::BuildPage(EType type) {
    if (!m_pEquation) return;
    AddEquationConstantFields(*this, *m_pEquation, type, this);
    RefreshUnitLabels();
    AttachFields();
    QueryFileStateAndLock(true);
}

int EquationEditor::OnConstantChanged(zEvent*) {
    // A page opened without an owner has itself as m_pOwner; the test keeps it from notifying
    // itself.
    if (m_pOwner != this) m_pOwner->OnSubEditorChanged();
    return 0;
}

void EquationEditor::RestoreTrackedData() {
    // The old constants must be back before the owner hears of it, or it would recompute from the
    // values being discarded.
    CVHEditor::RestoreTrackedData();
    if (m_pOwner != this) m_pOwner->OnSubEditorChanged();
}

// Fills the unit label of relative pressure into a formula text from the resources, so that text
// must take exactly one argument. A template without the control is left alone.
void EquationEditor::WritePressureLabel(int controlId, unsigned textId) {
    ui::Window* label = GetDlgItem(controlId);
    if (!label) return;
    CStr text;
    text.AssignFormat(FormatFromResource(textId) % UT_RelativePressure().GetLabel());
    label->SetWindowText(text.Str());
}

HalseyEditor::HalseyEditor(Equation* equation, CContainer* container, const CFileSpec& file, CVHEditor* owner)
    : EquationEditor(res::IDD_THK_HALSEY, equation, container, file, owner) {
    BuildPage(CThicknessFunction::Halsey);
}

void HalseyEditor::RefreshUnitLabels() { WritePressureLabel(11263, res::IDS_THK_FORMULA_HALSEY); }

HarkinsEditor::HarkinsEditor(Equation* equation, CContainer* container, const CFileSpec& file, CVHEditor* owner)
    : EquationEditor(res::IDD_THK_HARKINS_JURA, equation, container, file, owner) {
    BuildPage(CThicknessFunction::HarkinsJura);
}

void HarkinsEditor::RefreshUnitLabels() { WritePressureLabel(11273, res::IDS_THK_FORMULA_HARKINS_JURA); }

CarbonEditor::CarbonEditor(Equation* equation, CContainer* container, const CFileSpec& file, CVHEditor* owner)
    : EquationEditor(res::IDD_THK_CARBON_BLACK, equation, container, file, owner) {
    BuildPage(CThicknessFunction::CarbonBlack);
}

void CarbonEditor::RefreshUnitLabels() {
    WritePressureLabel(11203, res::IDS_THK_FORMULA_CARBON_QUADRATIC);
    WritePressureLabel(11204, res::IDS_THK_FORMULA_CARBON_CONSTANT);
}

BroekhoffEditor::BroekhoffEditor(Equation* equation, CContainer* container, const CFileSpec& file, CVHEditor* owner)
    : EquationEditor(res::IDD_THK_BROEKHOFF_DE_BOER, equation, container, file, owner) {
    BuildPage(CThicknessFunction::BroekhoffDeBoer);
}

void BroekhoffEditor::RefreshUnitLabels() { WritePressureLabel(103, res::IDS_THK_FORMULA_BROEKHOFF_DE_BOER); }

KrukJaroniecSayariEditor::KrukJaroniecSayariEditor(Equation* equation, CContainer* container, const CFileSpec& file,
                                                   CVHEditor* owner)
    : EquationEditor(res::IDD_THK_KJS, equation, container, file, owner) {
    BuildPage(CThicknessFunction::KrukJaroniecSayari);
}

// This page shares the Harkins-Jura formula text and label control, so a change to that string
// shows on both pages.
void KrukJaroniecSayariEditor::RefreshUnitLabels() { WritePressureLabel(11273, res::IDS_THK_FORMULA_HARKINS_JURA); }

// --- Dialogs ---

CEquationDlg::CEquationDlg(CVHEditorBase* owner, int templateId, Equation* equation, EType type, ui::Window* parent)
    : CInteractiveModalDialog(owner, templateId, *equation, EquationDialogParent(parent)), m_pEquation(equation) {
    // The base class has already been given *equation, so a dialog must never be made with a null
    // one; RunEquationDialog tests that first.
    AddEquationConstantFields(*this, *m_pEquation, type, this);
}

CEquationDlg::~CEquationDlg() = default;

// The template and the kind must belong together, here and in the dialogs below: the kind selects
// the control ids, and the template has to contain them.
CHalseyDlg::CHalseyDlg(ui::Window* parent, CVHEditorBase* owner, Equation* equation)
    : CEquationDlg(owner, res::IDD_THK_HALSEY, equation, CThicknessFunction::Halsey, parent) {}
CHalseyDlg::~CHalseyDlg() = default;

CHarkinsDlg::CHarkinsDlg(ui::Window* parent, CVHEditorBase* owner, Equation* equation)
    : CEquationDlg(owner, res::IDD_THK_HARKINS_JURA, equation, CThicknessFunction::HarkinsJura, parent) {}
CHarkinsDlg::~CHarkinsDlg() = default;

CCarbonDlg::CCarbonDlg(ui::Window* parent, CVHEditorBase* owner, Equation* equation)
    : CEquationDlg(owner, res::IDD_THK_CARBON_BLACK, equation, CThicknessFunction::CarbonBlack, parent) {}
CCarbonDlg::~CCarbonDlg() = default;

CBroekhoffDlg::CBroekhoffDlg(ui::Window* parent, CVHEditorBase* owner, Equation* equation)
    : CEquationDlg(owner, res::IDD_THK_BROEKHOFF_DE_BOER, equation, CThicknessFunction::BroekhoffDeBoer, parent) {}
CBroekhoffDlg::~CBroekhoffDlg() = default;

CKrukJaroniecSayariDlg::CKrukJaroniecSayariDlg(ui::Window* parent, CVHEditorBase* owner, Equation* equation)
    : CEquationDlg(owner, res::IDD_THK_KJS, equation, CThicknessFunction::KrukJaroniecSayari, parent) {}
CKrukJaroniecSayariDlg::~CKrukJaroniecSayariDlg() = default;

// --- Openers ---

bool OpenEquationPane(CContainer* container, EType type, Equation* equation, const CFileSpec& file, CVHEditor* owner) {
    const int templateId = EquationTemplateId(type);
    auto* curve = dynamic_cast<UserDefinedEquation*>(equation);
    // Everything is refused before a pane is added, so a refusal leaves no empty pane behind. A
    // kind passes if it is in the table, or if it is UserTable and the equation really is a
    // UserDefinedEquation; the cast gives null for any other class.
    if (!container || !equation || (!FindEquationKind(type) && !(type == CThicknessFunction::UserTable && curve))) return false;
    const int found = container->FindPane(equation, templateId);
    // An equation already open on this template is only brought forward. Its page keeps the file
    // and owner it was created with, and the ones passed now are not used.
    if (found >= 0) {
        container->ShowPane(found, ui::SW_SHOW);
        return true;
    }
    const int pane = container->AddPane(equation, nullptr);
    if (pane < 0) return false;
    CContainer* window = container->GetPaneWnd(pane);
    // The new page is tied to its pane through `window`, and no pointer to it is kept here. A kind
    // added to the table needs a case here too, or its pane would open empty and the answer would
    // still be true.
    switch (type) {
    case CThicknessFunction::Halsey: new HalseyEditor(equation, window, file, owner); break;
    case CThicknessFunction::HarkinsJura: new HarkinsEditor(equation, window, file, owner); break;
    case CThicknessFunction::CarbonBlack: new CarbonEditor(equation, window, file, owner); break;
    case CThicknessFunction::BroekhoffDeBoer: new BroekhoffEditor(equation, window, file, owner); break;
    case CThicknessFunction::KrukJaroniecSayari: new KrukJaroniecSayariEditor(equation, window, file, owner); break;
    case CThicknessFunction::UserTable: new CTCurveFileEditor(curve, window, CStr(), file, owner); break;
    default: break;
    }
    // Fitting waits until the page has been created, so that the pane has contents to be fitted
    // to.
    container->FitPane(pane);
    container->ShowPane(pane, ui::SW_SHOW);
    return true;
}

// Each dialog is a temporary that lives until RunModal returns, so the call blocks until the user
// closes it. False also stands for a null equation, an unknown kind, or a UserTable equation of
// another class, and the caller cannot tell these from the dialog's own false.
bool RunEquationDialog(EType type, Equation* equation, CVHEditorBase* owner, ui::Window* parent) {
    if (!equation) return false;
    switch (type) {
    case CThicknessFunction::Halsey: return CHalseyDlg(parent, owner, equation).RunModal();
    case CThicknessFunction::HarkinsJura: return CHarkinsDlg(parent, owner, equation).RunModal();
    case CThicknessFunction::CarbonBlack: return CCarbonDlg(parent, owner, equation).RunModal();
    case CThicknessFunction::BroekhoffDeBoer: return CBroekhoffDlg(parent, owner, equation).RunModal();
    case CThicknessFunction::KrukJaroniecSayari: return CKrukJaroniecSayariDlg(parent, owner, equation).RunModal();
    case CThicknessFunction::UserTable:
        if (auto* curve = dynamic_cast<UserDefinedEquation*>(equation)) return CTCurveFileDlg(parent, owner, curve).RunModal();
        return false;
    default: return false;
    }
}

unsigned GetColumnDialogTitleId() { return res::IDS_COLUMN_ARRAY_TITLE; }
unsigned GetColumnDialogTextIdA() { return res::IDC_COLUMN_ARRAY_FIRST; }
unsigned GetColumnDialogTextIdB() { return res::IDD_COLUMN_ARRAY; }

// The field is returned as a bare pointer from new, so the caller must hand it to a container or
// delete it.
CGasMnemonicComboBox* MakeGasMnemonicComboField(int controlId, const SAttrCriterion& filter) {
    return new CGasMnemonicComboBox(controlId, filter, CStr());
}
