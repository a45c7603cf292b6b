#pragma once
// Start-up types: the registry of one kind of unit's instrument systems. Each knows its count
// key and unit sections in the .INI file, starts the configured units when the application has
// come up, keeps the started systems in six places, puts their menus in and out and takes part
// in closing the program. Type 0 is the analyzer kind (its sections are only read, in other
// installations' files); type 1 carries this program's degassing units.

#include "foundation/CStr.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

class CInstConfigBase;
class CInstrumentSystemBase;

class CInitStartupType {
public:
    static constexpr int kPlaces = 6;
    // Starts unit `unitNumber` (each unit starts the next one when it is done).
    using StartCallback = std::function<void(int unitNumber)>;
    // The deferred start-up, called with the type index.
    using PendingCallback = std::function<void(int type)>;

    explicit CInitStartupType(int index) : m_nIndex(index) {}
    virtual ~CInitStartupType();
    CInitStartupType(const CInitStartupType&) = delete;
    CInitStartupType& operator=(const CInitStartupType&) = delete;

    // Empties the system's place (removing its menu) and deletes the system, not inside the
    // caller's stack but from the next software-timer pass: callers run inside objects the
    // system owns.
    virtual void RemoveSystem(CInstrumentSystemBase* system, bool closeWhenLast);
    // Places the system at `index` and inserts its menu (menu base + index).
    virtual void AddSystem(int index, CInstrumentSystemBase* system, int menuBase);
    virtual CStr GetCountKey() const = 0;
    virtual CStr GetSectionName(int unitNumber) const = 0;

    // Reads the configured count (at most `maximum`), runs the step registration and, with at
    // least one unit, begins the protected start-up and starts unit 1.
    void Configure(const StartCallback& start, const std::function<void()>& registerSteps, std::uint16_t maximum);
    void ReadUnitCount(const std::function<void()>& callback);
    CInstrumentSystemBase* GetSystem(int index) const;
    // True to close: asks (string `messageId`, 1988 for 0) only while units run a protected
    // operation; `stop` is set when it asked.
    bool CanClose(unsigned messageId, bool& stop);
    // Logs and deletes every system (the menu goes with the main window).
    void ShutDown();

    int GetIndex() const { return m_nIndex; }
    std::uint16_t GetMaximum() const { return m_uiMaximum; }
    std::uint16_t GetConfiguredCount() const { return m_uiConfigured; }
    int GetMenuBase() const { return m_nMenuBase; }
    void SetPending(PendingCallback callback, int menuBase);
    void RunPending();
    void ClearPending() { m_Pending = nullptr; }
    bool HasPending() const { return static_cast<bool>(m_Pending); }

protected:
    // Empties the place and answers whether the system was in one.
    int FindPlace(const CInstrumentSystemBase* system) const;
    std::array<CInstrumentSystemBase*, kPlaces> m_Systems{};

private:
    int m_nIndex;
    PendingCallback m_Pending;
    std::uint16_t m_uiMaximum = 0;
    std::uint16_t m_uiConfigured = 0;
    int m_nMenuBase = 0;
};

class CInitStartupAnalyzer : public CInitStartupType {
public:
    CInitStartupAnalyzer() : CInitStartupType(0) {}
    void AddSystem(int, CInstrumentSystemBase*, int) override {}
    CStr GetCountKey() const override { return CStr(u"Units"); }
    CStr GetSectionName(int unitNumber) const override;
};

class CInitStartupPrepUnit : public CInitStartupType {
public:
    CInitStartupPrepUnit() : CInitStartupType(1) {}
    CStr GetCountKey() const override { return CStr(u"Dravelins"); }
    CStr GetSectionName(int unitNumber) const override;
};

// Both types, made together on the first call; `index` is 0 or 1.
CInitStartupType& GetInitStartupType(int index);

// Stores the callback and menu base in type `type` and posts message 1334 + type to the main
// window, whose answer is RunPendingStartup(type).
void RequestStartup(const CInitStartupType::PendingCallback& callback, int type, int menuBase);
void RunPendingStartup(int type);

// The configuration table: which start-up type a configuration's system belongs to.
void RecordStartupType(const std::shared_ptr<CInstConfigBase>& config, int type);
// Type 0 for a configuration without an entry.
CInitStartupType& StartupTypeOf(const std::shared_ptr<CInstConfigBase>& config);

bool CanCloseAllUnits(unsigned messageId = 0);
// Logs and deletes every system of both types, releases the protected-operation counter and
// clears the step registries; the configuration table is emptied with them.
void ShutDownAllUnits();

// Deletes every system whose removal is still waiting for its timer (the program's end).
void DeleteRemovedSystems();
