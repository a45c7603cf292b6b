#pragma once
// The mass fields of a sample: the mass type, net mass, tare and gross weights, a read-only
// copy of the net mass and the density. Tare and gross give the net mass; a typed net mass
// gives the gross. Fields are made only for the controls the dialog has.

#include "datafiles/CSampleMass.h"
#include "editor/fields/CSubEditor.h"
#include "foundation/QuantityTypes.h"

class CVHEditorBase;
class CVHField;
class CVHNumericEditField;
class CVHRadioField;
struct zEvent;

class CMassFieldsSubEditor : public CSubEditor {
public:
    // Control ids at offset 0; the radio buttons never move.
    static constexpr int kDirectRadio = 4000;
    static constexpr int kTareAndGrossRadio = 4001;
    static constexpr int kNetMass = 4002;
    static constexpr int kTare = 4008;
    static constexpr int kGross = 4014;
    static constexpr int kMassCopy = 4020;
    static constexpr int kDensity = 4026;
    static constexpr int kLabelOffset = 30;
    static constexpr int kUnitOffset = 60;

    // The shown mass and density start as the mass's own.
    CMassFieldsSubEditor(CVHEditorBase* editor, CSampleMass* mass);
    // The shown mass and density start as the types' defaults; control ids move by `idOffset`.
    CMassFieldsSubEditor(CVHFieldContainerBase* parent, CSampleMass* mass, int idOffset);
    ~CMassFieldsSubEditor() override;

    // Net, tare, gross and density; the copy is left alone.
    void EnableFields(bool enable);
    void ShowFields(bool show);
    // Redisplays the net mass and its copy when the mass or the density shows differently.
    void Refresh();
    // The update hook: gross from tare and net, every field reloaded.
    void LoadControls();
    // The commit hook: the net, tare, gross and density fields with a valid pending change.
    void CommitChanges();
    void Update() override { LoadControls(); }
    void Commit() override { CommitChanges(); }

    CVHRadioField* GetTypeField() const { return m_pType; }
    CVHNumericEditField* GetNetField() const { return m_pNet; }
    CVHNumericEditField* GetTareField() const { return m_pTare; }
    CVHNumericEditField* GetGrossField() const { return m_pGross; }
    CVHNumericEditField* GetCopyField() const { return m_pCopy; }
    CVHNumericEditField* GetDensityField() const { return m_pDensity; }

private:
    void Init(int idOffset);
    void CreateFields(int idOffset);
    void UpdateGross();
    int OnNetMassChanged(zEvent* event);
    int OnTareOrGrossChanged(zEvent* event);
    int OnDensityChanged(zEvent* event);

    CSampleMass* m_pMass;
    DSampleMass m_ShownMass;
    DSampleDensity m_ShownDensity;
    CVHRadioField* m_pType = nullptr;
    CVHNumericEditField* m_pNet = nullptr;
    CVHNumericEditField* m_pTare = nullptr;
    CVHNumericEditField* m_pGross = nullptr;
    CVHNumericEditField* m_pCopy = nullptr;
    CVHNumericEditField* m_pDensity = nullptr;
};
