#pragma once
// A table of pointers that is not persistent (report-type lists, data-set lists).

#include "foundation/TPtrTableBase.h"

template <class T>
class PtrTable : public TPtrTableBase<T, 0> {
public:
    explicit PtrTable(bool owns = false) : TPtrTableBase<T, 0>(owns) {}

    // Assignment of these tables does nothing: their users fill them element by element.
    TDynamicTableBase<T*, 0>& Assign(const TDynamicTableBase<T*, 0>&) override { return *this; }
};
