/*
 * Keeps a unit's diagnostic tiles, stores them as one section of its state file and tells
 * observers about changes. Calls addressed to a tile go through GetDiag, which turns a bad index
 * into null. New values are written to the file at once, while observers hear of them later
 * through the refresh timer. A reset from the context menu acts on the tile that ShowMenu last
 * recorded.
 */
#include "instrument/diagnostics/CDiagData.h"

#include "instrument/CInstConfigBase.h"
#include "platform/ui/DC.h"
#include "platform/ui/Menu.h"
#include "platform/ui/Messages.h"
#include "resources/ids/Instrument.h"

#include <algorithm>

CDiagData::CDiag::CDiag(CDiagData* owner) : m_pOwner(owner) {}

CDiagData::CDiag::~CDiag() {
    if (m_pMenu) m_pMenu->Detach();
}

void CDiagData::CDiag::PopUpMenu(int screenX, int screenY, ui::Window* window, bool greyReset) {
    // The old popup belongs to the old menu bar, so it is detached before that bar is replaced
    // below.
    if (m_pMenu) m_pMenu->Detach();
    m_pMenu.reset();
    m_pMenuBar = std::make_unique<ui::Menu>();
    if (!m_pMenuBar->LoadMenu(res::IDR_DIAG_MENU)) return;
    m_pMenu = std::make_unique<ui::Menu>();
    if (!m_pMenu->Attach(m_pMenuBar->GetSubMenu(0))) return;
    m_pMenu->EnableMenuItem(res::ID_DIAG_RESET, ui::MF_BYCOMMAND | (greyReset ? ui::MF_GRAYED : ui::MF_ENABLED));
    m_pMenu->TrackPopupMenu({screenX, screenY}, window);
}

CDiagData::CDiagData(const std::shared_ptr<CInstConfigBase>& config)
    : CCoordSubset(config ? config->GetStateFileSpec() : CFileSpec(), 3, 0),
      m_Name(config ? config->GetDisplayName() : CStr()) {
    m_RefreshTimer.SetCallback([this] { NotifyObservers(); });
}

// The timer's callback captures this object, so it must not fire once destruction has begun.
CDiagData::~CDiagData() { m_RefreshTimer.Stop(); }

EVHIResponse CDiagData::CanShareFile(const SFileKey& key, std::int32_t mode) {
    const EVHIResponse base = CCoordSubset::CanShareFile(key, mode);
    return base == VHI_REFUSE ? VHI_HANDLED : base;
}

void CDiagData::Reset() {
    for (auto& diag : m_Diags) diag->Reset();
}

// Tiles are read one after another with no count or index between them, so the same tiles must
// have been added in the same order as when the section was written. On failure the tiles already
// read keep their new contents.
bool CDiagData::ReadBody(std::istream& in) {
    for (auto& diag : m_Diags)
        if (!diag->ReadFromStream(in)) return false;
    return true;
}

bool CDiagData::WriteBody(std::ostream& out) const {
    for (const auto& diag : m_Diags)
        if (!diag->WriteToStream(out)) return false;
    return true;
}

int CDiagData::AddDiag(std::unique_ptr<CDiag> diag) {
    m_Diags.push_back(std::move(diag));
    return Count() - 1;
}

CDiagData::CDiag* CDiagData::GetDiag(int i) const { return i >= 0 && i < Count() ? m_Diags[static_cast<std::size_t>(i)].get() : nullptr; }

int CDiagData::GetWidth(int i) const { return GetDiag(i) ? GetDiag(i)->GetWidth() : 0; }

int CDiagData::GetHeight(int i) const { return GetDiag(i) ? GetDiag(i)->GetHeight() : 0; }

void CDiagData::Draw(int i, const ui::Rect& rect, ui::DC& dc) {
    if (CDiag* diag = GetDiag(i)) diag->Draw(rect, dc);
}

void CDiagData::ShowMenu(int i, int screenX, int screenY, ui::Window* view) {
    CDiag* diag = GetDiag(i);
    if (!diag) return;
    // Recorded before the menu opens, because the reset command arrives separately and carries no
    // index.
    m_nSelected = i;
    diag->ShowMenu(screenX, screenY, view);
}

// The values go in before the save so that the section contains them. Three calls 50 ms apart
// write three times but tell the observers once, 100 ms after the last call.
void CDiagData::SetValues(int i, const std::vector<double>& values) {
    if (CDiag* diag = GetDiag(i)) diag->SetValues(values);
    StartRefresh();
    SaveSection();
}

void CDiagData::ResetSelected() {
    CDiag* diag = GetDiag(m_nSelected);
    if (diag && diag->ResetDiag(true, m_Name)) SaveSection();
}

void CDiagData::SaveSection() {
    if (!IsOpen()) return;
    SaveToFileSpec(GetFileSpec());
    CommitFile();
}

void CDiagData::AddObserver(CObserver* observer) {
    if (!observer) return;
    if (std::find(m_Observers.begin(), m_Observers.end(), observer) == m_Observers.end()) m_Observers.push_back(observer);
    observer->OnDiagChanged();
}

void CDiagData::RemoveObserver(CObserver* observer) {
    m_Observers.erase(std::remove(m_Observers.begin(), m_Observers.end(), observer), m_Observers.end());
}

void CDiagData::NotifyObservers() {
    // A copy: an observer may leave while it is told.
    const std::vector<CObserver*> observers = m_Observers;
    // Membership is tested again before each call: if the first observer removes the second, the
    // copy still holds that pointer, which may already be dangling.
    for (CObserver* observer : observers)
        if (std::find(m_Observers.begin(), m_Observers.end(), observer) != m_Observers.end()) observer->OnDiagChanged();
}

void DrawFrame(const ui::Rect& r, ui::DC& dc) {
    constexpr unsigned long kFrameGrey = ui::Rgb(180, 180, 180);
    constexpr unsigned long kWhite = 0xFFFFFF;
    dc.SaveDC();
    dc.SelectPen({ui::PS_SOLID, 3, kFrameGrey});
    dc.SelectBrush({ui::Brush::Solid, 0, kFrameGrey});
    // The grey shape goes first and the white one covers its middle, leaving a grey rim. A tile at
    // 10, 10, 110, 60 gets grey from 8, 8 to 112, 62.
    dc.RoundRect({r.left - 2, r.top - 2, r.right + 2, r.bottom + 2}, 17, 17);
    dc.SelectPen({ui::PS_SOLID, 3, kWhite});
    dc.SelectBrush({ui::Brush::Solid, 0, kWhite});
    dc.RoundRect(r, 17, 17);
    dc.RestoreDC(-1);
}
