#pragma once
// A record table of pointers that may own its elements: an owning table deletes every element
// it drops (replaced, removed, cut off by shrinking, or left at destruction). The default
// element is the null pointer.

#include "foundation/TDynamicTableBase.h"

template <class T, std::uint16_t N = 0>
class TPtrTableBase : public TDynamicTableBase<T*, N> {
    using Base = TDynamicTableBase<T*, N>;

public:
    explicit TPtrTableBase(bool owns) : m_owns(owns) {}
    // Two tables must never own one element.
    TPtrTableBase(const TPtrTableBase&) = delete;
    TPtrTableBase& operator=(const TPtrTableBase&) = delete;
    ~TPtrTableBase() override { DropFrom(0); }

    bool OwnsElements() const { return m_owns; }

    // Copies the other's pointers into a table that does not own its elements; an owning table
    // ignores the assignment, since it would then own elements the other table also holds.
    TDynamicTableBase<T*, N>& Assign(const TDynamicTableBase<T*, N>& other) override {
        if (!m_owns) Base::Assign(other);
        return *this;
    }

    int RemoveAt(std::uint16_t index) override {
        if (index >= this->GetCount()) return 0;
        if (m_owns) delete this->m_elements[index];
        return Base::RemoveAt(index);
    }

    void RemoveAll() override {
        DropFrom(0);
        Base::RemoveAll();
    }

    std::uint16_t SetSize(std::uint16_t n) override {
        DropFrom(n);
        return Base::SetSize(n);
    }

    // Stores `element` at `index` (deleting the owned element it replaces); an index past the
    // end changes nothing.
    void SetAt(std::uint16_t index, T* element) {
        if (index >= this->GetCount()) return;
        T*& slot = this->m_elements[index];
        if (m_owns && slot != element) delete slot;
        slot = element;
    }

protected:
    // Deletes the owned elements from `first` on and leaves null pointers in their places.
    void DropFrom(std::uint16_t first) {
        if (!m_owns) return;
        for (std::size_t i = first; i < this->m_elements.size(); ++i) {
            delete this->m_elements[i];
            this->m_elements[i] = nullptr;
        }
    }

    bool m_owns;
};
