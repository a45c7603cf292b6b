#pragma once
// The viewer every schedule report kind creates for the service-test results: it lists the
// report's entries (the shown items of a data report; the report itself for a log report) and
// owns the view of the chosen entry.

#include "schedule/document/CScrRptView.h"

#include <functional>
#include <map>
#include <memory>

class CSampleLog;
class CScrCollectedData;
class CScrRpt;
class CVHDrawView;
class SScrDataSetList;

class CScrRptDataView : public CScrRptView {
public:
    CScrRptDataView(CScrRpt& report, ui::Window* parent, const ui::Rect& rect, const SScrDataSetList* dataSets,
                    CScrCollectedData* data, std::shared_ptr<CSampleLog> log);
    ~CScrRptDataView() override;

    bool HasItemList() const override { return true; }
    std::uint16_t FillItemList(CVHListBoxBase& list, int selected) override;
    void ShowItem(CVHListBoxBase& list, ui::Window* host) override;
    void CloseItem() override;
    void ResizeItem() override;

    CVHDrawView* GetCurrentView() const { return m_current.get(); }

    // The view of a Python-computed report: its own, made by the layer that holds that kind.
    // Without one the entry shows nothing. Answers the maker it replaces.
    using ScriptViewMaker = std::function<std::unique_ptr<CVHDrawView>(CScrRpt& report, ui::Window* parent,
                                                                        ui::Window* host, const ui::Rect& rect)>;
    static ScriptViewMaker SetScriptViewMaker(ScriptViewMaker maker);

private:
    CScrRpt& m_report;
    const SScrDataSetList* m_dataSets;
    CScrCollectedData* m_data;
    std::shared_ptr<CSampleLog> m_log;
    ui::Window* m_parent;
    std::unique_ptr<CVHDrawView> m_current;
    std::map<int, int> m_entries;
};
