/*
 * Edits the shared report style record in place. Most fields are bound straight to members of the
 * record, so their handler only has to announce the change; line widths, marker fill, fonts and
 * the browsed logo are written to it by their own handlers, which then announce it too. The sample
 * controls show fonts that the dialog creates and owns. OK saves the record, and Cancel announces
 * it once more.
 */
#include "reportwindows/CReportStyleDialog.h"

#include "app/fileselector/CFileSelector.h"
#include "editor/fields/CFixedNumericEditField.h"
#include "editor/fields/CVHButtonField.h"
#include "editor/fields/CVHCheckField.h"
#include "editor/fields/CVHEditField.h"
#include "editor/fields/CVHNumericEditField.h"
#include "editor/fields/CVHRadioField.h"
#include "editor/fields/CVHTextEditField.h"
#include "editor/lists/CVHComboBoxField.h"
#include "foundation/CUnits.h"
#include "foundation/LogDispatch.h"
#include "platform/ui/DC.h"
#include "platform/ui/Messages.h"
#include "platform/ui/ModalService.h"
#include "report/model/CReportDefaultsNotify.h"
#include "report/model/ReportPaperSize.h"
#include "report/model/ReportStyle.h"
#include "report/model/ReportStyleFont.h"
#include "reportwindows/CReportModelView.h"
#include "resources/ids/ReportWindows.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kStyleTitleLimit = 51;
constexpr int kStyleLogoLimit = 260;
constexpr std::uint32_t kStyleLogoStyle = 0x10100;

// Marker fills in list order: text, hatch value.
struct SStyleHatchRow {
    unsigned text;
    std::int32_t value;
};
// The row order is the order of the list, not of the values, so code must translate between the
// two: value 3 sits at index 4.
constexpr SStyleHatchRow kStyleHatchRows[] = {{2881, -1}, {2885, 2}, {2883, 4}, {2884, 5},
                                              {2882, 3},  {2886, 0}, {2887, 1}};

// Grid check boxes: control, minor, direction (0 x, 1 y), linear.
struct SStyleGridRow {
    int control;
    bool minor;
    int direction;
    bool linear;
};
// The index of a flag is computed from the three properties by GridFlagIndex, so the rows may be
// reordered without touching the record.
constexpr SStyleGridRow kStyleGridRows[] = {
    {1111, false, 0, true}, {1110, true, 0, true}, {1119, false, 0, false}, {1118, true, 0, false},
    {1113, false, 1, true}, {1112, true, 1, true}, {1121, false, 1, false}, {1120, true, 1, false},
};

// The line widths: whole pixels, no unit.
const TNumericDesc<std::uint16_t>& StyleLineWidthDesc() {
    // Both objects are built on the first call and shared by the two width members.
    static const SNumberStyle style{0, 0, NOTATION_FIXED, 0.0, 0.0, 0};
    static const TNumericDesc<std::uint16_t> desc{SNumericFormat(GetNoUnits(), style, style), 1, 9, 1};
    return desc;
}

int StyleDialogDpi(ui::Window& window) {
    const int dpi = ui::GetWindowDpi(window.GetHandle());
    // The fallback keeps MakeStyleSampleFont from dividing by zero.
    return dpi > 0 ? dpi : 96;
}

// A style font as the layer's point font: the record's size in hundredths of an inch is a
// character height of size * dpi / 100 pixels; the font keeps the face and weight.
ui::HFONT MakeStyleSampleFont(const NRSDefaults::SSingleFontData& font, int dpi) {
    ui::Bitmap bitmap(1, 1);
    // The one-pixel bitmap is never drawn on; it only gives MakeStyleLogFont a device context with
    // the window's resolution.
    ui::DC dc(bitmap, ui::DeviceCaps{dpi, dpi, ui::DT_RASDISPLAY, -1});
    ui::LogFont logFont;
    MakeStyleLogFont(font, 0, dc, logFont);
    const int pixels = logFont.height < 0 ? -logFont.height : logFont.height;
    // There are 720 tenths of a point to the inch, and half the dpi is added to round: 16 pixels
    // at 96 dpi give (11520 + 48) / 96 = 120, a 12 point font. The lower limit avoids a size of 0.
    const int tenths = std::max(1, (pixels * 720 + dpi / 2) / dpi);
    return ui::CreatePointFont(logFont.faceName, tenths, font.bold != 0 ? ui::FW_BOLD : ui::FW_NORMAL, dpi);
}

} // namespace

