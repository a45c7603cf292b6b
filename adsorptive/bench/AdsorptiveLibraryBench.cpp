// The adsorptive library scan, which an import of old data runs once per file: 200 adsorptive
// documents in the two folders of the adsorptive shell library, listed and opened read-only,
// against only reading the same files' bytes into memory in the same run.
#include "adsorptive/AdsorptiveLibrary.h"
#include "app/fileselector/LibraryFolders.h"
#include "datafiles/CDefaults.h"
#include "datafiles/CFileManager.h"
#include "datafiles/CFileSubsystem.h"
#include "datafiles/CSubsetOptions.h"
#include "platform/sys/Registry.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Split evenly over the two folders, 100 each; both scan benchmarks compare their count with it.
constexpr int kDocuments = 200;

// A desktop whose library files list their folders one a line.
class BenchLibraries : public IShellLibraries {
public:
    bool IsLibrary(const CFileSpec& file) override { return file.Exists(); }
    int GetFolders(const CFileSpec& library, std::vector<CFileSpec>& folders) override
    {
        std::ifstream in(library.GetFullPath().ToUtf8());
        // One folder a line, as the sandbox writes them. Those lines have no trailing slash, so
        // one is added to make the text a folder path.
        for (std::string line; std::getline(in, line);) {
            CFileSpec folder;
            folder.SetFolderPath(CStr::FromUtf8(line + "/"));
            folders.push_back(folder);
        }
        return 0;
    }
    int GetDefaultSaveFolder(const CFileSpec&, CFileSpec&) override { return 1; }
    int ShowManageDialog(ui::Window*, const CFileSpec&) override { return 1; }
};

CFileSpec BenchSpec(const std::filesystem::path& p) { return CFileSpec(CStr::FromUtf8(p.string())); }

// A settings folder with the library's two folders of documents, for the whole run.
struct LibrarySandbox {
    std::filesystem::path root;
    std::vector<std::filesystem::path> files;
    std::unique_ptr<CDefaults> defaults;
    std::unique_ptr<CScopedDefaults> scopedDefaults;
    std::unique_ptr<CFileSubsystem> subsystem;
    std::unique_ptr<CScopedFileSubsystem> scopedFiles;
    BenchLibraries desktop;

