/*
 * Fills a combo from a folder's .DEG files and turns the selected line back into a file.
 * RebuildList scans the folder, sorts the hits by name and adds one line per file plus the browse
 * entry; LoadControl then selects the current document's line. It runs on attaching, so a folder
 * set later shows up only after another RebuildList.
 */
#include "degas/editors/CDegasFileCombo.h"

#include "datafiles/CFileSelectorInfo.h"
#include "datafiles/CFileSubsystem.h"
#include "resources/ids/DegasEditors.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

namespace {
constexpr std::int32_t kDegasBrowseValue = -1;
constexpr std::int32_t kDegasFolderKind = 2;

bool IsDegasFile(const std::filesystem::path& p) {
    std::string ext = p.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return ext == ".DEG";
}
} // namespace

CStr DegasDocumentFolder() {
    const CFileSubsystem* files = GetFileSubsystem();
    return files ? files->FindDirectoryInfo(kDegasFolderKind).GetBrowseLocation() : CStr();
}

CDegasFileCombo::CDegasFileCombo(int controlId, CStr folder, CFileSpec current)
    : CVHComboBoxField(controlId), m_folder(std::move(folder)), m_current(std::move(current)) {}

bool CDegasFileCombo::AttachEditor(CVHEditorBase* editor) {
    if (!CVHComboBoxField::AttachEditor(editor)) return false;
    RebuildList();
    return true;
}

void CDegasFileCombo::RebuildList() {
    m_files.clear();
    // With the error code passed in, a folder that can't be opened gives an empty range instead of
    // an exception, so the combo then holds just the browse entry.
    std::error_code ec;
    if (!m_folder.IsEmpty())
        for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(m_folder.ToUtf8()), ec))
            if (entry.is_regular_file(ec) && IsDegasFile(entry.path())) m_files.emplace_back(CStr::FromUtf8(entry.path().string()));
    std::sort(m_files.begin(), m_files.end(),
              [](const CFileSpec& a, const CFileSpec& b) { return a.GetFileName().Str() < b.GetFileName().Str(); });
    ResetContent();
    // Each item's value is its index in m_files, so the sort has to come first; GetSelectedFile
    // looks the file up by that value.
    for (std::size_t i = 0; i < m_files.size(); ++i) AddItem(m_files[i].GetFileName(), static_cast<std::int32_t>(i), false);
    AddItem(CStr(res::IDS_DEGAS_FILE_BROWSE), kDegasBrowseValue, false);
    LoadControl();
}

void CDegasFileCombo::LoadControl() {
    if (!GetWnd()) return;
    int selected = -1;
    // Only the file name is compared, ignoring case; without a match `selected` stays -1.
    for (std::size_t i = 0; i < m_files.size(); ++i)
        if (!m_current.IsEmpty() && m_files[i].GetFileName().CompareNoCase(m_current.GetFileName()) == 0)
            selected = static_cast<int>(i);
    SetCurSel(selected, true);
}

bool CDegasFileCombo::GetSelectedFile(CFileSpec& file) {
    const int sel = GetCurSel();
    if (sel < 0) return false;
    const std::int32_t value = GetItemValue(sel);
    // The browse entry's -1 ends here, leaving `file` untouched.
    if (value < 0 || static_cast<std::size_t>(value) >= m_files.size()) return false;
    file = m_files[static_cast<std::size_t>(value)];
    return true;
}
