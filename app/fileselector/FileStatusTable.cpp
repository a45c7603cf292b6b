/*
 * Holds one process-wide table of status values and texts, loaded from string resources on first
 * use. A reload replaces the contents of the same vector, so references to the vector stay valid
 * but those to its entries do not.
 */
#include "app/fileselector/FileStatusTable.h"

namespace {

constexpr SStatusRow kDefaultRows[] = {{1505, 0}, {1506, 1}, {1514, 16}, {1507, 2}, {1508, 4},
                                       {1510, 32}, {1511, 64}, {1509, 8}, {0, -1}};
constexpr SStatusRow kApplicationRows[] = {{1505, 0}, {1506, 1}, {1507, 2}, {1508, 4},
                                           {1510, 32}, {1511, 64}, {1509, 8}, {0, -1}};

std::vector<SStatusEntry> Load(const SStatusRow* rows) {
    std::vector<SStatusEntry> table;
    // The terminator is recognised by value -1, not by its string id; null `rows` gives an empty
    // table.
    for (const SStatusRow* row = rows; row && row->value != -1; ++row) {
        CStr text;
        text.LoadString(row->stringId);
        table.push_back({row->value, text});
    }
    return table;
}

std::vector<SStatusEntry>& Table() {
    static std::vector<SStatusEntry> table = Load(kDefaultRows);
    return table;
}

} // namespace

const std::vector<SStatusEntry>& GetStatusTable() { return Table(); }

void ReloadStatusTable(const SStatusRow* rows) { Table() = Load(rows); }

const SStatusRow* ApplicationStatusRows() { return kApplicationRows; }

// Scans in table order, so results depend on the rows last loaded.
CStr GetStatusText(std::int32_t value) {
    for (const SStatusEntry& entry : Table())
        if (entry.value == value) return entry.text;
    return CStr();
}

std::int32_t TranslateStatus(std::int32_t code) {
    if (code == 256) return 16;
    if (code == 512) return 32;
    return code;
}
