#pragma once
// A report kind's pages in the real report frame: the item windows the program registers, an MDI
// main window for the frame, the pages laid out as the sample's report generator lays them (a
// page a part, each under a header), and the folder the screenshots go to.

#include "foundation/CSoftTimer.h"
#include "platform/sys/ProgramFolder.h"
#include "platform/sys/TempFiles.h"
#include "platform/ui/Application.h"
#include "platform/ui/MdiFrameWindow.h"
#include "platform/ui/TestKit.h"
#include "report/model/CReportDest.h"
#include "report/model/CReportGraphData.h"
#include "report/model/CReportHeaderData.h"
#include "report/model/CReportImageData.h"
#include "report/model/CReportModel.h"
#include "report/model/CReportPageData.h"
#include "report/model/CReportTableData.h"
#include "report/model/CReportTextData.h"
#include "report/model/ReportStyle.h"
#include "reporttypebase/CReportType.h"
#include "reporttypebase/GADList.h"
#include "reportwindows/CReportDataItemViewBase.h"
#include "reportwindows/CReportModelFrame.h"
#include "reportwindows/ReportItemViews.h"
#include "reportwindows/graph/CReportGraphWin.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

class ReportFrameFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ui::Application::Instance();
        for (const std::type_info* t : {&typeid(CReportTextData), &typeid(CReportTableData), &typeid(CReportHeaderData),
                                        &typeid(CReportImageData), &typeid(CReportGraphData)})
            makers_.push_back(std::make_unique<ScopedReportItemViewMaker>(*t, nullptr));
        RegisterReportItemViews();
        RegisterGraphItemView();
        ASSERT_TRUE(main_.CreateFrame(u"Station", {0, 0, 1200, 960}));
        main_.ShowWindow(ui::SW_SHOW);
        previousMain_ = ui::Application::Instance().GetMainWindow();
        ui::Application::Instance().SetMainWindow(main_.GetHandle());
        // A folder of this run's own: parallel runs of the same test must not share one.
        const std::string made = sys::MakeTempFolder({}, "dravelin-frame-");
        ASSERT_FALSE(made.empty());
        dir_ = made;
    }
    void TearDown() override {
        CloseAllReportFrames();
        ui::test::ProcessPending();
        ui::Application::Instance().SetMainWindow(previousMain_);
        main_.DestroyWindow();
        makers_.clear();
        if (!dir_.empty()) std::filesystem::remove_all(dir_);
    }

    // The kind's report of the list: DoPlotReport, then a page a part under a header.
    static std::shared_ptr<CReportModel> KindReport(CReportType& kind, GADList& list, const CStr& title) {
        auto model = MakeReportModel(title);
        if (!kind.DoPlotReport(list, list.GetCount())) return model;
        for (int part = 0; part < kind.GetPartCount(); ++part) {
            CReportPageData* page = model->AddPage(kind.GetPartTitle(part));
            CReportHeaderData* header = page->AddHeaderItem();
            header->SetIdentityLines(title, CStr(u"Operator: lab"), 0, 0, CStr(u"Port 1"));
            kind.MakeReportPart(part, *model, *page, list, nullptr);
        }
        return model;
    }
    // The model in a report frame of the given size, laid out and painted.
    CReportModelFrame* Show(const std::shared_ptr<CReportModel>& model, int width, int height) {
        ShowReportModel(0, model, CReportDest(), CFileSpec());
        const auto children = main_.GetMdiChildren();
        auto* frame = children.empty() ? nullptr : dynamic_cast<CReportModelFrame*>(ui::FromHandle(children.back()));
        if (!frame) return nullptr;
        ui::SetWindowPos(frame->GetHandle(), 0, 0, 0, width, height, ui::SWP_NOZORDER);
        ui::test::ProcessPending();
        return frame;
    }
    static std::filesystem::path ScreenshotFolder() {
        const auto folder = std::filesystem::path(sys::ProgramFolder()).parent_path().parent_path() / "screenshots";
        std::filesystem::create_directories(folder);
        return folder;
    }
    static std::string Run(const std::string& command) {
        std::string out;
        if (FILE* pipe = popen(command.c_str(), "r")) {
            char buffer[512];
            while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
            pclose(pipe);
        }
        return out;
    }

    ScopedReportStyle style_;
    CScopedSoftTimerList timers_;
    std::vector<std::unique_ptr<ScopedReportItemViewMaker>> makers_;
    ui::MdiFrameWindow main_;
    ui::HWND previousMain_ = 0;
    std::filesystem::path dir_;
};
