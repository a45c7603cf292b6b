/*
 * Keeps the fonts and measurements that dialog layout relies on in one function-local static. The
 * default font has its own slot, while the per-resolution fonts sit in a map keyed by dots per
 * inch, with their metrics in a parallel map. The getters make an entry on first use and return
 * the stored one afterwards. DestroyDialogFonts empties everything, so a handle fetched before it
 * must not be used after it.
 */
#include "editor/views/DialogFont.h"

#include "foundation/LogDispatch.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Window.h"

#include <map>

namespace {

constexpr unsigned kTemplateNotMeasured = 1771;
constexpr int kBaseResolution = 96;

struct DialogFonts {
    ui::HFONT defaultFont = 0;
    ui::TextMetrics defaultMetrics;
    // Both maps share their keys; MakeEntry writes them together.
    std::map<int, ui::HFONT> fonts;
    std::map<int, ui::TextMetrics> metrics;
    // Measured template sizes: a template and the dialog font do not change while the fonts live.
    std::map<unsigned, ui::Size> templateSizes;
};

DialogFonts& State() {
    static DialogFonts state;
    return state;
}

// The resolution of the main window's device context, which the fonts are made against.
int MainWindowResolution() {
    const ui::HWND main = ui::Application::Instance().GetMainWindow();
    return main && ui::IsWindow(main) ? ui::GetWindowDpi(main) : kBaseResolution;
}

// The key only names the slot. The font is made against the main window's resolution, so any
// scaling must already be in the tenths.
ui::HFONT MakeEntry(int key, int tenths) {
    DialogFonts& s = State();
    const ui::HFONT font = ui::CreatePointFont(kDialogFontFace, tenths, kResolutionFontWeight, MainWindowResolution());
    s.fonts[key] = font;
    s.metrics[key] = ui::GetTextMetrics(font);
    return font;
}

} // namespace

ui::HFONT CreateDialogFont() {
    DialogFonts& s = State();
    if (!s.defaultFont) {
        s.defaultFont = ui::CreatePointFont(kDialogFontFace, kDialogFontTenths, ui::FW_NORMAL, MainWindowResolution());
        s.defaultMetrics = ui::GetTextMetrics(s.defaultFont);
    }
    return s.defaultFont;
}

const ui::TextMetrics& GetDialogTextMetrics() {
    // Called for its side effect of filling defaultMetrics.
    CreateDialogFont();
    return State().defaultMetrics;
}

ui::HFONT GetDialogFontForSize(int dpi) {
    DialogFonts& s = State();
    // The base entry comes first because the scaling below reads its size.
    if (!s.fonts.count(kBaseResolution)) MakeEntry(kBaseResolution, kDialogFontTenths);
    if (auto it = s.fonts.find(dpi); it != s.fonts.end()) return it->second;
    // Stops zero from reaching the division; no entry is stored for such a key.
    if (dpi <= 0) return s.fonts[kBaseResolution];
    // Integer division first, then rounding: more dots per inch give fewer tenths.
    const int base = ui::GetFontDescription(s.fonts[kBaseResolution]).tenthsOfPoint;
    // With a base of 80 tenths, 144 dpi gives 7680 / 144 = 53 and 192 dpi gives 40.
    const int tenths = static_cast<int>(static_cast<double>(base * kBaseResolution / dpi) + 0.5);
    return MakeEntry(dpi, tenths);
}

int GetCurrentResolution() { return MainWindowResolution(); }

ui::HFONT GetCurrentDialogFont() { return GetDialogFontForSize(GetCurrentResolution()); }

const ui::TextMetrics& GetCurrentDialogFontMetrics() {
    const int dpi = GetCurrentResolution();
    // Fills the metrics entry read next. References into a std::map survive later insertions, so
    // the result holds until the map is cleared.
    GetDialogFontForSize(dpi);
    return State().metrics[dpi];
}

void DestroyDialogFonts() {
    DialogFonts& s = State();
    for (auto& [dpi, font] : s.fonts) ui::DeleteFont(font);
    s.fonts.clear();
    s.metrics.clear();
    s.templateSizes.clear();
    if (s.defaultFont) ui::DeleteFont(s.defaultFont);
    // The zero handle is what makes CreateDialogFont build the font again.
    s.defaultFont = 0;
    s.defaultMetrics = {};
}

void SetDialogFont(ui::Window& window) {
    window.SendMessage(ui::WM_SETFONT, static_cast<ui::WParam>(CreateDialogFont()), 1);
}

SDialogTemplateSize MeasureDialogTemplate(unsigned templateId) {
    ui::Dialog dialog(templateId, ui::FromHandle(ui::Application::Instance().GetMainWindow()));
    if (!dialog.Create()) {
        LogMessageId(kTemplateNotMeasured, ELogKind::Error);
        return {0, 0, 0};
    }
    // The outer window rectangle, so any frame and caption count; it must be read before the
    // window is destroyed.
    const ui::Rect r = dialog.GetWindowRect();
    dialog.DestroyWindow();
    return {r.Width(), r.Height(), 1};
}

ui::Size MeasureDialogTemplateSize(unsigned templateId) {
    // Every page of a document window is measured when it opens: making the dialog once per
    // template is enough.
    auto& sizes = State().templateSizes;
    if (const auto it = sizes.find(templateId); it != sizes.end()) return it->second;
    const SDialogTemplateSize size = MeasureDialogTemplate(templateId);
    // A failure is not stored, so the next call tries again.
    if (!size.success) return {0, 0};
    return sizes[templateId] = {size.width, size.height};
}
