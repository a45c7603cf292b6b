// A list field with 2,000 items added before its control exists, attached to a sorted list box
// (the items move in on attach), against LB_ADDSTRING plus LB_SETITEMDATA of the same texts on
// the bare box of the same template in the same run.

#include "editor/fields/CVHFormDialog.h"
#include "editor/lists/CVHListBoxField.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/Messages.h"
#include "platform/ui/TestKit.h"
#include "resources/ids/Editor.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

constexpr int kItems = 2000;
constexpr int kSortedList = 1300;

// Texts in no particular order, so the sorted box really sorts.
std::vector<std::u16string> Texts() {
    std::vector<std::u16string> texts;
    for (int i = 0; i < kItems; ++i) {
        const int key = (i * 7919) % kItems;
        std::string s = "Sample " + std::to_string(key);
        texts.emplace_back(s.begin(), s.end());
    }
    return texts;
}

void BM_BareListBox(benchmark::State& state) {
    ui::Application::Instance();
    const auto texts = Texts();
    for (auto _ : state) {
        ui::Dialog dialog(res::IDD_TEST_LISTS);
        if (!dialog.Create()) state.SkipWithError("no template");
        const ui::HWND list = dialog.GetDlgItemHandle(kSortedList);
        for (int i = 0; i < kItems; ++i) {
            const auto at = ui::SendMessage(list, ui::LB_ADDSTRING, 0,
                                            reinterpret_cast<ui::LParam>(texts[static_cast<std::size_t>(i)].c_str()));
            ui::SendMessage(list, ui::LB_SETITEMDATA, static_cast<ui::WParam>(at), i);
        }
        dialog.DestroyWindow();
        ui::test::ProcessPending();
    }
}
BENCHMARK(BM_BareListBox)->Unit(benchmark::kMillisecond);

void BM_PendingListField(benchmark::State& state) {
    ui::Application::Instance();
    const auto texts = Texts();
    for (auto _ : state) {
        CVHFormDialog dialog(nullptr, static_cast<int>(res::IDD_TEST_LISTS));
        auto* list = dialog.AddTypedField(new CVHListBoxField(kSortedList));
        for (int i = 0; i < kItems; ++i) list->AddItem(CStr(texts[static_cast<std::size_t>(i)]), i, false);
        if (!dialog.Create(nullptr) || !list->GetPendingItems().empty()) state.SkipWithError("not attached");
        dialog.DestroyWindow();
        ui::test::ProcessPending();
    }
}
BENCHMARK(BM_PendingListField)->Unit(benchmark::kMillisecond);

} // namespace
