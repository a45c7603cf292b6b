// The model library: the folder beside the settings file, the files it lists and how their
// headers land in the program-wide list.
#include "reporttypes/dft/tests/DFTTestSupport.h"

#include "datafiles/tests/DefaultsFixture.h"
#include "reporttypes/dft/DFTReportTypes.h"
#include "reporttypes/dft/models/CDFTModelList.h"
#include "reporttypes/dft/models/DFTModelLibrary.h"

#include <sys/stat.h>

#include <fstream>

namespace {

class DFTModelLibraryTest : public DefaultsFixture {
protected:
    void WriteModel(const std::string& name, EDFTCategory category, const char16_t* identifier, std::uint8_t version = 2) {
        CDFTModelSpecBase header;
        header.Set(category, eDFTTypeDFT, eDFTSlit, 77.35, u"N2", identifier);
        ASSERT_TRUE(WriteDFTModelFile(CStr::FromUtf8((models() / name).string()), version, header, 0.5, DFTVector({0.1}),
                                      DFTVector({10.0}), DFTMatrix({{1.0}})));
    }
    std::filesystem::path models() const { return root_ / "ini" / "DFTModels"; }
};

TEST_F(DFTModelLibraryTest, ListsEveryRegularDftFileByNameWithItsHeader) {
    ValidDefaults();
    const CFileSpec folder = GetDFTModelFolder();
    EXPECT_EQ(folder.GetSystemPath(), models().string() + "/");
    CDFTModelList list;
    EXPECT_EQ(LoadDFTModelLibrary(folder, list), 0u);  // no folder yet

    std::filesystem::create_directories(models() / "folder.dft");
    WriteModel("b.dft", eDFTPoreSize, u"Alpha");
    WriteModel("A.DFT", eDFTSurfaceEnergy, u"Beta", 1);
    WriteModel("d.Dft", eDFTPoreSize, u"ALPHA");
    WriteModel("notes.txt", eDFTPoreSize, u"Alpha");
    std::ofstream(models() / "c.dft") << "\x02\x01";  // cut inside the header
    // A FIFO would block a reader that opened it.
    ASSERT_EQ(::mkfifo((models() / "pipe.dft").c_str(), 0600), 0);

    ASSERT_EQ(LoadDFTModelLibrary(folder, list), 4u);
    const struct {
        const char* file;
        const char16_t* identifier;
        bool read;
        std::int32_t tag;
    } expected[] = {{"A.DFT", u"Beta", true, 0}, {"b.dft", u"Alpha", true, 2}, {"c.dft", u"", false, 0}, {"d.Dft", u"ALPHA", true, 2}};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(list[i]->m_modelFile, CStr::FromUtf8((models() / expected[i].file).string())) << i;
        EXPECT_EQ(list[i]->m_identifier, expected[i].identifier) << i;
        EXPECT_EQ(list[i]->m_headerRead, expected[i].read) << i;
        EXPECT_EQ(list[i]->m_listTag, expected[i].tag) << i;
    }
    EXPECT_EQ(list[0]->m_category, eDFTSurfaceEnergy);

    // The first of two entries naming the same model.
    CDFTModelSpec wanted;
    wanted.Set(eDFTPoreSize, eDFTTypeDFT, eDFTSlit, 0.0, u"", u"alpha");
    EXPECT_EQ(list.Find(wanted), 1);

    // Start-up fills the program's list the same way; a second load replaces the entries.
    RegisterDFTReportTypes();
    EXPECT_EQ(CDFTModelList::Instance().size(), 4u);
    std::filesystem::remove(models() / "b.dft");
    EXPECT_EQ(LoadDFTModelLibrary(folder, CDFTModelList::Instance()), 3u);
    EXPECT_EQ(CDFTModelList::Instance().Find(wanted), 2);
    CDFTModelList::Instance().clear();
}

TEST_F(DFTModelLibraryTest, WithoutSettingsThereIsNoFolderAndAnEmptyList) {
    CScopedDefaults none(nullptr);
    EXPECT_TRUE(GetDFTModelFolder().IsEmpty());
    CDFTModelList list;
    list.push_back(std::make_unique<CDFTModelSpec>());
    EXPECT_EQ(LoadDFTModelLibrary(GetDFTModelFolder(), list), 0u);
    EXPECT_TRUE(list.empty());
}

} // namespace
