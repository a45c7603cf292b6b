/*
 * Shows one unit's event log in a window and keeps the list current while events arrive. Settings
 * read from the unit's state file preset the boxes and the number edit; Refill turns them into
 * m_Filter, queries the log and fills the list. OnEvent tests live events against that same
 * m_Filter, so a changed choice has to pass through Refill before live rows follow it. Field
 * events arrive at OnControlEvent, whose filter handlers update the settings, refill and then
 * save. The constructor registers as observer last and the destructor deregisters first, so that
 * events meet a complete view.
 */
#include "logging/instlog/CInstLogView.h"

#include "editor/fields/CVHButtonField.h"
#include "editor/fields/CVHCheckField.h"
#include "editor/lists/CVHListBoxField.h"
#include "editor/views/CVHViewFrame.h"
#include "editor/views/DialogFont.h"
#include "foundation/CEventServer.h"
#include "foundation/LogDispatch.h"
#include "foundation/MessageFormat.h"
#include "platform/ui/Application.h"
#include "platform/ui/DC.h"
#include "platform/ui/Messages.h"
#include "resources/ids/Logging.h"

#include <boost/format.hpp>

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

constexpr unsigned kInstLogEditStyle = ui::WS_CHILD | ui::WS_VISIBLE | ui::WS_TABSTOP | ui::WS_BORDER | ui::ES_AUTOHSCROLL;

CStr InstLogText(unsigned id) { return CStr(id); }

// printf-style padding on UTF-16 text: the text and blanks up to `width` characters.
std::u16string InstLogPadded(const CStr& text, std::size_t width) {
    // Text longer than `width` passes uncut, so a long name shifts what follows instead of losing
    // characters.
    std::u16string out = text.Str();
    if (out.size() < width) out.append(width - out.size(), u' ');
    return out;
}

} // namespace

CVHTextEditFieldWndMsg::CVHTextEditFieldWndMsg(CVHEditorBase* editor, const ui::Rect& rect, unsigned style, int controlId,
                                               CStr* text, int maxLength, CInstLogView* view)
    : CVHTextEditField(editor, rect, style, controlId, text, maxLength), m_pView(view) {}

// The base class handles the key first, so the edit is up to date when the change is committed and
// the view refilters. Acting on the key's release gives one refresh per press, even when a held
// key repeats.
ui::LResult CVHTextEditFieldWndMsg::WindowProc(ui::Msg msg, ui::WParam wParam, ui::LParam lParam) {
    const ui::LResult result = CVHTextEditField::WindowProc(msg, wParam, lParam);
    if (msg == ui::WM_KEYUP && wParam == ui::VK_RETURN && m_pView) {
        CommitChange();
        m_pView->OnNumberFilterChanged();
    }
    return result;
}

// The static is built on first use and starts empty, so callers test it before calling. The
// returned reference is also how the program installs its hook.
CInstLogView::ReportHook& CInstLogView::InstalledReportHook() {
    static ReportHook hook;
    return hook;
}

