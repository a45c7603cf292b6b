// Imported pore data from text: one data set's header forms, units, kinds and refusals by
// table; whole texts (the 25-set limit, the 10000-point cut, the report and its trailer); the
// clipboard with its name prefix; the list's dialog on real widgets.

#include "foundation/CStr.h"
#include "foundation/LogDispatch.h"
#include "platform/sys/ProgramFolder.h"
#include "platform/ui/Application.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Window.h"
#include "platform/ui/TestKitGTest.h"
#include "reporttypes/mesopore/imported/ImportedPoreData.h"
#include "sample/CImportedPoreDataSet.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace {

// One row of the import table: the raw text goes through ImportDataSet, and the other fields are
// compared with the return code and the stored set. Rows that expect a refusal leave the vectors
// empty and the name null, as the test stops reading them once the code is checked.
struct SImportCase {
    const char* what;
    std::string text;
    // Codes up to 2 mean that the set was stored: 0 for a plain import, 1 when another header
    // follows the set. The larger codes refuse it, each for its own reason.
    int result;
    std::vector<double> boundaries;  // Å
    // One fewer than the boundaries, because each value belongs to the interval between two
    // neighbouring sizes. Three points at 100, 50 and 20 Å with cumulative 0.1, 0.3, 0.6 give the
    // two values 0.2 and 0.3.
    std::vector<double> values;      // cm³/g
    // What the largest size already holds, before the first interval. In a rising cumulative
    // series it is the first amount; in an incremental series it is the amount read at the largest
    // size, so 0.3 at 30 Å in the reversed row.
    double start;
    // What remains beyond the smallest size. It is non-zero for a cumulative series that falls:
    // 0.6, 0.4, 0.1 gives the values 0.2 and 0.3 and leaves 0.1 here.
    double end;
    // Null in rows that are refused, so it must not be turned into a string there.
    const char16_t* name;
};

std::vector<double> Values(const CNumVector<double>& v) {
    std::vector<double> out;
    for (std::uint32_t i = 0; i < v.GetCount(); ++i) out.push_back(v[i]);
    return out;
}

// The size assertion leaves only this helper, which keeps the loop from indexing past the shorter
// vector; the calling test goes on. The tolerance is needed because unit factors and differences
// such as 0.3 - 0.1 are not exact in binary.
void ExpectNear(const std::vector<double>& actual, const std::vector<double>& expected, const char* what) {
    ASSERT_EQ(actual.size(), expected.size()) << what;
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(actual[i], expected[i], 1e-12) << what << " #" << i;
}

// A set of `points` lines (diameters falling, cumulative volume rising) under a one-group header.
std::string Set(const std::string& name, int points) {
    std::string text = name + " (A, cm3/g, Cumulative)\n";
    // The sizes step down by 1 from 100000, so even 10001 lines end at 90000, still positive and
    // strictly falling. The volume grows by 0.001 a line, so every interval of an imported set
    // holds about 0.001.
    for (int i = 0; i < points; ++i)
        text += std::to_string(100000 - i) + " " + std::to_string(0.001 * (i + 1)) + "\n";
    return text;
}

std::string Report(const CStr& report) { return report.ToUtf8(); }

} // namespace

