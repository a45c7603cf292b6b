// The program's start-up lists the DFT model files of the folder "DFTModels" beside the
// settings file, headers only.

#include "app/program/tests/ProgramStartFixture.h"
#include "platform/sys/ProgramFolder.h"
#include "platform/ui/Application.h"
#include "reporttypes/dft/models/CDFTModelList.h"
#include "reporttypes/dft/models/DFTModelFileWriter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

class DFTModelStartUpTest : public ProgramStartFixture {
protected:
    DFTModelStartUpTest() : ProgramStartFixture("[private]\n", {"DFTModels"}) {}
    ~DFTModelStartUpTest() override { CDFTModelList::Instance().clear(); }
};

TEST_F(DFTModelStartUpTest, ModelFilesBesideTheSettingsAreListed) {
    CDFTModelSpecBase header;
    header.Set(eDFTPoreSize, eDFTTypeDFT, eDFTCylinder, 77.35, u"N2", u"Start-up model");
    const std::string file = IniFolder() + "/DFTModels/cylinder.DFT";
    CNumMatrix kernel(1, 1);
    kernel(0, 0) = 1.0;
    ASSERT_TRUE(WriteDFTModelFile(CStr::FromUtf8(file), 2, header, 0.5, CNumVector<double>(1), CNumVector<double>(1), kernel));

    CTestApp app;
    ASSERT_TRUE(app.InitInstance());
    const CDFTModelList& list = CDFTModelList::Instance();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0]->m_identifier, u"Start-up model");
    EXPECT_TRUE(list[0]->m_headerRead);
    EXPECT_EQ(list[0]->m_listTag, 2);
    EXPECT_EQ(list[0]->m_modelFile, CStr::FromUtf8(file));
    app.ExitInstance();
}

} // namespace
