#pragma once
// The chain of degassing units this PC drives, as the operator sees it: the chain popup of the
// main menu (add a unit, remove a unit, a connect popup for each unit that failed to start),
// and the unit sections of the program's .INI ("Dravelin 1" to "Dravelin 4", count key
// "Dravelins"). One global object, made on first use; it lives as long as the program.

#include "foundation/CStr.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class CInstrumentSystemBase;
class CModelessOwner;
class CSubsetOptions;
class CVHMenu;
struct zEvent;

namespace ui {
class Menu;
}

// The start-up road of the units, filled by the unit start-up: the deferred start of the
// configured units, and the start of one unit on the operator's request.
struct SChainHooks {
    std::function<void(int type, int menuBase)> registerPrepUnitStartup;
    std::function<void(int unitNumber)> startUnitOnRequest;
};
SChainHooks& ChainHooks();

class CDravelinChain;

// One unit slot's connect popup (the unit failed to start; its command starts it again).
struct SConnectMenu {
    explicit SConnectMenu(std::uint16_t unitNumber);
    ~SConnectMenu();
    SConnectMenu(const SConnectMenu&) = delete;
    SConnectMenu& operator=(const SConnectMenu&) = delete;

    void InsertConnectItem();
    int OnConnectCommand(zEvent* event);
    int OnConnectUpdate(zEvent* event);

    std::uint16_t unitNumber;
    bool connectItem = false;
};

class CDravelinChain {
public:
    static constexpr int kSlots = 6;
    static constexpr int kMaxUnits = 4;
    static constexpr int kChainPosition = 1;  // in the main menu
    static constexpr int kUnitMenuBase = 3001;
    static constexpr int kPrepUnitType = 1;

    CDravelinChain();
    virtual ~CDravelinChain();
    CDravelinChain(const CDravelinChain&) = delete;
    CDravelinChain& operator=(const CDravelinChain&) = delete;

    static CStr SectionName(int unitNumber);

    void RefreshUnits(bool compact);
    std::vector<int> GetConfiguredIndexes() const;
    bool IsSerialConfigured(const CStr& serial) const;
    // Answers whether the unit was added (else a message was shown).
    bool AddUnit(const CStr& serial);
    void RemoveUnitSection(int index);
    bool IsChainBusy() const;
    int UnitMenuPosition(int index) const;
    void RemoveUnitItem(int unitNumber);
    // A unit whose start was abandoned gets its connect popup.
    void OfferReconnect(int unitNumber);
    // Removes a unit with an instrument system (warning 8417 when it is busy).
    void RemoveUnit(CInstrumentSystemBase& system);

    void SetStarting(int index, bool starting);
    int GetConfiguredCount() const { return m_nConfigured; }
    SConnectMenu& GetSlot(int index) { return *m_Slots[static_cast<std::size_t>(index)]; }
    ui::Menu* GetPopup() const { return m_pPopup.get(); }
    CModelessOwner* GetAddDialog() const { return m_pAddDialog.get(); }
    CModelessOwner* GetRemoveDialog() const { return m_pRemoveDialog.get(); }

    int OnUpdateChainMenu(zEvent* event);
    int OnAddCommand(zEvent* event);
    int OnRemoveCommand(zEvent* event);

private:
    std::unique_ptr<ui::Menu> m_pPopup;
    std::unique_ptr<CModelessOwner> m_pAddDialog;
    std::unique_ptr<CModelessOwner> m_pRemoveDialog;
    std::int32_t m_nConfigured = 0;
    std::array<bool, kSlots> m_Starting{};
    std::array<std::shared_ptr<SConnectMenu>, kSlots> m_Slots;
    CVHMenu* m_pMenu = nullptr;
};

// The chain, made on first use.
CDravelinChain& GetChain();
// The chain when it exists, else null (nothing is made).
CDravelinChain* FindChain();
// Ends the chain (the program's end, tests).
void DestroyChain();

// The instrument system of unit index 0..5 of the degassing units, null when none.
CInstrumentSystemBase* FindUnitSystem(int index);

// The current feature set enables feature 3075: unit popups sit on the menu bar, no chain popup.
bool UnitMenusOnMenuBar();

// A table row: a feature id and its enable byte in each of ten feature sets.
struct SFeatureRow {
    std::uint32_t feature;
    std::array<std::uint8_t, 10> enable;
};
std::vector<CSubsetOptions> BuildFeatureSets(const std::vector<SFeatureRow>& table);
