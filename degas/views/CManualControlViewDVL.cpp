/*
 * Builds the schematic of one unit from a text drawing and keeps it in step with the unit's manual
 * status. The constructor makes one template widget per layout letter, has copies placed by the
 * layout reader, and attaches to the source last, since the status handlers look the placed copies
 * up by number. A status handler changes its widget, marks it invalid and redraws. Commands go the
 * other way, from the widgets to the source. The last second pressure and the service mode are
 * stored, because that readout can appear or vanish without a new reading.
 */
#include "degas/views/CManualControlViewDVL.h"

#include "degas/views/CMCCtrlDVLHeater.h"
#include "degas/views/CMCCtrlValve412.h"
#include "foundation/CStr.h"
#include "foundation/QuantityTypes.h"
#include "instrument/CInstConfigBase.h"
#include "instrument/manualcontrol/CMCCtrlBorderText.h"
#include "platform/ui/DC.h"
#include "resources/ids/DegasViews.h"

#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace {

// Lines 7 to 30 of the schematic; the others are blank.
constexpr const char* kDVLDrawing[] = {
    "          O1                                        O2",
    "                        ~~td~~~~~kl           kr~~~~~~~~~",
    "                          |-     |-           |-",
    "                          |-     |-           |-",
    "                          |-    J1--          !",
    "                          |-    -  -          !",
    "                          |-    -  -          !",
    "        B2------------    |-    ----          !",
    "        -            -kl  |-     |-           |-",
    "        --------------|-  |-     |-           |-",
    "                      |- M7--   M8--         M9--",
    "        B1------------|- -  -   -  -         -  -",
    "        -            -tl ----   ----         ----",
    "        --------------|-  |-     |-           |-",
    "                      |-  |-     |-           |-",
    "                      tr~~tu~~td~tu~~~td~~~~~~c ~~~~~~td~~~~~~kl",
    "                     M1--    M2--    M3--    M4--    M5--    M6--",
    "                     -  -    -  -    -  -    -  -    -  -    -  -",
    "                     ----    ----    ----    ----    ----    ----",
    "                      |-      |-      |-      |-      |-      |-",
    "                      |-      |-      |-      |-      |-      |-",
    "                      |-      |-      |-      |-      |-      |-",
    "                      |-      |-      |-      |-      |-      |-",
    "                    F1-     F2-     F3-     F4-     F5-     F6-",
};
// An index into the 39 lines, counted from 0: the 24 drawn lines fill 7 to 30, leaving seven blank
// above and eight below.
constexpr int kDVLFirstDrawnLine = 7;

struct SDVLPipe {
    char layoutChar;
    unsigned bitmap;
    std::uint16_t frames;
    const char* suffixes;
};
// Where a picture has several frames, the number of suffix letters equals the frame count, as with
// 't': four frames and the four letters "rlud". Change both together. No letter here repeats or
// clashes with the widget letters M, B, F, O and J, and the '-' that fills out the drawing belongs
// to no template.
constexpr SDVLPipe kDVLPipes[] = {
    {'|', res::IDB_DVL_PIPE_VERTICAL, 1, nullptr},    {'/', res::IDB_DVL_PIPE_SLASH, 1, nullptr},
    {'~', res::IDB_DVL_PIPE_HORIZONTAL, 1, nullptr},  {'`', res::IDB_DVL_PIPE_BACKSLASH, 1, nullptr},
    {'=', res::IDB_DVL_PIPE_DOUBLE, 1, nullptr},      {'c', res::IDB_DVL_PIPE_CROSSING, 1, nullptr},
    {'_', res::IDB_DVL_PIPE_LOW, 1, nullptr},         {'t', res::IDB_DVL_PIPE_TEE, 4, "rlud"},
    {'k', res::IDB_DVL_PIPE_CORNER_DOWN, 2, "rl"},    {'e', res::IDB_DVL_PIPE_CORNER_UP, 2, "rl"},
    {'y', res::IDB_DVL_PIPE_JOINT, 1, nullptr},       {'r', res::IDB_DVL_PIPE_END, 1, nullptr},
    {'.', res::IDB_DVL_PIPE_DOT, 1, nullptr},         {'*', res::IDB_DVL_PIPE_STAR, 1, nullptr},
    {'[', res::IDB_DVL_PIPE_BRACKET, 1, nullptr},     {'!', res::IDB_DVL_PIPE_DASHED, 1, nullptr},
};

// The 78-column lines of the layout, built once.
const std::vector<std::string>& DVLLayoutLines() {
    // Layout hands out pointers into these strings, so the list must not change once it is built.
    static const std::vector<std::string> lines = [] {
        std::vector<std::string> out(CManualControlViewDVL::kLayoutLines,
                                     std::string(CManualControlViewDVL::kLayoutColumns, ' '));
        for (std::size_t i = 0; i < std::size(kDVLDrawing); ++i) {
            std::string& line = out[kDVLFirstDrawnLine + i];
            // Replacing as many characters as the text has keeps the line at 78 with blanks to the
            // right; this holds while a drawn line is no longer than that.
            line.replace(0, std::string(kDVLDrawing[i]).size(), kDVLDrawing[i]);
        }
        return out;
    }();
    return lines;
}

