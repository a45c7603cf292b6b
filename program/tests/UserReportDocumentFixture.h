#pragma once
// A multi-type user-defined report driven through what the program installs: the program frame,
// the document windows File > New makes over a script, their Report button as the user finds it,
// and the report frames and pages that come of it.

#include "program/tests/ProgramFrameFixture.h"

#include "app/mainframe/CMainFrameBase.h"
#include "editor/containers/CContainer.h"
#include "platform/ui/TestKit.h"
#include "platform/ui/Window.h"
#include "report/model/CDataSetColumn.h"
#include "report/model/CReportModel.h"
#include "report/model/CReportPageData.h"
#include "report/model/CReportTableData.h"
#include "report/model/CReportTextData.h"
#include "report/model/CTableColumnInfo.h"
#include "reportwindows/CReportModelFrame.h"
#include "reportwindows/CReportModelView.h"
#include "udr/CMultiTypeUDR.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

class UserReportDocumentTest : public ProgramFrameFixture {
protected:
    CReportModelFrame* LastReportFrame() const {
        const auto children = frame->GetMdiChildren();
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            if (auto* shown = dynamic_cast<CReportModelFrame*>(ui::FromHandle(*it))) return shown;
        return nullptr;
    }
};

// The document the last File > New made, with its window.
inline std::pair<CContainer*, NMultiType::CUDRType*> FindDocumentWindow(const CMainFrameBase& frame) {
    for (IEditorContainer* c : frame.GetContainers())
        if (auto* container = dynamic_cast<CContainer*>(c))
            if (auto* document = dynamic_cast<NMultiType::CUDRType*>(container->GetDataObject())) return {container, document};
    return {nullptr, nullptr};
}

// The window of the document over the named script.
inline CContainer* FindDocumentWindowOf(const CMainFrameBase& frame, const CStr& scriptName) {
    for (IEditorContainer* c : frame.GetContainers())
        if (auto* container = dynamic_cast<CContainer*>(c))
            if (auto* document = dynamic_cast<NMultiType::CUDRType*>(container->GetDataObject());
                document && document->GetScriptName() == scriptName)
                return container;
    return nullptr;
}

// The texts of the report page with that title (its text items and table cells), "" when none.
inline std::string PageTexts(const CReportModel& model, const CStr& title) {
    std::string out;
    for (auto page = model.PagesBegin(); page != model.PagesEnd(); ++page) {
        if (!((*page)->GetTitle() == title)) continue;
        for (auto item = (*page)->ItemsBegin(); item != (*page)->ItemsEnd(); ++item) {
            if (const auto* text = dynamic_cast<const CReportTextData*>(item->get())) out += text->GetDisplayText().ToUtf8() + "\n";
            if (const auto* table = dynamic_cast<const CReportTableData*>(item->get()))
                for (const auto& column : table->GetColumns())
                    for (std::size_t r = 0; r < column->GetColumnDataSet()->GetRowCount(); ++r)
                        out += column->GetCellText(r).ToUtf8() + " | ";
        }
    }
    return out;
}

inline std::vector<CStr> PageTitles(const CReportModel& model) {
    std::vector<CStr> titles;
    for (auto it = model.PagesBegin(); it != model.PagesEnd(); ++it) titles.push_back((*it)->GetTitle());
    return titles;
}

// The visible window below `parent` whose text reads `text` (a button, a label; its mnemonic
// mark left out), 0 when none.
inline ui::HWND FindShownByText(const ui::Window& parent, std::u16string_view text) {
    for (ui::HWND child : parent.GetChildren()) {
        const ui::Window* window = ui::FromHandle(child);
        if (!window || !window->IsWindowVisible()) continue;
        std::u16string shown = window->GetWindowText();
        std::erase(shown, u'&');
        if (shown == text) return child;
        if (ui::HWND found = FindShownByText(*window, text)) return found;
    }
    return 0;
}

// What a user does to report: the window's "Report" button, visible and enabled, clicked.
inline void ClickReport(const CContainer& window) {
    const ui::HWND button = FindShownByText(window, u"Report");
    ASSERT_NE(button, 0u);
    ASSERT_TRUE(ui::FromHandle(button)->IsWindowEnabled());
    ui::test::Click(button);
    ui::test::ProcessPending();
}