TEST(ImportedPoreDataTest, OneDataSetByTable) {
    // The second number starts at character 1003, beyond the cut at 999. What is left of the line
    // has a size but no volume, so the row that uses it expects only the points 2 and 1.
    const std::string longLine = "5 " + std::string(1000, ' ') + "0.5\n";
    // Expected sizes are diameters in Å and volumes are in cm³/g, whatever the header says: a
    // radius of 4 nm becomes 80, 2 um becomes 20000, and 1000 mm3/g becomes 1. The row that goes
    // up and down alike has two rises and two falls, so neither direction prevails and the set is
    // refused.
    const std::vector<SImportCase> cases = {
        {"one group, falling sizes, rising cumulative", "Set A (nm, cm3/g, Cumulative)\n10 0.1\n5 0.3\n2 0.6\n", 0,
         {100, 50, 20}, {0.2, 0.3}, 0.1, 0.0, u"Set A"},
        {"a cumulative series falling throughout", "S (A, cm3/g, cumulative)\n30 0.6\n20 0.4\n10 0.1\n", 0,
         {30, 20, 10}, {0.2, 0.3}, 0.0, 0.1, u"S"},
        {"rising sizes are stored reversed; incremental", "R (A, ml/g, Incremental)\n10 0.1\n20 0.2\n30 0.3\n", 0,
         {30, 20, 10}, {0.2, 0.1}, 0.3, 0.0, u"R"},
        {"two groups under a title, radius after the start doubles",
         "My set\nPore Radius (nm)   Incremental volume (cm3/g)\n4 0.1\n3 0.2\n", 0, {80, 60}, {0.2}, 0.1, 0.0,
         u"My set"},
        {"radius at the very start is a diameter", "T\nradius (nm) volume (cm3/g)\n4 0.1\n3 0.2\n", 0, {40, 30},
         {0.1}, 0.1, 0.0, u"T"},
        {"the narrow angstrom sign", "N (\xC5, cm3/g, Incremental)\n20 1\n10 2\n", 0, {20, 10}, {2}, 1, 0, u"N"},
        {"micrometres, narrow micro sign, and mm3/g", "M (\xB5m, mm3/g, Incremental)\n2 1000\n1 2000\n", 0,
         {20000, 10000}, {2}, 1, 0, u"M"},
        {"um and mm\xB3/g", "U (um, mm\xB3/g, Incremental)\n2 1000\n1 2000\n", 0, {20000, 10000}, {2}, 1, 0, u"U"},
        {"a small a is refused", "X (a, cm3/g, Cumulative)\n2 1\n1 2\n", 9, {}, {}, 0, 0, nullptr},
        {"a UTF-8 angstrom is refused", "X (\xC3\x85, cm3/g, Cumulative)\n2 1\n1 2\n", 9, {}, {}, 0, 0, nullptr},
        {"an empty volume unit", "X (A, , Cumulative)\n2 1\n1 2\n", 10, {}, {}, 0, 0, nullptr},
        {"a volume unit longer than 7", "X (A, cm3/gram, Cumulative)\n2 1\n1 2\n", 10, {}, {}, 0, 0, nullptr},
        {"an unknown kind", "X (A, cm3/g, Differential)\n2 1\n1 2\n", 11, {}, {}, 0, 0, nullptr},
        {"no header", "just a title\n1 2\n3 4\n", 6, {}, {}, 0, 0, nullptr},
        {"one point", "X (A, cm3/g, Cumulative)\n2 1\n", 3, {}, {}, 0, 0, nullptr},
        {"sizes that rise and fall", "X (A, cm3/g, Incremental)\n1 1\n3 1\n2 1\n", 8, {}, {}, 0, 0, nullptr},
        {"cumulative up and down alike", "X (A, cm3/g, Cumulative)\n5 0.1\n4 0.3\n3 0.2\n2 0.4\n1 0.3\n", 4, {},
         {}, 0, 0, nullptr},
        {"NaN, infinities, overflow and words are skipped",
         "X (A, cm3/g, Incremental)\nnan 1\n3 inf\n1e400 2\nabc 1\n2 1\n1 2\n", 0, {2, 1}, {2}, 1, 0, u"X"},
        {"a line is cut at 999 characters", "X (A, cm3/g, Incremental)\n" + longLine + "2 1\n1 2\n", 0, {2, 1},
         {2}, 1, 0, u"X"},
        {"C-locale numbers; trailing characters and CR line ends", "X (A, cm3/g, Incremental)\r\n+2.5e1abc\t1\r\n1.5,2\r\n",
         0, {25, 1.5}, {2}, 1, 0, u"X"},
        {"a second header follows", Set("A", 3) + "title\n" + Set("B", 3), 1, {100000, 99999, 99998}, {0.001, 0.001},
         0.001, 0, u"A"},
    };
    for (const SImportCase& c : cases) {
        // A new list for each row, so that the size check below sees this row's set alone.
        CImportedPoreDataSetList list;
        std::istringstream in(c.text, std::ios::in | std::ios::binary);
        bool added = false;
        EXPECT_EQ(ImportDataSet(list, in, &added), c.result) << c.what;
        const bool imported = c.result <= 2;
        EXPECT_EQ(added, imported) << c.what;
        // Must be an assertion that stops the test: the lines below read entry 0, and on an empty
        // list they would compare against an empty set.
        ASSERT_EQ(list.GetSize(), imported ? 1u : 0u) << c.what;
        // Refused rows end here, before their null name reaches the std::u16string constructor,
        // which needs a valid pointer.
        if (!imported) continue;
        const CImportedPoreDataSet& set = list.GetImportedPoreDistribution(0);
        ExpectNear(Values(set.m_boundaries), c.boundaries, c.what);
        ExpectNear(Values(set.m_values), c.values, c.what);
        EXPECT_NEAR(set.m_startValue, c.start, 1e-12) << c.what;
        EXPECT_NEAR(set.m_endValue, c.end, 1e-12) << c.what;
        EXPECT_EQ(set.m_name.Str(), std::u16string(c.name)) << c.what;
    }
}

