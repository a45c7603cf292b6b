/*
 * Tests that unit choices survive a round trip through a profile file, and that a file which is
 * incomplete, unknown in content or absent leaves the current choices alone. The fixture gives
 * each test its own temporary folder and file path. A test sets choices, saves or writes the file,
 * restores, and then looks at the shared selections and the number of change notices.
 */
#include "foundation/CUnitSelection.h"
#include "foundation/CUnitSelectionChangeNotify.h"
#include "foundation/UnitCatalogue.h"
#include "platform/sys/Profile.h"
#include "platform/sys/TempFiles.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

class UnitSelectionStore : public ::testing::Test {
protected:
    void SetUp() override {
        std::string made = sys::MakeTempFolder({}, "units-");
        // Must come before pop_back(), which is undefined on an empty string.
        ASSERT_FALSE(made.empty());
        made.pop_back();  // the trailing "/"
        m_folder = made;
        m_ini = m_folder + "/dravelin.ini";
        m_iniPath = CStr::FromUtf8(m_ini);
    }
    void TearDown() override { std::filesystem::remove_all(m_folder); }

    // The temporary stream is closed at the end of the statement, so the text is on disk before a
    // restore reads it. Any earlier content is replaced.
    void WriteIni(const std::string& text) { std::ofstream(m_ini) << text; }

    ScopedUnitChoices m_restoreChoices;
    std::string m_folder, m_ini;
    CStr m_iniPath;
};

// The tests only construct it and still expect a call, so construction is enough for it to be
// notified.
struct CountingListener : CUnitSelectionChangeNotify {
    void OnUnitSelectionChanged() override { ++calls; }
    int calls = 0;
};

TEST_F(UnitSelectionStore, SavesChoiceLabelsUnderSelectionNamesAndRestoresThem) {
    auto pressure = GetUnitSelectionGasPressure();
    auto temperature = GetUnitSelectionAbsTemp();
    pressure->SetCurrent(36);
    temperature->SetCurrent(53);
    SaveUnitSelections(m_iniPath);
    EXPECT_EQ(sys::ProfileValue(m_ini, u"private", u"GasPressure"), u"bar");
    EXPECT_EQ(sys::ProfileValue(m_ini, u"private", u"AbsTemp"), u"°C");

    // Both choices are moved away from the saved ones; otherwise a restore that did nothing would
    // pass.
    pressure->SetCurrent(32);
    temperature->SetCurrent(54);
    // Created after the SetCurrent calls so that it counts only the restore: one notice, although
    // two selections change.
    CountingListener listener;
    RestoreUnitSelections(m_iniPath);
    EXPECT_EQ(pressure->GetCurrent(), 36);
    EXPECT_EQ(temperature->GetCurrent(), 53);
    EXPECT_EQ(listener.calls, 1);
}

TEST_F(UnitSelectionStore, UnknownLabelsMissingKeysAndMissingFilesLeaveTheChoice) {
    auto pressure = GetUnitSelectionGasPressure();
    auto length = GetUnitSelectionLength();
    // Neither 33 nor 18 is the first choice of its selection, so a restore that fell back to the
    // first one would be noticed.
    pressure->SetCurrent(33);
    length->SetCurrent(18);
    WriteIni("[private]\nGasPressure=Torr\n");  // another language's label, or a hand edit
    RestoreUnitSelections(m_iniPath);
    EXPECT_EQ(pressure->GetCurrent(), 33);
    EXPECT_EQ(length->GetCurrent(), 18);  // no key

    std::filesystem::remove(m_ini);
    CountingListener listener;
    RestoreUnitSelections(m_iniPath);
    EXPECT_EQ(pressure->GetCurrent(), 33);
    // The notice comes once even when the file is gone and no choice has changed.
    EXPECT_EQ(listener.calls, 1);
    EXPECT_FALSE(std::filesystem::exists(m_ini)) << "restoring never writes";
}

TEST_F(UnitSelectionStore, KeysAndQuotedValuesFollowTheProfileRules) {
    auto pressure = GetUnitSelectionGasPressure();
    // Section and key match whatever their case, and the quotes are not part of the label: "psi"
    // restores choice 37.
    WriteIni("[PRIVATE]\ngaspressure=\"psi\"\n");
    RestoreUnitSelections(m_iniPath);
    EXPECT_EQ(pressure->GetCurrent(), 37);
}

} // namespace
