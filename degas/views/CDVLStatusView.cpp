/*
 * Keeps the latest message and event of six ports on screen and turns button clicks into port
 * commands. The unit's operation source drives OnPortEvent and OnPortMessage, which store the text
 * in the port's pane and invalidate the view; DrawContent later paints from those panes. Clicks
 * arrive in OnButtonEvent, where the control id tells both the kind of button and the port. Resize
 * has to run before painting, since it computes the row and column measures that DrawContent
 * reads. Ports count from 0 in the code and from 1 on screen.
 */
#include "degas/views/CDVLStatusView.h"

#include "degas/CInstConfig412.h"
#include "degas/CInstrumentDVL.h"
#include "editor/fields/CVHButtonField.h"
#include "editor/views/DialogFont.h"
#include "foundation/CEventServer.h"
#include "foundation/LogDispatch.h"
#include "foundation/MessageFormat.h"
#include "instrument/manualcontrol/DialogLogFont.h"
#include "platform/ui/DC.h"
#include "platform/ui/Messages.h"
#include "resources/ids/DegasUnits.h"

#include <boost/format.hpp>

#include <algorithm>

namespace {

// Request numbers are a separate set from the event codes in OnPortEvent: event 16 brings up the
// backfill caption, while request 16 is what the abort button sends.
constexpr std::uint8_t kRequestPrepare = 13, kRequestStop = 14, kRequestAbort = 16;

CStr StatusViewText(unsigned id) {
    CStr text;
    text.LoadString(id);
    return text;
}

} // namespace

CDVLStatusView::CDVLStatusView(std::shared_ptr<CInstrumentDVL> unit, const ui::Rect&, ui::Window* parent,
                               std::uint32_t textColour, std::uint32_t backColour)
    : CVHDrawView(parent, 0, 0, 0, 0, 0xFFFFFF), m_pUnit(std::move(unit)), m_TextColour(textColour), m_BackColour(backColour) {
    constexpr unsigned kStyle = ui::WS_CHILD | ui::WS_VISIBLE | ui::WS_CLIPSIBLINGS | ui::WS_TABSTOP;
    // Real positions depend on the font and the view's size, so Resize moves the buttons away from
    // here.
    const ui::Rect placeholder{10, 10, 32, 10};
    for (int p = 0; p < kPorts; ++p) {
        SPortPane& pane = m_Ports[static_cast<std::size_t>(p)];
        pane.stop = CVHButtonField::CreateWithIcon(this, placeholder, kStyle, StatusViewText(res::IDS_DVL_STATUS_STOP), kStopBase + p, 0);
        pane.abort = CVHButtonField::CreateWithIcon(this, placeholder, kStyle, StatusViewText(res::IDS_DVL_STATUS_ABORT), kAbortBase + p, 0);
        pane.action = CVHButtonField::CreateWithIcon(this, placeholder, kStyle, StatusViewText(res::IDS_DVL_STATUS_PREPARE), kActionBase + p, 0);
        for (CVHButtonField* button : {pane.abort.get(), pane.stop.get(), pane.action.get()})
            if (button) button->GetClickedServer().Subscribe(this, CEventServer::EV_CLICK, 0, 0, &CDVLStatusView::OnButtonEvent);
    }
    // Attaching waits until the buttons exist, because a port event enables and relabels them.
    if (m_pUnit) Attach(m_pUnit->GetOperationSource());
    const ui::Rect client = GetClientRect();
    // The base starts with zero size; Resize raises a client area that is too small to the
    // minimum, so the layout is usable at once.
    Resize(client.Width(), client.Height());
    ShowWindow(ui::SW_SHOW);
}

CDVLStatusView::~CDVLStatusView() {
    // Port events stop first. The click subscriptions are then removed while the buttons still
    // exist, since m_Ports is destroyed only after this body.
    Detach();
    for (SPortPane& pane : m_Ports)
        for (CVHButtonField* button : {pane.abort.get(), pane.stop.get(), pane.action.get()})
            if (button) button->GetClickedServer().RemoveMatching(ConstructEventSubscription(this, CEventServer::EV_CLICK, 0, 0, EventHandler()));
}

// Splits the id into kind and port: 203 gives 203 / 100 = 2, the abort button, and 203 % 100 = 3,
// the fourth pane. A negative id, a port past 5 or an unknown kind yields null.
CVHButtonField* CDVLStatusView::GetButton(int controlId) const {
    const int p = controlId % 100;
    if (p < 0 || p >= kPorts) return nullptr;
    const SPortPane& pane = m_Ports[static_cast<std::size_t>(p)];
    switch (controlId / 100) {
    case 1: return pane.stop.get();
    case 2: return pane.abort.get();
    case 3: return pane.action.get();
    default: return nullptr;
    }
}