// A finished text does not follow a later change of unit, which is why OnUnitSelectionChanged has
// the source report again.
CStr DVLPressureText(float value) { return DPressure4(static_cast<double>(value)).FormatWithUnit(); }

} // namespace

const char* const* CManualControlViewDVL::Layout() {
    static const std::vector<const char*> pointers = [] {
        std::vector<const char*> out;
        for (const std::string& line : DVLLayoutLines()) out.push_back(line.c_str());
        // The null entry marks the end for a reader that gets no line count.
        out.push_back(nullptr);
        return out;
    }();
    return pointers.data();
}

CManualControlViewDVL::CManualControlViewDVL(ui::Window* parent, CManualDVLSrc* source, std::shared_ptr<CInstConfigBase> config,
                                             int left, int top, int right, int bottom)
    : CManualControlViewGraph(parent, left, top, right, bottom), CInstConfigNotify(std::move(config)), m_pManualSource(source) {
    std::vector<std::unique_ptr<CMCCtrlBitmap>> pipes;
    for (const SDVLPipe& p : kDVLPipes) {
        auto pipe = std::make_unique<CMCCtrlBitmap>(static_cast<std::uint16_t>(p.bitmap), p.frames, false, 0, 0, false, 0);
        pipe->SetLayoutChar(p.layoutChar);
        if (p.suffixes) pipe->SetSuffixChars(p.suffixes);
        pipes.push_back(std::move(pipe));
    }
    m_pValveTemplate = std::make_unique<CMCCtrlValve412>(source, true, 'M', 1);
    m_pReadoutTemplate = std::make_unique<CMCCtrlBorderText>(ui::Size{112, 24}, ui::Point{0, 2}, 2, ui::DT_RIGHT, 'B',
                                                             ui::DT_SINGLELINE);
    m_pHeaterTemplate = std::make_unique<CMCCtrlDVLHeater>(source, 'F');
    m_pTitleTemplate = std::make_unique<CMCCtrlBorderText>(ui::Size{96, 24}, ui::Point{0, 0}, 0, ui::DT_RIGHT, 'O',
                                                           ui::DT_SINGLELINE);
    m_pServoTemplate = std::make_unique<CMCCtrlServoValve412>(source, 'J', 3, 1, 1);
    // These are plain pointers for the layout reader; the unique pointers keep the ownership. The
    // list needs its closing null because no count is passed.
    std::vector<CMCControl*> templates;
    for (auto& pipe : pipes) templates.push_back(pipe.get());
    for (CMCControl* t : std::initializer_list<CMCControl*>{m_pValveTemplate.get(), m_pReadoutTemplate.get(),
                                                            m_pHeaterTemplate.get(), m_pTitleTemplate.get(),
                                                            m_pServoTemplate.get()})
        templates.push_back(t);
    templates.push_back(nullptr);
    ReadLayout(Layout(), templates.data());
    // The pipe copies keep their pictures; the pipe templates are no longer needed.
    pipes.clear();

    if (CMCCtrlBorderText* title = GetTitle(1)) title->SetText(CStr(res::IDS_DVL_MC_TITLE_VACUUM));
    if (CMCCtrlBorderText* title = GetTitle(2)) title->SetText(CStr(res::IDS_DVL_MC_TITLE_BACKFILL));
    // Read before attaching, because a pressure report already consults it.
    m_bServiceMode = GetOptionFlag(OPTION_SERVICE_MODE) != 0;
    // A missing configuration counts as inactive.
    const bool active = GetConfig() && GetConfig()->IsActive();
    SetActive(active);
    SetOperable(active);
    ActivateControl(active ? 0 : -1);
    InvalidateAll(true);
    // Attaching makes the source report its items, so the widgets, titles and service mode must be
    // ready by now. Without a source the drawing gets its titles but no status.
    if (m_pManualSource) Attach(m_pManualSource);
}

CManualControlViewDVL::~CManualControlViewDVL() {
    // Detaching comes first, so that no status report looks up a widget while the widgets are
    // being removed.
    Detach();
    // The placed widgets leave their templates' rings before the templates go.
    ResetCurrentControl();
    ClearWidgets();
}

// The search starts from the template, so the hit may be the template itself, which is not on the
// schematic and counts as not found. A null hit stays null through the cast. The other lookups
// work the same way.
CMCCtrlValve412* CManualControlViewDVL::GetValve(int key) const {
    auto* found = m_pValveTemplate->FindInstance(static_cast<std::uint16_t>(key));
    return found == m_pValveTemplate.get() ? nullptr : static_cast<CMCCtrlValve412*>(found);
}

