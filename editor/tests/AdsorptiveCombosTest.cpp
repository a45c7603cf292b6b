/*
 * Tests the cached list of adsorptive files and the two combo boxes filled from it. The fixture
 * swaps the global loader hook for one that fills a LocalGas from a file's attributes and logs the
 * file name. A test writes its files first, then opens a dialog holding the combo, selects lines
 * as a user would and compares the list, the selection and the local copy. Browsing is answered
 * from `browseAnswer`, which has to be set before the browse line is selected.
 */
#include "FileComboTestSupport.h"

#include "datafiles/CCoordSubset.h"
#include "editor/lists/CGasMnemonicComboBox.h"
#include "editor/lists/CLocalAdsorptiveCombo.h"
#include "foundation/BinaryStream.h"

namespace {

constexpr int kGasCombo = 1303;

// The local copy of an adsorptive: its name and one property, both in its body so that a
// snapshot keeps them.
class LocalGas : public CCoordSubset {
public:
    std::uint16_t GetSubsetId() const override { return 320; }
    void Reset() override {
        name = u"N2";
        property.clear();
    }
    const CStr& GetComment() const override { return name; }
    void SetComment(const CStr& text) override { name = text; }
    bool ReadBody(std::istream& in) override {
        std::uint32_t n = 0;
        std::string text;
        // The body is a 32-bit little-endian byte count followed by "name|property"; "My gas" with
        // "mine" is stored as 11 and "My gas|mine". A short read returns before either field is
        // changed.
        if (!ReadLE(in, n) || !ReadBytesBounded(in, n, text)) return false;
        // The first bar splits the text. Without one, find gives npos, so the whole text becomes
        // the name and the property is left empty.
        const auto bar = text.find('|');
        name = CStr::FromUtf8(text.substr(0, bar));
        property = bar == std::string::npos ? std::string() : text.substr(bar + 1);
        return true;
    }
    bool WriteBody(std::ostream& out) const override {
        const std::string text = name.ToUtf8() + "|" + property;
        WriteLE(out, static_cast<std::uint32_t>(text.size()));
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        return bool(out);
    }
    CStr name = u"N2";
    std::string property;
};

class AdsorptiveCombos : public FileComboTest {
protected:
    void SetUp() override {
        FileComboTest::SetUp();
        // The hook outlives the fixture and the lambda below captures `this`, so TearDown has to
        // put the old loader back or a later load would call into a destroyed fixture.
        savedLoader_ = LocalAdsorptiveLoaderHook();
        // Stands in for the adsorptive document: the file's description becomes the name, its
        // mnemonic the property.
        LocalAdsorptiveLoaderHook() = [this](const CFileSpec& file, CCoordSubset& local, bool reset) {
            loads.push_back(file.GetFileName());
            local.SetComment(manager_->GetFileAttribute(file, 4));
            // The cast relies on the tests here handing the combo a LocalGas and no other
            // CCoordSubset. A reset shows up as an empty property.
            static_cast<LocalGas&>(local).property = reset ? "" : manager_->GetFileAttribute(file, 6).ToUtf8();
            return true;
        };
    }
    void TearDown() override {
        LocalAdsorptiveLoaderHook() = savedLoader_;
        FileComboTest::TearDown();
    }
    std::vector<CStr> loads;

private:
    LocalAdsorptiveLoader savedLoader_;
};

} // namespace

TEST_F(AdsorptiveCombos, TheCacheReadsTheFolderOnceUntilItChanges) {
    File("ini/param/n.ADP", "Dravelin", "Nitrogen", "N2");
    File("ini/param/a.adp", "Dravelin", "Argon", "Ar");
    File("ini/param/readme.txt", "Dravelin", "Readme", "XX");
    const auto& records = GetAdsorptiveFileCache();
    // The extension matches in either case, so n.ADP and a.adp count and readme.txt does not.
    // Argon comes first although its file was written second.
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].displayText, CStr(u"Argon"));
    EXPECT_EQ(records[0].mnemonic, CStr(u"Ar"));
    EXPECT_EQ(records[1].file.GetFileName(), CStr(u"n.ADP"));
    EXPECT_EQ(AdsorptiveFileCacheSearches(), 1u);
    GetAdsorptiveFileCache();
    EXPECT_EQ(AdsorptiveFileCacheSearches(), 1u);
    File("ini/param/o.ADP", "Dravelin", "Oxygen", "O2");
    // Moves the new file's time well clear of the earlier ones, so noticing the change does not
    // hinge on the resolution of the file clock.
    std::filesystem::last_write_time(root_ / "ini/param/o.ADP",
                                     std::filesystem::file_time_type::clock::now() + std::chrono::hours(1));
    EXPECT_EQ(GetAdsorptiveFileCache().size(), 3u);
    EXPECT_EQ(AdsorptiveFileCacheSearches(), 2u);
}