TEST(ImportedPoreDataTest, WholeTextsTheLimitTheCutAndTheReport) {
    // The two closing texts of the report, joined in the order in which they must appear at its
    // end.
    const std::string trailer = CStr(3127u).ToUtf8() + CStr(3128u).ToUtf8();
    {
        // 30 sets into an empty list: 25 kept, the limit said after the 25th.
        std::string text;
        // No title line stands between the sets, so the header of the next set is what ends the
        // one before it.
        for (int i = 0; i < 30; ++i) text += Set("S" + std::to_string(i), 3);
        CImportedPoreDataSetList list;
        std::istringstream in(text);
        CStr report;
        EXPECT_EQ(ImportFromStream(list, in, report, CStr(u"sets.txt")), 25);
        EXPECT_EQ(list.GetSize(), 25u);
        const std::string r = Report(report);
        EXPECT_EQ(r.find("Importing pore data from sets.txt:"), 0u) << r;
        // Matched as one string across the line break, which proves that the limit is reported
        // directly after set 25 and not at the end of the text.
        EXPECT_NE(r.find("Data set 25: imported.\nNo more than 25 data sets"), std::string::npos) << r;
        EXPECT_EQ(r.find("Data set 26"), std::string::npos) << r;
        EXPECT_EQ(r.substr(r.size() - trailer.size()), trailer);

        // Into the full list: nothing is kept or counted, and the set is not called imported.
        std::istringstream again(Set("T", 3) + Set("U", 3));
        CStr second;
        EXPECT_EQ(ImportFromStream(list, again, second, CStr(u"more.txt")), 0);
        EXPECT_EQ(list.GetSize(), 25u);
        EXPECT_EQ(Report(second).find("imported."), std::string::npos) << Report(second);
        EXPECT_NE(Report(second).find("No more than 25"), std::string::npos);
    }
    {
        // 10,001 lines are cut at 10,000 points; the next set still comes in.
        CImportedPoreDataSetList list;
        // The first set is one point over the limit. Its surplus line and the title "next" must
        // both be passed over for the second header to be found.
        std::istringstream in(Set("Long", 10001) + "next\n" + Set("Short", 3));
        CStr report;
        // The cut set counts as well: the number returned is that of the sets stored in the list.
        EXPECT_EQ(ImportFromStream(list, in, report, CStr(u"long.txt")), 2);
        ASSERT_EQ(list.GetSize(), 2u);
        EXPECT_EQ(list.GetImportedPoreDistribution(0).m_boundaries.GetCount(), 10000u);
        EXPECT_EQ(list.GetImportedPoreDistribution(1).m_name.Str(), u"Short");
        EXPECT_NE(Report(report).find("Data set 1: not imported. Only the first 10000 points"), std::string::npos);
        EXPECT_NE(Report(report).find("Data set 2: imported."), std::string::npos);
    }
    {
        // A set with too few points is passed over; clean imports leave the report alone.
        CImportedPoreDataSetList list;
        // "One" has a single point and so no interval to hold a value; "Two" has exactly the
        // minimum.
        std::istringstream in(Set("One", 1) + Set("Two", 2));
        CStr report(u"untouched");
        EXPECT_EQ(ImportFromStream(list, in, report, CStr(u"x")), 1);
        EXPECT_NE(Report(report).find("Data set 1: not imported. Fewer than two points"), std::string::npos);
        std::istringstream clean(Set("A", 2) + Set("B", 2));
        // Starts with a text of its own because an empty string could not show whether the import
        // had cleared or rewritten the report.
        CStr kept(u"untouched");
        EXPECT_EQ(ImportFromStream(list, clean, kept, CStr(u"x")), 2);
        EXPECT_EQ(kept.Str(), u"untouched");
    }
    {
        // A stream that is not good imports nothing.
        CImportedPoreDataSetList list;
        std::istringstream in(Set("A", 3));
        // The text itself is importable, so only the stream's state can be the cause of the zero.
        in.setstate(std::ios::failbit);
        CStr report;
        EXPECT_EQ(ImportFromStream(list, in, report, CStr(u"x")), 0);
        EXPECT_TRUE(report.IsEmpty());
    }
}

