#pragma once
// The data report's editor: its name, its data set and its items (added, edited, deleted and
// moved in place). Cancel puts the report back as it was opened.

#include "editor/fields/CMessageFormDlg.h"
#include "editor/lists/CVHListBoxField.h"

class CScrRptData;
class CVHComboBoxField;
class SScrDataSetList;
struct zEvent;

// The item list: up and down move the selection; with Ctrl the dialog moves the item.
class CScrRptDataListField : public CVHListBoxField {
public:
    using CVHListBoxField::CVHListBoxField;
    int VKeyToItem(unsigned key, int caret);
    static const ui::MessageMap* Map();

protected:
    const ui::MessageMap* GetMessageMap() const override { return Map(); }

private:
    std::optional<ui::LResult> OnVKeyToItem(ui::WParam wParam, ui::LParam);
};

class CScrRptDataEdit : public CMessageFormDlg {
public:
    CScrRptDataEdit(int scriptKind, ui::Window* parent, CScrRptData& report, const SScrDataSetList* dataSets);

    bool AttachFields() override;
    void FillItemList();
    void UpdateButtons();
    bool AddItem(int kind);
    bool EditItem();
    bool DeleteItem();
    bool MoveItem(bool up);
    CScrRptDataListField* GetItemList() const { return m_items; }
    CVHComboBoxField* GetDataSetCombo() const { return m_dataSet; }

    static const ui::MessageMap* Map();

protected:
    const ui::MessageMap* GetMessageMap() const override { return Map(); }

private:
    std::optional<ui::LResult> OnMoveMessage(ui::WParam wParam, ui::LParam);
    int OnAdd(zEvent* event);
    int OnEdit(zEvent*) { EditItem(); return 1; }
    int OnDelete(zEvent*) { DeleteItem(); return 1; }
    int OnSelChange(zEvent*) { UpdateButtons(); return 1; }
    int OnDataSet(zEvent*);

    int m_kind;
    CScrRptData& m_report;
    const SScrDataSetList* m_dataSets;
    CScrRptDataListField* m_items = nullptr;
    CVHComboBoxField* m_dataSet = nullptr;
};
