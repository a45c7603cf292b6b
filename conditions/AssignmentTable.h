#pragma once
// A table whose rows carry report-selection bytes (AssignmentData): the report the table works
// on now, and the flag it pushes into its rows.

#include "conditions/AssignmentData.h"

#include <cstdint>

class AssignmentTable {
public:
    AssignmentTable() = default;
    AssignmentTable(const AssignmentTable&) = default;
    AssignmentTable& operator=(const AssignmentTable&) = default;
    virtual ~AssignmentTable() = default;

    // Row n, or the default row past the end.
    virtual AssignmentData& GetAssignmentData(std::uint16_t n) = 0;
    // Stores the value only; tables may push it into their rows.
    virtual void SetCurrentReport(std::uint16_t value) { CurrentReport = value; }
    virtual std::uint16_t GetRowCount() const = 0;

    std::uint16_t CurrentReport = 0;
    std::uint8_t AssignmentFlag = 1;
};