TEST_F(AdsorptiveCombos, MnemonicsAreDistinctFilteredAndSelectedByTheCurrentText) {
    File("ini/param/n1.ADP", "Dravelin", "Nitrogen", "N2", "0");
    File("ini/param/n2.ADP", "Dravelin", "Nitrogen (77 K)", "N2", "0");
    File("ini/param/kr.ADP", "Dravelin", "Krypton", "Kr", "1");
    File("ini/param/ar.ADP", "Dravelin", "Argon", "Ar", "");
    struct Case {
        SAttrCriterion filter;
        std::vector<CStr> lines;
    };
    const Case cases[] = {
        {{false, CStr(), CComboAddBrowseCtrl::kClearFilters}, Texts({u"Ar", u"Kr", u"N2", u"<Browse...>"})},
        // Without feature 8196: only attribute 10 "0", or none at all.
        {{true, u"0", 10}, Texts({u"Ar", u"N2", u"<Browse...>"})},
    };
    for (const Case& c : cases) {
        CGasMnemonicComboBox* combo = nullptr;
        RecordingDialog dialog(res::IDD_TEST_LISTS, [&](RecordingDialog& d) {
            // The lower-case "n2" has to select the line "N2", so the match ignores case. The two
            // nitrogen files share one mnemonic and give a single line.
            combo = d.AddTypedField(new CGasMnemonicComboBox(kGasCombo, c.filter, u"n2"));
        });
        ASSERT_TRUE(dialog.Open());
        EXPECT_EQ(Lines(*combo), c.lines);
        EXPECT_EQ(combo->GetItemText(combo->GetCurSel()), CStr(u"N2"));
        // A mnemonic already there is selected, not added again.
        const std::size_t before = Lines(*combo).size();
        combo->AddItem(u"Ar", 7, true);
        EXPECT_EQ(Lines(*combo).size(), before);
        EXPECT_EQ(combo->GetCurSel(), 0);
        combo->AddItem(u"CO2", 8, false);
        EXPECT_EQ(Lines(*combo).size(), before + 1);
        EXPECT_EQ(combo->GetMnemonics().count(u"CO2"), 1u);
    }

    CGasMnemonicComboBox::MnemonicSet given{u"He", u"Ar"};
    CGasMnemonicComboBox* combo = nullptr;
    RecordingDialog dialog(res::IDD_TEST_LISTS, [&](RecordingDialog& d) {
        // A given set takes the place of the folder's mnemonics: "He" has no file here and is
        // still listed. With the browse line hidden before the dialog opens, two lines remain and
        // "HE" selects index 1.
        combo = d.AddTypedField(new CGasMnemonicComboBox(kGasCombo, given, u"HE"));
        combo->ShowBrowseEntry(false);
    });
    ASSERT_TRUE(dialog.Open());
    EXPECT_EQ(Lines(*combo), Texts({u"Ar", u"He"}));
    EXPECT_EQ(combo->GetCurSel(), 1);
    EXPECT_EQ(combo->GetItemValue(1), 1);
}

