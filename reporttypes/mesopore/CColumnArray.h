#pragma once
// The six column choices of a pore report's table and, while a report is made, the values of
// those columns. The kinds derive from it with their own column enumeration, defaults and
// choice names. On a stream: the six 16-bit codes (version 1).

#include "foundation/BinaryStream.h"
#include "foundation/CDataContainer.h"
#include "foundation/CNumVector.h"
#include "foundation/CStr.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <istream>
#include <ostream>
#include <vector>

namespace ui {
class Window;
}

template <class E, std::size_t N = 6>
class CColumnArray : public CDataContainer {
public:
    static constexpr std::size_t kColumnCount = N;

    void Reset() override { columns.fill(0); }
    bool ReadBody(std::istream& in) override {
        for (std::uint16_t& code : columns)
            if (!ReadLE(in, code)) return false;
        return in.good();
    }
    bool WriteBody(std::ostream& out) const override {
        for (std::uint16_t code : columns) WriteLE(out, code);
        return out.good();
    }

    // The names of every code in code order, appended to `names`.
    virtual void GetChoiceNames(std::vector<CStr>& names) const = 0;
    // What column `index`'s list offers, a list index being the code: every code unless the
    // kind fixes that column.
    virtual void GetSlotChoiceNames(int /*index*/, std::vector<CStr>& names) const { GetChoiceNames(names); }

    // A negative code or an index past the columns changes nothing.
    virtual void SetCode(int index, int code) {
        if (index >= 0 && static_cast<std::size_t>(index) < N && code >= 0)
            columns[static_cast<std::size_t>(index)] = static_cast<std::uint16_t>(code);
    }
    // 0 past the columns.
    virtual int GetCode(int index) const {
        return index >= 0 && static_cast<std::size_t>(index) < N ? columns[static_cast<std::size_t>(index)] : 0;
    }
    // The column dialog over this array (defined with the dialog, editors/CColumnArrayDialog.h);
    // true unless the user cancelled it.
    bool EditColumns(ui::Window* parent, const CStr& reportName);

    void SetColumn(int index, int code) { SetCode(index, code); }
    int GetColumn(int index) const { return GetCode(index); }

    // A column's values; an index past the columns answers the spare vector.
    CNumVector<double>& Values(int index) {
        return index >= 0 && static_cast<std::size_t>(index) < N ? values[static_cast<std::size_t>(index)] : spareValues;
    }

    std::array<CNumVector<double>, N> values{};
    std::array<std::uint16_t, N> columns{};
    CNumVector<double> spareValues;
};
