/*
 * Feeds a list box that holds a bounded number of log lines and reads them back; without the
 * control, lines are dropped and reads come back empty.
 */
#include "logging/CErrorLogView.h"

#include "editor/lists/CVHListBoxField.h"
#include "platform/ui/Messages.h"

CErrorLogView::CErrorLogView(ui::Window* parent) : CVHFormView(parent, kTemplate, 0, 0, 0, 0) {
    m_pList = AddTypedField(new CVHListBoxField(kListControl));
    AttachFields();
}

CErrorLogView::~CErrorLogView() = default;

void CErrorLogView::AddLine(const CStr& line) {
    if (!m_pList || !m_pList->Exists()) return;
    auto count = [this] { return static_cast<int>(m_pList->SendMessage(ui::LB_GETCOUNT)); };
    // At 100 lines nothing is deleted and the list grows to 101; the next call deletes down to 99
    // and ends at 100.
    if (count() > kMaxLines)
        while (count() >= kMaxLines) m_pList->SendMessage(ui::LB_DELETESTRING, 0);
    const int index = m_pList->AddControlString(line);
    if (index >= 0) m_pList->SetCurSel(index, false);
}

std::vector<CStr> CErrorLogView::GetLines() const {
    std::vector<CStr> lines;
    if (!m_pList || !m_pList->Exists()) return lines;
    const int count = static_cast<int>(m_pList->SendMessage(ui::LB_GETCOUNT));
    for (int i = 0; i < count; ++i) lines.push_back(m_pList->GetItemText(i));
    return lines;
}

void CErrorLogView::ReleaseFields() { UnsubclassFields(); }