CMCCtrlDVLHeater* CManualControlViewDVL::GetHeater(int key) const {
    auto* found = m_pHeaterTemplate->FindInstance(static_cast<std::uint16_t>(key));
    return found == m_pHeaterTemplate.get() ? nullptr : static_cast<CMCCtrlDVLHeater*>(found);
}

CMCCtrlServoValve412* CManualControlViewDVL::GetServo() const {
    // The drawing has a single servo valve, J1, hence the fixed number.
    auto* found = m_pServoTemplate->FindInstance(1);
    return found == m_pServoTemplate.get() ? nullptr : static_cast<CMCCtrlServoValve412*>(found);
}

CMCCtrlBorderText* CManualControlViewDVL::GetReadout(int key) const {
    auto* found = m_pReadoutTemplate->FindInstance(static_cast<std::uint16_t>(key));
    return found == m_pReadoutTemplate.get() ? nullptr : static_cast<CMCCtrlBorderText*>(found);
}

CMCCtrlBorderText* CManualControlViewDVL::GetTitle(int key) const {
    auto* found = m_pTitleTemplate->FindInstance(static_cast<std::uint16_t>(key));
    return found == m_pTitleTemplate.get() ? nullptr : static_cast<CMCCtrlBorderText*>(found);
}

// Hiding the pressure means setting an empty text. The readout is marked for redrawing only when
// SetText answers true.
void CManualControlViewDVL::ShowSecondPressure(bool show) {
    CMCCtrlBorderText* readout = GetReadout(1);
    if (!readout) return;
    if (readout->SetText(show ? DVLPressureText(m_LastSecondPressure) : CStr())) InvalidateControl(readout);
}

void CManualControlViewDVL::OnPressures(float secondPressure, float gaugePressure) {
    // Stored even when it will not be shown, since a later change of the service option decides
    // with this value.
    m_LastSecondPressure = secondPressure;
    // Both tests are strict: 949 with a gauge of 1.9 shows the pressure, while 950, or a gauge of
    // 2.0, hides it. Service mode shows it whatever the readings.
    ShowSecondPressure((secondPressure < kSecondPressureLimit && gaugePressure < kGaugePressureLimit) || m_bServiceMode);
    RedrawInvalidControls();
}

void CManualControlViewDVL::OnGaugePressure(float pressure) {
    CMCCtrlBorderText* readout = GetReadout(2);
    if (readout && readout->SetText(DMC1000Torr(static_cast<double>(pressure)).FormatWithUnit())) InvalidateControl(readout);
    RedrawInvalidControls();
}

void CManualControlViewDVL::OnServo(const SServo* servo) {
    CMCCtrlServoValve412* valve = GetServo();
    if (!valve || !servo) return;
    // The target is set even when the servo is off, because the widget's TurnOff sends the shown
    // target back to the unit.
    valve->SetTarget(static_cast<double>(HeaterTemperatureWord(static_cast<double>(servo->value))));
    if (servo->enabled == 0)
        valve->SetState(0);
    else
        valve->SetServoRunning();
    InvalidateControl(valve);
    RedrawInvalidControls();
}

void CManualControlViewDVL::OnValve(int valve, bool open) {
    // This reverses the step the valve widget takes when sending: the unit's valve 6 is the widget
    // with key 7.
    CMCCtrlValve412* widget = GetValve(valve + 1);
    if (!widget) return;
    widget->SetState(open ? 1 : 0);
    InvalidateControl(widget);
    RedrawInvalidControls();
}

void CManualControlViewDVL::OnPortHeater(int port, bool on, double setPoint, double rate, double reading) {
    CMCCtrlDVLHeater* heater = GetHeater(port + 1);
    if (!heater) return;
    heater->ShowStatus(on, setPoint, rate, reading);
    InvalidateControl(heater);
    RedrawInvalidControls();
}

void CManualControlViewDVL::OnOptionChanged(int position, int value) {
    if (position != OPTION_SERVICE_MODE) return;
    m_bServiceMode = value != 0;
    // No gauge condition here: only the stored second pressure decides.
    ShowSecondPressure(m_LastSecondPressure < kSecondPressureLimit || m_bServiceMode);
    RedrawInvalidControls();
}

void CManualControlViewDVL::OnUnitSelectionChanged() {
    // The source tells every item again, as when attaching: every text is formatted anew.
    if (CManualDVLSrc* source = GetSource()) {
        Detach();
        Attach(source);
    }
}

// Repeats the constructor's steps for a change at run time: one flag sets activity and operability
// and chooses 0 or -1 for ActivateControl. Texts and widget states are left alone.
void CManualControlViewDVL::OnActiveChanged(bool active) {
    SetActive(active);
    SetOperable(active);
    ActivateControl(active ? 0 : -1);
    InvalidateAll(false);
}
