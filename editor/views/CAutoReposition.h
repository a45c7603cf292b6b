#pragma once
// Remembers where a window was and whether it was open, as one text value of the .INI file
// ("open flags show minX minY maxX maxY left top right bottom"), and puts it back there.

#include "foundation/CFileSpec.h"
#include "foundation/CStr.h"
#include "platform/ui/Window.h"

#include <cstdint>

class CAutoReposition {
public:
    CAutoReposition();
    CAutoReposition(const CFileSpec& iniFile, const CStr& section, const CStr& key, bool open);
    virtual ~CAutoReposition();
    CAutoReposition(const CAutoReposition&) = delete;
    CAutoReposition& operator=(const CAutoReposition&) = delete;

    void Configure(const CFileSpec& iniFile, const CStr& section, const CStr& key, bool open);
    // Attaches the window and restores its saved placement (or the default one); when `show`,
    // shows it and writes the value at once.
    void Apply(ui::Window* window, bool show);
    // Writes the placement and forgets the window; `keepOpen` false records it as closed.
    void Detach(ui::Window* window, bool keepOpen);
    void SetOpen(bool open) { m_open = open ? 1 : 0; }
    bool IsOpen() const { return m_open != 0; }

    bool IsSaved() const { return m_saved != 0; }
    const ui::WindowPlacement& GetPlacement() const { return m_placement; }

protected:
    // Called instead of a restore when nothing is saved; does nothing here.
    virtual void ApplyDefaultPlacement(ui::Window* window);

private:
    void ReadSettings();
    void WriteSettings();

    std::uint16_t m_saved = 0;
    std::uint16_t m_open = 0;
    ui::WindowPlacement m_placement;
    ui::Window* m_window = nullptr;
    CFileSpec m_file;
    CStr m_section;
    CStr m_key;
};
