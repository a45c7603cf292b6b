/*
 * Links two editors: CMPEditor opens a CMPPlotEditor for a chosen plot row and passes itself as
 * the parent, and the plot editor calls the parent's FillPartList when the quantity may have
 * changed. Both work on data held by the report, and both react to unit changes because their
 * texts contain unit labels.
 */
#pragma once
// The MP-method kind's editors: the options page (template 5144) with the thickness curve, the
// report-part list and its plot-options pages (template 5151, one pane a plot).

#include "editor/containers/CVHEditor.h"
#include "foundation/CUnitSelectionChangeNotify.h"

class CContainer;
class CMPMethodReportType;
class CVHCheckField;
class CVHCheckListBoxField;
class CVHNumericEditField;
class MPPlotData;
template <class T>
class CVHComboBoxTypedField;
struct zEvent;

class CMPEditor : public CVHEditor, public CUnitSelectionChangeNotify {
public:
    CMPEditor(CMPMethodReportType* report, CContainer* container);
    ~CMPEditor() override;

    // The distribution rows carry the pore unit in their text, so the list is rebuilt.
    void OnUnitSelectionChanged() override { FillPartList(); }
    void FillPartList();
    // The selected curve's constants in their own pane.
    int EditThicknessCurve(zEvent* event);
    int EditSelectedPart(zEvent* event);
    int OnEditPressures(zEvent* event);
    int OnPartCheck(zEvent* event);
    CVHCheckListBoxField* GetPartList() const { return m_partList; }
    CMPMethodReportType* GetReport() const { return m_report; }

private:
    // May be null; the page then has no fields and its handlers do nothing.
    CMPMethodReportType* m_report;
    CVHCheckListBoxField* m_partList = nullptr;
};

class CMPPlotEditor : public CVHEditor, public CUnitSelectionChangeNotify {
public:
    CMPPlotEditor(CMPEditor* parent, int paneKey, MPPlotData* plot, CContainer* container);
    ~CMPPlotEditor() override;

    bool AttachFields() override;
    void RestoreTrackedData() override;
    void OnUnitSelectionChanged() override { UpdateQuantityTexts(); }

    void FillOverlayChoices();
    void UpdateQuantityTexts();
    int OnQuantityChanged(zEvent* event);
    int OnLinesClicked(zEvent* event);
    int OnMarkersClicked(zEvent* event);
    // The number given at construction; panes are found by plot address and template instead.
    int GetPaneKey() const { return m_paneKey; }
    CVHComboBoxTypedField<std::uint16_t>* GetOverlayCombo() const { return m_overlayCombo; }
    CVHComboBoxTypedField<std::int32_t>* GetQuantityCombo() const { return m_quantityCombo; }

private:
    // May be null, so it is tested before the part list is refreshed.
    CMPEditor* m_parentEditor;
    int m_paneKey;
    // Points at the plot data being edited, not at a copy, so that data must outlive this editor.
    MPPlotData* m_plot;
    CVHComboBoxTypedField<std::int32_t>* m_quantityCombo = nullptr;
    CVHComboBoxTypedField<std::uint16_t>* m_overlayCombo = nullptr;
    CVHCheckField* m_linesCheck = nullptr;
    CVHCheckField* m_markersCheck = nullptr;
    CVHNumericEditField* m_yMinField = nullptr;
    CVHNumericEditField* m_yMaxField = nullptr;
};