// Stores the event, then derives the three button states from its code alone, except for 12 to 14,
// which also ask the configuration. The stored code is needed again in OnButtonEvent to choose the
// action button's request.
void CDVLStatusView::OnPortEvent(int port, std::int32_t eventCode, const CStr& text) {
    if (port < 0 || port >= kPorts) return;
    SPortPane& pane = m_Ports[static_cast<std::size_t>(port)];
    pane.eventText = text;
    pane.eventCode = eventCode;
    // Codes without a case of their own keep these defaults: stop and abort can be pressed, the
    // action button is greyed and reads as prepare.
    bool stop = true, abort = true, action = false;
    unsigned caption = res::IDS_DVL_STATUS_PREPARE;
    switch (eventCode) {
    case 0:
    case 1:
    // A caption of 0 means that the action button keeps its present text while it is greyed.
    case 2: stop = abort = action = false; caption = 0; break;
    // Under this caption, and under the one for 19, the action button sends request 16, not 13.
    case 16: abort = false; action = true; caption = res::IDS_DVL_STATUS_BACKFILL; break;
    case 19: stop = abort = false; action = true; caption = res::IDS_DVL_STATUS_CONTINUE; break;
    // Start is for a port that runs nothing of ours: evacuating, heating or soaking in a run this
    // program started, the port is in use, and the unit answers request 13 there with nothing
    // the user ever sees.
    case 12:
    case 13:
    case 14: action = !IsPortInUse(port); break;
    case 18: abort = false; break;
    default: break;
    }
    if (pane.stop) pane.stop->EnableWindow(stop);
    if (pane.abort) pane.abort->EnableWindow(abort);
    if (pane.action) {
        pane.action->EnableWindow(action);
        if (caption) pane.action->SetWindowText(StatusViewText(caption).Str());
    }
    Invalidate(false);
}

// Without a unit, or with a configuration of another type, the port counts as free and the action
// button stays enabled for codes 12 to 14.
bool CDVLStatusView::IsPortInUse(int port) const {
    const auto config = m_pUnit ? std::dynamic_pointer_cast<CInstConfig412>(m_pUnit->GetConfig()) : nullptr;
    return config && config->IsPortBusy(port);
}

void CDVLStatusView::OnPortMessage(int port, const CStr& message) {
    if (port < 0 || port >= kPorts) return;
    m_Ports[static_cast<std::size_t>(port)].message = message;
    Invalidate(false);
}

// Handles the clicks of all eighteen buttons by id range. Stop and abort ask first, the action
// button sends at once. A click is dropped when the unit has no operation channel.
int CDVLStatusView::OnButtonEvent(zEvent* event) {
    if (!event || !m_pUnit || !m_pUnit->GetOperationChannel()) return 0;
    const int id = static_cast<int>(event->id);
    CComDVLOpFE* channel = m_pUnit->GetOperationChannel();
    // The answer starts as not asked on every call, so no earlier reply is reused. The question
    // names the port from 1 while the command carries it from 0: id 203 asks about port 4 and
    // sends 3.
    auto ask = [](unsigned question, int port) {
        SLogAnswer answer = kAnswerNotAsked;
        return AnswerIsFirst(AskYesNo(answer, CStr(FormatFromResource(question) % (port + 1))));
    };
    if (id >= kStopBase && id < kStopBase + kPorts) {
        if (ask(res::IDS_DVL_STATUS_STOP_QUESTION, id - kStopBase)) channel->SendPortCommand(kRequestStop, static_cast<std::uint32_t>(id - kStopBase));
    } else if (id >= kAbortBase && id < kAbortBase + kPorts) {
        if (ask(res::IDS_DVL_STATUS_ABORT_QUESTION, id - kAbortBase))
            channel->SendPortCommand(kRequestAbort, static_cast<std::uint32_t>(id - kAbortBase));
    } else if (id >= kActionBase && id < kActionBase + kPorts) {
        const int p = id - kActionBase;
        const std::int32_t code = m_Ports[static_cast<std::size_t>(p)].eventCode;
        // Must agree with the captions set in OnPortEvent. A pane that has had no event still
        // holds -1 and so sends request 13.
        channel->SendPortCommand(code == 16 || code == 19 ? kRequestAbort : kRequestPrepare, static_cast<std::uint32_t>(p));
    }
    return 0;
}

// Of the 114 characters the buttons take the right 45 and the labels the left 16, which leaves 53
// for text.
int CDVLStatusView::GetMinimumWidth() const { return 114 * GetCurrentDialogFontMetrics().aveCharWidth; }

// Six panes of three rows make 18 rows; with a row of 16 pixels that is 290 with the 2 extra.
int CDVLStatusView::GetMinimumHeight() const {
    const ui::TextMetrics& font = GetCurrentDialogFontMetrics();
    return 18 * (font.height + font.externalLeading) + 2;
}

