/*
 * Writes small parameter files into a scratch folder, opens a dialog holding one file combo, and
 * checks the lines, the selection, the item values and the bound text that result. Opening the
 * dialog loads the combo and scans the folder, so the files are written first and filters are set
 * in the setup callback that runs before loading. Later steps select lines as a user would. A
 * browse request goes to the fixture, which records it in browses and replies with browseAnswer,
 * so no real file dialog is needed.
 */
#include "FileComboTestSupport.h"

#include "editor/lists/CFileSelectComboField.h"
#include "editor/lists/CMethodCombo.h"

namespace {

constexpr int kFileCombo = 1303;

CStr Browse() { return CStr(2840u); }
// The browse line as the control holds it after a rebuild: prefix, then text. Browse() alone is
// what Lines() reports and what the line reads once a file has been browsed in.
CStr Bulleted() {
    CStr text(CComboAddBrowseCtrl::BrowsePrefix());
    text += Browse();
    return text;
}

} // namespace

// Works with a marker line: a refresh that keeps the list keeps the marker, a real rebuild drops
// it. That tells the two apart although the files never change.
TEST_F(FileComboTest, TheListIsRebuiltOnFirstUseAndOnlyAgainWhenTheFolderChanges) {
    File("ini/param/a.ADP", "Dravelin", "Argon");
    File("ini/param/n.ADP", "Dravelin", "Nitrogen");
    // Does not match *.ADP, so it must not add a fourth line to the three expected below.
    File("ini/param/notes.txt", "Dravelin", "Notes");
    CStr bound;
    CFileSelectComboField* combo = nullptr;
    RecordingDialog dialog(res::IDD_TEST_LISTS, [&](RecordingDialog& d) {
        combo = d.AddTypedField(new CFileSelectComboField(kFileCombo, AdsorptiveRecord(), bound, u"*.ADP", false, CStr()));
        combo->ClearSelectFirst();
    });
    ASSERT_TRUE(dialog.Open());
    // Loading rebuilt it: files by description, the browse entry with its bullet.
    EXPECT_EQ(Lines(*combo), (std::vector<CStr>{u"Argon", u"Nitrogen", Browse()}));
    // The qualified call reads the base class's text, where the bullet still shows.
    EXPECT_EQ(combo->CVHComboBoxField::GetItemText(2), Bulleted());
    // An item's value is the position of its file among those found: Argon 0, Nitrogen 1. Lines
    // that stand for no file, such as the browse entry, carry -1.
    EXPECT_EQ(combo->GetItemValue(1), 1);
    EXPECT_EQ(combo->GetItemValue(2), -1);

    // A line added by hand shows whether a refresh rebuilt the list.
    combo->AddItem(u"marker", -1, false);
    // The folder's time is unchanged here, so the three lines plus the marker make four.
    combo->RefreshList();
    EXPECT_EQ(Lines(*combo).size(), 4u);
    // Moves the folder's time one hour back instead of touching a file. The difference is certain
    // whatever the clock's resolution, and it shows that any changed time triggers the rebuild,
    // not only a newer one.
    std::filesystem::last_write_time(root_ / "ini/param",
                                     std::filesystem::last_write_time(root_ / "ini/param") - std::chrono::hours(1));
    combo->RefreshList();
    EXPECT_EQ(Lines(*combo).size(), 3u);
}

