/*
 * Shows one row of controls per sample port and passes button clicks to the concrete run type.
 * Port texts flow the other way: the type sets its own copy, and ShowPort hands that to the view,
 * which reloads the field. View and type point at each other, and whichever is destroyed first
 * clears the other's pointer. The wizard pointer is held from CreateConfirmView until a quit, a
 * start or leaving the view drops it.
 */
#include "degas/runs/CWizTypeSelect.h"

#include "editor/fields/CVHButtonField.h"
#include "editor/fields/CVHStaticField.h"
#include "editor/fields/CVHTextEditField.h"
#include "editor/wizard/CInstrumentSystemFrame.h"
#include "foundation/CEventServer.h"
#include "instrument/CWizConfMonWizard.h"

// ---- the page ----

CWizTypeSelect::CView::CView(CWizTypeSelect* type, ui::Window* parent, int templateId, const ui::Rect& rect)
    : CVHFormView(parent, templateId, rect.left, rect.top, rect.right, rect.bottom), m_pType(type) {
    for (int p = 0; p < kPorts; ++p) m_PortTexts[static_cast<std::size_t>(p)] = type->GetPortText(p);
}

CWizTypeSelect::CView::~CView() {
    if (m_pType) m_pType->ForgetView(this);
}

void CWizTypeSelect::CView::CreateFields() {
    for (int p = 0; p < kPorts; ++p) {
        const auto i = static_cast<std::size_t>(p);
        m_Rows[0][i] = AddStaticField(kLabelA + p);
        m_Rows[1][i] = AddStaticField(kLabelB + p);
        // The field is bound to the view's own string, so SetPortText must assign m_PortTexts[i]
        // before it calls LoadControl.
        m_Rows[2][i] = AddTextEditField(&m_PortTexts[i], kPortTextLength, CVHEditField::kDefaultTextStyle, kPortText + p);
        CVHButtonField* choose = AddButtonField(kChooseButton + p);
        if (choose)
            choose->GetClickedServer().Subscribe(this, CEventServer::EV_CLICK, 0, 0, [this, p](zEvent*) {
                // DetachType may have cleared the type while the view lives on; a click then does
                // nothing.
                if (m_pType) m_pType->ChoosePort(p);
                return 1;
            });
        m_Rows[3][i] = choose;
        CVHButtonField* clear = nullptr;
        if (m_pType->AllowsClear()) {
            clear = AddButtonField(kClearButton + p);
            if (clear)
                clear->GetClickedServer().Subscribe(this, CEventServer::EV_CLICK, 0, 0, [this, p](zEvent*) {
                    if (m_pType) m_pType->ClearPort(p);
                    return 1;
                });
        } else {
            ShowControl(kClearButton + p, false);
        }
        m_Rows[4][i] = clear;
    }
}

void CWizTypeSelect::CView::SetPortText(int port, const CStr& text, bool enable) {
    if (port < 0 || port >= kPorts) return;
    const auto i = static_cast<std::size_t>(port);
    m_PortTexts[i] = text;
    if (m_Rows[2][i]) m_Rows[2][i]->LoadControl();
    // Row 2, the text field, is left out. The clear slot is null when the type does not allow
    // clearing, hence the test.
    for (int row : {0, 1, 3, 4})
        if (CVHField* field = m_Rows[static_cast<std::size_t>(row)][i]) field->Enable(enable);
}

// ---- the run type ----

CWizTypeSelect::CWizTypeSelect(bool allowClear, const SWizConfMonTypeRecord& record, std::shared_ptr<CInstConfigBase> config,
                               std::shared_ptr<CInstLog> log)
    : CWizConfMonType(record, std::move(config), std::move(log)), m_bAllowClear(allowClear) {}

CWizTypeSelect::~CWizTypeSelect() {
    if (m_pView) m_pView->DetachType();
}

void CWizTypeSelect::OnEnter() {
    m_bLeft = false;
    BlockController();
}

void CWizTypeSelect::OnLeave() {
    m_bLeft = true;
    UnblockController();
}

bool CWizTypeSelect::ConfirmQuit(CWizConfMonWizard*, ui::Window* parent) {
    // A refusal leaves the wizard pointer set, so EnableButton still works on the page that stays.
    if (!PrepareQuit(parent)) return false;
    m_pWizard = nullptr;
    return true;
}

bool CWizTypeSelect::ConfirmStart() {
    if (!StartRun()) return false;
    m_pWizard = nullptr;
    return true;
}

CVHFrameInterface* CWizTypeSelect::CreateConfirmView(CInstrumentSystemFrame* frame, CWizConfMonWizard* wizard) {
    if (!frame) return nullptr;
    m_pWizard = wizard;
    // If the window fails, deleting the view calls ForgetView, which ignores it because m_pView is
    // not yet set to it.
    auto* view = new CView(this, frame, GetRecord().formId, frame->GetFrameViewRect());
    if (!view->GetWindow()) {
        delete view;
        return nullptr;
    }
    m_pView = view;
    view->CreateFields();
    view->AttachFields();
    // Must come last: ShowPort reaches the rows through m_pView, so an earlier refresh would find
    // no view or no fields to update.
    RefreshPorts();
    return view;
}

void CWizTypeSelect::OnLeaveView() { m_pWizard = nullptr; }

void CWizTypeSelect::ForgetView(CView* view) {
    // Only the current view is forgotten, so the late end of a replaced view leaves its successor
    // in place.
    if (m_pView == view) m_pView = nullptr;
}

void CWizTypeSelect::ShowPort(int port, bool enable) {
    if (m_pView) m_pView->SetPortText(port, GetPortText(port), enable);
}

void CWizTypeSelect::EnableButton(int index, bool on) {
    if (m_pWizard) m_pWizard->SetButtonEnabled(index, on);
}
