#pragma once
// The closed-form thickness equations' constants: a page per kind, embedded in a pane of an
// options editor and telling its owning page of each change, and a modal dialog per kind for the
// report window's dialogs. Page and dialog share the kind's template and the three fields of
// AddEquationConstantFields; neither owns the equation.

#include "conditions/CThicknessFunction.h"
#include "editor/containers/CVHEditor.h"
#include "foundation/CUnitSelectionChangeNotify.h"
#include "reportwindows/interactive/CInteractiveModalDialog.h"

class CContainer;
class CFileSpec;
class CVHFieldContainerBase;
class Equation;
struct zEvent;

namespace ui {
class Window;
}

class EquationEditor : public CVHEditor, public CUnitSelectionChangeNotify {
public:
    // A null owner: the page owns itself and tells nobody of its changes.
    EquationEditor(int templateId, Equation* equation, CContainer* container, const CFileSpec& file, CVHEditor* owner);
    ~EquationEditor() override;

    int OnConstantChanged(zEvent* event);
    // Cancel puts the constants back; the owner recomputes from them.
    void RestoreTrackedData() override;
    virtual void RefreshUnitLabels() {}
    void OnUnitSelectionChanged() override { RefreshUnitLabels(); }

    Equation* GetEquation() const { return m_pEquation; }
    CVHEditor* GetOwnerEditor() const { return m_pOwner; }

protected:
    // The fields, the labels and the file lock: each kind's constructor, once its labels exist.
    void BuildPage(CThicknessFunction::EType type);
    // `textId`'s format filled with the relative-pressure unit's label, as control `controlId`'s text.
    void WritePressureLabel(int controlId, unsigned textId);

private:
    Equation* m_pEquation;
    CVHEditor* m_pOwner;
};

class HalseyEditor : public EquationEditor {
public:
    HalseyEditor(Equation* equation, CContainer* container, const CFileSpec& file, CVHEditor* owner);
    void RefreshUnitLabels() override;
};

class HarkinsEditor : public EquationEditor {
public:
    HarkinsEditor(Equation* equation, CContainer* container, const CFileSpec& file, CVHEditor* owner);
    void RefreshUnitLabels() override;
};

class CarbonEditor : public EquationEditor {
public:
    CarbonEditor(Equation* equation, CContainer* container, const CFileSpec& file, CVHEditor* owner);
    void RefreshUnitLabels() override;
};

class BroekhoffEditor : public EquationEditor {
public:
    BroekhoffEditor(Equation* equation, CContainer* container, const CFileSpec& file, CVHEditor* owner);
    void RefreshUnitLabels() override;
};

class KrukJaroniecSayariEditor : public EquationEditor {
public:
    KrukJaroniecSayariEditor(Equation* equation, CContainer* container, const CFileSpec& file, CVHEditor* owner);
    void RefreshUnitLabels() override;
};

// The dialogs: OK keeps the edited constants, Cancel restores them.
class CEquationDlg : public CInteractiveModalDialog {
public:
    CEquationDlg(CVHEditorBase* owner, int templateId, Equation* equation, CThicknessFunction::EType type,
                 ui::Window* parent);
    ~CEquationDlg() override;

    int OnConstantChanged(zEvent*) { return 1; }
    Equation* GetEquation() const { return m_pEquation; }

private:
    Equation* m_pEquation;
};

class CHalseyDlg : public CEquationDlg {
public:
    CHalseyDlg(ui::Window* parent, CVHEditorBase* owner, Equation* equation);
    ~CHalseyDlg() override;
};

class CHarkinsDlg : public CEquationDlg {
public:
    CHarkinsDlg(ui::Window* parent, CVHEditorBase* owner, Equation* equation);
    ~CHarkinsDlg() override;
};

class CCarbonDlg : public CEquationDlg {
public:
    CCarbonDlg(ui::Window* parent, CVHEditorBase* owner, Equation* equation);
    ~CCarbonDlg() override;
};

class CBroekhoffDlg : public CEquationDlg {
public:
    CBroekhoffDlg(ui::Window* parent, CVHEditorBase* owner, Equation* equation);
    ~CBroekhoffDlg() override;
};

class CKrukJaroniecSayariDlg : public CEquationDlg {
public:
    CKrukJaroniecSayariDlg(ui::Window* parent, CVHEditorBase* owner, Equation* equation);
    ~CKrukJaroniecSayariDlg() override;
};

// The template of a kind's page and dialog (5274 the user's curve); 0 above 5.
int EquationTemplateId(CThicknessFunction::EType type);

// The kind's three constant fields on `host` (a page or a dialog), each change going to
// host->OnConstantChanged and committed while the user types; the first takes the focus.
template <class Host>
void AddEquationConstantFields(CVHFieldContainerBase& fields, Equation& equation, CThicknessFunction::EType type,
                               Host* host);

// The kind's page for `equation` in a pane of `container` (the curve grid for the user's curve):
// the pane that equation already has is shown again, else one is added and the page made in
// it. False for a kind above 5 or when no pane can be made.
bool OpenEquationPane(CContainer* container, CThicknessFunction::EType type, Equation* equation, const CFileSpec& file,
                      CVHEditor* owner);
// The kind's dialog over `equation` (the curve grid's for the user's curve), run modally; its
// answer (false above 5).
bool RunEquationDialog(CThicknessFunction::EType type, Equation* equation, CVHEditorBase* owner, ui::Window* parent);

// The six-column chooser dialog of the pore-distribution, DFT and micropore kinds: the format of
// its title (filled with the report's name), its first column field (the others follow) and
// its template.
unsigned GetColumnDialogTitleId();
unsigned GetColumnDialogTextIdA();
unsigned GetColumnDialogTextIdB();

struct SAttrCriterion;
class CGasMnemonicComboBox;
// The adsorptive-parameter editors' gas field: the mnemonics of the adsorptive files `filter`
// passes, none marked; the owner selects the entry's own.
CGasMnemonicComboBox* MakeGasMnemonicComboField(int controlId, const SAttrCriterion& filter);
