#pragma once
// The adsorptive-parameter record's editors: the eight (adsorptive, value) rows as a page of an
// editor container and as a modal dialog of the interactive editors, with the BJH (Kelvin
// constant, a length) and the Dubinin (a plain coefficient) variants. Both write the record
// directly: values on every valid keystroke, names through the combos; a name that another
// entry holds is refused.

#include "editor/containers/CVHEditor.h"
#include "foundation/CUnits.h"
#include "reportwindows/interactive/CInteractiveModalDialog.h"

#include <array>
#include <memory>

class AdsParameters;
class CContainer;
class CGasMnemonicComboBox;
class CVHEditorBase;
class CVHNumericEditField;

// The fields both hosts build over one record.
class CAdsParamFields {
public:
    static constexpr int kEntries = 8;
    // The item that stands for no adsorptive, and its item data.
    static const CStr& BlankItem();
    static constexpr std::int32_t kBlankData = 8;

    // `container` owns the fields; `owner` is asked to rerun its report after a value change.
    CAdsParamFields(AdsParameters& record, CVHEditorBase& container, CVHEditorBase* owner, const CUnits& units);

    // Selects each entry's name in its combo (adding a name the combo lacks), then listens to
    // the combos.
    void AttachNames();
    // Selects the names again after a refresh.
    void SelectNames();
    // Flag 0 sets the limits of all eight value fields; any other flag does nothing.
    void SetValueLimits(int flag, double minimum, double maximum);
    // The choice of combo k: the blank item empties the entry, a name no other entry holds is
    // stored, one another entry holds is refused with 5052. Answers 1.
    int OnNameSelected(int k);

    AdsParameters& GetRecord() const { return m_record; }
    CGasMnemonicComboBox* GetNameField(int k) const { return m_names.at(static_cast<std::size_t>(k)); }
    CVHNumericEditField* GetValueField(int k) const { return m_values.at(static_cast<std::size_t>(k)); }

private:
    void SelectName(int k);
    void RerunOwner() const;

    AdsParameters& m_record;
    CVHEditorBase& m_container;
    CVHEditorBase* m_owner;
    CUnits m_units;
    std::array<CGasMnemonicComboBox*, kEntries> m_names{};
    std::array<CVHNumericEditField*, kEntries> m_values{};
    bool m_listening = false;
};

class AdsParamEditor : public CVHEditor {
public:
    AdsParamEditor(int templateId, AdsParameters& record, CContainer* container, const CFileSpec& folder,
                   CVHEditorBase* owner, const CUnits& units);
    ~AdsParamEditor() override;

    void RefreshFields() override;
    // The snapshot back, then the owner reruns its report.
    void RestoreTrackedData() override;
    void SetValueLimits(int flag, double minimum, double maximum) { m_fields->SetValueLimits(flag, minimum, maximum); }
    CAdsParamFields& GetFields() const { return *m_fields; }

private:
    CVHEditorBase* m_owner;
    std::shared_ptr<CAdsParamFields> m_fields;
};

class CAdsParamDlg : public CInteractiveModalDialog {
public:
    CAdsParamDlg(int templateId, ui::Window* parent, CVHEditorBase* owner, AdsParameters& record, const CUnits& units);
    ~CAdsParamDlg() override;

    void RefreshFields() override;
    void SetValueLimits(int flag, double minimum, double maximum) { m_fields->SetValueLimits(flag, minimum, maximum); }
    CAdsParamFields& GetFields() const { return *m_fields; }

protected:
    bool OnInitDialog() override;

private:
    std::shared_ptr<CAdsParamFields> m_fields;
};

// The BJH and Dollimore-Heal variants: the Kelvin constant in the small-length unit, its unit
// shown beside the first value.
class BJHAdsEditor : public AdsParamEditor {
public:
    BJHAdsEditor(bool bjh, AdsParameters& record, CContainer* container, const CFileSpec& folder, CVHEditorBase* owner);
};

class CBJHAdsDlg : public CAdsParamDlg {
public:
    CBJHAdsDlg(bool bjh, ui::Window* parent, CVHEditorBase* owner, AdsParameters& record);
};

// The Dubinin variant: a dimensionless coefficient.
class DubininAdsEditor : public AdsParamEditor {
public:
    DubininAdsEditor(AdsParameters& record, CContainer* container, const CFileSpec& folder, CVHEditorBase* owner);
};

class CDubininAdsDlg : public CAdsParamDlg {
public:
    CDubininAdsDlg(ui::Window* parent, CVHEditorBase* owner, AdsParameters& record);
};
