#pragma once
// The report-selection bytes every pressure-table row carries: the position of the report the
// table works on now and a flag the table pushes into its rows. A copied row starts with fresh
// bytes, an assigned row keeps its own; a move relocates a row (a table growing or shifting)
// and carries them along.

#include <cstdint>

class AssignmentData {
public:
    AssignmentData() = default;
    AssignmentData(const AssignmentData&) noexcept {}
    AssignmentData(AssignmentData&&) noexcept = default;
    AssignmentData& operator=(const AssignmentData&) noexcept { return *this; }
    AssignmentData& operator=(AssignmentData&&) noexcept = default;
    virtual ~AssignmentData() = default;

    virtual bool IsCurrentAssigned() const = 0;

    std::uint8_t CurrentReport = 0;
    std::uint8_t AssignmentFlag = 1;
};