CInstLogView::CInstLogView(const std::shared_ptr<NInstLog::CInstLogBase>& log, ui::Window* parent, const ui::Rect& rect,
                           const std::shared_ptr<SInstLogViewOptions>& options)
    : CVHView(parent, rect.left, rect.top, rect.right, rect.bottom),
      CCoordSubset(options && options->configuration ? options->configuration->GetStateFile() : CFileSpec(), 3, 0),
      m_pLog(log),
      m_pOptions(options ? options : std::make_shared<SInstLogViewOptions>()) {
    // A section that cannot be read leaves the defaults; one that cannot be written back is
    // not written again.
    m_Settings.Reset();
    // Without a configuration the file spec is empty, and the view runs on the defaults set by
    // Reset.
    if (!GetFileSpec().IsEmpty()) {
        Reload();
        if (IsOpen() && SaveToFileSpec(GetFileSpec()) == 0) m_bSaveRefused = true;
    }
    const auto& available = m_pOptions->available;
    for (int n = 0; n < SInstLogViewSettings::kFlagCount; ++n) {
        const CStr caption = InstLogText(res::IDS_INSTLOG_CATEGORY_BASE + static_cast<unsigned>(n));
        // The field gets the address of its flag, so m_Settings has to outlive the boxes.
        auto box = std::make_unique<CVHCheckField>(kCategoryBase + n, &m_Settings.flags[static_cast<std::size_t>(n)]);
        const ui::TextMetrics& font = GetCurrentDialogFontMetrics();
        // The width is an estimate from the average character width: 10 characters of 7 pixels
        // give 70, so the box spans 20 to 118 and is 98 wide, or 83 for category 5. RecalcLayout
        // keeps this size and moves the box only.
        const ui::Size text{static_cast<int>(caption.Str().size()) * font.aveCharWidth, font.height};
        const ui::Rect place{20, 20, text.cx + (n == 5 ? 33 : 48), text.cy + 28};
        box->Create(ui::WindowKind::CheckBox, caption.Str(), ui::WS_CHILD | ui::WS_TABSTOP | ui::BS_AUTOCHECKBOX, place, this,
                    kCategoryBase + n);
        SetDialogFont(*box);
        if (available.test(static_cast<std::size_t>(n))) {
            box->SetChecked(m_Settings.flags[static_cast<std::size_t>(n)] != 0);
            box->ShowWindow(ui::SW_SHOW);
            box->GetClickedServer().Subscribe(this, CEventServer::EV_CLICK, 0, 0, &CInstLogView::OnControlEvent);
        } else {
            box->ShowWindow(ui::SW_HIDE);
            // A stored flag may still be set for a category this log does not offer. Clearing it
            // keeps a hidden box from filtering, since Refill looks at the flags and not at the
            // boxes.
            m_Settings.flags[static_cast<std::size_t>(n)] = 0;
        }
        m_Boxes[static_cast<std::size_t>(n)] = std::move(box);
    }
    m_pNumber = std::make_unique<CVHTextEditFieldWndMsg>(this, ui::Rect{0, 0, 80, 20}, kInstLogEditStyle, kNumberEdit,
                                                         &m_Settings.numberText, SInstLogViewSettings::kMaxNumberText, this);
    if (available.test(5)) {
        m_pNumber->GetChangedServer().Subscribe(this, CEventServer::EV_VALUE_ACCEPTED, 0, 0, &CInstLogView::OnControlEvent);
    } else {
        m_pNumber->ShowWindow(ui::SW_HIDE);
        // Refill uses the number text only while this edit is enabled, so disabling it also
        // silences a stored expression.
        m_pNumber->EnableWindow(false);
        m_Settings.flags[5] = 0;
    }
    const unsigned buttonStyle = ui::WS_CHILD | ui::WS_VISIBLE | ui::WS_TABSTOP;
    if (m_pOptions->extraCommand) {
        m_pExtra = CVHButtonField::CreateWithIcon(this, {}, buttonStyle, m_pOptions->extraCommand->GetCaption(), kExtraButton, 0);
        m_pExtra->GetClickedServer().Subscribe(this, CEventServer::EV_CLICK, 0, 0, &CInstLogView::OnControlEvent);
    }
    m_pReport = CVHButtonField::CreateWithIcon(this, {}, buttonStyle, InstLogText(res::IDS_INSTLOG_REPORT_BUTTON), kReportButton, 0);
    m_pReport->GetClickedServer().Subscribe(this, CEventServer::EV_CLICK, 0, 0, &CInstLogView::OnControlEvent);
    m_pAdd = CVHButtonField::CreateWithIcon(this, {}, buttonStyle, InstLogText(res::IDS_INSTLOG_ADD_BUTTON), kAddButton, 0);
    m_pAdd->GetClickedServer().Subscribe(this, CEventServer::EV_CLICK, 0, 0, &CInstLogView::OnControlEvent);
    // The comment starts empty; OnCommentChanged enables the button once there is text.
    m_pAdd->EnableWindow(false);
    m_pComment = std::make_unique<CVHTextEditField>(this, ui::Rect{0, 0, 80, 20}, kInstLogEditStyle, kCommentEdit, &m_Comment,
                                                    SInstLogViewSettings::kMaxNumberText);
    m_pComment->GetChangedServer().Subscribe(this, CEventServer::EV_TEXT_CHANGING, 0, 0, &CInstLogView::OnControlEvent);
    m_pList = std::make_unique<CVHListBoxField>(
        this, ui::Rect{0, 0, 100, 100},
        ui::WS_CHILD | ui::WS_VISIBLE | ui::WS_BORDER | ui::WS_VSCROLL | ui::WS_HSCROLL | ui::LBS_USETABSTOPS | ui::LBS_NOTIFY,
        kList);
    m_TabStops = {0, 96, m_pOptions->showNumbers ? 176 : 160};

    // The frame does not shrink below the boxes and the rows under them.
    {
        int width = 20;
        for (const auto& b : m_Boxes)
            if (b->IsWindowVisible()) width += b->GetClientRect().right + 10;
        const ui::TextMetrics& font = GetCurrentDialogFontMetrics();
        const int height = 20 + 28 + 20 + 6 * (font.height + font.externalLeading);
        // The limit is only ever raised, so a larger minimum set elsewhere stays. With a line
        // height of 16, the height asked for is 68 + 96 = 164.
        ui::Rect& min = m_MinTrackRect;
        if (min.right - min.left < width) min.right = min.left + width;
        if (min.bottom - min.top < height) min.bottom = min.top + height;
    }
    Refill();
    ShowWindow(ui::SW_SHOW);
    RecalcLayout();
    if (m_pLog) {
        // Registering comes after the first Refill, when the list and m_Filter that OnEvent uses
        // are ready. m_bObserving records it for the destructor.
        m_pLog->AddObserver(this);
        m_bObserving = true;
    }
}

