// The adsorptive editor opened on a document in its window up to the first idle pass of the
// message loop, against the same form made as a plain child dialog of a bare MDI child of the same
// main frame in the same run.

#include "adsorptive/CGasAdsAdsorptiveData.h"
#include "adsorptive/editors/CAdsorptiveDataEditor.h"
#include "datafiles/CSubsetOptions.h"
#include "editor/containers/CContainer.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/MdiFrameWindow.h"
#include "platform/ui/Messages.h"
#include "platform/ui/TestKit.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr unsigned kForm = 5177;

// A document not on disk whose page is the adsorptive editor over its gas section.
class GasHolder : public CCoordSubset {
public:
    GasHolder() : gas(this, 320, u"N2") {}
    std::uint16_t GetSubsetId() const override { return 300; }
    void Reset() override {}
    int CreateEditors(CContainer* container) override {
        return new CAdsorptiveDataEditor(static_cast<int>(kForm), &gas, container, false) != nullptr;
    }
    CGasAdsAdsorptiveData gas;
};

ui::MdiFrameWindow& AdsBenchFrame() {
    static ui::MdiFrameWindow* frame = [] {
        ui::Application::Instance();
        // Every feature the editor reads, so that it makes all of its fields.
        auto set = std::make_shared<CSubsetOptions>();
        for (std::int32_t id = 8192; id <= 8215; ++id) set->options[id] = 1;
        RegisterSubsetOptions(u"Bench", set);
        SelectFeatureSet(u"Bench");
        auto* f = new ui::MdiFrameWindow;
        f->CreateFrame(u"Station", {0, 0, 1000, 760});
        f->ShowWindow(ui::SW_SHOW);
        ui::Application::Instance().SetMainWindow(f->GetHandle());
        return f;
    }();
    return *frame;
}

void AdsBenchRunToFirstIdle() {
    ui::Application& app = ui::Application::Instance();
    bool idle = false;
    app.SetIdleHandler([&idle](long) {
        idle = true;
        return false;
    });
    ui::PostMessage(AdsBenchFrame().GetHandle(), ui::WM_NULL);
    while (!idle) app.PumpMessage();
    app.SetIdleHandler(nullptr);
}

void BM_AdsorptiveFormAsPlainDialog(benchmark::State& state) {
    ui::MdiFrameWindow& main = AdsBenchFrame();
    for (auto _ : state) {
        ui::Window child;
        constexpr unsigned kStyle = ui::WS_CHILD | ui::WS_VISIBLE | ui::WS_CLIPSIBLINGS | ui::WS_OVERLAPPEDWINDOW;
        if (!child.Create(ui::WindowKind::MdiChild, u"", kStyle, {0, 0, 760, 640}, &main, 0)) state.SkipWithError("no child");
        ui::Dialog dialog(kForm);
        if (!dialog.CreateChild(&child)) state.SkipWithError("no template");
        dialog.ShowWindow(ui::SW_SHOW);
        AdsBenchRunToFirstIdle();
        child.DestroyWindow();
        ui::test::ProcessPending();
    }
}
BENCHMARK(BM_AdsorptiveFormAsPlainDialog)->Unit(benchmark::kMillisecond);

void BM_AdsorptiveEditorInItsWindow(benchmark::State& state) {
    AdsBenchFrame();
    for (auto _ : state) {
        CContainer container(new GasHolder, true);
        if (!container.CreateChildFrame({0, 0, 760, 640}) || container.GetEditors().size() != 1) state.SkipWithError("not opened");
        AdsBenchRunToFirstIdle();
        container.DestroyWindow();
        ui::test::ProcessPending();
    }
}
BENCHMARK(BM_AdsorptiveEditorInItsWindow)->Unit(benchmark::kMillisecond);

} // namespace
