// A folder of 2,000 data files listed two ways, each against the bare names of the folder
// (std::filesystem) put into the same list control, in the same run:
// - the own list dialog: file records from the folder database, status filter, rows with their
//   columns, sorted by date;
// - the file dialog's per-file work: the item filter (extension, status, application) and the
//   two program columns (file id, status text), in rows of the same list control.
#include "app/fileselector/CFileSelector.h"
#include "app/fileselector/FileStatusTable.h"
#include "app/fileselector/SBrowseInfo.h"
#include "app/fileselector/ShellFileDialog.h"
#include "datafiles/CFAttrGroup.h"
#include "datafiles/CFileManager.h"
#include "datafiles/CFolderAttributeDb.h"
#include "datafiles/SampleStatus.h"
#include "editor/lists/CVHListCtrlField.h"
#include "foundation/LogDispatch.h"
#include "platform/ui/Application.h"
#include "platform/ui/ListView.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int kFiles = 2000;

const bool kOffscreen = [] { return setenv("QT_QPA_PLATFORM", "offscreen", 1) == 0; }();

// Answers every question with its first choice (the folder database's "read them all?").
class YesSink : public CLogUIInterface {
public:
    bool Open() override { return true; }
    bool OpenDatabase() override { return true; }
    std::vector<SLogEntry> Query(const CStr&, std::int64_t, std::int64_t, const std::vector<std::int32_t>&) override { return {}; }
    bool WasClosedAbnormally() override { return false; }
    bool RecordEntry(const SLogEntry&) override { return true; }
    SLogAnswer ShowEntry(const SLogEntry&, ui::Window*) override { return kAnswerFirst; }
};

struct Folder {
    std::filesystem::path path;
    CFileSelector* selector = nullptr;  // modeless, lives for the run
    SBrowseInfo request;

    Folder() {
        ui::Application::Instance();
        InstallMessageLog(std::make_unique<YesSink>());
        path = std::filesystem::temp_directory_path() / ("selector-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(path);
        const int statuses[] = {1, 2, 4, 8, 32, 64, 128};
        for (int i = 0; i < kFiles; ++i) {
            std::ofstream(path / ("sample-" + std::to_string(i) + ".SMP"))
                << statuses[i % 7] << "|Dravelin|Sample number " << i << "|lab " << (i % 13) << "\n";
        }
        // Data files whose attributes are their text, as the tests keep them.
        CFolderAttributeDb::Reader() = [](const std::filesystem::path& file, CFAttrGroup& group) {
            std::ifstream in(file);
            std::string line, field;
            std::getline(in, line);
            std::stringstream parts(line);
            for (std::int16_t id : {3, 0, 4, 9})
                if (std::getline(parts, field, '|')) group.SetAttribute(id, CStr::FromUtf8(field));
            return true;
        };
        CFileManager::CreateInstance(u"Dravelin")->SetApplicationItems({{0, u"Dravelin", 1}});
        ReloadStatusTable(ApplicationStatusRows());
        request = GetFileTypeBrowseInfo(11);
        request.extraColumnA = 1;
        CStr folder = CStr::FromUtf8(path.string() + "/");
        selector = new CFileSelector(&request, folder, nullptr, 0, CStr(), nullptr);
        selector->CreateModeless(nullptr);  // reads the folder once: its database is made here
    }
    ~Folder() { std::filesystem::remove_all(path); }
};

Folder& TheFolder() {
    static Folder folder;
    return folder;
}

// The baseline: the folder's names into the list control, sorted by name.
void NamesIntoList(ui::HWND list, std::vector<std::u16string>& names) {
    names.clear();
    for (const auto& entry : std::filesystem::directory_iterator(TheFolder().path))
        if (entry.is_regular_file() && entry.path().extension() == ".SMP") names.push_back(entry.path().filename().u16string());
    ui::listview::DeleteAllItems(list);
    for (std::size_t i = 0; i < names.size(); ++i) {
        const int row = ui::listview::InsertItem(list, static_cast<int>(i), names[i]);
        ui::listview::SetItemData(list, row, static_cast<std::intptr_t>(i));
    }
    ui::listview::SortItems(
        list, [&](std::intptr_t a, std::intptr_t b, std::intptr_t) {
            return names[static_cast<std::size_t>(a)].compare(names[static_cast<std::size_t>(b)]);
        },
        0);
}

void BM_OwnDialogList(benchmark::State& state) {
    Folder& folder = TheFolder();
    CVHListCtrlField* list = folder.selector->GetListField();
    list->SetSortColumn(2);
    list->SetSortAscending(false);
    for (auto _ : state) {
        folder.selector->RefreshFileList();
        benchmark::DoNotOptimize(list->GetItemCount());
    }
    state.counters["rows"] = list->GetItemCount();
}
BENCHMARK(BM_OwnDialogList)->Unit(benchmark::kMillisecond);

void BM_FileDialogFilterAndColumns(benchmark::State& state) {
    Folder& folder = TheFolder();
    const ui::HWND list = folder.selector->GetListField()->GetHandle();
    CFileManager* manager = CFileManager::GetInstance();
    int shown = 0;
    for (auto _ : state) {
        ui::listview::DeleteAllItems(list);
        shown = 0;
        for (const auto& entry : std::filesystem::directory_iterator(folder.path)) {
            if (!entry.is_regular_file()) continue;
            const CFileSpec file{CStr::FromUtf8(entry.path().string())};
            if (!IncludeItem(*folder.selector, file, false)) continue;
            const int row = ui::listview::InsertItem(list, shown++, file.GetFileName().Str());
            ui::listview::SetItemText(list, row, 1, manager->GetFileAttribute(file, 0).Str());
            const CStr status = manager->GetFileAttribute(file, 3);
            ui::listview::SetItemText(list, row, 2, GetStatusText(TranslateStatus(LeadingInteger(status))).Str());
        }
    }
    state.counters["rows"] = shown;
}
BENCHMARK(BM_FileDialogFilterAndColumns)->Unit(benchmark::kMillisecond);

void BM_FilesystemNamesInList(benchmark::State& state) {
    const ui::HWND list = TheFolder().selector->GetListField()->GetHandle();
    std::vector<std::u16string> names;
    for (auto _ : state) {
        NamesIntoList(list, names);
        benchmark::DoNotOptimize(names.data());
    }
    state.counters["rows"] = static_cast<double>(names.size());
}
BENCHMARK(BM_FilesystemNamesInList)->Unit(benchmark::kMillisecond);

} // namespace