// Observation ends before the fields go, so no event can reach a list that is being destroyed. The
// fields are released while m_Settings and m_Comment, whose addresses they hold, still exist.
CInstLogView::~CInstLogView() {
    if (m_pLog && m_bObserving) m_pLog->RemoveObserver(this);
    m_pList.reset();
    m_pComment.reset();
    m_pNumber.reset();
    m_pAdd.reset();
    m_pReport.reset();
    m_pExtra.reset();
    for (auto& b : m_Boxes) b.reset();
}

// Answers null for an unknown id, and for the extra button when the options supply no command.
CVHButtonField* CInstLogView::GetButton(int controlId) const {
    switch (controlId) {
    case kReportButton: return m_pReport.get();
    case kAddButton: return m_pAdd.get();
    case kExtraButton: return m_pExtra.get();
    default: return nullptr;
    }
}

// Every field subscribed in the constructor reports here, told apart by control id. Which category
// box was clicked does not matter, because OnCategoryClicked reads all the visible ones again.
int CInstLogView::OnControlEvent(zEvent* event) {
    if (!event) return 0;
    const int id = static_cast<int>(event->id);
    if (id >= kCategoryBase && id < kCategoryBase + SInstLogViewSettings::kFlagCount)
        OnCategoryClicked();
    else if (id == kNumberEdit)
        OnNumberFilterChanged();
    else if (id == kCommentEdit)
        OnCommentChanged();
    else if (id == kAddButton)
        OnAddComment();
    else if (id == kReportButton)
        OnReport();
    else if (id == kExtraButton && m_pOptions->extraCommand)
        m_pOptions->extraCommand->Execute(*this);
    return 0;
}

// Claims only the file this view itself has open; for any other key it has no say.
EVHIResponse CInstLogView::CanShareFile(const SFileKey& key, std::int32_t) {
    return IsOpen() && key == GetFileKey() ? VHI_HANDLED : VHI_NOT_CONCERNED;
}

void CInstLogView::SaveSettings() {
    if (IsOpen() && !m_bSaveRefused) SaveToFileSpec(GetFileSpec());
}

