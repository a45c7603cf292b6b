#pragma once
// What the section pages share: which controls their template has (fields are made only for
// those), and the hub's answer about their file's status word.

#include "datafiles/SFileKey.h"
#include "platform/ui/DialogTemplate.h"

#include <cstdint>
#include <optional>

class CVHEditor;
namespace ui {
class Window;
}

class SectionControls {
public:
    // Asked of the page's window once it exists, else of its template.
    explicit SectionControls(const CVHEditor& editor);
    bool Has(int id) const;
    // The id when the control exists, else 0 (label and unit controls of a field).
    int IdIfPresent(int id) const { return Has(id) ? id : 0; }

private:
    ui::Window* m_pWindow;
    std::optional<ui::DialogTemplate> m_Template;
};

// The hub's answer for the page's file (not concerned without a hub or a file).
EVHIResponse QuerySectionFileStatus(CVHEditor& editor, std::uint16_t& status);
