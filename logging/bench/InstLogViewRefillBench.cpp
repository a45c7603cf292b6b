// The unit log view's Refill over a file of 50,000 events (the newest 1000 of the ticked
// categories into its list) against the bare query it makes, in the same run: the target is
// within 2x. Run with QT_QPA_PLATFORM=offscreen.

#include "logging/instlog/CInstLog.h"
#include "logging/instlog/CInstLogFile.h"
#include "logging/instlog/CInstLogView.h"
#include "logging/instlog/CInstLogViewFactory.h"
#include "platform/sys/TempFiles.h"
#include "platform/ui/Application.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace {

// Stands in for a real unit without any stored settings: each key reads as the default passed in
// and writes vanish, so the view starts from the same state every time.
class RefillBenchUnit : public NInstLog::CUnit {
public:
    explicit RefillBenchUnit(std::string folder) : folder_(std::move(folder)) {}
    CStr GetName() const override { return CStr(u"U1"); }
    int GetUnitNumber() const override { return 1; }
    CStr GetHardwareFolder() const override { return CStr::FromUtf8(folder_); }
    CStr ReadUnitKey(const CStr&, const CStr& defaultText) const override { return defaultText; }
    void WriteUnitKey(const CStr&, const CStr&) override {}

private:
    std::string folder_;
};

constexpr int kRefillEvents = 50000;

// Builds in a fixed order: the event file, the log over it, the parent window, and last the
// factory, which shares its unit with the log.
struct RefillFixture {
    RefillFixture() {
        folder = sys::MakeTempFolder({}, "dravelin-instlog-view-bench-");
        if (folder.empty()) std::abort();
        std::ofstream out(folder + "U1.log", std::ios::binary);
        for (int i = 0; i < kRefillEvents; ++i) {
            CTimeStamp stamp;
            stamp.SetFromTime64(1'700'000'000 + i);
            NInstLog::WriteRecord(out, i % 3, CStr(u"Port 3 reached 350 degrees, holding for 120 min"), stamp);
        }
        // Flushes the buffered records to the file before the log is created over it.
        out.close();
        auto unit = std::make_shared<RefillBenchUnit>(folder);
        log = CreateInstLog(unit);
        // Called for its effect alone, so that the application object exists before the first
        // window is created.
        ui::Application::Instance();
        parent.Create(ui::WindowKind::Generic, u"Log", 0, {0, 0, 700, 420}, nullptr, 0);
        factory = std::make_shared<CInstLogViewFactory>(unit);
        // Covers the three codes written above, and is done before a benchmark asks the factory
        // for a view.
        for (int c : {0, 1, 2}) factory->SetCategoryAvailable(c, true);
    }
    ~RefillFixture() {
        // The window goes explicitly here, ahead of the folder and of the members' own
        // destruction.
        parent.DestroyWindow();
        std::filesystem::remove_all(folder);
    }
    std::string folder;
    std::shared_ptr<CInstLog> log;
    ui::Window parent;
    std::shared_ptr<CInstLogViewFactory> factory;
};

void BM_ViewRefill(benchmark::State& state) {
    RefillFixture fixture;
    // Declared after the fixture and therefore destroyed before it, while the parent window still
    // exists.
    std::unique_ptr<CInstLogView> view(fixture.factory->CreateView(fixture.log, &fixture.parent, {0, 0, 680, 400}));
    for (auto _ : state) view->Refill();
    // With 50,000 matching events the list must be filled to its limit of 1000; any other size
    // means the timing measured different work.
    if (view->GetRows().size() != 1000) state.SkipWithError("not 1000 rows");
}
BENCHMARK(BM_ViewRefill)->Unit(benchmark::kMillisecond);

void BM_ViewBareQuery(benchmark::State& state) {
    RefillFixture fixture;
    NInstLog::SEventFilter filter;
    // The same three categories the fixture makes available, so both benchmarks select from the
    // same events.
    filter.codes = {0, 1, 2};
    for (auto _ : state) {
        NInstLog::IteratorPtr it;
        fixture.log->Query(it, 1000, filter);
        std::size_t n = 0;
        // Walks the whole result, since filling a list has to visit every event as well. Handing
        // the text to DoNotOptimize keeps the compiler from dropping the read.
        for (; !it->IsEnd(); it->Next()) {
            benchmark::DoNotOptimize(it->Current().text);
            ++n;
        }
        if (n != 1000) state.SkipWithError("not 1000 events");
    }
}
BENCHMARK(BM_ViewBareQuery)->Unit(benchmark::kMillisecond);

} // namespace
