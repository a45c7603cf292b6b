#pragma once
// The controls a user script declares (vht's control builder): what each kind holds, the fields
// it makes in the editor its set is bound to, and what its buttons and lists do. Values live
// only in the control sets of the job that read them.

#include "foundation/CStr.h"
#include "reporttypes/dft/editors/CDFTModelSpecEdit.h"
#include "reporttypes/dft/models/CDFTModelSpec.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class CUDRControlSet;
class CVHEditorBase;
class CVHField;

enum EUDRControlType : std::int32_t {
    UDR_CONTROL_UNKNOWN = 0,
    UDR_CONTROL_TEXT = 1,
    UDR_CONTROL_SAMPLE = 2,
    UDR_CONTROL_FILE_SELECT = 3,
    UDR_CONTROL_XBAR = 4,
    UDR_CONTROL_NUMERIC = 5,
    UDR_CONTROL_STATIC = 6,
    UDR_CONTROL_SUBDIALOG = 7,
    UDR_CONTROL_CHECKBOX = 8,
    UDR_CONTROL_LISTBOX = 9,
    UDR_CONTROL_DFT_MODEL = 10,
};

// The script's "type" word, compared exactly (case matters); any other word gives 0.
EUDRControlType ParseControlType(const CStr& word);

class CUDRControl {
public:
    CUDRControl(EUDRControlType type, const CStr& name, std::int32_t controlId, CUDRControlSet* set);
    virtual ~CUDRControl();
    CUDRControl(const CUDRControl&) = default;
    CUDRControl& operator=(const CUDRControl&) = default;

    // Creates the control's fields in the set's editor and answers the main one; null while the
    // set has no editor, and for kinds whose fields have no single main field.
    virtual CVHField* CreateFields() = 0;
    // Writes the control's texts into its fields; nothing without an editor or field.
    virtual void RefreshDisplay(CVHEditorBase* editor);

    std::int32_t GetControlId() const { return m_nControlId; }
    std::int32_t GetControlType() const { return m_nControlType; }
    const CStr& GetName() const { return m_Name; }
    CUDRControlSet* GetControlSet() const { return m_pSet; }
    // The set that holds this control (a set re-points its controls when it copies them).
    void SetControlSet(CUDRControlSet* set) { m_pSet = set; }

protected:
    // The bound editor of the set, or null.
    CVHEditorBase* Editor() const;

    std::int32_t m_nControlId;
    CUDRControlSet* m_pSet;
    std::int32_t m_nControlType;
    CStr m_Name;
};

class CUDRStringField : public CUDRControl {
public:
    using CUDRControl::CUDRControl;
    CStr m_Value;
};

class CUDRTextField : public CUDRStringField {
public:
    CUDRTextField(const CStr& name, std::int32_t controlId, CUDRControlSet* set);
    CVHField* CreateFields() override;
};

class CUDRStaticField : public CUDRStringField {
public:
    CUDRStaticField(const CStr& name, std::int32_t controlId, CUDRControlSet* set);
    CVHField* CreateFields() override;
};

class CUDRFileSelect : public CUDRStringField {
public:
    static constexpr int kCompactPathLength = 54;

    CUDRFileSelect(const CStr& name, std::int32_t controlId, std::int32_t pathDisplayId, CUDRControlSet* set);
    CVHField* CreateFields() override;
    // The path display shows the text again (the button keeps its caption).
    void RefreshDisplay(CVHEditorBase* editor) override;
    // The default description while no file is chosen, else the path shortened to 54 characters.
    CStr GetDisplayText() const;
    // The button: a picture file from the picture browser; true when one was taken.
    bool OnSelectFile();

    CStr m_ButtonText;
    CStr m_DefaultDescription;
    std::int32_t m_nPathDisplayId;
};

class CUDRSample : public CUDRControl {
public:
    CUDRSample(const CStr& name, const CStr& subtype, std::int32_t controlId, std::int32_t descriptionDisplayId,
               CUDRControlSet* set);
    CVHField* CreateFields() override;
    void RefreshDisplay(CVHEditorBase* editor) override;
    // The button: a sample file from the file selector; true when one was taken.
    bool OnSelectSample();

    CStr m_Description;
    CStr m_ButtonText;
    CStr m_Subtype;  // "physisorption" or "mercury"
    CStr m_SamplePath;
    std::int32_t m_nDescriptionDisplayId;
    std::map<std::string, double> m_Numbers;
    std::map<std::string, CStr> m_Texts;
    std::map<std::string, std::vector<double>> m_Series;
};