TEST(ImportedPoreDataTest, TheListAnswersAnEmptySetPastItsEndAndRefusesAStored26) {
    CImportedPoreDataSetList list;
    // Index 3 in an empty list: the answer is a set without boundaries rather than a failure.
    EXPECT_EQ(list.GetImportedPoreDistribution(3).m_boundaries.GetCount(), 0u);
    std::string body(1, '\x01');
    // The length is given because the literal contains zero bytes, at which the plain constructor
    // would stop. The four bytes are 26 in little-endian order, one more than the list may hold.
    body += std::string("\x1A\0\0\0", 4);
    std::istringstream in(body);
    EXPECT_FALSE(list.ReadFromStream(in));
    EXPECT_TRUE(list.IsEmpty());
}

class ImportedPoreDataUiTest : public ::testing::Test {
protected:
    void SetUp() override {
        ui::Application::Instance();
        // Message texts are collected instead of being shown, so no box waits for a user. The
        // lambda holds this fixture's address, so the former presenter has to be put back before
        // the fixture is destroyed.
        previous_ = SetMessageBoxPresenter([this](const SLogEntry& entry, ui::Window*) -> SLogAnswer {
            shown.push_back(entry.text.ToUtf8());
            return 0;
        });
    }
    void TearDown() override {
        SetMessageBoxPresenter(previous_);
        ui::test::ProcessPending();
    }
    // Joins the texts already presented with those still pending in the log. Pending entries come
    // last, so back() on the result prefers them.
    std::vector<std::string> Shown() const {
        std::vector<std::string> all = shown;
        for (const SLogEntry& entry : PendingLogEntries()) all.push_back(entry.text.ToUtf8());
        return all;
    }

    std::vector<std::string> shown;
    MessageBoxPresenter previous_;
    ui::test::ModalScript script{ui::test::FailTest};
};

TEST_F(ImportedPoreDataUiTest, ThePasteTakesAPrefixForCycleNamesOnTheSetsItAdded) {
    CImportedPoreDataSetList list;
    // This set is in the list before the paste and also has a cycle name. It shows that the prefix
    // goes only to the sets that the paste adds.
    std::istringstream first(Set("Intrusion for Cycle 1", 2));
    CStr report;
    ASSERT_EQ(ImportFromStream(list, first, report, CStr(u"x")), 1);

    // The clipboard's "Å" becomes the narrow sign and is an angstrom.
    ui::SetClipboardText(u"Intrusion for Cycle 2 (\u00C5, cm3/g, Cumulative)\n3 0.1\n2 0.2\n"
                         u"Extrusion for Cycle 2 (nm, cm3/g, Cumulative)\n3 0.1\n2 0.2\n");
    // The answer is set up before the import, because the dialog runs inside that call. It types
    // the prefix into control 2420 and clicks button 1.
    script.AnswerDialog([](ui::Dialog& d) {
        ui::FromHandle(d.GetDlgItemHandle(2420))->SetWindowText(u"Run 7");
        ui::test::Click(d.GetDlgItemHandle(1));
    });
    EXPECT_TRUE(ImportFromClipboard(list, nullptr));
    EXPECT_TRUE(script.Done());
    ASSERT_EQ(list.GetSize(), 3u);
    EXPECT_EQ(list.GetImportedPoreDistribution(0).m_name.Str(), u"Intrusion for Cycle 1");
    EXPECT_EQ(list.GetImportedPoreDistribution(1).m_name.Str(), u"Run 7 : Intrusion for Cycle 2");
    EXPECT_EQ(list.GetImportedPoreDistribution(2).m_name.Str(), u"Run 7 : Extrusion for Cycle 2");
    // The third set was given in nm, so 3 becomes 30 Å, while the second keeps its own unit: each
    // header in one paste is read by itself.
    EXPECT_DOUBLE_EQ(list.GetImportedPoreDistribution(2).m_boundaries[0], 30.0);

    // No text: the report says so and nothing is added.
    ui::SetClipboardText(u"");
    EXPECT_FALSE(ImportFromClipboard(list, nullptr));
    const std::vector<std::string> messages = Shown();
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.back(), CStr(3132u).ToUtf8());
}