// A bound text that matches a file's description must not appear twice, unless a default entry
// stands above it. The flag true in the constructor is what puts the bound text into the list.
TEST_F(FileComboTest, TheBoundTextFirstMergesWithTheFileOfTheSameDescription) {
    File("ini/param/a.ADP", "Dravelin", "Argon");
    File("ini/param/n.ADP", "Dravelin", "Nitrogen");
    struct Case {
        const char16_t* bound;
        const char16_t* defaultEntry;
        std::vector<CStr> lines;
        int selected;
        int firstValue;
    };
    const Case cases[] = {
        {u"Custom", u"", Texts({u"Custom", u"Argon", u"Nitrogen", u"<Browse...>"}), 0, -1},
        {u"Nitrogen", u"", Texts({u"Argon", u"Nitrogen", u"<Browse...>"}), 1, 0},
        // With a default entry the merge looks at that first line, which names no file.
        {u"Nitrogen", u"(none)", Texts({u"(none)", u"Nitrogen", u"Argon", u"Nitrogen", u"<Browse...>"}), 1, -1},
    };
    for (const Case& c : cases) {
        CStr bound(c.bound);
        CFileSelectComboField* combo = nullptr;
        RecordingDialog dialog(res::IDD_TEST_LISTS, [&](RecordingDialog& d) {
            combo = d.AddTypedField(
                new CFileSelectComboField(kFileCombo, AdsorptiveRecord(), bound, u"*.ADP", c.defaultEntry, true, CStr()));
        });
        ASSERT_TRUE(dialog.Open());
        EXPECT_EQ(Lines(*combo), c.lines) << CStr(c.bound).ToUtf8();
        EXPECT_EQ(combo->GetCurSel(), c.selected) << CStr(c.bound).ToUtf8();
        EXPECT_EQ(combo->GetItemValue(0), c.firstValue) << CStr(c.bound).ToUtf8();
    }
}

// Nothing is bound, so the combo would select the first file found, Argon. With the filter,
// Argon's attribute 10 is "1" and fails the required "0". It drops out, and the mark does not pass
// on to Nitrogen: the list starts with Nitrogen but the selection is -1.
TEST_F(FileComboTest, TheFirstHitIsMarkedOnlyWhenItPassesTheFilters) {
    File("ini/param/a.ADP", "Dravelin", "Argon", "Ar", "1");
    File("ini/param/n.ADP", "Dravelin", "Nitrogen", "N2", "0");
    for (bool filtered : {false, true}) {
        CStr bound;
        CFileSelectComboField* combo = nullptr;
        RecordingDialog dialog(res::IDD_TEST_LISTS, [&](RecordingDialog& d) {
            combo = d.AddTypedField(new CFileSelectComboField(kFileCombo, AdsorptiveRecord(), bound, u"*.ADP", true, CStr()));
            if (filtered) combo->AddAttributeFilter(10, u"0", true);
        });
        ASSERT_TRUE(dialog.Open());
        EXPECT_EQ(combo->GetCurSel(), filtered ? -1 : 0) << filtered;
        EXPECT_EQ(Lines(*combo).front(), CStr(filtered ? u"Nitrogen" : u"Argon")) << filtered;
    }
}

// The second argument of File is the category that the type filter is compared with, the last one
// is the text of attribute 10. Plain, Lumo and Other leave that out and behave as "0".
TEST_F(FileComboTest, AttributeFiltersTypeFiltersAndThePatternDecideWhatIsListed) {
    File("ini/param/plain.ADP", "Tessmar", "Plain");
    File("ini/param/lumo.ADP", "Tessmar Lumo", "Lumo");
    File("ini/param/other.ADP", "Brand X", "Other");
    File("ini/param/blank.ADP", "Tessmar", "Blank attribute", "", "");
    File("ini/param/one.ADP", "Tessmar", "One", "", "1");
    // One combination of filters with the lines that survive it. An empty typeFilter lets every
    // category through.
    struct Case {
        const char16_t* typeFilter;
        std::vector<std::pair<const char16_t*, bool>> filters;  // attribute 10 text, must equal
        std::vector<CStr> lines;
    };
    // "Tessmar Lumo" admits its own category and the shorter "Tessmar". "Tessmar Vantic Lumo"
    // still admits "Tessmar" but not "Tessmar Lumo", although both of its words occur in the
    // filter. The last two rows reach the same list from opposite sides: requiring "0" and
    // forbidding "1" both remove only One.
    const Case cases[] = {
        {u"Tessmar Lumo", {}, Texts({u"Blank attribute", u"Lumo", u"One", u"Plain"})},
        {u"Tessmar Vantic Lumo", {}, Texts({u"Blank attribute", u"One", u"Plain"})},
        {u"Brand X", {}, Texts({u"Other"})},
        // A file whose attribute is empty passes; "1" fails a must-equal "0".
        {u"", {{u"0", true}}, Texts({u"Blank attribute", u"Lumo", u"Other", u"Plain"})},
        {u"", {{u"1", false}}, Texts({u"Blank attribute", u"Lumo", u"Other", u"Plain"})},
    };
    for (const Case& c : cases) {
        CStr bound;
        CFileSelectComboField* combo = nullptr;
        RecordingDialog dialog(res::IDD_TEST_LISTS, [&](RecordingDialog& d) {
            // The pattern is in lower case while the files end in .ADP, so matching has to ignore
            // case.
            combo = d.AddTypedField(new CFileSelectComboField(kFileCombo, AdsorptiveRecord(), bound, u"*.adp", false, c.typeFilter));
            for (const auto& [text, mustEqual] : c.filters) combo->AddAttributeFilter(10, text, mustEqual);
            // Hidden so that the expected lines are files only.
            combo->ShowBrowseEntry(false);
        });
        ASSERT_TRUE(dialog.Open());
        EXPECT_EQ(Lines(*combo), c.lines) << CStr(c.typeFilter).ToUtf8();
    }
    // The filter list can be built and read on a field that has no dialog or control.
    CStr bound;
    CFileSelectComboField combo(kFileCombo, AdsorptiveRecord(), bound, u"*.ADP", false, CStr());
    combo.AddAttributeFilter(10, u"0", true);
    // The number is kept as text, so 8 is compared as "8".
    combo.AddAttributeFilterValue(3, 8);
    ASSERT_EQ(combo.GetAttributeFilters().size(), 2u);
    EXPECT_EQ(combo.GetAttributeFilters()[1].text, CStr(u"8"));
    // With this index the call empties the list and adds nothing; the text and the flag are
    // ignored.
    combo.AddAttributeFilter(CComboAddBrowseCtrl::kClearFilters, u"anything", false);
    EXPECT_TRUE(combo.GetAttributeFilters().empty());
}

