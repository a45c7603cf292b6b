#include "editor/lists/CMethodCombo.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace {
constexpr unsigned kBrowseLabel = 2840;
constexpr std::int32_t kBrowseValue = -1;

bool IsMethodFile(const std::filesystem::path& p) {
    std::string ext = p.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return ext == ".MTH";
}
} // namespace

CMethodCombo::CMethodCombo(int controlId, CStr* boundText, CStr folder)
    : CVHComboBoxField(controlId), m_pBound(boundText), m_folder(std::move(folder)) {}

bool CMethodCombo::AttachEditor(CVHEditorBase* editor) {
    if (!CVHComboBoxField::AttachEditor(editor)) return false;
    RebuildList();
    return true;
}

void CMethodCombo::RebuildList() {
    m_files.clear();
    std::error_code ec;
    if (!m_folder.IsEmpty())
        for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(m_folder.ToUtf8()), ec))
            if (entry.is_regular_file(ec) && IsMethodFile(entry.path())) m_files.emplace_back(CStr::FromUtf8(entry.path().string()));
    std::sort(m_files.begin(), m_files.end(),
              [](const CFileSpec& a, const CFileSpec& b) { return a.GetFileName().Str() < b.GetFileName().Str(); });
    ResetContent();
    for (std::size_t i = 0; i < m_files.size(); ++i) AddItem(m_files[i].GetFileName(), static_cast<std::int32_t>(i), false);
    AddItem(CStr(kBrowseLabel), kBrowseValue, false);
    LoadControl();
}

void CMethodCombo::LoadControl() {
    if (!GetWnd()) return;
    int selected = -1;
    for (std::size_t i = 0; i < m_files.size() && m_pBound; ++i)
        if (m_files[i].GetFileName() == *m_pBound) selected = static_cast<int>(i);
    SetCurSel(selected, true);
}

bool CMethodCombo::GetSelectedFile(CFileSpec& file) {
    const int sel = GetCurSel();
    if (sel < 0) return false;
    const std::int32_t value = GetItemValue(sel);
    if (value < 0 || static_cast<std::size_t>(value) >= m_files.size()) return false;
    file = m_files[static_cast<std::size_t>(value)];
    return true;
}

bool CMethodCombo::CommitChange() {
    // Opening a file from elsewhere needs the file selector; until then the browse entry
    // chooses nothing and the bound text stays.
    CFileSpec file;
    if (m_pBound && GetSelectedFile(file)) *m_pBound = file.GetFileName();
    return CVHComboBoxField::CommitChange();
}
