#pragma once
// The editors of the statistics items: the 1-D and 2-D item dialogs, the limits dialog of one
// statistic, and the sub-editors that choose the recorded quantities (also placed by the summary
// variable editor, with their statistic lists).

#include "editor/fields/CMessageFormDlg.h"
#include "editor/fields/CSubEditor.h"

#include <array>
#include <cstdint>

class CFixedNumericEditField;
class CScr1DComboBoxData;
class CScr2DComboBoxData;
class CScrRpt1DStat;
class CScrRpt2DStat;
class CVHNumericEditField;
template <class T>
class CVHComboBoxTypedField;
struct SScrDataSet;
struct zEvent;

class CNoviceRpt1DStatSubEditor : public CSubEditor {
public:
    CNoviceRpt1DStatSubEditor(int scriptKind, CVHFieldContainerBase* parent, const SScrDataSet* dataSet,
                              CScr1DComboBoxData* selection, std::uint16_t statistic, bool showStatistics);

    // Another data set: the lists are filled anew and go back to their first entries.
    void SetDataSet(const SScrDataSet* dataSet);
    void EnableAllFields() override;
    // The chosen column (or registry parameter without a data set).
    std::uint16_t GetPosition() const { return m_position; }
    std::uint16_t GetStatistic() const { return m_statistic; }
    // The parameter id of the chosen entry.
    std::uint16_t GetChosenParameter() const;
    CFixedNumericEditField* GetWindowField() const { return m_window; }
    CVHComboBoxTypedField<std::uint16_t>* GetParameterList() const { return m_parameters; }

private:
    void FillParameterList();
    void FillUnitList(std::uint16_t parameter);
    void FillStatisticList();
    int OnParameterChanged(zEvent*);
    int OnStatisticChanged(zEvent*);

    int m_kind;
    std::uint16_t m_position = 0;
    std::uint16_t m_statistic;
    const SScrDataSet* m_dataSet;
    CScr1DComboBoxData* m_selection;
    bool m_showStatistics;
    CVHComboBoxTypedField<std::uint16_t>* m_parameters = nullptr;
    CVHComboBoxTypedField<std::uint16_t>* m_units = nullptr;
    CVHComboBoxTypedField<std::uint16_t>* m_statistics = nullptr;
    CFixedNumericEditField* m_window = nullptr;
};

class CNoviceRpt2DStatSubEditor : public CSubEditor {
public:
    static constexpr std::uint16_t kTimeEntries = 2;

    CNoviceRpt2DStatSubEditor(int scriptKind, CVHFieldContainerBase* parent, const SScrDataSet* dataSet,
                              CScr2DComboBoxData* selection, std::uint16_t statistic, bool showStatistics);

    void SetDataSet(const SScrDataSet* dataSet);
    std::uint16_t GetXChoice() const { return m_xChoice; }
    std::uint16_t GetYChoice() const { return m_yChoice; }
    std::uint16_t GetStatistic() const { return m_statistic; }
    // The X and Y parameter ids the choices stand for (the raw choices without a data set).
    void StoreChoices(CScr2DComboBoxData& selection) const;

private:
    void FillLists();
    void FillUnits(CVHComboBoxTypedField<std::uint16_t>* list, std::uint16_t parameter, bool time);
    std::uint16_t ParameterOf(std::uint16_t column) const;
    int OnXChanged(zEvent*);
    int OnYChanged(zEvent*);

    int m_kind;
    std::uint16_t m_xChoice = 0;
    std::uint16_t m_yChoice = 0;
    std::uint16_t m_statistic;
    const SScrDataSet* m_dataSet;
    CScr2DComboBoxData* m_selection;
    CVHComboBoxTypedField<std::uint16_t>* m_x = nullptr;
    CVHComboBoxTypedField<std::uint16_t>* m_xUnits = nullptr;
    CVHComboBoxTypedField<std::uint16_t>* m_y = nullptr;
    CVHComboBoxTypedField<std::uint16_t>* m_yUnits = nullptr;
    CVHComboBoxTypedField<std::uint16_t>* m_statistics = nullptr;
};

// The two limit pairs of one statistic. Flags and numbers are the item's; the texts are copies,
// stored back by the caller on OK.
class CScrStatLimitsDlg : public CMessageFormDlg {
public:
    struct SBinding {
        std::array<std::uint16_t*, 4> flags;  // low, high, low 2, high 2
        std::array<double*, 4> values;
        std::array<CStr, 4> texts;
    };
    CScrStatLimitsDlg(ui::Window* parent, SBinding& binding, int width, int precision);
};

class CScrRpt1DStatEditor : public CMessageFormDlg {
public:
    CScrRpt1DStatEditor(int scriptKind, ui::Window* parent, const SScrDataSet* dataSet, CScrRpt1DStat& item);
    bool CanOk() override { return CheckBeforeOk(); }
    virtual bool CheckBeforeOk();
    CNoviceRpt1DStatSubEditor* GetSubEditor() const { return m_sub; }
    // The limits dialog of a row, run modally.
    bool EditLimits(int statistic);

private:
    int OnLimits(zEvent* event);

    CScrRpt1DStat& m_item;
    CNoviceRpt1DStatSubEditor* m_sub = nullptr;
};

class CScrRpt2DStatEditor : public CMessageFormDlg {
public:
    CScrRpt2DStatEditor(int scriptKind, ui::Window* parent, const SScrDataSet* dataSet, CScrRpt2DStat& item);
    bool CanOk() override { return CheckBeforeOk(); }
    virtual bool CheckBeforeOk();
    CNoviceRpt2DStatSubEditor* GetSubEditor() const { return m_sub; }
    bool EditLimits(int statistic);

private:
    int OnLimits(zEvent* event);

    CScrRpt2DStat& m_item;
    CNoviceRpt2DStatSubEditor* m_sub = nullptr;
};

// The numeric layout of a limit of statistic i of a 1-D item (width, precision).
std::pair<int, int> GetStat1DLimitLayout(int statistic);
