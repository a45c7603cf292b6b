/*
 * Keeps one measured rate and shows it against a fixed limit as a row of five LEDs. The rate comes
 * in through SetValues or ReadBody and goes back to zero through ResetDiag or Reset; SetValues and
 * ResetDiag also ask the owner for a refresh. Draw turns rate and limit into five bitmap ids with
 * LedBitmaps and hands them to LEDs cloned from the templates that the constructor makes. The
 * clones are kept between draws and replaced only when their position changes.
 */
#include "instrument/diagnostics/CManifoldOutgasRateDiag.h"

#include "foundation/LogDispatch.h"
#include "instrument/diagnostics/CMCCtrlLED.h"
#include "instrument/manualcontrol/DialogLogFont.h"
#include "platform/ui/DC.h"
#include "platform/ui/Menu.h"
#include "resources/ids/Instrument.h"

#include <cstring>
#include <istream>
#include <ostream>

CManifoldOutgasRateDiag::CManifoldOutgasRateDiag(CDiagData* owner, float limit) : CDiag(owner), m_Limit(limit) {
    const std::uint16_t bitmaps[kLeds] = {res::IDB_LED_DARK, res::IDB_LED_DARK, res::IDB_LED_DARK, res::IDB_LED4_DARK,
                                          res::IDB_LED5_DARK};
    // The templates carry the layout characters 'a' to 'e' and are only cloned, never drawn
    // themselves.
    for (int i = 0; i < kLeds; ++i)
        m_Templates[static_cast<std::size_t>(i)] = std::make_unique<CMCCtrlLED>(bitmaps[i], static_cast<char>('a' + i));
}

CManifoldOutgasRateDiag::~CManifoldOutgasRateDiag() {
    // Copies first: they leave their templates' rings.
    for (auto& led : m_Placed) led.reset();
}

bool CManifoldOutgasRateDiag::ReadBody(std::istream& in) {
    char bytes[4];
    if (!in.read(bytes, 4)) return false;
    // The float's bits are stored lowest byte first whatever the machine's byte order: 1.0 is 00
    // 00 80 3F. A short read has returned before this, with the old rate kept.
    std::uint32_t bits = static_cast<std::uint8_t>(bytes[0]) | static_cast<std::uint32_t>(static_cast<std::uint8_t>(bytes[1])) << 8 |
                         static_cast<std::uint32_t>(static_cast<std::uint8_t>(bytes[2])) << 16 |
                         static_cast<std::uint32_t>(static_cast<std::uint8_t>(bytes[3])) << 24;
    std::memcpy(&m_Rate, &bits, 4);
    return true;
}

bool CManifoldOutgasRateDiag::WriteBody(std::ostream& out) const {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &m_Rate, 4);
    const char bytes[4] = {static_cast<char>(bits & 0xFF), static_cast<char>((bits >> 8) & 0xFF),
                           static_cast<char>((bits >> 16) & 0xFF), static_cast<char>(bits >> 24)};
    return static_cast<bool>(out.write(bytes, 4));
}

void CManifoldOutgasRateDiag::SetValues(const std::vector<double>& values) {
    // A list of any other length is ignored, and the display is not refreshed.
    if (values.size() != 1) return;
    m_Rate = static_cast<float>(values[0]);
    if (m_pOwner) m_pOwner->StartRefresh();
}

bool CManifoldOutgasRateDiag::ResetDiag(bool ask, const CStr&) {
    if (ask) {
        SLogAnswer answer = kAnswerNotAsked;
        if (!AnswerIsFirst(AskYesNoId(answer, res::IDS_DIAG_RESET_OUTGAS, nullptr, 2))) return false;
    }
    m_Rate = 0.0f;
    if (m_pOwner) m_pOwner->StartRefresh();
    return true;
}

void CManifoldOutgasRateDiag::ShowMenu(int screenX, int screenY, ui::Window* window) {
    PopUpMenu(screenX, screenY, window, false);
}

// The first three LEDs stay lit as the rate climbs, while LEDs 4 and 5 exclude each other. With a
// limit of 10, a rate of 9.5 lights 1 to 4 and a rate of 12 lights 1, 2, 3 and 5.
std::array<std::uint16_t, CManifoldOutgasRateDiag::kLeds> CManifoldOutgasRateDiag::LedBitmaps(float rate, float limit) {
    const double r = rate, l = limit;
    const auto lit = [](bool on) { return static_cast<std::uint16_t>(on ? res::IDB_LED_LIT : res::IDB_LED_DARK); };
    const bool inBand = r >= 0.9 * l && r < 1.1 * l;
    return {lit(r >= 0.3 * l), lit(r >= 0.6 * l), lit(r >= 0.9 * l),
            static_cast<std::uint16_t>(inBand ? res::IDB_LED4_LIT : res::IDB_LED4_DARK),
            static_cast<std::uint16_t>(r >= 1.1 * l ? res::IDB_LED5_LIT : res::IDB_LED5_DARK)};
}

void CManifoldOutgasRateDiag::Draw(const ui::Rect& r, ui::DC& dc) {
    DrawFrame(r, dc);
    const auto bitmaps = LedBitmaps(m_Rate, m_Limit);
    for (std::size_t i = 0; i < kLeds; ++i) {
        const ui::Point at{r.left + 10 + 24 * static_cast<int>(i), r.top + 7};
        auto& placed = m_Placed[i];
        // A clone is placed once, so drawing the diagnostic elsewhere needs new clones. The LEDs
        // stand 24 apart, from left + 10 to left + 106.
        if (!placed || placed->GetPosition().x != at.x || placed->GetPosition().y != at.y) {
            placed.reset();
            placed.reset(static_cast<CMCCtrlLED*>(m_Templates[i]->Clone(at, 0)));
        }
        // The 2 is neither of the row counts SetBitmap accepts, so only the bitmap changes.
        placed->SetBitmap(bitmaps[i], 2);
    }
    for (auto& led : m_Placed) led->Draw(&dc);
    dc.SaveDC();
    dc.SetBkMode(ui::TRANSPARENT);
    dc.SetTextColor(0);
    dc.SelectFont(DialogLogFont(12, 400));
    ui::Rect title{r.left + 5, r.top + 60, r.right - 5, r.top + 90};
    dc.DrawText(CStr(res::IDS_DIAG_OUTGAS_RATE).Str(), title, ui::DT_CENTER | ui::DT_VCENTER | ui::DT_WORDBREAK);
    dc.RestoreDC(-1);
}
