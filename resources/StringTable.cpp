// The string table of the resource library. Each subsystem keeps its texts in
// strings/<Subsystem>.inc as rows {id, u"text"}; the ids are named in ids/<Subsystem>.h.

#include "resources/ResourceApi.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace {

struct Entry {
    unsigned id;
    std::u16string_view text;
};

constexpr Entry kEntries[] = {
#include "resources/strings/Foundation.inc"
#include "resources/strings/Logging.inc"
#include "resources/strings/Link.inc"
};

const std::vector<Entry>& Sorted() {
    static const std::vector<Entry> table = [] {
        std::vector<Entry> t(std::begin(kEntries), std::end(kEntries));
        std::stable_sort(t.begin(), t.end(), [](const Entry& a, const Entry& b) { return a.id < b.id; });
        return t;
    }();
    return table;
}

} // namespace

extern "C" __attribute__((visibility("default")))
const char16_t* DravelinResourceString(unsigned id, unsigned* length) {
    const auto& table = Sorted();
    auto it = std::lower_bound(table.begin(), table.end(), id,
                               [](const Entry& e, unsigned key) { return e.id < key; });
    if (it == table.end() || it->id != id) return nullptr;
    if (length) *length = static_cast<unsigned>(it->text.size());
    return it->text.data();
}

// For the resource tests: every id in the table, in order, duplicates included.
extern "C" __attribute__((visibility("default")))
unsigned DravelinResourceIds(const unsigned** ids) {
    static const std::vector<unsigned> all = [] {
        std::vector<unsigned> v;
        for (const auto& e : Sorted()) v.push_back(e.id);
        return v;
    }();
    *ids = all.data();
    return static_cast<unsigned>(all.size());
}
