#pragma once
// The fields of one graph-axis record inside an editor, by control id from the base B: the
// automatic check box (B), the minimum (B + 2, unit control B + 1) and maximum (B + 3, unit
// control B + 4) edits, enabled only while automatic scaling is off, and on request the linear
// (B + 5) and logarithmic (B + 6) radio buttons. Unit controls are used only where the dialog
// has them.

#include "editor/fields/CSubEditor.h"

class CGraphAxisOptions;
class CVHCheckField;
class CVHNumericEditField;
class CVHRadioField;
template <class T>
class CVHMinMaxSubEditor;

class CGraphAxisSubEditor : public CSubEditor {
public:
    static constexpr int kAutomatic = 0;
    static constexpr int kMinimumUnit = 1;
    static constexpr int kMinimum = 2;
    static constexpr int kMaximum = 3;
    static constexpr int kMaximumUnit = 4;
    static constexpr int kLinear = 5;
    static constexpr int kLogarithmic = 6;

    CGraphAxisSubEditor(CVHFieldContainerBase* parent, CGraphAxisOptions& options, int baseId, bool withScaleChoice);
    ~CGraphAxisSubEditor() override;

    CGraphAxisOptions& GetOptions() const { return m_Options; }
    int GetBaseId() const { return m_nBaseId; }
    CVHCheckField* GetAutomaticField() const { return m_pAutomatic; }
    CVHNumericEditField* GetMinimumField() const { return m_pMinimum; }
    CVHNumericEditField* GetMaximumField() const { return m_pMaximum; }
    // Null unless the scale choice was asked for.
    CVHRadioField* GetScaleField() const { return m_pScale; }
    // Null when the minimum's format shows 0 in scientific notation.
    CVHMinMaxSubEditor<double>* GetMinMaxEditor() const { return m_pMinMax; }

private:
    CGraphAxisOptions& m_Options;
    int m_nBaseId;
    CVHCheckField* m_pAutomatic = nullptr;
    CVHNumericEditField* m_pMinimum = nullptr;
    CVHNumericEditField* m_pMaximum = nullptr;
    CVHRadioField* m_pScale = nullptr;
    CVHMinMaxSubEditor<double>* m_pMinMax = nullptr;
};
