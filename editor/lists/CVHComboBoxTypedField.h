#pragma once
// A combo whose selection is bound to an integer or enumeration member: on attach the item whose
// value equals the member is selected (an item added marked overrides the member); a user
// choice writes the item's value (or, for items added with data, the index) back and fires
// event 3. 16-bit members compare and store 16 bits.

#include "editor/lists/CVHComboBoxField.h"
#include "foundation/CEventServer.h"

#include <cstdint>
#include <memory>
#include <type_traits>

template <class T>
class CVHComboBoxTypedField : public CVHComboBoxField {
    static_assert(std::is_integral_v<T> || std::is_enum_v<T>, "binds integers and enumerations");
    static_assert(sizeof(T) == 2 || sizeof(T) == 4, "binds 16- and 32-bit members");

public:
    CVHComboBoxTypedField(int controlId, T* bound) : CVHComboBoxField(controlId), m_pBound(bound) {}

    bool AttachEditor(CVHEditorBase* editor) override {
        if (!Exists() && m_pBound) {
            for (SListPendingItem& item : m_Pending) {
                // The no-value marker of data items is never written into the member.
                if (item.marked) {
                    if (item.value != kNoValue) Store(item.value);
                } else if (item.value != kNoValue && Width(Load()) == Width(item.value)) {
                    // Data items carry no value to match: at 16 bits the marker would read as 0.
                    item.marked = true;
                }
            }
        }
        return CVHComboBoxField::AttachEditor(editor);
    }

    void* GetBoundData() const override { return m_pBound; }

    bool CommitChange() override {
        if (!CVHField::CommitChange()) return false;
        const int index = GetCurSel();
        if (index == -1 || !m_pBound) return false;
        Store(m_nAddMode == kModeValue ? GetItemValue(index) : index);
        m_ChangedServer.Notify(this, CEventServer::EV_VALUE_ACCEPTED, Id(), static_cast<std::uint32_t>(m_nCurSel));
        return true;
    }

private:
    using Raw = std::conditional_t<sizeof(T) == 2, std::uint16_t, std::uint32_t>;
    static Raw Width(std::int32_t v) { return static_cast<Raw>(static_cast<std::uint32_t>(v)); }
    std::int32_t Load() const {
        if constexpr (std::is_enum_v<T>) return static_cast<std::int32_t>(static_cast<std::underlying_type_t<T>>(*m_pBound));
        else return static_cast<std::int32_t>(*m_pBound);
    }
    void Store(std::int32_t v) {
        if constexpr (std::is_enum_v<T>) *m_pBound = static_cast<T>(static_cast<std::underlying_type_t<T>>(Width(v)));
        else *m_pBound = static_cast<T>(Width(v));
    }

    T* m_pBound;
};

inline std::unique_ptr<CVHComboBoxTypedField<int>> MakeComboBoxTypedFieldInt(int controlId, int* bound) {
    return std::make_unique<CVHComboBoxTypedField<int>>(controlId, bound);
}