// Follows one combo through a cancelled browse, a chosen file, the same line again and a
// dropped-down list. Each step relies on the state left by the one before.
TEST_F(FileComboTest, BrowsingCancelledKeepsTheLineBrowsingChosenAddsTheFile) {
    File("ini/param/a.ADP", "Dravelin", "Argon");
    // Lies outside the scanned folder, so it can enter the list only through browsing.
    File("ini/elsewhere/x.ADP", "Dravelin", "Xenon");
    CStr bound(u"Argon");
    CFileSelectComboField* combo = nullptr;
    RecordingDialog dialog(res::IDD_TEST_LISTS, [&](RecordingDialog& d) {
        combo = d.AddTypedField(new CFileSelectComboField(kFileCombo, AdsorptiveRecord(), bound, u"*.ADP", true, CStr()));
    });
    ASSERT_TRUE(dialog.Open());
    ASSERT_EQ(combo->GetCurSel(), 0);

    ui::test::SelectItem(dialog.Item(kFileCombo), 1);  // the browse entry; cancelled
    ASSERT_EQ(browses.size(), 1u);
    EXPECT_EQ(browses[0].title, CStr(1613u));
    EXPECT_TRUE(browses[0].mustExist);
    EXPECT_EQ(browses[0].fileTypeId, 5);
    EXPECT_TRUE(browses[0].excludedCategories.empty());  // adsorptives belong to every application
    // The start location ends in the pattern, which makes the browse show the same kind of files
    // as the list.
    EXPECT_EQ(CFileSpec(browses[0].startLocation).GetFileName(), CStr(u"*.ADP"));
    // After a cancel the selection returns from the browse line to Argon, the state stays 0, no
    // file is handed out and the bound text is untouched.
    EXPECT_EQ(combo->GetCurSel(), 0);
    EXPECT_EQ(combo->GetSelectionState(), 0);
    CFileSpec chosen;
    EXPECT_FALSE(combo->GetSelectedFile(chosen));
    EXPECT_EQ(bound, CStr(u"Argon"));

    browseAnswer = "ini/elsewhere/x.ADP";
    ui::test::SelectItem(dialog.Item(kFileCombo), 1);
    // Xenon takes index 1 and pushes the browse entry down to 2.
    EXPECT_EQ(Lines(*combo), (std::vector<CStr>{u"Argon", u"Xenon", Browse()}));
    // The browse line comes back without its bullet and is still known as the browse entry.
    EXPECT_EQ(combo->CVHComboBoxField::GetItemText(2), Browse());
    EXPECT_TRUE(combo->IsBrowseEntryText(Browse()));
    EXPECT_TRUE(combo->IsBrowseEntryText(Bulleted()));
    EXPECT_EQ(combo->GetCurSel(), 1);
    // State 2 is a newly chosen file, 1 the same line chosen again, 0 no choice since the list was
    // built.
    EXPECT_EQ(combo->GetSelectionState(), 2);
    ASSERT_TRUE(combo->GetSelectedFile(chosen));
    EXPECT_EQ(chosen.GetFileName(), CStr(u"x.ADP"));
    EXPECT_EQ(bound, CStr(u"Xenon"));

    // Choosing the same line again is unchanged: only the accepting form hands it out.
    ui::test::SelectItem(dialog.Item(kFileCombo), 1);
    EXPECT_EQ(combo->GetSelectionState(), 1);
    EXPECT_FALSE(combo->GetSelectedFile(chosen));
    // The second argument true accepts an unchanged choice as well.
    EXPECT_TRUE(combo->GetSelectedFileEx(chosen, true));
    // Opening the list rebuilds it and forgets the state.
    ui::test::OpenDropDown(dialog.Item(kFileCombo));
    EXPECT_EQ(combo->GetSelectionState(), 0);
}

