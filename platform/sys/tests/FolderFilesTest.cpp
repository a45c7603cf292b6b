/*
 * Compares folder listings with what std::filesystem reports, first for a single call and then for
 * a listing object that keeps its entries between calls. The second test runs a chain of changes
 * on one folder; after each it asks the kept listing and a fresh one, expects the same entries,
 * and checks whether the kept one was reused. The steps build on each other, so their order
 * matters.
 */
#include "platform/sys/FolderFiles.h"
#include "platform/sys/TempFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>

namespace fs = std::filesystem;

namespace {

// The file clock may count from another epoch than the system clock, so the time is converted
// before it is cut to seconds. The cast cuts towards zero, and last_write_time throws when the
// path leads nowhere.
std::int64_t FilesystemSeconds(const fs::path& p) {
    const auto t = fs::last_write_time(p);
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::file_clock::to_sys(t).time_since_epoch()).count();
}

} // namespace

// The listing gives each entry's kind and time as std::filesystem does, links followed.
TEST(FolderFiles, EntriesWithKindsAndTimesAsTheFileSystemLibraryGivesThem) {
    const std::string root = sys::MakeTempFolder("", "folder");
    ASSERT_FALSE(root.empty());
    std::ofstream(root + "a.ADP") << "a";
    std::ofstream(root + "b") << "b";
    fs::create_directory(root + "sub");
    fs::create_symlink(root + "a.ADP", root + "link.ADP");
    fs::create_symlink(root + "gone", root + "dangling");
    // Before 1970, with a fraction: cut towards zero, as the library's duration cast does.
    fs::last_write_time(root + "b", std::chrono::file_clock::from_sys(std::chrono::sys_seconds(std::chrono::seconds(-100)) +
                                                             std::chrono::milliseconds(250)));
    std::vector<sys::SFolderEntry> entries;
    ASSERT_TRUE(sys::ListFolderEntries(root, entries));
    // A folder is read in no fixed order. Sorted by bytes the names are a.ADP, b, dangling,
    // link.ADP and sub, which puts "b" at index 1 for the checks below.
    std::sort(entries.begin(), entries.end(), [](const auto& x, const auto& y) { return x.name < y.name; });
    ASSERT_EQ(entries.size(), 5u);
    for (const sys::SFolderEntry& e : entries) {
        std::error_code ec;
        EXPECT_EQ(e.regular, fs::is_regular_file(root + e.name, ec)) << e.name;
        // A dangling link is listed, but it has no target whose time could be compared, and asking
        // for it would throw.
        if (e.name != "dangling") { EXPECT_EQ(e.writeTime, FilesystemSeconds(root + e.name)) << e.name; }
    }
    EXPECT_EQ(entries[1].name, "b");
    // -100 s plus 250 ms is -99.75 s; cut towards zero that is -99, while rounding down would give
    // -100.
    EXPECT_EQ(entries[1].writeTime, -99);
    EXPECT_FALSE(sys::ListFolderEntries(root + "missing", entries));
    // A failed listing must also clear the entries left from the call before.
    EXPECT_TRUE(entries.empty());
    fs::remove_all(root);
}

namespace {

void SetSeconds(const std::string& path, std::int64_t seconds) {
    fs::last_write_time(path, std::chrono::file_clock::from_sys(std::chrono::sys_seconds(std::chrono::seconds(seconds))));
}

// Sorts its own copy, so the caller's list keeps its order.
std::vector<sys::SFolderEntry> Sorted(std::vector<sys::SFolderEntry> entries) {
    std::sort(entries.begin(), entries.end(), [](const auto& x, const auto& y) { return x.name < y.name; });
    return entries;
}

// A size mismatch ends only this helper, before the loop could index past the shorter list; the
// test goes on with its next step.
void ExpectSameEntries(const std::vector<sys::SFolderEntry>& got, const std::vector<sys::SFolderEntry>& fresh,
                       const std::string& step) {
    const auto a = Sorted(got);
    const auto b = Sorted(fresh);
    ASSERT_EQ(a.size(), b.size()) << step;
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].name, b[i].name) << step;
        EXPECT_EQ(a[i].regular, b[i].regular) << step << ": " << a[i].name;
        EXPECT_EQ(a[i].writeTime, b[i].writeTime) << step << ": " << a[i].name;
    }
}

} // namespace

