/*
 * Keeps a report's overlay names and companion texts in two parallel arrays, reads older stored
 * layouts and writes the current one. The stored data has no count, so the version alone tells how
 * many entries follow. Letting the user pick files goes through one chooser function shared by all
 * lists.
 */
#include "report/model/OverlayList.h"

#include "resources/ids/ReportModel.h"

#include <istream>
#include <ostream>
#include <utility>

namespace {
// Created on first use, so a chooser can be installed at any point of start-up. Until then the
// function is empty, which Select tests for.
OverlayList::Chooser& OverlayChooser() {
    static OverlayList::Chooser chooser;
    return chooser;
}
} // namespace

OverlayList::OverlayList() : title(res::IDS_OVERLAY_SELECT_TITLE) {}

void OverlayList::Reset() {
    for (CStr& name : files) name.Empty();
    for (CStr& text : texts) text.Empty();
}

bool OverlayList::ReadBody(std::istream& in) {
    constexpr int kNarrowField = 80;
    const std::uint8_t version = GetStoredVersion();
    // Version 1 holds 3 entries, versions 2 to 4 hold 8, and version 5 holds all 25.
    const std::size_t stored = version == 1 ? 3 : version < 5 ? 8 : kMaxOverlays;
    for (std::size_t i = 0; i < stored && in.good(); ++i) {
        if (version < 4) {
            files[i].ReadNarrowText(in, kNarrowField);
            // Of the narrow layouts only version 3 stores a text after each name. Reading one for
            // versions 1 and 2 would swallow the next name.
            if (version == 3)
                texts[i].ReadNarrowText(in, kNarrowField);
            else
                texts[i].Empty();
        } else {
            files[i].Read(in);
            texts[i].Read(in);
        }
    }
    return in.good();
}

bool OverlayList::WriteBody(std::ostream& out) const {
    for (std::size_t i = 0; i < kMaxOverlays && out.good(); ++i) {
        files[i].Write(out);
        texts[i].Write(out);
    }
    return out.good();
}

bool OverlayList::IsEmpty() const {
    for (const CStr& name : files)
        if (!name.IsEmpty()) return false;
    return true;
}

CStr OverlayList::GetName(std::size_t index) const { return index < kMaxOverlays ? files[index] : CStr(); }

void OverlayList::SetName(std::size_t index, const CStr& name) {
    if (index < kMaxOverlays) files[index] = name;
}

void OverlayList::SetSelector(std::int32_t kind, std::int32_t flags) {
    selectorKind = kind;
    // The extra bit is merged in on every call: flags of 128 are stored as 136.
    selectorFlags = flags | static_cast<std::int32_t>(kSelectorFlagBit);
}

void OverlayList::SetChooser(Chooser chooser) { OverlayChooser() = std::move(chooser); }

bool OverlayList::Select() {
    if (!OverlayChooser()) return false;
    std::vector<CStr> chosen;
    // Gaps close up here: names in entries 0 and 4 reach the chooser as items 0 and 1, and return
    // to entries 0 and 1 if confirmed.
    for (const CStr& name : files)
        if (!name.IsEmpty()) chosen.push_back(name);
    // The chooser edits a copy, so cancelling leaves the names and texts untouched.
    if (!OverlayChooser()(*this, chosen)) return false;
    Reset();
    for (std::size_t i = 0; i < chosen.size() && i < kMaxOverlays; ++i) files[i] = chosen[i];
    return true;
}