void CDVLStatusView::OnSizeHook(unsigned, int cx, int cy) { Resize(cx, cy); }

// Measures the current dialog font and caches the results, so a changed font takes effect in the
// layout only at the next call.
void CDVLStatusView::Resize(int cx, int cy) {
    m_nWidth = std::max({cx, 0, GetMinimumWidth()});
    m_nHeight = std::max({cy, 0, GetMinimumHeight()});
    const ui::TextMetrics& font = GetCurrentDialogFontMetrics();
    m_nRowHeight = font.height + font.externalLeading;
    m_nCharWidth = font.aveCharWidth;
    m_nPaneHeight = 3 * m_nRowHeight;
    m_nLabelLeft = 6 * m_nCharWidth;
    m_nTextLeft = 16 * m_nCharWidth;
    Invalidate(false);
    for (int p = 0; p < kPorts; ++p) {
        SPortPane& pane = m_Ports[static_cast<std::size_t>(p)];
        pane.paneTop = p * m_nPaneHeight;
        const int top = pane.paneTop + m_nRowHeight / 2;
        const int height = m_nPaneHeight - m_nRowHeight;
        const int width = 12 * m_nCharWidth;
        // Counts from the right edge in characters. Each button is 12 wide and the offsets step by
        // 15, so 3 characters stay free beside each one.
        auto place = [&](CVHButtonField* button, int fromRight) {
            if (!button || !button->Exists()) return;
            const int left = m_nWidth - fromRight * m_nCharWidth;
            button->MoveWindow({left, top, left + width, top + height}, false);
            button->Invalidate(true);
        };
        place(pane.stop.get(), 15);
        place(pane.abort.get(), 30);
        place(pane.action.get(), 45);
    }
}

void CDVLStatusView::DrawContent(ui::DC& dc) {
    const int saved = dc.SaveDC();
    // The view is composed in a bitmap and copied in one go, which avoids flicker. The bitmap is
    // kept at least 1 by 1 even if no size has been set yet.
    ui::Bitmap bitmap(std::max(m_nWidth, 1), std::max(m_nHeight, 1));
    {
        ui::DC memory(bitmap);
        memory.SetBkColor(m_BackColour);
        memory.SetTextColor(m_TextColour);
        memory.SetBkMode(ui::TRANSPARENT);
        memory.FillSolidRect({0, 0, m_nWidth, m_nHeight}, m_BackColour);
        memory.SelectFont(DialogLogFont());
        memory.SetPenColor(m_TextColour);
        const CStr messageLabel = StatusViewText(res::IDS_DVL_STATUS_MESSAGE_LABEL);
        const CStr eventLabel = StatusViewText(res::IDS_DVL_STATUS_EVENT_LABEL);
        for (int p = 0; p < kPorts; ++p) {
            const SPortPane& pane = m_Ports[static_cast<std::size_t>(p)];
            const int y = pane.paneTop;
            memory.MoveTo(0, y);
            memory.LineTo(m_nWidth, y);
            ui::Rect number{m_nCharWidth, y + m_nRowHeight, 4 * m_nCharWidth, y + 2 * m_nRowHeight};
            memory.DrawText(CStr(FormatFromText(CStr(u"%d")) % (p + 1)).Str(), number, ui::DT_RIGHT | ui::DT_VCENTER | ui::DT_SINGLELINE);
            // With a row of 16, the pane at y = 48 has its message from 56 to 72 and its event
            // from 72 to 96, so the event box is half a row taller.
            const int top1 = y + m_nRowHeight / 2;
            ui::Rect label1{m_nLabelLeft, top1, m_nTextLeft, top1 + m_nRowHeight};
            memory.DrawText(messageLabel.Str(), label1, ui::DT_VCENTER | ui::DT_SINGLELINE);
            ui::Rect text1{m_nTextLeft, top1, m_nWidth, top1 + m_nRowHeight};
            memory.DrawText(pane.message.Str(), text1, ui::DT_VCENTER | ui::DT_SINGLELINE);
            const int top2 = top1 + m_nRowHeight;
            ui::Rect label2{m_nLabelLeft, top2, m_nTextLeft, y + m_nPaneHeight};
            memory.DrawText(eventLabel.Str(), label2, ui::DT_VCENTER | ui::DT_SINGLELINE);
            ui::Rect text2{m_nTextLeft, top2, m_nWidth, y + m_nPaneHeight};
            memory.DrawText(pane.eventText.Str(), text2, ui::DT_VCENTER | ui::DT_SINGLELINE);
        }
    }
    // The inner scope has already ended the memory context, so the bitmap is no longer in use
    // there when it is copied.
    dc.BitBlt(0, 0, m_nWidth, m_nHeight, bitmap, 0, 0, ui::SRCCOPY);
    dc.RestoreDC(saved);
}
