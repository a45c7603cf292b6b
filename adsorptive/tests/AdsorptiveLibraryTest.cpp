/*
 * Checks that listing the adsorptive library gives the same documents as opening its files one at
 * a time. Each test fills sandbox folders with good, damaged and older files, and the listing then
 * runs over the folders named by a text file that plays the shell library. The main test copies
 * what both ways yield into plain values and compares them entry by entry, errors included. Setup
 * order matters, because the library gas and the feature sets must exist before the files that
 * depend on them are loaded.
 */
#include "adsorptive/AdsorptiveLibrary.h"

#include "adsorptive/CCompressibilityData.h"
#include "adsorptive/tests/AdsorptiveBytes.h"
#include "adsorptive/tests/AdsorptiveLibraryFixture.h"
#include "datafiles/CSubsetFileQuietErrors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace {

class AdsorptiveLibraryTest : public AdsorptiveLibraryFixture {
protected:
    // Takes the half-open range from..to, cut off at the list's end. A multiset ignores order yet
    // still counts duplicates, so a document listed twice would show up as a difference.
    static std::multiset<std::string> ShortNames(const std::vector<std::shared_ptr<CGasAdsAdsorptiveData>>& list,
                                                 std::size_t from, std::size_t to)
    {
        std::multiset<std::string> names;
        for (std::size_t i = from; i < to && i < list.size(); ++i) names.insert(list[i]->GetSecondName().ToUtf8());
        return names;
    }
};

TEST_F(AdsorptiveLibraryTest, FolderByFolderEveryReadableDocument)
{
    UseLibrary({"first", "second", "vanished"});
    // UseLibrary creates the folders it lists, so removing one afterwards leaves the library
    // naming a folder that is gone. That entry must be skipped without losing the others.
    std::filesystem::remove(root_ / "vanished");
    WriteGas("first", "N2.ADP", u"Nitrogen", u"N2");
    WriteGas("first", "argon.adp", u"Argon", u"Ar");
    // The same file name as in the first folder, and a short name differing only in case: neither
    // may make the listing drop it as a duplicate.
    WriteGas("second", "N2.ADP", u"Nitrogen (second)", u"n2");
    // The right extension with unreadable content, and below it a file with another extension.
    // Neither counts, while the lower-case "argon.adp" does, which gives 2 + 1 = 3 documents.
    std::ofstream(root_ / "first" / "broken.ADP") << "not an adsorptive document";
    std::ofstream(root_ / "first" / "notes.txt") << "text";
    const auto list = ListLibraryAdsorptives(VHI_READ_ONLY);
    ASSERT_EQ(list.size(), 3u);
    // Within a folder the file system's order; folders in the library's order.
    EXPECT_EQ(ShortNames(list, 0, 2), (std::multiset<std::string>{"Ar", "N2"}));
    EXPECT_EQ(list[2]->GetSecondName(), u"n2");
    EXPECT_EQ(list[2]->GetComment(), u"Nitrogen (second)");
    for (const auto& entry : list) EXPECT_TRUE(entry->IsOpen());
}

// What a list of adsorptives shows, taken before the list goes (its documents would share their
// files, and what they did to them, with later opens), and the errors reported meanwhile.
struct SListed {
    // Holds copies, with no pointer back to the document, so entries stay usable after the list is
    // gone.
    struct SEntry {
        std::string file;
        bool open = false;
        std::string record;
        std::map<std::int32_t, std::uint8_t> features;
        CStr shortName;
        std::uint16_t dosingMode = 0;
        std::uint32_t compressibilityRows = 0;
        double molecularWeight = 0;
    };
    std::vector<SEntry> entries;
    std::vector<CSubsetFileQuietErrors::SKept> errors;