const char16_t* CReportStyleDialog::StyleNameFor(bool bold, bool italic) {
    if (bold && italic) return u"Bold Italic";
    if (bold) return u"Bold";
    if (italic) return u"Italic";
    return u"Regular";
}

CReportStyleDialog::CReportStyleDialog(ui::Window* parent)
    : CMessageFormDlg(parent, res::IDD_REPORT_STYLE),
      m_CurveLineWidth(StyleLineWidthDesc()),
      m_FrameLineWidth(StyleLineWidthDesc()) {
    // Has to stay a reference: the fields are given addresses inside the record and use them long
    // after this constructor has returned.
    NRSDefaults::SReportStyleData& style = GetReportStyle();
    TrackDataContainer(style);
    // Subscribes a field to the common change handler and hands it back with its own type, so it
    // can wrap the call that creates the field. Null passes through, which is why the fields are
    // tested again before use.
    auto follow = [this](auto* field) {
        if (field) field->GetChangedServer().Subscribe(this, CEventServer::EV_VALUE_ACCEPTED, 0, 0,
                                                       &CReportStyleDialog::OnStyleFieldChanged);
        return field;
    };

    CVHCheckField* showTitle = follow(AddBoolCheckField(&style.header.showTitle, res::IDC_STYLE_SHOW_TITLE));
    CVHTextEditField* title = follow(AddTextEditField(&style.header.title, kStyleTitleLimit,
                                                      CVHEditField::kDefaultTextStyle, res::IDC_STYLE_TITLE));
    if (showTitle && title) showTitle->EnableWhenChecked(title, false);

    CVHCheckField* showLogo = follow(AddBoolCheckField(&style.header.showLogo, res::IDC_STYLE_SHOW_LOGO));
    m_pLogoField = follow(AddTextEditField(&style.header.logoFile, kStyleLogoLimit, kStyleLogoStyle,
                                           res::IDC_STYLE_LOGO_FILE));
    CVHButtonField* browse = AddButtonField(res::IDC_STYLE_LOGO_BROWSE);
    CVHNumericEditField* height = follow(AddTypedField(new CVHNumericEditField(
        res::IDC_STYLE_LOGO_HEIGHT, &style.header.logoHeight, res::IDC_STYLE_LOGO_HEIGHT_LABEL,
        res::IDC_STYLE_LOGO_HEIGHT_UNIT)));
    CVHNumericEditField* width = follow(AddTypedField(new CVHNumericEditField(
        res::IDC_STYLE_LOGO_WIDTH, &style.header.logoWidth, res::IDC_STYLE_LOGO_WIDTH_LABEL,
        res::IDC_STYLE_LOGO_WIDTH_UNIT)));
    if (showLogo) {
        // The casts give the four different field types one element type, which the braced list
        // needs.
        for (CVHField* dependent : {static_cast<CVHField*>(m_pLogoField), static_cast<CVHField*>(browse),
                                    static_cast<CVHField*>(height), static_cast<CVHField*>(width)})
            if (dependent) showLogo->EnableWhenChecked(dependent, false);
    }
    if (browse) browse->GetClickedServer().Subscribe(this, CEventServer::EV_CLICK, 0, 0,
                                                     &CReportStyleDialog::OnButtonClicked);

    // The buttons must have consecutive ids, and the samples too, because OnFontButton and
    // SetSampleFont reach them by adding or subtracting an index.
    for (int i = 0; i < kFontButtons; ++i) {
        if (CVHButtonField* button = AddButtonField(res::IDC_STYLE_FONT_FIRST + i))
            button->GetClickedServer().Subscribe(this, CEventServer::EV_CLICK, 0, 0,
                                                 &CReportStyleDialog::OnButtonClicked);
    }

    // The record's widths are signed 16-bit; the fields edit unsigned copies and hand them over.
    // A negative width read from a damaged file starts as 0 and the field moves it to 1.
    m_CurveLineWidth.Set(static_cast<std::uint16_t>(std::max<std::int16_t>(style.curveLineWidth, 0)));
    m_FrameLineWidth.Set(static_cast<std::uint16_t>(std::max<std::int16_t>(style.frameLineWidth, 0)));
    for (auto [control, value] : {std::pair{res::IDC_STYLE_CURVE_WIDTH, &m_CurveLineWidth},
                                  std::pair{res::IDC_STYLE_FRAME_WIDTH, &m_FrameLineWidth}}) {
        auto* field = AddTypedField(new CFixedNumericEditField(control, value));
        if (!field) continue;
        // These fields edit copies, so they need a handler that carries the value into the record;
        // the common one would announce a change that is not there yet.
        field->GetChangedServer().Subscribe(this, CEventServer::EV_VALUE_ACCEPTED, 0, 0,
                                            &CReportStyleDialog::OnLineWidthChanged);
    }

    m_pHatchField = AddTypedField(new CVHComboBoxField(res::IDC_STYLE_MARKER_HATCH));
    if (m_pHatchField)
        m_pHatchField->GetSelChangedServer().Subscribe(this, CEventServer::EV_SELCHANGE, 0, 0,
                                                       &CReportStyleDialog::OnHatchChanged);

    for (const SStyleGridRow& row : kStyleGridRows)
        follow(AddBoolCheckField(
            &style.gridFlags[static_cast<std::size_t>(
                NRSDefaults::SReportStyleData::GridFlagIndex(row.minor, row.direction, row.linear))],
            row.control));
    follow(AddRadioField(&style.majorGridKind, res::IDC_STYLE_MAJOR_KIND_FIRST, res::IDC_STYLE_MAJOR_KIND_FIRST + 1));
    follow(AddRadioField(&style.minorGridKind, res::IDC_STYLE_MINOR_KIND_FIRST, res::IDC_STYLE_MINOR_KIND_FIRST + 1));

    // Both talk to the dialog's controls, so they wait for the init hook instead of running in the
    // constructor.
    SetOnInit([this] {
        LoadHatchList();
        UpdateSampleFonts();
    });
    SetOnOk([this] { OnOkHook(); });
    SetOnCancel([this] { OnCancelHook(); });
}

