#pragma once
// A recording step's choice: the data-set name and one selection flag per parameter it offers.
// The id table gives the id each parameter carries in the recording records (-1: it cannot be
// recorded). The body is the name and the flags; their number is the step's, not stored.

#include "foundation/CDataContainer.h"
#include "foundation/CStr.h"

#include <cstdint>
#include <vector>

class CScrScriptBase;
class CVHCheckField;
class CVHEditorBase;
class SScrDataSetList;

class CScrAnlRecordData : public CDataContainer {
public:
    static constexpr int kMaxNameLength = 32;

    // `ids` must outlive the object (the steps' tables are constant data).
    CScrAnlRecordData(int kind, std::uint32_t parameterCount, const std::int16_t* ids, const CStr& defaultName);

    void Reset() override;
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;

    // Copies the name and the flags.
    void AssignSelection(const CScrAnlRecordData& other);
    bool HasSelection() const;
    // The names of the selected parameters in index order, joined by ", ".
    CStr GetSelectionText() const;

    // Raises the use count of the set of this name, or adds the set with the selected indices.
    void Attach(SScrDataSetList& list) const;
    // True when no set has this name or that set holds exactly the selected indices.
    bool Check(const SScrDataSetList& list) const;
    void Detach(SScrDataSetList& list) const;

    // Data-set count, declaration, then the store-recording record.
    void EmitStore(CScrScriptBase& buffer, const SScrDataSetList& list) const;
    // Data-set count, declaration, then the timed recording start.
    void EmitStart(CScrScriptBase& buffer, const SScrDataSetList& list, double intervalSeconds) const;

    // A text field (at most 32 characters) for the name and a check box, id `firstCheckId` plus
    // the parameter index, for each of the first `count` parameters (0: all) that can be recorded.
    void AddFields(CVHEditorBase& editor, int nameFieldId, int firstCheckId, std::uint32_t count);
    // One check box for one parameter's flag.
    CVHCheckField* AddParameterField(CVHEditorBase& editor, int controlId, std::uint32_t parameter);
    // Every flag cleared.
    void ClearSelection();

    const CStr& GetName() const { return m_name; }
    void SetName(const CStr& name) { m_name = name; }
    std::uint32_t GetParameterCount() const { return static_cast<std::uint32_t>(m_flags.size()); }
    std::int16_t GetFlag(std::uint32_t index) const { return index < m_flags.size() ? m_flags[index] : 0; }
    void SetFlag(std::uint32_t index, std::int16_t flag) {
        if (index < m_flags.size()) m_flags[index] = flag;
    }

private:
    std::vector<std::uint16_t> SelectedIndices() const;
    // The ids of the selected parameters that can be recorded, in parameter order.
    std::vector<std::int16_t> SelectedIds() const;
    bool WriteDeclaration(CScrScriptBase& buffer, const SScrDataSetList& list, std::uint16_t& index) const;

    int m_kind;
    const std::int16_t* m_ids;
    CStr m_defaultName;
    CStr m_name;
    std::vector<std::int16_t> m_flags;
};
