#pragma once
// The report style dialog: edits the process-wide report style in place (page-header title and
// logo, nine style fonts, graph line widths, marker fill, grids). Open report windows are told
// after every change; OK saves the style file, Cancel puts the record back as it was.

#include "editor/fields/CMessageFormDlg.h"
#include "foundation/TFormattedNumeric.h"
#include "platform/ui/Font.h"

#include <array>
#include <cstdint>

struct zEvent;
class CVHComboBoxField;
class CVHTextEditField;
class CReportModelView;

class CReportStyleDialog : public CMessageFormDlg {
public:
    static constexpr int kFontButtons = 9;
    // The style slot each font button (1130 to 1138) edits.
    static constexpr std::array<int, kFontButtons> kButtonSlots = {2, 3, 4, 5, 6, 7, 8, 9, 1};
    // The font dialog's flags: screen and printer fonts, initialised from the font, a style
    // name, existing fonts only; no effects part, so colour, underline and strike-out stay.
    static constexpr unsigned kFontDialogFlags = 0x100C3;

    explicit CReportStyleDialog(ui::Window* parent);
    ~CReportStyleDialog() override;

    // Makes the nine sample fonts from their slots and sets them on the samples.
    void UpdateSampleFonts();
    // Buttons 1130 to 1138; any other id does nothing.
    void OnFontButton(int controlId);
    void OnBrowseLogo();
    // The sample font of a button (0 before initialisation).
    ui::HFONT GetSampleFont(int index) const { return m_SampleFonts.at(static_cast<std::size_t>(index)); }

    // The font dialog's initial style name for a font record's flags.
    static const char16_t* StyleNameFor(bool bold, bool italic);

protected:
    void OnOkHook();
    void OnCancelHook();

private:
    int OnStyleFieldChanged(zEvent* event);
    int OnLineWidthChanged(zEvent* event);
    int OnHatchChanged(zEvent* event);
    int OnButtonClicked(zEvent* event);
    void SetSampleFont(int index);
    void LoadHatchList();

    std::array<ui::HFONT, kFontButtons> m_SampleFonts{};
    TFormattedNumeric<std::uint16_t> m_CurveLineWidth;
    TFormattedNumeric<std::uint16_t> m_FrameLineWidth;
    CVHTextEditField* m_pLogoField = nullptr;
    CVHComboBoxField* m_pHatchField = nullptr;
};

// Runs the dialog modally over `parent` (the defaults' menu command, the report view's style
// button).
void RunReportStyleDialog(ui::Window* parent);
// Installs the dialog behind the report view's style button.
void InstallReportStyleDialog();
