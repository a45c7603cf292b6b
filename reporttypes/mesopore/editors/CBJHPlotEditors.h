#pragma once
// The options of one BJH or Dollimore-Heal plot: what it shows, what is drawn over it, lines and
// markers (never both off), the x-axis scale and both axis ranges. A modal dialog under the
// options dialog and a pane beside the options page share one field list.

#include "editor/containers/CVHEditor.h"
#include "foundation/CUnitSelectionChangeNotify.h"
#include "reportwindows/interactive/CInteractiveModalDialog.h"

#include <cstdint>

class CBJHBaseEditor;
class CBJHDlg;
class CBJHEditor;
class CBJHPlotData;
class CContainer;
class CVHCheckField;
class CVHFieldContainerBase;
class CVHNumericEditField;
template <class T>
class CVHComboBoxTypedField;
struct zEvent;

class CBJHPlotBaseEditor {
public:
    static constexpr int kTemplateId = 5152;

    CBJHPlotBaseEditor(CVHFieldContainerBase* fields, CBJHPlotData* plot, CBJHBaseEditor* parent)
        : m_fields(fields), m_plotData(plot), m_parentBase(parent) {}
    virtual ~CBJHPlotBaseEditor() = default;

    // Types 2 to 7.
    void FillPlotTypeList();
    // 0, 1, 8, 2 ... 7 without the plot's own type, 8 only over types 2 to 4; none selected.
    void FillOverlayList();
    int OnLinesClicked(zEvent* event);
    int OnPointsClicked(zEvent* event);
    // The title of the plot's type, empty outside 2 to 7.
    CStr MakeTitle() const;
    CVHComboBoxTypedField<std::uint16_t>* GetPlotTypeList() const { return m_plotTypeList; }
    CVHComboBoxTypedField<std::uint16_t>* GetOverlayList() const { return m_overlayList; }

protected:
    // After the type list stored a new type: overlays, title, y units, the parent's list.
    void PlotTypeChanged();
    virtual void UpdateTitle() = 0;
    void RefillParentList();

    CVHComboBoxTypedField<std::uint16_t>* m_plotTypeList = nullptr;
    CVHComboBoxTypedField<std::uint16_t>* m_overlayList = nullptr;
    CVHNumericEditField* m_yMinField = nullptr;
    CVHNumericEditField* m_yMaxField = nullptr;
    CVHCheckField* m_linesCheck = nullptr;
    CVHCheckField* m_pointsCheck = nullptr;
    CVHFieldContainerBase* m_fields;
    CBJHPlotData* m_plotData;
    CBJHBaseEditor* m_parentBase;

    template <class Host>
    friend void AddBJHPlotFields(CVHFieldContainerBase& fields, CBJHPlotData& plot, Host* host);
};

class CBJHPlotDlg : public CInteractiveModalDialog, public CBJHPlotBaseEditor {
public:
    CBJHPlotDlg(CBJHDlg* parent, CVHEditorBase* owner, CBJHPlotData* plot);
    ~CBJHPlotDlg() override;

    int OnPlotTypeChanged(zEvent* event);

protected:
    void UpdateTitle() override;
};

class CBJHPlotEditor : public CVHEditor, public CBJHPlotBaseEditor, public CUnitSelectionChangeNotify {
public:
    // In the pane `pane` the options page `parent` opened.
    CBJHPlotEditor(CBJHPlotData* plot, CBJHEditor* parent, CContainer* pane);
    ~CBJHPlotEditor() override;

    int OnPlotTypeChanged(zEvent* event);
    void OnUnitSelectionChanged() override;
    // Selects the plot's type and overlay in their lists.
    void SelectCurrent();
    void RestoreTrackedData() override;

protected:
    void UpdateTitle() override;
};

template <class Host>
void AddBJHPlotFields(CVHFieldContainerBase& fields, CBJHPlotData& plot, Host* host);
