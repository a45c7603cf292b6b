/*
 * Gives a frame its starting size from the .INI file and writes the last reported size back on
 * destruction. The frame gets two callbacks: one reads the stored text through ReadSize and
 * ParseSize, the other records reported sizes in m_last. The destructor calls the frame again, so
 * the frame must outlive this object.
 */
#include "reportwindows/interactive/CInteractiveSize.h"

#include "datafiles/CDefaults.h"
#include "editor/containers/CContainer.h"
#include "foundation/CIniFile.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <optional>
#include <string>

namespace {

CIniFile* InteractiveSizeIni() {
    CDefaults* defaults = GetDefaults();
    return defaults ? &defaults->GetIniFile() : nullptr;
}

} // namespace

CInteractiveSize::CInteractiveSize(CContainer* frame, const CStr& key, ui::Size defaultSize)
    : m_frame(frame), m_key(key), m_default(defaultSize) {
    if (!m_frame || m_key.Str().find_first_not_of(u" \t") == std::u16string::npos) {
        // A null m_frame also tells the destructor to write nothing, which is how a blank key
        // switches storing off.
        m_frame = nullptr;
        return;
    }
    m_frame->SetSizeCallbacks([this]() -> std::optional<ui::Size> { return ReadSize(); },
                              [this](int width, int height) { OnFrameSized(width, height); });
}

CInteractiveSize::~CInteractiveSize() {
    if (!m_frame) return;
    // Both callbacks capture this, so the frame must drop them before the object is gone.
    m_frame->SetSizeCallbacks({}, {});
    ui::Size stored{0, 0};
    CStr text;
    if (CIniFile* ini = InteractiveSizeIni()) {
        ini->GetString(CIniFile::SECTION_PRIVATE, m_key, text, 64, CStr());
        // Unreadable text counts as 0 by 0, which differs from a real reported size and so gets
        // replaced.
        if (!ParseSize(text, stored)) stored = {0, 0};
        if (m_last.cx != stored.cx || m_last.cy != stored.cy) {
            const std::string value = std::to_string(m_last.cx) + " " + std::to_string(m_last.cy);
            ini->SetString(CIniFile::SECTION_PRIVATE, m_key, CStr::FromUtf8(value));
        }
    }
}

void CInteractiveSize::OnFrameSized(int width, int height) { m_last = {width, height}; }

bool CInteractiveSize::ParseSize(const CStr& text, ui::Size& size) {
    // Two whole numbers as "%i" reads them (decimal, 0x hex, 0 octal), out-of-range ones refused.
    const std::string narrow = text.ToUtf8();
    const char* p = narrow.c_str();
    long values[2] = {0, 0};
    for (long& value : values) {
        char* end = nullptr;
        errno = 0;
        value = std::strtol(p, &end, 0);
        // end == p means no digits were found; the INT limits matter where long is wider than int.
        if (end == p || errno == ERANGE || value < INT_MIN || value > INT_MAX) return false;
        p = end;
    }
    if (values[0] < 1 || values[1] < 1) return false;
    size = {static_cast<int>(values[0]), static_cast<int>(values[1])};
    return true;
}

ui::Size CInteractiveSize::ReadSize() const {
    ui::Size size = m_default;
    CStr text;
    if (CIniFile* ini = InteractiveSizeIni()) ini->GetString(CIniFile::SECTION_PRIVATE, m_key, text, 64, CStr());
    if (!ParseSize(text, size)) size = m_default;
    return size;
}