TEST_F(ImportedPoreDataUiTest, TheDialogEnablesByItsRulesDeletesEverySelectedSetAndCancelRestores) {
    CImportedPoreDataSetList list;
    std::string text;
    for (const char* name : {"A", "B", "C", "D"}) text += Set(name, 2);
    std::istringstream in(text);
    CStr report;
    ASSERT_EQ(ImportFromStream(list, in, report, CStr(u"x")), 4);

    // The one-letter names run together show membership and order in a single comparison. The list
    // is captured by reference, so the same lambda works while the dialog is open and after it has
    // closed.
    auto names = [&list] {
        std::u16string all;
        for (const CImportedPoreDataSet& set : list) all += set.m_name.Str();
        return all;
    };
    script.AnswerDialog([&](ui::Dialog& d) {
        const ui::HWND box = d.GetDlgItemHandle(2603);
        EXPECT_EQ(ui::SendMessage(box, ui::LB_GETCOUNT), 4);
        EXPECT_TRUE(ui::FromHandle(d.GetDlgItemHandle(2604))->IsWindowEnabled());
        EXPECT_FALSE(ui::FromHandle(d.GetDlgItemHandle(2605))->IsWindowEnabled());
        for (int i = 0; i < 4; ++i) EXPECT_EQ(ui::SendMessage(box, ui::LB_GETSEL, static_cast<ui::WParam>(i)), 0) << i;
        ui::test::SelectItem(box, 0);
        // For LB_SETSEL the first argument switches the selection on and the second is the index.
        // Items 0 and 2 are now selected, A and C; not being neighbours, they also test that
        // deleting one does not shift the other.
        ui::SendMessage(box, ui::LB_SETSEL, 1, 2);
        EXPECT_TRUE(ui::FromHandle(d.GetDlgItemHandle(2605))->IsWindowEnabled());

        const auto folder = std::filesystem::path(sys::ProgramFolder()).parent_path().parent_path() / "screenshots";
        std::filesystem::create_directories(folder);
        EXPECT_TRUE(ui::test::GrabFramedPng(d.GetHandle(), (folder / "ImportedPoreDataDialog.png").string()));

        ui::test::Click(d.GetDlgItemHandle(2605));
        // The list itself has changed while the dialog is still open, so cancelling has to bring
        // back the deleted sets.
        EXPECT_EQ(names(), u"BD");
        EXPECT_EQ(ui::SendMessage(box, ui::LB_GETCOUNT), 2);
        // Deleting leaves nothing selected, so the button goes back to its disabled state.
        EXPECT_FALSE(ui::FromHandle(d.GetDlgItemHandle(2605))->IsWindowEnabled());
        ui::test::Click(d.GetDlgItemHandle(2));
    });
    // False stands for cancelled. The check on the names that follows expects all four sets again,
    // in their first order.
    EXPECT_FALSE(EditInDialog(list, nullptr));
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(names(), u"ABCD");

    // A full list: no file import.
    for (int i = 4; i < 25; ++i) {
        // Runs 21 times, which takes the list from 4 sets to 25. All of them are named "E", so
        // equal names have to be accepted.
        std::istringstream more(Set("E", 2));
        ImportFromStream(list, more, report, CStr(u"x"));
    }
    ASSERT_EQ(list.GetSize(), 25u);
    script.AnswerDialog([](ui::Dialog& d) {
        EXPECT_FALSE(ui::FromHandle(d.GetDlgItemHandle(2604))->IsWindowEnabled());
        ui::test::Click(d.GetDlgItemHandle(1));
    });
    // Closing with button 1 returns true even though nothing in the list was changed.
    EXPECT_TRUE(EditInDialog(list, nullptr));
    EXPECT_TRUE(script.Done());
}
