// A real sample in the document window: its pages are the sections' editors that stand.

#include "editor/tests/ContainerTestSupport.h"
#include "conditions/editors/CPTAnalysisCondEditor.h"
#include "datafiles/DataObjectRegistry.h"
#include "dataeditors/SmpInfoEditorBase.h"
#include "editor/containers/CVHEditor.h"
#include "platform/sys/ProgramFolder.h"
#include "platform/ui/TestKit.h"
#include "sampledocument/CGasAdsSample.h"
#include "editor/containers/CContainer.h"
#include "sample/CGasAdsSmpInfo.h"
#include "sampledocument/CGasAdsCollectedData.h"
#include "sampledocument/CGasAdsSample.h"
#include "sampledocument/editors/CGasAdsReportOptEditor.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

class SampleDocumentWindowTest : public ContainerWindowTest {
protected:
    void SetUp() override {
        ContainerWindowTest::SetUp();
        // The cache is static and outlives a test, so it is cleared before the factories can
        // create a sample.
        CGasAdsCollectedData::ResetIniCache();
        RegisterGasAdsSampleFactories({});
    }
};

// The information page (template 5364), the degas conditions' page, the analysis conditions'
// (the pressure-table form without features) and the report options'; the screenshot shows the
// first.
TEST_F(SampleDocumentWindowTest, PagesAndScreenshot) {
    const auto p = dir / "alumina-pellets.SMP";
    {
        // The scope destroys this sample after saving, so the file is let go before it is opened
        // exclusively again below.
        std::unique_ptr<CCoordSubset> made(CreateGasAdsSample(Spec(p), VHI_EXCLUSIVE));
        auto* sample = static_cast<CGasAdsSample*>(made.get());
        sample->GetGasAdsSampleInformation()->SetComment(u"Alumina pellets, batch 7");
        ASSERT_EQ(sample->SaveAs(CFileSpec()), 1);
    }
    auto* sample = dynamic_cast<CGasAdsSample*>(CreateObjectFromFile(Spec(p), VHI_EXCLUSIVE, false));
    ASSERT_NE(sample, nullptr);
    container = std::make_unique<CContainer>(sample, true);
    ASSERT_TRUE(container->CreateChildFrame({0, 0, 560, 520}));
    // Lets queued window messages run, so the pages are in place before they are counted and
    // captured.
    ui::test::ProcessPending();
    // An assertion, since the indexed lookups below need all four entries. The page at index 1 is
    // counted, but its type is not checked.
    ASSERT_EQ(container->GetEditors().size(), 4u);
    EXPECT_NE(dynamic_cast<SmpInfoEditorBase*>(container->GetEditors()[0]), nullptr);
    EXPECT_NE(dynamic_cast<CPTAnalysisCondEditor*>(container->GetEditors()[2]), nullptr);
    EXPECT_NE(dynamic_cast<CGasAdsReportOptEditor*>(container->GetEditors()[3]), nullptr);
    // Goes two levels up: a program folder /x/build/bin gives /x/screenshots.
    const auto folder = std::filesystem::path(sys::ProgramFolder()).parent_path().parent_path() / "screenshots";
    std::filesystem::create_directories(folder);
    const auto path = folder / "SampleDocument.png";
    // Removes an earlier run's image, so the size check can only pass on one written now.
    std::filesystem::remove(path);
    ASSERT_TRUE(ui::test::GrabPng(main.GetHandle(), path.string()));
    // Only a lower bound on the file size; the picture's content is not compared.
    EXPECT_GT(std::filesystem::file_size(path), 3000u);
}

} // namespace
