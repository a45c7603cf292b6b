/*
 * Keeps one window's placement and open state in memory and mirrors them in a single .INI value.
 * Construction or Configure reads the value, Apply attaches a window and gives it the record, and
 * Detach or the destructor stores the window's current placement. Writing needs an attached
 * window, so the window must stay alive until Detach or the destructor has run.
 */
#include "editor/views/CAutoReposition.h"

#include "foundation/CIniFile.h"
#include "platform/ui/Application.h"
#include "platform/ui/Messages.h"

#include <cstdio>
#include <string>

namespace {

// The stored text holds only digits, signs, "x" and blanks; anything else ends the numbers.
std::string Narrow(const CStr& text) {
    std::string s;
    // A non-ASCII character becomes '?', which stops the number scan instead of being cut down to
    // a byte that might look like a digit.
    for (char16_t c : text.Str()) s.push_back(c < 0x80 ? static_cast<char>(c) : '?');
    return s;
}

void InvalidateMainWindow() {
    if (ui::Window* main = ui::FromHandle(ui::Application::Instance().GetMainWindow())) main->Invalidate(true);
}

} // namespace

CAutoReposition::CAutoReposition() = default;

CAutoReposition::CAutoReposition(const CFileSpec& iniFile, const CStr& section, const CStr& key, bool open)
    : m_open(open ? 1 : 0), m_file(iniFile), m_section(section), m_key(key) {
    ReadSettings();
}

CAutoReposition::~CAutoReposition() {
    if (m_window) WriteSettings();
}

// Drops any attached window without storing its placement; call Detach first if that placement
// must be kept.
void CAutoReposition::Configure(const CFileSpec& iniFile, const CStr& section, const CStr& key, bool open) {
    m_saved = 0;
    m_open = open ? 1 : 0;
    m_window = nullptr;
    m_file = iniFile;
    m_section = section;
    m_key = key;
    ReadSettings();
}

void CAutoReposition::ApplyDefaultPlacement(ui::Window*) {}

void CAutoReposition::ReadSettings() {
    CStr text;
    CIniFile(m_file.GetFullPath()).ReadString(m_section, m_key, text, 256, CStr());
    m_saved = text.IsEmpty() ? 0 : 1;
    // With a missing or empty value, the open state passed by the caller stands.
    if (!m_saved) return;
    // Each number goes into its own field; fields the text does not reach keep their value.
    int v[11] = {m_open,
                 static_cast<int>(m_placement.flags),
                 m_placement.showCommand,
                 m_placement.minPosition.x,
                 m_placement.minPosition.y,
                 m_placement.maxPosition.x,
                 m_placement.maxPosition.y,
                 m_placement.normalPosition.left,
                 m_placement.normalPosition.top,
                 m_placement.normalPosition.right,
                 m_placement.normalPosition.bottom};
    const std::string s = Narrow(text);
    // A short text such as "1 0 3" sets open, flags and show command only; the eight coordinates
    // keep the values loaded into v above.
    std::sscanf(s.c_str(), "%i %i %i %i %i %i %i %i %i %i %i", &v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6], &v[7],
                &v[8], &v[9], &v[10]);
    m_open = static_cast<std::uint16_t>(v[0]);
    m_placement.flags = static_cast<unsigned>(v[1]);
    m_placement.showCommand = v[2];
    m_placement.minPosition = {v[3], v[4]};
    m_placement.maxPosition = {v[5], v[6]};
    m_placement.normalPosition = {v[7], v[8], v[9], v[10]};
}

void CAutoReposition::WriteSettings() {
    if (!m_window) return;
    ui::WindowPlacement p;
    if (!m_window->GetWindowPlacement(p)) return;
    // The record is the one the next Apply gives a window: kept only in the file, a window
    // opened again in the same run got the record read at start (none: hidden, at the client
    // area's default size) and stored that.
    m_placement = p;
    // Eleven numbers of at most 11 characters, ten blanks and the terminator need 132 bytes, so
    // 160 is enough.
    char buffer[160];
    std::snprintf(buffer, sizeof buffer, "%i %i %i %i %i %i %i %i %i %i %i", static_cast<int>(m_open),
                  static_cast<int>(p.flags), p.showCommand, p.minPosition.x, p.minPosition.y, p.maxPosition.x,
                  p.maxPosition.y, p.normalPosition.left, p.normalPosition.top, p.normalPosition.right,
                  p.normalPosition.bottom);
    std::u16string text(buffer, buffer + std::char_traits<char>::length(buffer));
    CIniFile(m_file.GetFullPath()).WriteString(m_section, m_key, CStr(text));
    m_saved = 1;
}

// Marks the record open even for a null window, which also detaches the previous one without a
// write.
void CAutoReposition::Apply(ui::Window* window, bool show) {
    m_open = 1;
    m_window = window;
    if (!window) return;
    int showCommand = ui::SW_SHOWNORMAL;
    if (m_saved) {
        // A copy is changed, so hiding the window here leaves the remembered show command intact
        // for a later Apply.
        ui::WindowPlacement p = m_placement;
        if (!show) p.showCommand = ui::SW_HIDE;
        window->SetWindowPlacement(p);
        if (!show) return;
        showCommand = m_placement.showCommand;
    } else {
        ApplyDefaultPlacement(window);
    }
    if (show) {
        window->ShowWindow(showCommand);
        InvalidateMainWindow();
        WriteSettings();
    }
}

void CAutoReposition::Detach(ui::Window*, bool keepOpen) {
    // Must precede WriteSettings so that the stored text starts with 0; with no window attached,
    // the change stays in memory.
    if (!keepOpen) m_open = 0;
    if (!m_window) return;
    WriteSettings();
    m_window = nullptr;
    InvalidateMainWindow();
}
