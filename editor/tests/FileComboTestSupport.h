#pragma once
// The file combos' sandbox: a settings folder with the adsorptive and method folder ("ini/param")
// and the sample folder, the file manager and the file subsystem, data files whose whole
// content "type|description|mnemonic|attribute 10" the folder database reads as attributes
// 0, 4, 6 and 10, a scripted browse, and a fresh adsorptive file cache.

#include "FieldTestSupport.h"

#include "datafiles/CFAttrGroup.h"
#include "datafiles/CFileManager.h"
#include "datafiles/CFileSelectorInfo.h"
#include "datafiles/CFileSubsystem.h"
#include "datafiles/CFolderAttributeDb.h"
#include "datafiles/CSubsetOptions.h"
#include "datafiles/tests/DefaultsFixture.h"
#include "editor/lists/AdsorptiveFileCache.h"
#include "editor/lists/CComboAddBrowseCtrl.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

inline void PrintTo(const CStr& text, std::ostream* out) { *out << '"' << text.ToUtf8() << '"'; }

class FileComboTest : public DefaultsFixture {
protected:
    void SetUp() override {
        DefaultsFixture::SetUp();
        for (const char* sub : {"data", "param", "elsewhere"}) std::filesystem::create_directories(root_ / "ini" / sub);
        ValidDefaults();
        savedReader_ = CFolderAttributeDb::Reader();
        CFolderAttributeDb::Reader() = [](const std::filesystem::path& file, CFAttrGroup& group) {
            std::ifstream in(file);
            std::string line;
            std::getline(in, line);
            std::stringstream parts(line);
            std::string field;
            for (std::int16_t id : {0, 4, 6, 10}) {
                if (!std::getline(parts, field, '|')) break;
                if (!field.empty()) group.SetAttribute(id, CStr::FromUtf8(field));
            }
            return true;
        };
        files_ = std::make_unique<CFileSubsystem>(u"Dravelin");
        files_->BuildDirectoryInfos();
        manager_ = CFileManager::GetInstance();
        manager_->SetApplicationItems({{0, u"Dravelin", 2}, {0, u"Porometer", 1}, {0, u"Tessmar", 2}, {0, u"Tessmar Lumo", 2}, {0, u"Brand X", 2}});
        scopedFiles_ = std::make_unique<CScopedFileSubsystem>(files_.get());
        savedServices_ = FileComboServices();
        FileComboServices().browse = [this](const SFileComboBrowse& request, CFileSpec& chosen) {
            browses.push_back(request);
            if (!browseAnswer) return false;
            chosen = CFileSpec(CStr::FromUtf8(Path(*browseAnswer)));
            // The selector lists the folder it chooses from, which records its files.
            std::vector<SFileSearchHit> listed;
            CFileSpec folder;
            folder.SetFolderPath(chosen.GetFolderPath());
            manager_->FindFilesByAttributes(folder, listed, {}, {});
            return true;
        };
        ResetAdsorptiveFileCache();
    }
    void TearDown() override {
        ui::test::ProcessPending();
        ResetAdsorptiveFileCache();
        FileComboServices() = savedServices_;
        scopedFiles_.reset();
        files_.reset();
        CFileManager::DeleteInstance();
        CFolderAttributeDb::Reader() = savedReader_;
        DefaultsFixture::TearDown();
    }
    // A data file under the sandbox with its attributes.
    void File(const std::string& relative, const std::string& type, const std::string& description,
              const std::string& mnemonic = "", const std::string& attribute10 = "") {
        std::ofstream(root_ / relative) << type << "|" << description << "|" << mnemonic << "|" << attribute10 << "\n";
    }
    static std::vector<CStr> Lines(CVHComboBoxField& combo) {
        std::vector<CStr> lines;
        const auto n = static_cast<int>(combo.SendMessage(ui::CB_GETCOUNT));
        for (int i = 0; i < n; ++i) lines.push_back(combo.GetItemText(i));
        return lines;
    }
    // Selects the line `line` of a rebuilt list as the user does (the change notification runs).
    void ChooseLine(CComboAddBrowseCtrl& combo, const CStr& line) {
        combo.RefreshList();
        const std::vector<CStr> lines = Lines(combo);
        const auto at = std::find(lines.begin(), lines.end(), line);
        ASSERT_NE(at, lines.end()) << line.ToUtf8();
        ui::test::SelectItem(combo.GetHandle(), static_cast<int>(at - lines.begin()));
        ui::test::ProcessPending();
    }
    static std::vector<CStr> Texts(std::initializer_list<const char16_t*> texts) {
        std::vector<CStr> out;
        for (const char16_t* t : texts) out.emplace_back(t);
        return out;
    }
    CFileSelectorInfo& AdsorptiveRecord() { return files_->FindDirectoryInfoForFileType(5); }

    std::vector<SFileComboBrowse> browses;
    std::optional<std::string> browseAnswer;  // relative path the browse chooses; none cancels
    CFileManager* manager_ = nullptr;
    std::unique_ptr<CFileSubsystem> files_;
    std::unique_ptr<CScopedFileSubsystem> scopedFiles_;
    ScopedSubsetOptionsRegistry options_;

private:
    CFolderAttributeDb::AttributeReader savedReader_;
    SFileComboServices savedServices_;
};
