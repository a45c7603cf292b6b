#include "adsorptive/AdsorptiveLibrary.h"

#include "adsorptive/tests/AdsorptiveLibraryFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>

namespace {

class AdsorptiveLibraryTest : public AdsorptiveLibraryFixture {
protected:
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
    std::filesystem::remove(root_ / "vanished");
    WriteGas("first", "N2.ADP", u"Nitrogen", u"N2");
    WriteGas("first", "argon.adp", u"Argon", u"Ar");
    WriteGas("second", "N2.ADP", u"Nitrogen (second)", u"n2");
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

TEST_F(AdsorptiveLibraryTest, WithoutALibraryNothing)
{
    std::filesystem::create_directories(root_ / "first");
    WriteGas("first", "N2.ADP", u"Nitrogen", u"N2");
    EXPECT_TRUE(ListLibraryAdsorptives(VHI_READ_ONLY).empty());
    // A library file the desktop does not know as one.
    std::ofstream(root_ / "ini" / "Libraries" / "Adsorptive Properties.library-ms") << (root_ / "first").string() << "\n";
    SetUpShellLibraries({0}, true);
    EXPECT_TRUE(ListLibraryAdsorptives(VHI_READ_ONLY).empty());
}

} // namespace