// Without the browse entry the last index, 1, is an ordinary file. Code that took the last line
// for the browse entry would open a browse here instead of storing Nitrogen.
TEST_F(FileComboTest, WithTheBrowseEntryHiddenTheLastFileCanBeChosen) {
    File("ini/param/a.ADP", "Dravelin", "Argon");
    File("ini/param/n.ADP", "Dravelin", "Nitrogen");
    CStr bound;
    CFileSelectComboField* combo = nullptr;
    RecordingDialog dialog(res::IDD_TEST_LISTS, [&](RecordingDialog& d) {
        combo = d.AddTypedField(new CFileSelectComboField(kFileCombo, AdsorptiveRecord(), bound, u"*.ADP", false, CStr()));
        combo->ShowBrowseEntry(false);
    });
    ASSERT_TRUE(dialog.Open());
    ui::test::SelectItem(dialog.Item(kFileCombo), 1);
    CFileSpec chosen;
    ASSERT_TRUE(combo->GetSelectedFile(chosen));
    EXPECT_EQ(chosen.GetFileName(), CStr(u"n.ADP"));
    EXPECT_EQ(bound, CStr(u"Nitrogen"));
    EXPECT_TRUE(browses.empty());
}

// The combo is given the category "Dravelin", so the method filed under "Porometer" gets no line.
// Index 0 is the template, 1 the method found, 2 the browse entry.
TEST_F(FileComboTest, TheMethodComboOffersTheTemplateFirstAndKeepsOtherApplicationsOutOfTheBrowse) {
    File("ini/param/bet.MTH", "Dravelin", "BET method");
    File("ini/param/other.MTH", "Porometer", "Their method");
    CStr bound;
    CMethodCombo* combo = nullptr;
    RecordingDialog dialog(res::IDD_TEST_LISTS, [&](RecordingDialog& d) {
        combo = d.AddTypedField(new CMethodCombo(kFileCombo, bound, 300, u"Dravelin"));
    });
    ASSERT_TRUE(dialog.Open());
    EXPECT_EQ(Lines(*combo), (std::vector<CStr>{CStr(1833u), u"BET method", Browse()}));
    EXPECT_EQ(combo->GetCurSel(), 1);  // nothing bound: the first file found
    ui::test::SelectItem(dialog.Item(kFileCombo), 0);
    ui::test::SelectItem(dialog.Item(kFileCombo), 1);
    CFileSpec chosen;
    ASSERT_TRUE(combo->GetSelectedFile(chosen));
    EXPECT_EQ(chosen.GetFileName(), CStr(u"bet.MTH"));
    EXPECT_EQ(bound, CStr(u"BET method"));

    ui::test::SelectItem(dialog.Item(kFileCombo), 2);
    ASSERT_EQ(browses.size(), 1u);
    EXPECT_EQ(browses[0].fileTypeId, 2);
    // The comparison includes the order of the categories, not only which ones are present.
    EXPECT_EQ(browses[0].excludedCategories, (std::vector<std::int32_t>{1, 5, 4, 7, 6, 8}));
    EXPECT_EQ(combo->GetCurSel(), 1);  // cancelled: the method stays
}