// Builds one list line: the time padded to 24, a tab, the type name padded to 14, the optional
// number, a tab and the message. Codes 0 to 6 have names of their own, the others share one.
CStr CInstLogView::FormatRow(int typeCode, const CStr& message, CTimeStamp& time) const {
    const unsigned nameId = typeCode >= 0 && typeCode <= 6 ? res::IDS_INSTLOG_TYPE_BASE + static_cast<unsigned>(typeCode)
                                                            : res::IDS_INSTLOG_TYPE_OTHER;
    const CStr name = InstLogText(nameId);
    std::u16string row = InstLogPadded(time.FormatLocal(), 24) + u"\t" + InstLogPadded(name, 14);
    if (m_pOptions->showNumbers) {
        // Codes below 6 get eight blanks in place of the number, which keeps the column's width:
        // code 42 becomes "42" and six blanks.
        if (typeCode < 6) {
            row += InstLogPadded(CStr(u" "), 8);
        } else {
            char number[16];
            std::snprintf(number, sizeof number, "%-8i", typeCode);
            row += CStr::FromUtf8(number).Str();
        }
    }
    row += u"\t" + message.Str();
    return CStr(row);
}

void CInstLogView::AddRow(int typeCode, const CStr& message, CTimeStamp time, bool append) {
    if (!m_pList) return;
    const CStr row = FormatRow(typeCode, message, time);
    const int count = static_cast<int>(m_pList->SendMessage(ui::LB_GETCOUNT));
    if (count >= kMaxRows) {
        // Full: a live event pushes the oldest row out; a listed one is dropped.
        if (append) return;
        // Index 0 holds the newest live row, so the last index is the oldest. With 1000 rows, row
        // 999 goes before the insertion and the count stays at 1000.
        m_pList->SendMessage(ui::LB_DELETESTRING, static_cast<ui::WParam>(count - 1));
    }
    if (append)
        m_pList->AddControlString(row);
    else
        m_pList->InsertControlString(0, row);
    // While Refill fills the hidden list it is scrolled once, when shown.
    if (m_pList->IsWindowVisible()) m_pList->SendMessage(ui::LB_SETTOPINDEX, 0);
}

// Rebuilds m_Filter from the settings and loads the list again from the log. The list is hidden
// meanwhile, so it is not repainted row by row. The finished filter stays in force for OnEvent and
// is copied by BuildReport.
void CInstLogView::Refill() {
    ui::Application& app = ui::Application::Instance();
    app.BeginWaitCursor();
    if (m_pList) {
        m_pList->ResetContent();
        // The scroll extent would otherwise keep the width of the widest earlier row after the
        // content is gone.
        m_pList->SendMessage(ui::LB_SETHORIZONTALEXTENT, 0);
        m_pList->ShowWindow(ui::SW_HIDE);
    }
    // Starting from a fresh filter keeps the codes of the previous choice from piling up.
    m_Filter = NInstLog::SEventFilter();
    m_bNumberFilter = false;
    for (int n = 0; n < 5; ++n)
        if (m_Settings.flags[static_cast<std::size_t>(n)]) m_Filter.codes.push_back(n);
    const bool typed = m_pNumber && m_pNumber->IsWindowEnabled() && !m_Settings.numberText.IsEmpty();
    if (typed && m_Settings.flags[5]) {
        const CStr expression = BuildIdFilterExpression(m_Settings.numberText);
        if (!expression.IsEmpty()) {
            // An empty answer means the expression was accepted. Otherwise it is the error text:
            // the expression is cleared, the operator is told, and the list is still filled by
            // category alone.
            const CStr error = m_Filter.SetNumberExpression(expression);
            if (error.IsEmpty()) {
                m_bNumberFilter = true;
            } else {
                m_Filter.ClearNumberExpression();
                ShowMessage(CStr(FormatFromResource(res::IDS_INSTLOG_BAD_FILTER) % error), nullptr, 2);
            }
        }
    }
    // Categories 2 and 5 also bring in the log's own event types from code 5 up. Types of display
    // class 2 join only under a number filter: code 12 of that class is left out without one and
    // included with one.
    if (m_pLog && (m_Settings.flags[2] || m_Settings.flags[5])) {
        std::vector<NInstLog::EventDescPtr> descs;
        m_pLog->GetEventDescs(descs);
        for (const auto& desc : descs)
            if (desc && desc->typeCode >= 5 && !(desc->displayClass == 2 && !m_bNumberFilter))
                m_Filter.codes.push_back(desc->typeCode);
    }
    if (m_pLog && m_pList) {
        NInstLog::IteratorPtr it;
        // `it` stays null if the query supplies no iterator, which the loop treats as an empty
        // result.
        m_pLog->Query(it, kMaxRows, m_Filter);
        // The rows go in together: the list's scroll extent is measured once, for the widest.
        std::vector<CStr> rows;
        for (; it && !it->IsEnd() && rows.size() < static_cast<std::size_t>(kMaxRows); it->Next()) {
            const NInstLog::SEvent& event = it->Current();
            // FormatRow takes the time by non-const reference, while the iterator hands out a
            // const event, hence the copy.
            CTimeStamp time = event.time;
            rows.push_back(FormatRow(event.GetTypeCode(), event.text, time));
        }
        m_pList->AddControlStrings(rows);
    }
    if (m_pList) {
        m_pList->ShowWindow(ui::SW_SHOW);
        m_pList->SendMessage(ui::LB_SETTOPINDEX, 0);
    }
    app.EndWaitCursor();
}

