#pragma once
// A persistent table of pointers to containers (report lists). Its body is the 16-bit count,
// then per entry a 16-bit flag (1 = no element, 0 = element present) and, for a present
// element, its own stream form. Only a table that owns its elements reads itself: reading
// makes the elements that are missing.

#include "foundation/TDynamicTable.h"
#include "foundation/TPtrTableBase.h"

#include <type_traits>

template <class T, std::uint16_t N = 0>
class TDynamicPtrTable : public CDataContainer, public TPtrTableBase<T, N> {
public:
    explicit TDynamicPtrTable(std::uint16_t initialSize = N, bool owns = true) : TPtrTableBase<T, N>(owns) {
        this->SetSize(initialSize);
    }

    // A new default element for an entry that is read while it is empty; null when T cannot be
    // made here (the read then fails).
    virtual T* CreateElement() {
        if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
            return new T;
        } else {
            return nullptr;
        }
    }

    void Reset() override {
        for (T* element : this->m_elements)
            if (element) element->Reset();
    }

    bool ReadBody(std::istream& in) override {
        if (!this->m_owns) return false;  // it would make elements that nobody deletes
        std::uint16_t count = 0;
        if (!ReadLE(in, count) || !TableBytesRemain(in, 2 * std::uint64_t{count})) return false;
        if (count != this->GetCount()) this->SetSize(count);
        for (std::uint16_t i = 0; i < count; ++i) {
            std::uint16_t absent = 0;
            if (!ReadLE(in, absent)) return false;
            if (absent) {
                this->SetAt(i, nullptr);
                continue;
            }
            T*& element = this->m_elements[i];
            if (!element) element = CreateElement();
            if (!element || !element->ReadFromStream(in)) return false;
        }
        return in.good();
    }

    bool WriteBody(std::ostream& out) const override {
        WriteLE<std::uint16_t>(out, this->GetCount());
        for (const T* element : this->m_elements) {
            WriteLE<std::uint16_t>(out, element ? 0 : 1);
            if (element && !element->WriteToStream(out)) return false;
        }
        return out.good();
    }
};
