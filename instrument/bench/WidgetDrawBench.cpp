// Drawing 200 bitmap widgets of a schematic (state frame, shape frame and two overlays on each,
// through the emulated raster operations) against drawing the same frames, already cut out, by
// plain DC::DrawBitmap. Target: the widgets within 3x of the plain frames. A repaint draws the
// widgets as they look; the second widget case changes every widget's colour on every pass, so
// each look is composed again by the raster operations (the cost of a change, not of a repaint).

#include "instrument/manualcontrol/CMCCtrlBitmap.h"
#include "platform/ui/Application.h"
#include "platform/ui/DC.h"
#include "resources/ids/Instrument.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr int kWidgets = 200;

// A strip of one state frame, the shape frame and two overlays, both overlays on.
class BenchWidget : public CMCCtrlBitmap {
public:
    BenchWidget() : CMCCtrlBitmap(static_cast<std::uint16_t>(res::IDB_MC_SERVO_0), 1, true, 0, 0, true, 2) {}
    bool IsOverlayOn(std::uint32_t) const override { return true; }
    std::uint32_t GetOverlayColour(std::uint32_t index) const override { return index ? 0x0000FF : 0x00FF00; }
};

ui::Point Place(int i) { return {(i % 20) * 30, (i / 20) * 30}; }

void BM_WidgetRasterDraw(benchmark::State& state) {
    ui::Application::Instance();
    ui::Bitmap canvas(620, 320);
    ui::DC dc(canvas);
    std::vector<std::unique_ptr<BenchWidget>> widgets;
    for (int i = 0; i < kWidgets; ++i) {
        widgets.push_back(std::make_unique<BenchWidget>());
        widgets.back()->SetPosition(Place(i).x, Place(i).y);
        widgets.back()->SetColour(0x80FFFF);
    }
    for (auto _ : state)
        for (auto& w : widgets) w->Draw(&dc);
    state.SetItemsProcessed(state.iterations() * kWidgets);
}
BENCHMARK(BM_WidgetRasterDraw)->Unit(benchmark::kMicrosecond);

void BM_WidgetRasterDrawEveryLookChanged(benchmark::State& state) {
    ui::Application::Instance();
    ui::Bitmap canvas(620, 320);
    ui::DC dc(canvas);
    std::vector<std::unique_ptr<BenchWidget>> widgets;
    for (int i = 0; i < kWidgets; ++i) {
        widgets.push_back(std::make_unique<BenchWidget>());
        widgets.back()->SetPosition(Place(i).x, Place(i).y);
    }
    std::uint32_t colour = 0;
    for (auto _ : state) {
        colour ^= 0x80FFFF;
        for (auto& w : widgets) {
            w->SetColour(colour);
            w->Draw(&dc);
        }
    }
    state.SetItemsProcessed(state.iterations() * kWidgets);
}
BENCHMARK(BM_WidgetRasterDrawEveryLookChanged)->Unit(benchmark::kMicrosecond);

void BM_PlainFrameDraw(benchmark::State& state) {
    ui::Application::Instance();
    ui::Bitmap canvas(620, 320);
    ui::DC dc(canvas);
    const std::unique_ptr<ui::Bitmap> strip = ui::Bitmap::Load(res::IDB_MC_SERVO_0);
    std::vector<std::unique_ptr<ui::Bitmap>> frames;
    for (int column = 0; column < 4; ++column) {
        frames.push_back(std::make_unique<ui::Bitmap>(24, 24));
        ui::DC cut(*frames.back());
        cut.BitBlt(0, 0, 24, 24, *strip, column * 24, 0, ui::SRCCOPY);
    }
    for (auto _ : state)
        for (int i = 0; i < kWidgets; ++i)
            for (const auto& frame : frames) dc.DrawBitmap(Place(i).x, Place(i).y, *frame);
    state.SetItemsProcessed(state.iterations() * kWidgets);
}
BENCHMARK(BM_PlainFrameDraw)->Unit(benchmark::kMicrosecond);

} // namespace