    // The written record stands for the document's state after loading, so comparing two records
    // covers more than the few fields copied separately. Entries are appended in list order, which
    // the comparison by index relies on.
    void Take(const std::vector<std::shared_ptr<CGasAdsAdsorptiveData>>& list)
    {
        for (const auto& object : list) {
            std::ostringstream record;
            EXPECT_TRUE(object->WriteToStream(record));
            entries.push_back({object->GetFileSpec().GetFileName().ToUtf8(), object->IsOpen(), record.str(),
                               object->GetFeatureSet().options, object->GetSecondName(), object->GetDosingMode(),
                               object->GetCompressibilityTable().z.GetRowCount(),
                               object->GetData().MolecularWeight.Get()});
        }
    }
    // Returns null when the file was not listed. The pointer goes into the entries vector, so a
    // later Take may invalidate it.
    const SEntry* Find(const std::string& file) const
    {
        for (const SEntry& entry : entries)
            if (entry.file == file) return &entry;
        return nullptr;
    }
};

TEST_F(AdsorptiveLibraryTest, EntriesAreWhatTheirFilesOpenAsDocuments)
{
    UseLibrary({"first"});
    // A library gas that every document takes before it loads.
    {
        CGasAdsAdsorptiveData n2(Spec(Library() / "N2.ADP"), VHI_EXCLUSIVE, 320, u"N2");
        n2.SetName(u"Library nitrogen");
        // Differs from the 28.0134 that WriteGas stores by default, so a weight of 30.5 found
        // later can be traced to this library gas.
        n2.SetMolecularWeight(30.5);
        ASSERT_EQ(n2.SaveAs(CFileSpec()), 1);
    }
    // Feature sets that repair a stored dosing mode differently.
    UseFeatures(u"Bare", {});
    UseFeatures(u"Modes", {adsorptivefeature::kDosingModes1And2});
    manager->RegisterApplicationName(320, u"Bare");
    manager->RegisterApplicationName(320, u"Modes");
    // Writes the given bytes as section 320, then any further sections, without going through a
    // document, so damaged and older records can be stored as they are. An empty application name
    // leaves the attributes unwritten.
    const auto write = [&](const std::string& name, const CStr& application, const std::string& record,
                           std::initializer_list<std::pair<std::uint16_t, std::string>> more = {}) {
        const auto path = root_ / "first" / name;
        CSubsetFile f(Spec(path), Key(path), 2);
        RawSection section(320, record);
        EXPECT_TRUE(f.WriteSubset(section));
        for (const auto& [id, bytes] : more) {
            RawSection other(id, bytes);
            EXPECT_TRUE(f.WriteSubset(other));
        }
        if (!application.IsEmpty()) {
            f.SetAttribute(0, application);
            EXPECT_TRUE(f.WriteAttributes());
        }
    };
    // The document at scratch.ADP is never saved; it serves to produce a valid record in the
    // current format with the wanted dosing mode.
    const auto current = [&](std::uint16_t dosingMode) {
        CGasAdsAdsorptiveData doc(Spec(root_ / "scratch.ADP"), VHI_EXCLUSIVE, 320, u"N2");
        doc.SetName(u"Dosed");
        doc.SetSecondName(u"D" + CStr::FromUtf8(std::to_string(dosingMode)));
        doc.GetData().DosingMode = dosingMode;
        std::ostringstream record;
        EXPECT_TRUE(doc.WriteToStream(record));
        return record.str();
    };
    WriteGas("first", "plain.ADP", u"Argon", u"Ar");
    write("bare.ADP", u"Bare", current(1));
    write("modes.ADP", u"Modes", current(2));
    write("noattributes.ADP", CStr(), current(2));
    std::string refused = current(1);
    // The first byte is the record's version, as in the version 8 and 9 records below, so 99 makes
    // an otherwise intact record unacceptable.
    refused[0] = 99;
    write("refused.ADP", u"Bare", refused);
    // Twenty bytes keep a valid start but end the record in the middle.
    write("cut.ADP", u"Bare", current(1).substr(0, 20));
    // A version-8 record, whose compressibility data lie in sections of their own.
    CNumMatrix z(9, 2);
    // Both columns run from 1.0 in row 0 down to 0.92 in row 8. The nine rows are what old.ADP
    // must show after loading.
    for (std::uint32_t r = 0; r < 9; ++r) z(r, 0) = z(r, 1) = 1.0 - r * 0.01;
    std::vector<std::pair<std::uint16_t, std::string>> legacy;
    legacy.emplace_back(1090, AdsorptiveBytes().u8(5).text(u"x").array({1, 2, 3, 4, 5, 6, 7, 8, 9}).array({77, 87})
                                  .array({700, 800}).array({0, 0}).array({34, 35}).i16(1).data);
    // Segments 0 to 3 go into sections 1091 to 1094. With section 1090 in front, that makes the
    // five entries handed over with old.ADP.
    for (int i = 0; i < 4; ++i) {
        std::ostringstream segment;
        segment.put(1);
        CCompressibilityData::WriteSegmentBody(segment, i, z);
        legacy.emplace_back(static_cast<std::uint16_t>(1091 + i), segment.str());
    }
    write("old.ADP", u"Bare",
          AdsorptiveBytes().u8(8).text(u"Old").text(u"O8").u16(0).f64(800).u16(0).f64(5e-5).f64(0.002).f64(3.5)
              .f64(0.2).u8(2).u32(0).text(u"").u16(0).u8(1).u16(0).u32(0).data,
          {legacy[0], legacy[1], legacy[2], legacy[3], legacy[4]});
    // A version-9 record has no molecular weight: the library gas's stays.
    {
        // The nested tables are written from default data, so their bytes have a form the loader
        // accepts without being spelled out by hand.
        const SAdsorptiveData defaults;
        std::ostringstream psat, fragments, compressibility;
        ASSERT_TRUE(defaults.PsatVsT.WriteToStream(psat) && defaults.MassSpecList.WriteToStream(fragments) &&
                    defaults.Compressibility.WriteToStream(compressibility));
        write("nine.ADP", u"Bare",
              AdsorptiveBytes().u8(9).text(u"Nine").text(u"N9").u16(0).f64(800).u16(0).f64(5e-5).f64(0.002).f64(3.5)
                  .f64(0.2).raw(psat.str()).text(u"").u16(0).raw(fragments.str()).array({}).raw(compressibility.str())
                  .data);
    }
    // Attributes without the application name, which the folder's database still has.
    WriteGas("first", "renamed.ADP", u"Neon", u"Ne");
    {
        const auto path = root_ / "first" / "renamed.ADP";
        CSubsetFile f(Spec(path), Key(path), 2);
        // WriteGas has already saved the file under its application, so blanking the attribute now
        // makes the file and the folder's database disagree.
        f.SetAttribute(0, CStr());
        EXPECT_TRUE(f.WriteAttributes());
    }
    WriteGas("first", "readonly.ADP", u"Krypton", u"Kr");
    // With its write permissions gone the file must be missing from the listing, although the
    // listing asks for read-only access.
    std::filesystem::permissions(root_ / "first" / "readonly.ADP", std::filesystem::perms::owner_write |
                                     std::filesystem::perms::group_write | std::filesystem::perms::others_write,
                                 std::filesystem::perm_options::remove);
    // Open in a window with changes not yet saved: those count.
    WriteGas("first", "held.ADP", u"Helium", u"He");
    // Stays open to the end of the test, so both passes below meet the same unsaved state.
    CGasAdsAdsorptiveData held(Spec(root_ / "first" / "held.ADP"), VHI_EXCLUSIVE, 320, u"N2");
    ASSERT_TRUE(held.IsOpen());
    held.SetSecondName(u"He (unsaved)");

    SListed scanned;
    {
        const CSubsetFileQuietErrors quiet;
        // The list is a temporary that ends with this statement, so its documents are released
        // before the second pass opens the same files. The errors are copied out while the object
        // collecting them still exists.
        scanned.Take(ListLibraryAdsorptives(VHI_READ_ONLY));
        scanned.errors = quiet.GetKept();
    }
    // As the files open as documents, one by one in the folder's order.
    SListed opened;
    {
        const CSubsetFileQuietErrors quiet;
        std::vector<std::shared_ptr<CGasAdsAdsorptiveData>> list;
        // Entries are compared by index, so this pass has to walk the folder in the same order as
        // the listing. The extension test is case-sensitive, which suffices because the files
        // written here use ".ADP".
        for (const auto& entry : std::filesystem::directory_iterator(root_ / "first")) {
            if (entry.path().extension() != ".ADP") continue;
            auto doc = MakeSharedGasAdsAdsorptiveData(Spec(entry.path()), VHI_READ_ONLY);
            // A file that fails to open is left out here but its errors are kept, matching what
            // the listing has to do.
            if (doc->IsOpen()) list.push_back(std::move(doc));
        }
        opened.Take(list);
        opened.errors = quiet.GetKept();
    }
    // Must stop the test on a mismatch, since the loop indexes both vectors with one counter.
    ASSERT_EQ(scanned.entries.size(), opened.entries.size());
    for (std::size_t i = 0; i < opened.entries.size(); ++i) {
        const SListed::SEntry& entry = scanned.entries[i];
        const SListed::SEntry& doc = opened.entries[i];
        EXPECT_EQ(entry.file, doc.file);
        EXPECT_TRUE(entry.open) << doc.file;
        EXPECT_EQ(entry.record, doc.record) << doc.file;
        EXPECT_EQ(entry.features, doc.features) << doc.file;
    }
    ASSERT_EQ(scanned.errors.size(), opened.errors.size());
    for (std::size_t i = 0; i < opened.errors.size(); ++i) {
        EXPECT_EQ(scanned.errors[i].code, opened.errors[i].code);
        EXPECT_EQ(scanned.errors[i].path, opened.errors[i].path);
    }
    // The cases bite: what some files show.
    EXPECT_EQ(scanned.Find("readonly.ADP"), nullptr);
    ASSERT_NE(scanned.Find("plain.ADP"), nullptr);
    EXPECT_EQ(scanned.Find("plain.ADP")->shortName, u"Ar");
    ASSERT_NE(scanned.Find("bare.ADP"), nullptr);
    // Stored as 1, but the feature set "Bare" lacks kDosingModes1And2, so loading resets it to 0.
    // In modes.ADP the stored 2 survives because "Modes" has that feature.
    EXPECT_EQ(scanned.Find("bare.ADP")->dosingMode, 0);
    ASSERT_NE(scanned.Find("modes.ADP"), nullptr);
    EXPECT_EQ(scanned.Find("modes.ADP")->dosingMode, 2);
    ASSERT_NE(scanned.Find("old.ADP"), nullptr);
    EXPECT_EQ(scanned.Find("old.ADP")->compressibilityRows, 9u);
    ASSERT_NE(scanned.Find("nine.ADP"), nullptr);
    EXPECT_EQ(scanned.Find("nine.ADP")->shortName, u"N9");
    EXPECT_EQ(scanned.Find("nine.ADP")->molecularWeight, 30.5);
    ASSERT_NE(scanned.Find("held.ADP"), nullptr);
    EXPECT_EQ(scanned.Find("held.ADP")->shortName, u"He (unsaved)");
    EXPECT_EQ(scanned.errors.size(), 2u);
}

TEST_F(AdsorptiveLibraryTest, WithoutALibraryNothing)
{
    // UseLibrary is not called in this test, so the folder must be made here before WriteGas can
    // save into it.
    std::filesystem::create_directories(root_ / "first");
    WriteGas("first", "N2.ADP", u"Nitrogen", u"N2");
    EXPECT_TRUE(ListLibraryAdsorptives(VHI_READ_ONLY).empty());
    // A library file the desktop does not know as one.
    std::ofstream(root_ / "ini" / "Libraries" / "Adsorptive Properties.library-ms") << (root_ / "first").string() << "\n";
    // Setup runs again now that the library file exists, so the empty result comes from the
    // desktop not recognising the file rather than from the file being absent.
    SetUpShellLibraries({0}, true);
    EXPECT_TRUE(ListLibraryAdsorptives(VHI_READ_ONLY).empty());
}

} // namespace