// A listing kept between calls gives, after each change, what a fresh listing gives; it is kept
// only when no entry was added, removed or renamed.
TEST(FolderFiles, KeptListingFollowsEveryChangeAsAFreshListing) {
    const std::string root = sys::MakeTempFolder("", "listing");
    ASSERT_FALSE(root.empty());
    // One level below the root, so that steps can swap the whole folder or prepare files outside
    // it.
    const std::string folder = root + "data";
    const std::string at = folder + "/";
    fs::create_directory(folder);
    for (const char* name : {"a.ADP", "b.ADP", "c.ADP"}) {
        std::ofstream(at + name) << name;
        SetSeconds(at + name, 1000);
    }
    fs::create_directory(at + "sub");
    // An old time, so the later step that adds a file to "sub" is sure to change it.
    SetSeconds(at + "sub", 9);
    // The last field is the answer expected from LastListKept after the change.
    struct Step {
        const char* what;
        std::function<void()> change;
        bool kept;
    };
    const std::vector<Step> steps = {
        {"nothing", [] {}, true},
        {"contents written, same second",
         [&] {
             std::ofstream(at + "a.ADP", std::ios::app) << "more";
             SetSeconds(at + "a.ADP", 1000);
         },
         true},
        {"contents written", [&] { std::ofstream(at + "a.ADP", std::ios::app) << "more"; }, true},
        {"time set back", [&] { SetSeconds(at + "b.ADP", 5); }, true},
        {"made read-only", [&] { fs::permissions(at + "c.ADP", fs::perms::owner_read); }, true},
        {"the folder's own permissions", [&] { fs::permissions(folder, fs::perms::owner_all); }, false},
        {"a file added", [&] { std::ofstream(at + "d.ADP") << "d"; }, false},
        {"a file removed", [&] { fs::remove(at + "d.ADP"); }, false},
        {"a file renamed", [&] { fs::rename(at + "c.ADP", at + "e.ADP"); }, false},
        {"a file replaced by a rename over it",
         [&] {
             // Written and dated outside the folder, so the rename alone touches it. The names and
             // their number stay the same afterwards, yet the entry is another file and the
             // listing must be read anew.
             std::ofstream(root + "new.ADP") << "new";
             SetSeconds(root + "new.ADP", 77);
             fs::rename(root + "new.ADP", at + "e.ADP");
         },
         false},
        {"a file added to a sub-folder, which changes its time", [&] { std::ofstream(at + "sub/x.ADP") << "x"; }, true},
        {"the folder replaced by another",
         [&] {
             // The old folder lives on beside the new one; its a.ADP is the target of the link
             // made later.
             fs::rename(folder, root + "old");
             fs::create_directory(folder);
             std::ofstream(at + "z.ADP") << "z";
             SetSeconds(at + "z.ADP", 3);
         },
         false},
        {"nothing, after the new folder was walked", [] {}, true},
        {"a second name of a file made elsewhere", [&] { fs::create_hard_link(at + "z.ADP", root + "z2"); }, true},
        {"the second name written",
         [&] {
             // The write goes through a name outside the folder, but both names share one file, so
             // time 42 must show up under z.ADP.
             std::ofstream(root + "z2", std::ios::app) << "through the other name";
             SetSeconds(root + "z2", 42);
         },
         true},
        {"a folder holding a link", [&] {
             fs::remove(root + "z2");
             fs::create_symlink(root + "old/a.ADP", at + "link.ADP");
         }, false},
        {"the link's target written",
         [&] {
             // Nothing in the folder itself changes here, yet a listing with a link in it is
             // expected to be read again, because the target's new time must be seen.
             std::ofstream(root + "old/a.ADP", std::ios::app) << "through the link";
             SetSeconds(root + "old/a.ADP", 43);
         },
         false},
    };
    sys::FolderListing listing(folder);
    std::vector<sys::SFolderEntry> entries, fresh;
    ASSERT_TRUE(listing.List(entries));
    // The first call has no earlier listing to keep.
    EXPECT_FALSE(listing.LastListKept());
    for (const Step& step : steps) {
        step.change();
        ASSERT_TRUE(listing.List(entries)) << step.what;
        ASSERT_TRUE(sys::ListFolderEntries(folder, fresh));
        ExpectSameEntries(entries, fresh, step.what);
        EXPECT_EQ(listing.LastListKept(), step.kept) << step.what;
    }
    // With the folder gone, the kept entries must not be given out any more.
    fs::remove_all(folder);
    EXPECT_FALSE(listing.List(entries));
    EXPECT_TRUE(entries.empty());
    fs::remove_all(root);
}