CReportStyleDialog::~CReportStyleDialog() {
    // Setting a font on a control does not pass on its ownership, so the dialog deletes the
    // samples itself.
    for (ui::HFONT& font : m_SampleFonts) {
        if (font != 0) ui::DeleteFont(font);
        font = 0;
    }
}

void CReportStyleDialog::LoadHatchList() {
    if (!m_pHatchField) return;
    const std::int32_t current = GetReportStyle().markerHatch;
    // Stays -1, no selection, when the record holds a value outside the table; OnHatchChanged
    // ignores such a selection, so the value survives until the user picks a row.
    int selected = -1;
    int index = 0;
    for (const SStyleHatchRow& row : kStyleHatchRows) {
        CStr text;
        text.LoadString(row.text);
        m_pHatchField->AddItem(text, row.value, false);
        if (row.value == current) selected = index;
        ++index;
    }
    m_pHatchField->SetCurSel(selected, true);
}

void CReportStyleDialog::SetSampleFont(int index) {
    const auto i = static_cast<std::size_t>(index);
    // The button index is not the font's place in the record; kButtonSlots maps one to the other.
    const ui::HFONT font = MakeStyleSampleFont(GetReportStyleFont(kButtonSlots[i]), StyleDialogDpi(*this));
    if (ui::Window* sample = GetDlgItem(res::IDC_STYLE_SAMPLE_FIRST + index))
        sample->SendMessage(ui::WM_SETFONT, font, 1);
    // The old font is deleted only after the control has received the new one, so the control does
    // not draw with a deleted font.
    if (m_SampleFonts[i] != 0) ui::DeleteFont(m_SampleFonts[i]);
    m_SampleFonts[i] = font;
}

void CReportStyleDialog::UpdateSampleFonts() {
    for (int i = 0; i < kFontButtons; ++i) SetSampleFont(i);
}

