#pragma once
// The user's choice of unit for one kind of quantity ("GasPressure", "AbsTemp", ...), saved in
// the .INI file under its name by the label text of the chosen unit.

#include "foundation/CStr.h"
#include "foundation/CUnits.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class CUnitSelection : public std::enable_shared_from_this<CUnitSelection> {
public:
    // The only way to make a selection. It stays in the process-wide registry while it lives.
    static std::shared_ptr<CUnitSelection> Create(const CStr& name, const std::vector<NBaseUnit::SChoice>& choices);
    ~CUnitSelection();
    CUnitSelection(const CUnitSelection&) = delete;
    CUnitSelection& operator=(const CUnitSelection&) = delete;

    CStr GetName() const { return m_name; }
    int32_t GetCurrent() const { return m_current; }
    const std::vector<NBaseUnit::SChoice>& GetChoices() const { return m_choices; }

    // The label of the choice whose identifier is the current one; empty when none has it.
    CStr GetChoiceLabel() const;
    // Stores any identifier unchecked and notifies nobody (see NotifyUnitSelectionChanged).
    void SetCurrent(int32_t identifier) { m_current = identifier; }
    // Makes current the first choice whose label equals `text`; no match leaves the choice.
    void SelectByLabel(const CStr& text);

private:
    CUnitSelection(const CStr& name, const std::vector<NBaseUnit::SChoice>& choices);

    CStr m_name;
    int32_t m_current = 0;
    std::vector<NBaseUnit::SChoice> m_choices;
};

// Calls `step` for every live selection in ascending object address, with the same argument.
void ForEachUnitSelection(const CStr& argument,
                          const std::function<void(const CStr&, std::shared_ptr<CUnitSelection>)>& step);

// Restores every live selection from section "private" of the .INI file and then notifies the
// listeners once. A missing file or key, or a label no choice has, leaves a selection as it is.
void RestoreUnitSelections(const CStr& iniPath);
// Writes every live selection's current choice label to section "private". Notifies nobody.
void SaveUnitSelections(const CStr& iniPath);

// One row of the units dialog: the selection it changes, the control id of its first radio
// button (one button per choice follows it) and the offered choices, in button order.
struct SUnitDialogRow {
    std::shared_ptr<CUnitSelection> selection;
    uint16_t firstControlId = 0;
    std::vector<int32_t> choices;
};
const std::vector<SUnitDialogRow>& GetUnitDialogRows();
void SetUnitDialogRows(const std::vector<SUnitDialogRow>& rows);

// For tests: remembers the current choice of every live selection and puts it back on exit,
// so a test that changes units leaves none changed behind it. A selection made inside the scope
// (an accessor's first call) goes back to the first of its choices, where it started.
class ScopedUnitChoices {
public:
    ScopedUnitChoices();
    ~ScopedUnitChoices();
    ScopedUnitChoices(const ScopedUnitChoices&) = delete;
    ScopedUnitChoices& operator=(const ScopedUnitChoices&) = delete;

private:
    std::vector<std::pair<std::weak_ptr<CUnitSelection>, int32_t>> m_saved;
};