// Puts a live event at the top if the current filter admits it. A code listed in m_Filter is shown
// at once; the rest have one more chance below.
void CInstLogView::OnEvent(const NInstLog::SEvent& event, bool) {
    const int code = event.GetTypeCode();
    const auto& codes = m_Filter.codes;
    if (std::find(codes.begin(), codes.end(), code) != codes.end()) {
        AddRow(code, event.text, event.time, false);
        return;
    }
    // Only codes 2, 5 and those from 8 up, outside display class 2, may still enter through
    // kMessagesAndAbove. Code 3 stops here, while code 9 goes on to the test below.
    if ((event.desc && event.desc->displayClass == 2) || (code != 2 && code != 5 && code < 8)) return;
    if (std::find(codes.begin(), codes.end(), NInstLog::kMessagesAndAbove) != codes.end())
        AddRow(code, event.text, event.time, false);
}

// Hidden boxes are skipped, so their flags keep the 0 given by the constructor.
void CInstLogView::OnCategoryClicked() {
    for (int n = 0; n < SInstLogViewSettings::kFlagCount; ++n)
        if (const auto& box = m_Boxes[static_cast<std::size_t>(n)]; box && box->IsWindowVisible())
            m_Settings.flags[static_cast<std::size_t>(n)] = box->IsChecked() ? 1 : 0;
    Refill();
    SaveSettings();
}

void CInstLogView::OnNumberFilterChanged() {
    // With category 5 off, Refill ignores the number text, so there is nothing to query again.
    if (!m_Settings.flags[5]) return;
    if (m_pNumber) m_Settings.numberText = CStr(m_pNumber->GetWindowText());
    Refill();
    SaveSettings();
}

void CInstLogView::OnCommentChanged() {
    if (m_pComment) m_Comment = CStr(m_pComment->GetWindowText());
    if (m_pAdd) m_pAdd->EnableWindow(!m_Comment.IsEmpty());
}

void CInstLogView::OnAddComment() {
    // Takes the text straight from the edit, so the latest typing counts even if no change event
    // came before the click.
    OnCommentChanged();
    if (m_Comment.IsEmpty()) return;
    // The copy survives the clearing of m_Comment. Edit and button are reset before the log is
    // called, so they are already in their empty state if the log calls back into this view.
    const CStr text = m_Comment;
    m_Comment = CStr();
    if (m_pComment) m_pComment->SetWindowText(u"");
    if (m_pAdd) m_pAdd->EnableWindow(false);
    if (m_pLog) m_pLog->LogEvent(NInstLog::kMessage, CTimeStamp(), text, true);
}