void CReportStyleDialog::OnFontButton(int controlId) {
    const int index = controlId - res::IDC_STYLE_FONT_FIRST;
    // OnButtonClicked sends every id except the browse button here, so the index is checked before
    // it reaches the arrays.
    if (index < 0 || index >= kFontButtons) return;
    const int slot = kButtonSlots[static_cast<std::size_t>(index)];
    NRSDefaults::SSingleFontData& record = GetReportStyle().fonts[static_cast<std::size_t>(slot)];
    const int dpi = StyleDialogDpi(*this);

    ui::FontDialogRequest request;
    request.flags = kFontDialogFlags;
    // The size is in hundredths of an inch, and a negative height means character height: size 14
    // at 96 dpi gives 1344 / 100, so -13.
    request.font.height = -(dpi * record.size / 100);
    request.font.orientation = record.angle;
    request.font.weight = record.bold != 0 ? 700 : 0;
    request.font.italic = record.italic != 0;
    request.font.underline = record.underline != 0;
    request.font.strikeOut = record.strikeOut != 0;
    request.font.faceName = record.face.Str();
    request.color = ui::Rgb(record.red, record.green, record.blue);
    request.styleName = StyleNameFor(record.bold != 0, record.italic != 0);
    // The user's choices are collected in the request, so leaving the font dialog without a choice
    // changes nothing in the record.
    if (!ui::ModalService::Current().FontDialog(GetHandle(), request)) return;

    // Only a weight of exactly 700 counts as bold; 600 or 900 is stored as not bold.
    record.bold = request.font.weight == 700 ? 1 : 0;
    record.italic = request.font.italic ? 1 : 0;
    record.underline = request.font.underline ? 1 : 0;
    record.strikeOut = request.font.strikeOut ? 1 : 0;
    // The minus turns the negative character height back into the positive size the record keeps.
    record.size = -FindScaledValue(request.font.height, 100, dpi);
    record.face = CStr(request.font.faceName.substr(0, 32));
    // Red is in the lowest byte: 0x804020 gives red 0x20, green 0x40 and blue 0x80.
    record.red = static_cast<std::uint8_t>(request.color & 0xFF);
    record.green = static_cast<std::uint8_t>((request.color >> 8) & 0xFF);
    record.blue = static_cast<std::uint8_t>((request.color >> 16) & 0xFF);
    record.angle = request.font.orientation;
    // Comes after the record is filled, since the sample is built from it. The dialog is marked
    // modified by hand because no bound field took part.
    SetSampleFont(index);
    SetModified(true);
    NotifyReportStyleChanged();
}

void CReportStyleDialog::OnBrowseLogo() {
    const CFileSpec chosen = BrowseForPictureFile();
    if (chosen.IsEmpty()) return;
    GetReportStyle().header.logoFile = chosen.GetFullPath();
    // The path went straight into the record, so the field is told to load it again and show it.
    if (m_pLogoField) m_pLogoField->LoadControl();
    SetModified(true);
    NotifyReportStyleChanged();
}

int CReportStyleDialog::OnStyleFieldChanged(zEvent*) {
    NotifyReportStyleChanged();
    return 0;
}

int CReportStyleDialog::OnLineWidthChanged(zEvent* event) {
    NRSDefaults::SReportStyleData& style = GetReportStyle();
    // Only the two width fields subscribe to this handler, so any other id is the frame's.
    if (event->id == static_cast<std::uint32_t>(res::IDC_STYLE_CURVE_WIDTH))
        style.curveLineWidth = static_cast<std::int16_t>(m_CurveLineWidth.Get());
    else style.frameLineWidth = static_cast<std::int16_t>(m_FrameLineWidth.Get());
    NotifyReportStyleChanged();
    return 0;
}

int CReportStyleDialog::OnHatchChanged(zEvent*) {
    if (!m_pHatchField) return 0;
    const int selected = m_pHatchField->GetCurSel();
    if (selected < 0) return 0;
    // Stores the value attached to the row, not its index: the first row gives -1.
    GetReportStyle().markerHatch = m_pHatchField->GetItemValue(selected);
    SetModified(true);
    NotifyReportStyleChanged();
    return 0;
}

int CReportStyleDialog::OnButtonClicked(zEvent* event) {
    const int id = static_cast<int>(event->id);
    if (id == res::IDC_STYLE_LOGO_BROWSE) OnBrowseLogo();
    else OnFontButton(id);
    return 0;
}

void CReportStyleDialog::OnOkHook() {
    // The edits are already in the record at this point, so a failed save costs the stored copy
    // and not the style in use.
    if (!SaveReportStyle()) ShowMessageId(res::IDS_REPORT_STYLE_SAVE_FAILED, this);
}

// Listeners were told of each change while the dialog was open, so they are told again and can
// read the record as it stands after Cancel.
void CReportStyleDialog::OnCancelHook() { NotifyReportStyleChanged(); }

void RunReportStyleDialog(ui::Window* parent) {
    CReportStyleDialog dialog(parent);
    dialog.RunModal();
}

// Registers the dialog as a callback with the view as its parent, so the code that opens it does
// not need to know this class.
void InstallReportStyleDialog() {
    SetReportStyleDialogRunner([](CReportModelView& view) { RunReportStyleDialog(&view); });
}
