#pragma once
// A diagnostic list of long-lived objects: each item registers when it is made and leaves
// when destroyed; a menu command writes every listed item's name and status text in one piece
// to the debugger output (standard error on this platform). The list owns nothing and holds at
// most 100 items; it runs on one thread at a time (the GUI thread).

#include "foundation/CStr.h"

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>

class CEventServer;
struct zEvent;

class CDebugShowStateItem {
public:
    // Listed when the list exists and has room at this moment, never later.
    CDebugShowStateItem();
    virtual ~CDebugShowStateItem();
    CDebugShowStateItem(const CDebugShowStateItem&) = delete;
    CDebugShowStateItem& operator=(const CDebugShowStateItem&) = delete;

    virtual const CStr& GetName() const = 0;
    virtual void WriteStatus(std::ostream& out) = 0;
};

class CDebugShowState {
public:
    static constexpr std::uint16_t kMaxItems = 100;

    // Subscribes the dump for menu command `commandId` on the menu's event server.
    CDebugShowState(std::uint16_t commandId, CEventServer& menuEvents);
    ~CDebugShowState();
    CDebugShowState(const CDebugShowState&) = delete;
    CDebugShowState& operator=(const CDebugShowState&) = delete;

    void AddItem(CDebugShowStateItem* item);
    void RemoveItem(CDebugShowStateItem* item);
    std::uint16_t GetCount() const { return m_nCount; }
    // The dump's text: the header line, then each item's name line and status text.
    std::string DumpText() const;
    // Writes the dump; answers 1 so that no older subscription gets the command.
    int OnShowStatus(zEvent* event);

private:
    std::uint16_t m_nCount = 0;
    CDebugShowStateItem* m_Items[kMaxItems] = {};
    std::shared_ptr<bool> m_pAlive;
};

// The application makes the list once its main window and menu exist (a second call keeps the
// first list and its command), and deletes it after its message loop ended. The subscription
// stays in the menu's server but no longer reaches the deleted list.
void CreateDebugShowState(std::uint16_t commandId, CEventServer& menuEvents);
void DestroyDebugShowState();
CDebugShowState* GetDebugShowState();

// Where the dump goes: standard error unless replaced (tests); answers the previous sink.
using DebugOutputSink = std::function<void(const std::string& text)>;
DebugOutputSink SetDebugOutputSink(DebugOutputSink sink);
