// A document window of six editor pages (three page templates, twice each) opened under the
// main frame up to the first idle pass of the message loop, and closed, against the same six
// templates made as plain child dialogs in a bare MDI child of the same main frame in the same
// run.

#include "datafiles/CCoordSubset.h"
#include "editor/containers/CContainer.h"
#include "editor/containers/CVHEditor.h"
#include "editor/fields/CVHCheckField.h"
#include "editor/fields/CVHTextEditField.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/MdiFrameWindow.h"
#include "platform/ui/Messages.h"
#include "platform/ui/TestKit.h"
#include "resources/ids/Editor.h"

#include <benchmark/benchmark.h>

#include <array>
#include <memory>

namespace {

constexpr std::array<unsigned, 6> kTemplates{res::IDD_TEST_PAGE_SAMPLE, res::IDD_TEST_PAGE_DEGAS,
                                             res::IDD_TEST_PAGE_ANALYSIS, res::IDD_TEST_PAGE_SAMPLE,
                                             res::IDD_TEST_PAGE_DEGAS, res::IDD_TEST_PAGE_ANALYSIS};

// A document not on disk whose view is the six pages, each binding a name and a check box.
class SixPages : public CCoordSubset {
public:
    std::uint16_t GetSubsetId() const override { return 300; }
    void Reset() override {}
    int CreateEditors(CContainer* container) override {
        for (unsigned id : kTemplates) {
            auto* page = new CVHEditor(static_cast<int>(id), container, this, CFileSpec());
            page->AddTextEditField(&name, 40, 0, 1311);
            page->AddCheckField(&vacuum, 1313);
            page->AttachFields();
        }
        return 1;
    }
    CStr name{u"BET"};
    short vacuum = 1;
};

ui::MdiFrameWindow& MainFrame() {
    static ui::MdiFrameWindow* frame = [] {
        ui::Application::Instance();
        auto* f = new ui::MdiFrameWindow;
        f->CreateFrame(u"Station", {0, 0, 1000, 760});
        f->ShowWindow(ui::SW_SHOW);
        ui::Application::Instance().SetMainWindow(f->GetHandle());
        return f;
    }();
    return *frame;
}

// Pumps the loop as the program does until the first idle pass after what opening posted.
void RunToFirstIdle() {
    ui::Application& app = ui::Application::Instance();
    bool idle = false;
    app.SetIdleHandler([&idle](long) {
        idle = true;
        return false;
    });
    ui::PostMessage(MainFrame().GetHandle(), ui::WM_NULL);
    while (!idle) app.PumpMessage();
    app.SetIdleHandler(nullptr);
}

// The pages as a page container holds them: child dialogs of the MDI child, the first shown
// with the focus in its first field and the others hidden.
void BM_PlainDialogsInMdiChild(benchmark::State& state) {
    ui::MdiFrameWindow& main = MainFrame();
    for (auto _ : state) {
        ui::Window child;
        constexpr unsigned kStyle = ui::WS_CHILD | ui::WS_VISIBLE | ui::WS_CLIPSIBLINGS | ui::WS_OVERLAPPEDWINDOW;
        if (!child.Create(ui::WindowKind::MdiChild, u"", kStyle, {0, 0, 500, 400}, &main, 0))
            state.SkipWithError("no child");
        std::array<std::unique_ptr<ui::Dialog>, 6> dialogs;
        for (std::size_t i = 0; i < kTemplates.size(); ++i) {
            dialogs[i] = std::make_unique<ui::Dialog>(kTemplates[i]);
            if (!dialogs[i]->CreateChild(&child)) state.SkipWithError("no template");
            dialogs[i]->ShowWindow(i == 0 ? ui::SW_SHOW : ui::SW_HIDE);
        }
        if (ui::Window* first = ui::FromHandle(dialogs[0]->GetDlgItemHandle(1311))) first->SetFocus();
        RunToFirstIdle();
        child.DestroyWindow();
        ui::test::ProcessPending();
    }
}
BENCHMARK(BM_PlainDialogsInMdiChild)->Unit(benchmark::kMillisecond);

void BM_ContainerOfSixPages(benchmark::State& state) {
    MainFrame();
    for (auto _ : state) {
        CContainer container(new SixPages, true);
        if (!container.CreateChildFrame({0, 0, 500, 400}) || container.GetEditors().size() != kTemplates.size())
            state.SkipWithError("not opened");
        RunToFirstIdle();
        container.DestroyWindow();
        ui::test::ProcessPending();
    }
}
BENCHMARK(BM_ContainerOfSixPages)->Unit(benchmark::kMillisecond);

} // namespace