TEST_F(AdsorptiveCombos, TheMnemonicComboResolvesItsBrowseEntryBeforeSubscribersSeeIt) {
    File("ini/param/ar.ADP", "Dravelin", "Argon", "Ar");
    File("ini/param/n2.ADP", "Dravelin", "Nitrogen", "N2");
    File("ini/elsewhere/xe.ADP", "Dravelin", "Xenon", "Xe");
    File("ini/elsewhere/n2b.ADP", "Dravelin", "Nitrogen again", "N2");
    CGasMnemonicComboBox* combo = nullptr;
    RecordingDialog dialog(res::IDD_TEST_LISTS, [&](RecordingDialog& d) {
        combo = d.AddTypedField(new CGasMnemonicComboBox(kGasCombo, SAttrCriterion{false, CStr(), CComboAddBrowseCtrl::kClearFilters}, u"Ar"));
    });
    ASSERT_TRUE(dialog.Open());
    std::vector<CStr> seen;
    int subscriber = 0;
    // The callback reads the combo while the event is being delivered, so it would record
    // "<Browse...>" if the entry were resolved after the subscribers ran.
    combo->GetSelChangedServer().Subscribe(&subscriber, CEventServer::EV_SELCHANGE, 0, 0, [&](zEvent*) {
        seen.push_back(combo->GetItemText(combo->GetCurSel()));
        return 1;
    });
    struct Case {
        std::optional<std::string> answer;
        CStr seen;
        std::vector<CStr> lines;
    };
    // The cases share one open dialog and build on each other: "Xe", added by the second, is still
    // listed in the third, so their order matters.
    const Case cases[] = {
        // A cancelled browse gives back the line chosen before.
        {std::nullopt, u"Ar", Texts({u"Ar", u"N2", u"<Browse...>"})},
        {"ini/elsewhere/xe.ADP", u"Xe", Texts({u"Ar", u"N2", u"Xe", u"<Browse...>"})},
        // A mnemonic already listed is selected, not added again.
        {"ini/elsewhere/n2b.ADP", u"N2", Texts({u"Ar", u"N2", u"Xe", u"<Browse...>"})},
    };
    for (const Case& c : cases) {
        browseAnswer = c.answer;
        seen.clear();
        // The browse entry is the last line: index 2 while there are three lines, index 3 once
        // "Xe" has been added.
        ui::test::SelectItem(dialog.Item(kGasCombo), static_cast<int>(Lines(*combo).size()) - 1);
        ui::test::ProcessPending();
        // Exactly one event per choice, so the passing selection of the browse line must not be
        // published as well.
        ASSERT_EQ(seen.size(), 1u) << c.seen.ToUtf8();
        EXPECT_EQ(seen.front(), c.seen);
        EXPECT_EQ(Lines(*combo), c.lines);
    }
    EXPECT_EQ(browses.size(), 3u);
}

TEST_F(AdsorptiveCombos, ChoosingAFileLoadsTheLocalCopyAndTheSnapshotGivesItBack) {
    File("ini/param/ar.ADP", "Dravelin", "Argon", "Ar");
    File("ini/param/n2.ADP", "Dravelin", "Nitrogen", "N2");
    // The combo works on this object directly, as the checks on `local` show. It is declared
    // before the dialog and so outlives it.
    LocalGas local;
    local.name = u"My gas";
    local.property = "mine";
    CLocalAdsorptiveCombo* combo = nullptr;
    RecordingDialog dialog(res::IDD_TEST_LISTS, [&](RecordingDialog& d) {
        combo = d.AddTypedField(new CLocalAdsorptiveCombo(kGasCombo, local));
    });
    ASSERT_TRUE(dialog.Open());
    EXPECT_EQ(Lines(*combo), Texts({u"My gas", u"Argon", u"Nitrogen", u"<Browse...>"}));
    EXPECT_EQ(combo->GetCurSel(), 0);

    ui::test::SelectItem(dialog.Item(kGasCombo), 2);
    EXPECT_EQ(loads, std::vector<CStr>{u"n2.ADP"});
    EXPECT_EQ(local.name, CStr(u"Nitrogen"));
    EXPECT_EQ(local.property, "N2");
    // The new name is the first line, merged with the file of the same description.
    EXPECT_EQ(Lines(*combo), Texts({u"Argon", u"Nitrogen", u"<Browse...>"}));
    // "My gas" is gone from the top, so the list shrinks from four lines to three and Nitrogen
    // moves from index 2 to 1.
    EXPECT_EQ(combo->GetCurSel(), 1);

    // From here the loader is called with reset true, so Argon arrives with an empty property
    // instead of "Ar".
    combo->SetResetCompressibility(true);
    ui::test::SelectItem(dialog.Item(kGasCombo), 0);
    EXPECT_EQ(local.name, CStr(u"Argon"));
    EXPECT_EQ(local.property, "");

    // The snapshot holds the state from before the first choice, not the one before the latest:
    // two loads are undone at once.
    combo->RestoreSnapshot();
    EXPECT_EQ(local.name, CStr(u"My gas"));
    EXPECT_EQ(local.property, "mine");

    // The browse entry cancelled loads nothing.
    ui::test::SelectItem(dialog.Item(kGasCombo), 2);
    // The two loads are n2.ADP and ar.ADP, so restoring the snapshot did not go through the loader
    // either.
    EXPECT_EQ(loads.size(), 2u);
}
