#pragma once
// The overlay samples of a report: up to 25 sample file names, each with a companion text,
// whose data the report draws over the sample's own, and the settings of the file selector
// the user picks them with. There is no count: the used entries are the non-empty names.

#include "foundation/CDataContainer.h"
#include "foundation/CStr.h"

#include <array>
#include <cstdint>
#include <functional>
#include <set>
#include <vector>

class OverlayList : public CDataContainer {
public:
    static constexpr std::size_t kMaxOverlays = 25;
    static constexpr std::uint32_t kSelectorFlagBit = 8;

    OverlayList();

    // Empties the 50 texts; the title and the selector settings stay.
    void Reset() override;
    std::uint8_t GetVersion() const override { return 5; }
    // Versions 1 to 5 (3 or 8 entries of 80-byte narrow names before 4); entries beyond those
    // stored are left as they were.
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;

    bool IsEmpty() const;
    // Entry `index`'s file name; empty beyond the last entry.
    CStr GetName(std::size_t index) const;
    void SetName(std::size_t index, const CStr& name);
    // Kind and flags of the selector; the flags always carry bit 8.
    void SetSelector(std::int32_t kind, std::int32_t flags);
    void SetFileSelection(std::int32_t kind, std::int32_t flags) { SetSelector(kind, flags); }

    // The user picks the overlay files: true when confirmed (the names replaced by the first 25
    // chosen, the texts emptied), false when cancelled or no chooser is installed (unchanged).
    bool Select();
    // The file-list chooser the report editors install: the current names in, the chosen ones
    // out; false when the user cancelled.
    using Chooser = std::function<bool(const OverlayList& list, std::vector<CStr>& files)>;
    static void SetChooser(Chooser chooser);

    CStr title;
    std::array<CStr, kMaxOverlays> files;
    std::array<CStr, kMaxOverlays> texts;
    std::set<CStr> patterns;
    std::int32_t selectorKind = 0;
    std::int32_t selectorFlags = 128;
};
