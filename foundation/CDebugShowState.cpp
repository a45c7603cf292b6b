/*
 * Keeps one process-wide list of diagnostic items and prints their status on a menu command. Items
 * reach the list through StateSlot from their own constructor and destructor, so
 * CreateDebugShowState has to run before the items that are to be listed. The command arrives from
 * the event server at OnShowStatus, which builds the whole text first and then hands it to the
 * sink.
 */
#include "foundation/CDebugShowState.h"

#include "foundation/CEventServer.h"

#include <unistd.h>

#include <memory>
#include <sstream>

namespace {

CDebugShowState*& StateSlot() {
    static CDebugShowState* state = nullptr;
    return state;
}

// Empty until SetDebugOutputSink fills it; OnShowStatus takes empty to mean standard error.
DebugOutputSink& Sink() {
    static DebugOutputSink sink;
    return sink;
}

void WriteToStandardError(const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        // One write may take only part of the text, so the loop goes on from done; an error or a
        // zero result drops the rest.
        const ssize_t n = ::write(STDERR_FILENO, text.data() + done, text.size() - done);
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
}

} // namespace

CDebugShowStateItem::CDebugShowStateItem() {
    if (CDebugShowState* state = StateSlot()) state->AddItem(this);
}

CDebugShowStateItem::~CDebugShowStateItem() {
    if (CDebugShowState* state = StateSlot()) state->RemoveItem(this);
}

CDebugShowState::CDebugShowState(std::uint16_t commandId, CEventServer& menuEvents)
    : m_pAlive(std::make_shared<bool>(true)) {
    // The handler outlives the list in the menu's server; a command after deletion is not ours.
    menuEvents.Subscribe(static_cast<void*>(this), CEventServer::EV_COMMAND, commandId, commandId,
                         [this, alive = m_pAlive](zEvent* event) { return *alive ? OnShowStatus(event) : 0; });
}

CDebugShowState::~CDebugShowState() { *m_pAlive = false; }

void CDebugShowState::AddItem(CDebugShowStateItem* item) {
    if (m_nCount < kMaxItems) m_Items[m_nCount++] = item;
}

void CDebugShowState::RemoveItem(CDebugShowStateItem* item) {
    for (std::uint16_t i = 0; i < m_nCount; ++i) {
        if (m_Items[i] != item) continue;
        // Closing the gap keeps the order of registration: removing B from A, B, C moves C to slot
        // 1 and clears slot 2. An item that was never listed changes nothing.
        --m_nCount;
        for (std::uint16_t j = i; j < m_nCount; ++j) m_Items[j] = m_Items[j + 1];
        m_Items[m_nCount] = nullptr;
        return;
    }
}

std::string CDebugShowState::DumpText() const {
    std::ostringstream out;
    out << "CDebugShowState::OnShowStatus\n";
    for (std::uint16_t i = 0; i < m_nCount; ++i) {
        // Names are narrowed to UTF-8, the terminal's encoding.
        out << m_Items[i]->GetName().ToUtf8() << '\n';
        m_Items[i]->WriteStatus(out);
    }
    return out.str();
}

int CDebugShowState::OnShowStatus(zEvent*) {
    const std::string text = DumpText();
    if (Sink()) Sink()(text);
    else WriteToStandardError(text);
    return 1;
}

void CreateDebugShowState(std::uint16_t commandId, CEventServer& menuEvents) {
    if (StateSlot()) return;
    StateSlot() = new (std::nothrow) CDebugShowState(commandId, menuEvents);
}

void DestroyDebugShowState() {
    delete StateSlot();
    // Items destroyed later find null here and so do not call RemoveItem on the deleted list.
    StateSlot() = nullptr;
}

CDebugShowState* GetDebugShowState() { return StateSlot(); }

DebugOutputSink SetDebugOutputSink(DebugOutputSink sink) {
    DebugOutputSink previous = std::move(Sink());
    Sink() = std::move(sink);
    return previous;
}
