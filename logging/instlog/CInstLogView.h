#pragma once
// The window in which an operator reads one unit's event log: the newest events filtered by
// category and, where the log offers it, by event number; a comment line that goes into the
// log as a message event; and the Report button. Its filter settings are section 1020 of the
// unit's state file, so they survive the next opening.

#include "datafiles/CCoordSubset.h"
#include "editor/fields/CVHTextEditField.h"
#include "editor/views/CVHView.h"
#include "logging/instlog/CInstLogViewFactory.h"
#include "logging/instlog/InstLogViewSettings.h"
#include "logging/instlog/NInstLog.h"

#include <array>
#include <functional>
#include <memory>
#include <vector>

class CInstLogView;
class CReportModel;
class CVHButtonField;
class CVHCheckField;
class CVHListBoxField;
struct zEvent;

// The number edit: any printable character, at most 128; releasing Enter refreshes the filter.
class CVHTextEditFieldWndMsg : public CVHTextEditField {
public:
    CVHTextEditFieldWndMsg(CVHEditorBase* editor, const ui::Rect& rect, unsigned style, int controlId, CStr* text,
                           int maxLength, CInstLogView* view);
    ui::LResult WindowProc(ui::Msg msg, ui::WParam wParam, ui::LParam lParam) override;

private:
    CInstLogView* m_pView;
};

class CInstLogView : public CVHView, public CCoordSubset, public NInstLog::CObserver {
public:
    static constexpr int kMaxRows = 1000;
    enum : int {
        kCategoryBase = 100,
        kReportButton = 107,
        kExtraButton = 108,
        kList = 109,
        kAddButton = 110,
        kCommentEdit = 111,
        kNumberEdit = 112,
    };

    // The report after the log report dialog's OK (the program installs it): the view, its
    // destination and the chosen start.
    using ReportHook = std::function<void(CInstLogView& view, CReportDest& destination)>;
    static ReportHook& InstalledReportHook();

    CInstLogView(const std::shared_ptr<NInstLog::CInstLogBase>& log, ui::Window* parent, const ui::Rect& rect,
                 const std::shared_ptr<SInstLogViewOptions>& options);
    ~CInstLogView() override;

    void Refill();
    void AddRow(int typeCode, const CStr& message, CTimeStamp time, bool append);
    void OnEvent(const NInstLog::SEvent& event, bool notify) override;
    void RecalcLayout();
    void OnSizeHook(unsigned type, int cx, int cy) override;

    std::uint16_t GetSubsetId() const override { return SInstLogViewSettings::kSectionId; }
    void Reset() override { m_Settings.Reset(); }
    std::uint8_t GetVersion() const override { return SInstLogViewSettings::kVersion; }
    bool AcceptVersion(std::uint8_t version) const override { return version <= SInstLogViewSettings::kVersion; }
    bool ReadBody(std::istream& in) override { return m_Settings.ReadBody(in, GetStoredVersion()); }
    bool WriteBody(std::ostream& out) const override { return m_Settings.WriteBody(out); }
    // The unit's state file holds a section of each of the unit's objects.
    EVHIResponse CanShareFile(const SFileKey& key, std::int32_t mode) override;

    void OnCategoryClicked();
    void OnNumberFilterChanged();
    void OnCommentChanged();
    void OnAddComment();
    void OnReport();
    // The report of the events from `start` (seconds since 1970) to now, filtered as the list,
    // at most 10000 (8000 into a file), to the listings' presenter; answers the model.
    std::shared_ptr<CReportModel> BuildReport(std::int64_t start);
    static constexpr int kReportLimit = 10000;
    static constexpr int kReportFileLimit = 8000;

    // What the view shows and holds, for its report and for tests.
    std::vector<CStr> GetRows() const;
    const std::vector<int>& GetTabStops() const { return m_TabStops; }
    const NInstLog::SEventFilter& GetFilter() const { return m_Filter; }
    SInstLogViewSettings& GetSettings() { return m_Settings; }
    const std::shared_ptr<NInstLog::CInstLogBase>& GetLog() const { return m_pLog; }
    const std::shared_ptr<SInstLogViewOptions>& GetOptions() const { return m_pOptions; }
    CVHCheckField* GetCategoryBox(int category) const { return m_Boxes[static_cast<std::size_t>(category)].get(); }
    CVHButtonField* GetButton(int controlId) const;
    CVHTextEditField* GetCommentEdit() const { return m_pComment.get(); }
    CVHTextEditFieldWndMsg* GetNumberEdit() const { return m_pNumber.get(); }
    bool IsNumberFilterActive() const { return m_bNumberFilter; }

private:
    int OnControlEvent(zEvent* event);
    void SaveSettings();
    CStr FormatRow(int typeCode, const CStr& message, CTimeStamp& time) const;

    std::shared_ptr<NInstLog::CInstLogBase> m_pLog;
    std::shared_ptr<SInstLogViewOptions> m_pOptions;
    SInstLogViewSettings m_Settings;
    CStr m_Comment;
    NInstLog::SEventFilter m_Filter;
    bool m_bNumberFilter = false;
    std::vector<int> m_TabStops;
    std::array<std::unique_ptr<CVHCheckField>, SInstLogViewSettings::kFlagCount> m_Boxes;
    std::unique_ptr<CVHButtonField> m_pExtra, m_pReport, m_pAdd;
    std::unique_ptr<CVHTextEditField> m_pComment;
    std::unique_ptr<CVHTextEditFieldWndMsg> m_pNumber;
    std::unique_ptr<CVHListBoxField> m_pList;
    bool m_bObserving = false;
    bool m_bSaveRefused = false;
};
