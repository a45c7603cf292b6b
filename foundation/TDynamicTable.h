#pragma once
// A persistent record table of plain values. Its body is the raw form: the 16-bit count, the
// default element, then every element, each in the element's raw form (TRawElement).

#include "foundation/BinaryStream.h"
#include "foundation/CDataContainer.h"
#include "foundation/TDynamicTableBase.h"
#include "foundation/TRawElement.h"

#include <algorithm>
#include <cstdint>
#include <istream>
#include <optional>
#include <ostream>
#include <type_traits>

// False (and the stream failed) when fewer than `minimumBytes` remain; a stream that cannot
// tell what remains passes, as 16-bit counts keep any table small.
inline bool TableBytesRemain(std::istream& in, std::uint64_t minimumBytes) {
    std::optional<std::uint64_t> remaining = RemainingBytes(in);
    if (!remaining || *remaining >= minimumBytes) return true;
    in.setstate(std::ios::failbit);
    return false;
}

template <class T, std::uint16_t N = 0>
class TDynamicTable : public CDataContainer, public TDynamicTableBase<T, N> {
public:
    // Elements without a raw form are persistent themselves (TDynamicTableDC stores them).
    static_assert(HasRawForm<T> || std::is_base_of_v<NMeta::IsDataContainer, T>,
                  "declare the raw form of the element by specialising TRawElement");

    TDynamicTable() { TDynamicTable::Reset(); }

    // Every element becomes a copy of the default element; the count stays.
    void Reset() override { std::fill(this->m_elements.begin(), this->m_elements.end(), this->m_default); }

    bool ReadBody(std::istream& in) override {
        if constexpr (!HasRawForm<T>) {
            return false;
        } else {
            return ReadRaw(in);
        }
    }

    bool WriteBody(std::ostream& out) const override {
        if constexpr (!HasRawForm<T>) {
            return false;
        } else {
            return WriteRaw(out);
        }
    }

private:
    bool ReadRaw(std::istream& in) {
        using Raw = TRawElement<T>;
        std::uint16_t count = 0;
        if (!ReadLE(in, count) || !TableBytesRemain(in, (count + std::uint64_t{1}) * Raw::kSize)) return false;
        if (!Raw::Read(in, this->m_default)) return false;
        if (count != this->GetCount()) this->SetSize(count);
        for (T& element : this->m_elements)
            if (!Raw::Read(in, element)) return false;
        return in.good();
    }

    bool WriteRaw(std::ostream& out) const {
        using Raw = TRawElement<T>;
        WriteLE<std::uint16_t>(out, this->GetCount());
        Raw::Write(out, this->m_default);
        for (const T& element : this->m_elements) Raw::Write(out, element);
        return out.good();
    }
};
