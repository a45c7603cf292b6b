// ShowPage of a 200-item page (a new splitter with its page window and 200 item windows,
// placed by their links and scroll bars set) against 200 plain layer child windows made at the
// same rectangles with the same styles, in the same run; both tear the previous set down and
// let the toolkit finish. The "ratio" counter is the figure to watch (target: within 3).

#include "report/model/CReportModel.h"
#include "report/model/CReportPageData.h"
#include "report/model/CReportTextData.h"
#include "report/model/ReportStyle.h"
#include "reportwindows/CReportDataItemViewBase.h"
#include "reportwindows/CReportModelView.h"

#include "platform/ui/Application.h"
#include "platform/ui/Messages.h"
#include "platform/ui/TestKit.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <ostream>
#include <vector>

namespace {

// The least item window: the shared hook and placement, nothing drawn.
class BenchItemWin : public CReportItemWnd {
public:
    void OnItemUpdate(int code) override { DispatchItemUpdate(code); }
    bool CreateItemWindow(CReportDataItemBase* item, ui::Window* parent) override {
        return CreateItemWindowWithStyle(item, parent, ui::WS_BORDER | ui::WS_TABSTOP | ui::WS_CLIPCHILDREN);
    }
    ui::Rect PrintPage(ui::DC&, int page, const ui::Rect&) override { return GetSliceRect(page); }
    void WriteText(std::wostream&) override {}
};

std::shared_ptr<CReportDataItemViewBase> MakeBenchItem(CReportDataItemBase*) { return std::make_shared<BenchItemWin>(); }

void BM_ShowPage200(benchmark::State& state) {
    ui::Application::Instance();
    ScopedReportStyle style;
    ScopedReportItemViewMaker maker(typeid(CReportTextData), MakeBenchItem);
    auto model = MakeReportModel(CStr(u"Bench"));
    CReportPageData* page = model->AddPage(CStr(u"Page"));
    CReportDataItemBase* previous = nullptr;
    for (int i = 0; i < 200; ++i) {
        CReportTextData* t = page->AddTextItem();
        t->SetRect(MakeItemRect(75 + (i % 2) * 360, 0, 425 + (i % 2) * 360, 60), false);
        if (previous && i % 2 == 0) t->PlaceBelow(previous, 6);
        if (i % 2 == 0) previous = t;
    }
    ui::Window host;
    host.Create(ui::WindowKind::Generic, u"host", ui::WS_VISIBLE, {0, 0, 900, 700}, nullptr, 0);
    CReportModelView view(model, CFileSpec(), nullptr);
    view.CreateView(&host, {0, 0, 900, 700}, 11001);
    ui::test::ProcessPending();

    // The baseline's rectangles: where ShowPage put the item windows, in the page window.
    std::vector<ui::Rect> rects;
    {
        CReportPageData* shown = page;
        view.ShowPage(shown);
        ui::test::ProcessPending();
    }
    for (auto it = page->ItemsBegin(); it != page->ItemsEnd(); ++it) {
        BenchItemWin probe;
        probe.PrepareItemWindow(it->get(), nullptr);
        const ui::Rect r = probe.GetItemRectPixels();
        rects.push_back({r.left, r.top, r.right + 1, r.bottom + 1});
        probe.DetachItem();
    }
    ui::Window plainParent;
    plainParent.Create(ui::WindowKind::Generic, u"", ui::WS_CHILD | ui::WS_VISIBLE | ui::WS_VSCROLL | ui::WS_HSCROLL,
                       {0, 100, 900, 700}, &host, 1);

    using Clock = std::chrono::steady_clock;
    Clock::duration viewTime{}, baseTime{};
    for (auto _ : state) {
        const auto t0 = Clock::now();
        view.ShowPage(page);
        ui::test::ProcessPending();
        const auto t1 = Clock::now();
        {
            std::vector<std::unique_ptr<ui::Window>> plain;
            plain.reserve(rects.size());
            int id = 100;
            for (const ui::Rect& r : rects) {
                auto w = std::make_unique<ui::Window>();
                w->Create(ui::WindowKind::Generic, u"", ui::WS_CHILD | ui::WS_VISIBLE | ui::WS_BORDER | ui::WS_TABSTOP, r,
                          &plainParent, id++);
                plain.push_back(std::move(w));
            }
            plain.clear();
            ui::test::ProcessPending();
        }
        const auto t2 = Clock::now();
        viewTime += t1 - t0;
        baseTime += t2 - t1;
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["showpage_ms"] = std::chrono::duration<double, std::milli>(viewTime).count() / iterations;
    state.counters["plain_ms"] = std::chrono::duration<double, std::milli>(baseTime).count() / iterations;
    state.counters["ratio"] = std::chrono::duration<double>(viewTime).count() / std::chrono::duration<double>(baseTime).count();
}
BENCHMARK(BM_ShowPage200)->Unit(benchmark::kMillisecond);

} // namespace
