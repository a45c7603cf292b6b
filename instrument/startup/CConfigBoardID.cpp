/*
 * Decodes one 128-byte record of a unit's board identity block into nine texts and shows them in a
 * dialog. The constructor keeps a pointer into the start-up object's block, not a copy, so that
 * object must outlive the dialog. Initialisation and each combo selection both end in
 * ShowBoardRecord.
 */
#include "instrument/startup/CConfigBoardID.h"

#include "editor/lists/CVHComboBoxField.h"
#include "foundation/MessageFormat.h"
#include "instrument/startup/CInstInitStartup.h"
#include "link/LinkFrame.h"
#include "platform/ui/Window.h"
#include "resources/ids/InstrumentStartup.h"

#include <boost/format.hpp>

namespace {

constexpr std::size_t kBoardRecordSize = 128;

// One byte per character, up to the first zero byte, never past the field.
CStr BoardField(const std::uint8_t* record, std::size_t offset, std::size_t size) {
    std::u16string text;
    for (std::size_t i = 0; i < size && record[offset + i] != 0; ++i) text += static_cast<char16_t>(record[offset + i]);
    return CStr(text);
}

CStr BoardNumber(const char16_t* format, unsigned long value) { return CStr(FormatFromText(CStr(format)) % value); }

CStr BoardHex(const char* format, unsigned long value) {
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return CStr(std::u16string(text, text + std::char_traits<char>::length(text)));
}

} // namespace

CConfigBoardID::CConfigBoardID(ui::Window* parent, const CInstInitStartup& startup)
    : CMessageFormDlg(parent, static_cast<int>(res::IDD_BOARD_IDENTITY)), m_pBlock(startup.GetBoardBlock().data()) {
    m_pCombo = AddTypedField(new CVHComboBoxField(kSlotCombo));
    if (m_pCombo) m_pCombo->GetSelChangedServer().Subscribe(this, 0, 0, 0, &CConfigBoardID::OnSelection);
    for (int id : kFields) AddStaticField(id);
    // Gives GetFieldText the backplane's texts before the dialog runs; the init handler calls it
    // again to write them to the controls.
    ShowBoardRecord(0);
    SetOnInit([this] {
        // Strings are added in record order, so the combo index is the record number: entry 3 is
        // slot 3, at byte 384.
        if (m_pCombo) {
            m_pCombo->AddControlString(CStr(res::IDS_BOARD_BACKPLANE));
            for (int n = 1; n <= kSlots; ++n) m_pCombo->AddControlString(CStr(FormatFromResource(res::IDS_BOARD_SLOT) % n));
            m_pCombo->SetCurSel(0, true);
        }
        ShowBoardRecord(0);
    });
}

int CConfigBoardID::OnSelection(zEvent*) {
    if (m_pCombo) ShowBoardRecord(m_pCombo->GetCurSel());
    return 0;
}

void CConfigBoardID::ShowBoardRecord(int selection) {
    // Record 15 is the last that fits: 15 * 128 + 128 = 2048 bytes. Other selections keep the
    // previous texts.
    if (selection < 0 || selection > kSlots) return;
    const std::uint8_t* r = m_pBlock + kBoardRecordSize * static_cast<std::size_t>(selection);
    const bool backplane = selection == 0;
    // The order must match kFields. Bytes 0 to 23 have one layout for both kinds of record; from
    // byte 24 on, a slot holds a 4-byte number, one byte and 99 characters where the backplane
    // holds three texts.
    m_Texts = {BoardNumber(u"%d", r[0]),
               BoardField(r, 1, 6),
               BoardField(r, 7, 15),
               BoardField(r, 22, 2),
               CStr(backplane ? res::IDS_BOARD_MODEL_LABEL : res::IDS_BOARD_BASE_LABEL),
               backplane ? BoardField(r, 24, 4) : BoardHex("0x%08lX", ReadLong(r + 24)),
               CStr(backplane ? res::IDS_BOARD_SERIAL_LABEL : res::IDS_BOARD_BLOCK_LABEL),
               backplane ? BoardField(r, 28, 4) : BoardHex("0x%02lX", r[28]),
               backplane ? BoardField(r, 32, 96) : BoardField(r, 29, 99)};
    for (std::size_t i = 0; i < kFields.size(); ++i)
        if (ui::Window* w = GetDlgItem(kFields[i])) w->SetWindowText(m_Texts[i].Str());
}
