/*
 * Builds a unit window from up to three stacked views and keeps them filling its client area. The
 * controller holds the factories, the value passed to them and the strip heights; CreateFrame
 * makes a frame that reads these through its owner pointer, so the controller must outlive the
 * frame's layout calls. CreateContent makes the views, and each size change stacks them again.
 */
#include "instrument/CInstrumentSimpleController.h"

#include "editor/views/CVHFrameInterface.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Window.h"

#include <algorithm>

CInstrumentSimpleFrame::CInstrumentSimpleFrame(CInstrumentSimpleController* controller, int defaultHeight, int defaultWidth)
    : CInstrumentSystemFrame(controller), m_pOwner(controller), m_nDefaultHeight(defaultHeight), m_nDefaultWidth(defaultWidth) {}

CInstrumentSimpleFrame::~CInstrumentSimpleFrame() {
    // The factories' view objects belong to the frame; their windows went with it.
    delete m_pBottom;
    delete m_pMiddle;
    delete m_pMain;
}

bool CInstrumentSimpleFrame::CreateContent() {
    if (!m_pOwner || !m_pOwner->m_Main) return false;
    const ui::Rect none{};
    m_pMain = m_pOwner->m_Main(m_pOwner->m_pValue, this, none);
    // The main view is required: without it the other two factories are not run.
    if (!m_pMain) return false;
    if (m_pOwner->m_Bottom) m_pBottom = m_pOwner->m_Bottom(m_pOwner->m_pValue, this, none);
    if (m_pOwner->m_Middle) m_pMiddle = m_pOwner->m_Middle(m_pOwner->m_pValue, this, none);
    // Slot 0 stays null. The casts below also give null for an absent view or one without the
    // interface.
    m_Clients.assign(4, nullptr);
    RegisterClient(dynamic_cast<CVHFrameInterface*>(m_pMain), 1);
    RegisterClient(dynamic_cast<CVHFrameInterface*>(m_pMiddle), 2);
    RegisterClient(dynamic_cast<CVHFrameInterface*>(m_pBottom), 3);
    const ui::Rect client = GetClientRect();
    LayoutOwnViews(client.Width(), client.Height());
    return true;
}

void CInstrumentSimpleFrame::LayoutOwnViews(int width, int height) {
    const int bottom = m_pBottom ? m_pOwner->m_nBottomHeight : 0;
    const int middle = m_pMiddle ? m_pOwner->m_nMiddleHeight : 0;
    // The main view gets what the fixed strips leave: 500 high with bottom 80 and middle 120 gives
    // 300, so the middle spans 300 to 420 and the bottom 420 to 500. At 150 high the rest would be
    // -50, hence the clamp to 0.
    const int mainHeight = std::max(0, height - bottom - middle);
    if (m_pMain && m_pMain->Exists()) m_pMain->MoveWindow({0, 0, width, mainHeight});
    if (m_pMiddle && m_pMiddle->Exists()) m_pMiddle->MoveWindow({0, mainHeight, width, mainHeight + middle});
    if (m_pBottom && m_pBottom->Exists()) m_pBottom->MoveWindow({0, height - bottom, width, height});
}

void CInstrumentSimpleFrame::OnSizeFrame(unsigned type, int cx, int cy) {
    CInstrumentSystemFrame::OnSizeFrame(type, cx, cy);
    LayoutOwnViews(cx, cy);
}

// The strip heights test the members because the parameters are already moved from; this needs the
// factories declared before the heights in the class.
CInstrumentSimpleController::CInstrumentSimpleController(std::shared_ptr<CInstConfigBase> config,
                                                         const SControllerDescriptor& descriptor, void* value,
                                                         InstrumentViewFactory main, int defaultHeight, int defaultWidth,
                                                         InstrumentViewFactory bottom, int bottomHeight,
                                                         InstrumentViewFactory middle, int middleHeight)
    : CInstrumentControllerBase(std::move(config), descriptor, false), m_pValue(value), m_Main(std::move(main)),
      m_Bottom(std::move(bottom)), m_Middle(std::move(middle)), m_nDefaultHeight(defaultHeight), m_nDefaultWidth(defaultWidth),
      m_nBottomHeight(m_Bottom ? bottomHeight : 0), m_nMiddleHeight(m_Middle ? middleHeight : 0) {}

CInstrumentSimpleController::~CInstrumentSimpleController() = default;

std::unique_ptr<CVHViewFrame> CInstrumentSimpleController::CreateFrame() {
    auto frame = std::make_unique<CInstrumentSimpleFrame>(this, m_nDefaultHeight, m_nDefaultWidth);
    // On failure the unique_ptr destroys the frame and the caller gets null.
    if (!frame->CreateChildFrame({})) return nullptr;
    return frame;
}