class CUDRGraphBars : public CUDRControl {
public:
    CUDRGraphBars(const CStr& name, CUDRControlSet* set);
    CVHField* CreateFields() override { return nullptr; }
    // The script's range value: two numbers give a range (bar count 1, the smaller first); a
    // first number alone gives one bar (bar count 2).
    void SetBars(double first, const double* second);

    double m_dLower = 0.0;
    double m_dUpper = 0.0;
    std::int32_t m_nBarCount = 0;  // 0 none, 1 a range, 2 one bar at the lower value
};

class CUDRNumericField : public CUDRControl {
public:
    CUDRNumericField(const CStr& name, std::int32_t controlId, std::int32_t labelDisplayId, CUDRControlSet* set);
    CVHField* CreateFields() override;
    void RefreshDisplay(CVHEditorBase* editor) override;

    CStr m_Label;
    CStr m_UnitText;
    double m_dValue = 0.0;
    double m_dMinimum = 0.0;
    double m_dMaximum = 0.0;
    std::int32_t m_nLabelDisplayId;
};

class CUDRSubDialog : public CUDRControl {
public:
    CUDRSubDialog(const CStr& name, std::int32_t controlId, CUDRControlSet* set);
    CVHField* CreateFields() override;
    void RefreshDisplay(CVHEditorBase* editor) override;
    // The button: edits the nested set in dialog 1354; Cancel restores every value of it.
    int OnOpenSubDialog();

    CStr m_Label;
    CStr m_ControlsSetId;
    CUDRControlSet* m_pNestedSet = nullptr;
    void* m_pParentWindow = nullptr;  // a ui::Window
};

class CUDRCheckBoxField : public CUDRControl {
public:
    CUDRCheckBoxField(const CStr& name, std::int32_t controlId, CUDRControlSet* set);
    CVHField* CreateFields() override;

    bool m_bChecked = false;
};

class CUDRListBox : public CUDRControl {
public:
    struct SItem {
        CStr text;
        std::uint8_t checked = 0;
    };

    CUDRListBox(const CStr& name, std::int32_t controlId, std::int32_t labelDisplayId, CUDRControlSet* set);
    CUDRListBox(const CUDRListBox&) = default;
    CUDRListBox(CUDRListBox&&) noexcept = default;
    CUDRListBox& operator=(const CUDRListBox&) = default;
    CUDRListBox& operator=(CUDRListBox&&) noexcept = default;
    CVHField* CreateFields() override;
    // The list's check event: the selected item takes the list's check state. 1 when handled.
    int OnItemCheck();

    std::int32_t m_nLabelDisplayId;
    CStr m_Label;
    std::vector<SItem> m_Items;
};

// The DFT model choice: the DFT editors' model group over its own model spec; a model the user
// picks is loaded from the program's model list (rho min, pressures, pore widths, kernel).
class CUDRDFTModel : public CUDRControl, public CModelSpecChangeNotify {
public:
    CUDRDFTModel(const CStr& name, const std::int32_t (&modelIds)[4], CUDRControlSet* set);
    // A copy has no field of its own until its set is bound.
    CUDRDFTModel(const CUDRDFTModel& other);
    CUDRDFTModel& operator=(const CUDRDFTModel& other);
    ~CUDRDFTModel() override;
    // The model group (owned by the set's editor); answers null, the group has no main field.
    CVHField* CreateFields() override;
    // With an editor: the model list offers the models that suit the linked sample control.
    void RefreshDisplay(CVHEditorBase* editor) override;
    // The group reports a new model: its data is loaded (left empty when the model is not in
    // the list); the editor is marked modified and the owner recalculates, except after a model
    // file that does not load.
    void OnModelSpecChanged() override;
    CDFTModelSpecEdit* GetModelField() const { return m_pModelField; }

    std::int32_t m_ModelIds[4];
    std::int32_t m_nReserved = 0;
    CDFTModelSpec m_ModelSpec;
    CStr m_SampleControlName;
    double m_dRhoMin = 0.0;
    std::vector<double> m_ModelPressures;
    std::vector<double> m_ModelPoreWidths;
    std::vector<std::vector<double>> m_ModelKernel;

private:
    CDFTModelSpecEdit* m_pModelField = nullptr;
};
