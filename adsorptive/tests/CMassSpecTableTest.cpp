/*
 * Checks how gas fragment definitions are parsed, and how the process-wide mass spectrum table
 * chooses between the definitions file and the library document it stores. The first test feeds
 * text straight to the reader through a string stream. The fixture-based ones write MS-GAS.DEF
 * under the test's ini folder and go through GetMassSpecTable. That function keeps its table
 * between calls, so a test plays a program start by calling ResetMassSpecTable and then asking for
 * the table again. A reset has to follow any change to the files before the change can show.
 */
#include "adsorptive/CMassSpecTable.h"

#include "adsorptive/tests/AdsorptiveFixture.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>
#include <sstream>

namespace {

// A gas's two lines: name and masses 1 + k, 2 + k, ...; intensities 100, 90, ... .
std::string Gas(const std::string& name, int k, const std::string& end = "\n", int masses = 10)
{
    // Only the mass line obeys `masses`. The intensity line has ten numbers whatever is asked, so
    // Gas("B", 10, "\n", 9) is faulty in its first line alone.
    std::string first = name, second;
    for (int i = 0; i < masses; ++i) first += "\t" + std::to_string(i + 1 + k);
    for (int i = 0; i < 10; ++i) second += (i ? "\t" : "") + std::to_string(100 - 10 * i);
    return first + end + second + end;
}

std::vector<std::string> TableNames(const CMassSpecList& list)
{
    std::vector<std::string> names;
    for (const auto& entry : list) names.push_back(entry.name.ToUtf8());
    return names;
}

TEST(CMassSpecTableTest, DefinitionsFile)
{
    struct Case {
        const char* what;
        std::string text;
        bool complete;
        std::vector<std::string> names;
        double firstMass;  // of the first entry
    };
    const std::string longLine = "X\t" + std::string(260, '1') + "\n";
    // Each new gas goes to the front of the list, hence the reversed names: A, B, C with offsets
    // 0, 10, 20 give C first, with mass 1 + 20 = 21. A failed read returns false but keeps the
    // gases before the fault, while an empty line is a regular end and returns true.
    const Case cases[] = {
        {"three gases in reverse", Gas("A", 0) + Gas("B", 10) + Gas("C", 20), true, {"C", "B", "A"}, 21},
        {"CR LF reads alike", Gas("A", 0, "\r\n") + Gas("B", 10, "\r\n") + Gas("C", 20, "\r\n"), true, {"C", "B", "A"}, 21},
        {"a repeated name replaces", Gas("A", 0) + Gas("A", 50), true, {"A"}, 51},
        {"nine masses end the import", Gas("A", 0) + Gas("B", 10, "\n", 9) + Gas("C", 20), false, {"A"}, 1},
        {"a comment adds nothing", "# gas\tmasses\n" + Gas("A", 0) + "#\n" + Gas("B", 10), true, {"B", "A"}, 11},
        {"an empty line ends the file", Gas("A", 0) + "\n" + Gas("B", 10), true, {"A"}, 1},
        {"a text for a number ends it", Gas("A", 0) + "B\tx\t2\t3\t4\t5\t6\t7\t8\t9\t10\n1\t2\t3\t4\t5\t6\t7\t8\t9\t10\n" + Gas("C", 0),
         false, {"A"}, 1},
        {"a line longer than 255 ends it", Gas("A", 0) + longLine + Gas("C", 0), false, {"A"}, 1},
        {"runs of tabs separate like one", "\tA\t\t1\t2\t3\t4\t5\t6\t7\t8\t9\t10\n9\t8\t7\t6\t5\t4\t3\t2\t1\t1\n", true, {"A"}, 1},
        {"no end of line after the last gas", Gas("A", 0).substr(0, Gas("A", 0).size() - 1), true, {"A"}, 1},
    };
    for (const Case& c : cases) {
        CMassSpecList list;
        std::istringstream in(c.text);
        EXPECT_EQ(ReadMassSpecDefinitions(in, list), c.complete) << c.what;
        EXPECT_EQ(TableNames(list), c.names) << c.what;
        // EXPECT_EQ lets the test run on after a wrong list, so an empty one must not reach
        // GetAt(0).
        if (list.GetCount() > 0) {
            EXPECT_EQ(list.GetAt(0).masses[0], c.firstMass) << c.what;
        }
    }
    // Fragments are sorted by decreasing intensity, each mass with its intensity.
    CMassSpecList list;
    // Mass 28 has intensity 100 and mass 14 has 10, so the pairs change places: 28 comes first and
    // 10 is the second intensity.
    std::istringstream in("N2\t14\t28\t0\t0\t0\t0\t0\t0\t0\t0\n10\t100\t0\t0\t0\t0\t0\t0\t0\t0\n");
    ASSERT_TRUE(ReadMassSpecDefinitions(in, list));
    EXPECT_EQ(list.GetAt(0).masses[0], 28);
    EXPECT_EQ(list.GetAt(0).intensities[1], 10);
}

class CMassSpecLibraryTest : public AdsorptiveFixture {
protected:
    // The table outlives a test, so it is dropped here lest the next test be answered with this
    // one's gases.
    void TearDown() override {
        ResetMassSpecTable();
        AdsorptiveFixture::TearDown();
    }
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // table is asked for. An earlier file is overwritten.
    void WriteDefinitions(const std::string& text) { std::ofstream(root_ / "ini" / "MS-GAS.DEF", std::ios::binary) << text; }
};

TEST_F(CMassSpecLibraryTest, FirstStartFillsFromTheDefinitionsSecondReadsTheLibrary)
{
    WriteDefinitions(Gas("Ar", 30) + Gas("N2", 0));
    ResetMassSpecTable();
    {
        const CMassSpecTable& table = GetMassSpecTable();
        EXPECT_EQ(TableNames(table.GetList()), (std::vector<std::string>{"N2", "Ar"}));
        EXPECT_EQ(table.FindByName(u"Ar").masses[0], 31);
        // An unknown name yields an entry with an empty name.
        EXPECT_TRUE(table.FindByName(u"Xe").name.IsEmpty());
        EXPECT_EQ(&GetMassSpecTable(), &table) << "one table for the process";
    }
    ResetMassSpecTable();
    ASSERT_TRUE(std::filesystem::exists(root_ / "ini" / "MS-GAS.DAT"));
    {
        CSubsetFile file(Spec(root_ / "ini" / "MS-GAS.DAT"), Key(root_ / "ini" / "MS-GAS.DAT"), 1);
        EXPECT_EQ(file.GetSectionIds().count(1490), 1u);
    }
    // The second start reads the library document, not the definitions.
    WriteDefinitions(Gas("He", 0));
    // Helium would appear here if the definitions were read again.
    EXPECT_EQ(TableNames(GetMassSpecTable().GetList()), (std::vector<std::string>{"N2", "Ar"}));
}

// Without definitions, or with damaged ones, nothing is stored: definitions installed later
// still reach the next start.
TEST_F(CMassSpecLibraryTest, OnlyWholeDefinitionsAreStoredAsTheLibrary)
{
    // The three cases are no definitions file at all, a second gas cut off after one mass, and a
    // comment without any gas.
    for (const std::string& definitions : {std::string(), Gas("N2", 0) + "Ar\t1\n", std::string("#")}) {
        SCOPED_TRACE(definitions);
        // The previous round ended with whole helium definitions, which get stored, and that
        // library would answer in this round.
        std::filesystem::remove(root_ / "ini" / "MS-GAS.DAT");
        std::filesystem::remove(root_ / "ini" / "MS-GAS.DEF");
        if (!definitions.empty()) WriteDefinitions(definitions);
        ResetMassSpecTable();
        // This start must leave no library behind; otherwise the next one would not see helium.
        GetMassSpecTable();
        ResetMassSpecTable();
        WriteDefinitions(Gas("He", 0));
        EXPECT_EQ(TableNames(GetMassSpecTable().GetList()), (std::vector<std::string>{"He"}));
        ResetMassSpecTable();
    }
}

TEST_F(CMassSpecLibraryTest, ALibraryThatCannotBeWrittenStillGivesTheDefinitions)
{
    WriteDefinitions(Gas("N2", 0));
    // Where the library document would be, a folder: it cannot be opened or made.
    std::filesystem::create_directories(root_ / "ini" / "MS-GAS.DAT");
    ResetMassSpecTable();
    EXPECT_EQ(TableNames(GetMassSpecTable().GetList()), (std::vector<std::string>{"N2"}));
}

TEST_F(CMassSpecLibraryTest, AReadOnlySettingsFolderStillGivesTheDefinitions)
{
    if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
    WriteDefinitions(Gas("N2", 0));
    ResetMassSpecTable();
    // Without write permission no file can be created in the folder, yet the definitions in it can
    // still be read.
    std::filesystem::permissions(root_ / "ini", std::filesystem::perms::owner_write, std::filesystem::perm_options::remove);
    EXPECT_EQ(TableNames(GetMassSpecTable().GetList()), (std::vector<std::string>{"N2"}));
    ResetMassSpecTable();
    // The permission is given back so that the folder can be emptied again. The check above is an
    // EXPECT, so this line is reached even when it fails.
    std::filesystem::permissions(root_ / "ini", std::filesystem::perms::owner_write, std::filesystem::perm_options::add);
}

} // namespace
