#pragma once
// A persistent record table whose elements are persistent themselves. Its body is the 16-bit
// count, a reserved 16-bit 0, the default element and every element, each in its own stream
// form: K = 1 for small values (CBaseDataContainer, no version byte), K = 0 for containers
// (CDataContainer, each with its own version byte).

#include "foundation/TDynamicTable.h"

template <class T, std::uint16_t N = 0, int K = 1>
class TDynamicTableDC : public TDynamicTable<T, N> {
    static_assert(K == 0 || K == 1, "K is 1 for CBaseDataContainer elements, 0 for CDataContainer elements");

public:
    TDynamicTableDC() { TDynamicTableDC::Reset(); }

    // Every element resets itself; the count stays.
    void Reset() override {
        for (T& element : this->m_elements) element.Reset();
    }

    bool ReadBody(std::istream& in) override {
        std::uint16_t count = 0;
        std::uint16_t reserved = 0;
        if (!ReadLE(in, count) || !ReadLE(in, reserved)) return false;
        // Every element's stream form takes at least one byte.
        if (!TableBytesRemain(in, count + std::uint64_t{1})) return false;
        ReadElement(in, this->m_default);  // its result does not decide the read
        if (count != this->GetCount()) this->SetSize(count);
        for (T& element : this->m_elements)
            if (!ReadElement(in, element)) return false;
        return in.good();
    }

    bool WriteBody(std::ostream& out) const override {
        WriteLE<std::uint16_t>(out, this->GetCount());
        WriteLE<std::uint16_t>(out, 0);
        if (!WriteElement(out, this->m_default)) return false;
        for (const T& element : this->m_elements)
            if (!WriteElement(out, element)) return false;
        return out.good();
    }

private:
    static bool ReadElement(std::istream& in, T& element) {
        if constexpr (K == 1) {
            return element.Read(in);
        } else {
            return element.ReadFromStream(in);
        }
    }
    static bool WriteElement(std::ostream& out, const T& element) {
        if constexpr (K == 1) {
            return element.Write(out);
        } else {
            return element.WriteToStream(out);
        }
    }
};
