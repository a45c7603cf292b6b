#pragma once
// The file status values a selector filters by, with their texts, in the order they are
// offered. Value 0 is the "all" entry; status 128 has no text: it marks a file that stays
// hidden unless a filter asks for bit 128.

#include "foundation/CStr.h"

#include <cstdint>
#include <vector>

struct SStatusRow {
    unsigned stringId;
    std::int32_t value;  // -1 ends a table
};

struct SStatusEntry {
    std::int32_t value;
    CStr text;
};

// The table in use; built from the default table on first use.
const std::vector<SStatusEntry>& GetStatusTable();
// Empties the table and fills it from `rows` up to the terminator (value -1).
void ReloadStatusTable(const SStatusRow* rows);
// The table the application installs at start-up: the default one without status 16.
const SStatusRow* ApplicationStatusRows();
// The text of the first entry of `value`; empty when there is none.
CStr GetStatusText(std::int32_t value);
// Codes above 255 as the list shows them: 256 is 16, 512 is 32, others keep their value.
std::int32_t TranslateStatus(std::int32_t code);
