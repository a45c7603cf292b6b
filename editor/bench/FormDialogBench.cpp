// A form dialog of 80 fields (40 text edits, 40 check boxes, bound to a data object) made
// from its template, its fields attached and loaded, and closed, against the same template as
// a plain dialog of the window layer in the same run.

#include "editor/fields/CVHField.h"
#include "editor/fields/CVHFormDialog.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/TestKit.h"
#include "resources/ids/Editor.h"

#include <benchmark/benchmark.h>

#include <array>

namespace {

struct Options {
    std::array<CStr, 40> names;
    std::array<short, 40> flags{};
};

class EightyFields : public CVHFormDialog {
public:
    explicit EightyFields(Options& options) : CVHFormDialog(nullptr, static_cast<int>(res::IDD_TEST_EIGHTY)) {
        for (int i = 0; i < 40; ++i) {
            AddTextEditField(&options.names[static_cast<size_t>(i)], 32, 0x10020, 2000 + i);
            AddCheckField(&options.flags[static_cast<size_t>(i)], 2100 + i);
        }
    }
};

void BM_PlainDialog(benchmark::State& state) {
    ui::Application::Instance();
    for (auto _ : state) {
        ui::Dialog dialog(res::IDD_TEST_EIGHTY);
        if (!dialog.Create()) state.SkipWithError("no template");
        dialog.DestroyWindow();
        ui::test::ProcessPending();
    }
}
BENCHMARK(BM_PlainDialog)->Unit(benchmark::kMillisecond);

void BM_FormDialog(benchmark::State& state) {
    ui::Application::Instance();
    Options options;
    for (size_t i = 0; i < options.names.size(); ++i) {
        options.names[i] = CStr(u"Sample ") + CStr(std::u16string(1, static_cast<char16_t>(u'A' + i % 26)));
        options.flags[i] = static_cast<short>(i % 2);
    }
    for (auto _ : state) {
        EightyFields dialog(options);
        if (!dialog.Create(nullptr) || !dialog.GetFields().back()->IsLoaded()) state.SkipWithError("not attached");
        dialog.DestroyWindow();
        ui::test::ProcessPending();
    }
}
BENCHMARK(BM_FormDialog)->Unit(benchmark::kMillisecond);

} // namespace