    LibrarySandbox()
    {
        namespace fs = std::filesystem;
        // The process id keeps runs going on at the same time out of each other's folders.
        root = fs::temp_directory_path() / ("dravelin-adp-library-bench-" + std::to_string(::getpid()));
        for (const char* sub : {"prog", "ini/data", "ini/param", "ini/service/userdiag", "ini/service/template",
                                "ini/Libraries", "first", "second"})
            fs::create_directories(root / sub);
        ::setenv("DRAVELIN_REGISTRY_USER", (root / "user.reg").c_str(), 1);
        ::setenv("DRAVELIN_REGISTRY_MACHINE", (root / "machine.reg").c_str(), 1);
        // The temporary stream closes at the end of the statement, so the file is complete on disk
        // before CDefaults is built.
        std::ofstream(root / "ini" / "dravelin.ini") << "[private]\n";
        const CFileSpec program = BenchSpec(root / "prog" / "dravelin");
        std::string key = IniRegistryKey(program).ToUtf8();
        // The key's last character is left out of the section header. pop_back needs a key that is
        // not empty.
        key.pop_back();
        // Appending keeps whatever the registry file already holds. The value's name is "v"
        // followed by the program's folder path, and its data is the sandbox's ini folder with a
        // closing slash. It has to be written before CDefaults is constructed from the same
        // program path.
        std::ofstream(sys::RegistryFile(sys::RegistryRoot::CurrentUser), std::ios::app)
            << "[" << key << "]\nv" << program.GetFolderPath().ToUtf8() << "=\"" << (root / "ini").string() << "/\"\n";
        defaults = std::make_unique<CDefaults>(program);
        if (!defaults->IsValid()) std::abort();
        scopedDefaults = std::make_unique<CScopedDefaults>(defaults.get());
        subsystem = std::make_unique<CFileSubsystem>(u"Dravelin");
        subsystem->BuildDirectoryInfos();
        scopedFiles = std::make_unique<CScopedFileSubsystem>(subsystem.get());
        CFileManager::GetInstance()->RegisterApplicationName(320, u"Dravelin");
        RegisterAllSubsetOptions();
        // These two lines are what BenchLibraries::GetFolders reads back, so the format here and
        // the parsing there must change together.
        std::ofstream(root / "ini" / "Libraries" / "Adsorptive Properties.library-ms")
            << (root / "first").string() << "\n" << (root / "second").string() << "\n";
        // Installed before the libraries are set up. The pointer is to a member of this sandbox,
        // so the destructor has to withdraw it while the member still exists.
        InstallShellLibraries(&desktop);
        SetUpShellLibraries({0}, true);
        for (int i = 0; i < kDocuments; ++i) {
            // Even numbers go to the first folder and odd ones to the second: GAS0.ADP lands in
            // "first", GAS1.ADP in "second".
            const auto path = root / (i % 2 ? "second" : "first") / ("GAS" + std::to_string(i) + ".ADP");
            // Each document goes out of scope at the end of its pass, so none of these exclusive
            // ones is left when a scan opens the files read-only.
            CGasAdsAdsorptiveData doc(BenchSpec(path), VHI_EXCLUSIVE, 320, u"N2");
            doc.SetName(CStr::FromUtf8("Gas " + std::to_string(i)));
            doc.SetSecondName(CStr::FromUtf8("G" + std::to_string(i)));
            // Any result but 1 ends the program, since a missing document would make the timings
            // and the count meaningless.
            if (doc.SaveAs(CFileSpec()) != 1) std::abort();
            files.push_back(path);
        }
    }
    // Undoes the constructor from the outside in: the desktop pointer goes first, and each scoped
    // object goes before the object whose raw pointer it was given. The folder is removed last,
    // and the error code keeps a failed removal from throwing out of the destructor.
    ~LibrarySandbox()
    {
        InstallShellLibraries(nullptr);
        ResetShellLibraries();
        scopedFiles.reset();
        subsystem.reset();
        CFileManager::DeleteInstance();
        scopedDefaults.reset();
        defaults.reset();
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
};

LibrarySandbox& Sandbox()
{
    // Built on the first call and shared by both benchmarks, then destroyed at normal program
    // exit, which removes the files.
    static LibrarySandbox sandbox;
    return sandbox;
}

std::size_t ReadAllBytes(const std::vector<std::filesystem::path>& files)
{
    std::size_t total = 0;
    for (const auto& path : files) {
        // Opened at its end so that tellg gives the size for the buffer; the seek then returns to
        // the start for a single read.
        std::ifstream in(path, std::ios::binary | std::ios::ate);
        std::string bytes(static_cast<std::size_t>(in.tellg()), '\0');
        in.seekg(0);
        in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        benchmark::DoNotOptimize(bytes.data());
        // Counts the bytes actually delivered, not those asked for.
        total += static_cast<std::size_t>(in.gcount());
    }
    return total;
}

void BM_ListLibraryAdsorptives(benchmark::State& state)
{
    // Called before the loop so that creating the 200 documents is not timed.
    Sandbox();
    std::size_t found = 0;
    for (auto _ : state) found = ListLibraryAdsorptives(VHI_READ_ONLY).size();
    // Checks the count of the last iteration only, after the timing is over.
    if (found != kDocuments) state.SkipWithError("the scan did not find every document");
}
BENCHMARK(BM_ListLibraryAdsorptives)->Unit(benchmark::kMillisecond);

// Both in turn in each iteration, so that the machine's load weighs on both alike: "ratio" is
// the figure to watch (target: within 3).
void BM_ScanAgainstPlainRead(benchmark::State& state)
{
    const LibrarySandbox& sandbox = Sandbox();
    using Clock = std::chrono::steady_clock;
    Clock::duration scanTime{}, plainTime{};
    std::size_t found = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        found = ListLibraryAdsorptives(VHI_READ_ONLY).size();
        const auto t1 = Clock::now();
        benchmark::DoNotOptimize(ReadAllBytes(sandbox.files));
        const auto t2 = Clock::now();
        scanTime += t1 - t0;
        plainTime += t2 - t1;
    }
    if (found != kDocuments) state.SkipWithError("the scan did not find every document");
    // Dividing total nanoseconds by iterations times a million gives milliseconds per iteration:
    // 50,000,000 ns over 10 iterations is 50,000,000 / 10,000,000 = 5 ms.
    const double n = static_cast<double>(state.iterations()) * 1e6;
    // A ratio of the totals, not a mean of ratios, so long iterations weigh more. Both durations
    // have the same clock unit, so their raw counts divide directly.
    state.counters["ratio"] = static_cast<double>(scanTime.count()) / static_cast<double>(plainTime.count());
    state.counters["scan_ms"] = static_cast<double>(std::chrono::duration_cast<std::chrono::nanoseconds>(scanTime).count()) / n;
    state.counters["plain_ms"] = static_cast<double>(std::chrono::duration_cast<std::chrono::nanoseconds>(plainTime).count()) / n;
}
BENCHMARK(BM_ScanAgainstPlainRead)->Unit(benchmark::kMillisecond);

} // namespace