void CInstLogView::OnReport() {
    m_Settings.destination.SetOutputFile(GetFileSpec());
    // Without an installed hook the button has no further effect. BuildReport is not called from
    // here.
    if (InstalledReportHook()) InstalledReportHook()(*this, m_Settings.destination);
}

// Reads the list control and not the log, so live rows are included and rows pushed out at the
// limit are missing.
std::vector<CStr> CInstLogView::GetRows() const {
    std::vector<CStr> rows;
    if (!m_pList) return rows;
    const int count = static_cast<int>(m_pList->SendMessage(ui::LB_GETCOUNT));
    for (int i = 0; i < count; ++i) rows.push_back(m_pList->GetItemText(i));
    return rows;
}

void CInstLogView::OnSizeHook(unsigned type, int cx, int cy) {
    CVHView::OnSizeHook(type, cx, cy);
    RecalcLayout();
}

void CInstLogView::RecalcLayout() {
    // A size message can arrive while the window is still being built, before the list exists.
    if (!Exists() || !m_pList) return;
    // A minimized frame has no useful client area to lay out; the next size change brings the
    // layout back here.
    if (CVHViewFrame* frame = GetOwnerFrame(); frame && ui::IsIconic(frame->GetHandle())) return;
    const ui::Rect client = GetClientRect();
    std::vector<ui::Window*> boxes;
    int total = 0;
    for (const auto& b : m_Boxes)
        if (b && b->IsWindowVisible()) {
            boxes.push_back(b.get());
            total += b->GetClientRect().right;
        }
    if (m_pNumber && m_pNumber->IsWindowVisible()) {
        boxes.push_back(m_pNumber.get());
        total += m_pNumber->GetClientRect().right;
    }
    const int width = client.right - client.left;
    // Spreads the boxes and the number edit evenly between margins of 10. For a width of 600 and
    // three fields totalling 280, the gap is (600 - 280 - 20) / 2 = 150, and the last one ends at
    // 590. The divisor is at least 1, so one field or none does not divide by zero.
    const int gap = (width - total - 20) / std::max<int>(static_cast<int>(boxes.size()) - 1, 1);
    int x = client.left + 10, lastBottom = 0;
    for (ui::Window* w : boxes) {
        // A client rectangle starts at 0, so its right and bottom serve as width and height.
        const ui::Rect r = w->GetClientRect();
        w->MoveWindow({x, 20, x + r.right, 20 + r.bottom});
        x += r.right + gap;
        lastBottom = std::max(lastBottom, 20 + r.bottom);
    }
    const ui::TextMetrics& font = GetCurrentDialogFontMetrics();
    const int h = font.height + font.externalLeading, c = font.aveCharWidth;
    // The bottom row is two text lines high and starts four lines above the edge: with a height of
    // 400 and lines of 16 it runs from 336 to 368.
    const int bandTop = client.bottom - 4 * h, bandBottom = bandTop + 2 * h;
    int right = client.right - 10;
    // Places buttons from right to left, each 10 left of the one before, and returns the left
    // edge. A missing button leaves `right` alone, so the others close up.
    auto place = [&](ui::Window* w, int cw) {
        if (!w) return 0;
        w->MoveWindow({right - cw, bandTop, right, bandBottom});
        const int left = right - cw;
        right = left - 10;
        return left;
    };
    place(m_pExtra.get(), 25 * c);
    place(m_pReport.get(), 12 * c);
    const int addLeft = place(m_pAdd.get(), 20 * c);
    // The comment edit takes what the buttons leave. The lower bound of 10 keeps its width from
    // going negative in a narrow window.
    if (m_pComment) m_pComment->MoveWindow({10, bandTop, std::max(10, addLeft - 10), bandBottom});
    const int listTop = boxes.empty() ? 20 : lastBottom + 20;
    // The list fills the space between boxes and bottom row, and shrinks to zero height if they
    // meet.
    m_pList->MoveWindow({10, listTop, client.right - 10, std::max(listTop, bandTop - 20)});
}
