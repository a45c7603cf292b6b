/*
 * Keeps the current report style record, reads it from its file on first use and writes it back on
 * request. The functions reach it through CurrentState, which answers the state of a living
 * ScopedReportStyle or else one static state. GetReportStyle builds the defaults and then tries
 * the file once, so both paths must be set before its first call. A later path change does not
 * read again, but it does decide where the next save goes.
 */
#include "report/model/ReportStyle.h"

#include "foundation/CDataArchive.h"
#include "platform/sys/PathMapping.h"
#include "platform/sys/TempFiles.h"
#include "report/model/CCrLfStreamBuf.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>

struct ScopedReportStyle::State {
    CStr stylePath;
    CStr logoPath;
    // Made on first use, after the logo path is known: the header's default logo is that path.
    std::optional<NRSDefaults::SReportStyleData> style;
    // Tells that a read was tried, not that it succeeded.
    bool loaded = false;
};

namespace {

// Returned by reference so that ScopedReportStyle can swap the pointer; null means the static
// state is in use.
ScopedReportStyle::State*& OverrideState() {
    static ScopedReportStyle::State* state = nullptr;
    return state;
}

ScopedReportStyle::State& CurrentState() {
    if (ScopedReportStyle::State* state = OverrideState()) return *state;
    static ScopedReportStyle::State state;
    return state;
}

// Needs state.style to hold a record already, as the archive reads into it.
void LoadStyle(ScopedReportStyle::State& state) {
    // Set before the early returns, so an empty path or a missing file also counts as the one
    // attempt.
    state.loaded = true;
    if (state.stylePath.IsEmpty()) return;
    CCrLfInputFile file(sys::ResolvePath(state.stylePath.ToUtf8()));
    if (!file.IsOpen()) return;
    CDataArchive archive(file);
    CDataContainer::Serialize(archive, *state.style);
    // A refused version leaves the record as it was: still the defaults.
}

// Whether a grid is drawn is kept per direction and scale, but the line kind only per major or
// minor, so both axes share it.
NRSDefaults::EGridStyle GridStyle(bool minor, int direction, bool linear) {
    const auto& style = GetReportStyle();
    if (!style.gridFlags[NRSDefaults::SReportStyleData::GridFlagIndex(minor, direction, linear)])
        return NRSDefaults::GRID_NONE;
    const std::int16_t kind = minor ? style.minorGridKind : style.majorGridKind;
    return kind != 0 ? NRSDefaults::GRID_LINE_2 : NRSDefaults::GRID_LINE_1;
}

} // namespace

void SetReportStylePath(const CStr& path) {
    CurrentState().stylePath = path;
}

void SetDefaultLogoPath(const CStr& path) {
    CurrentState().logoPath = path;
}

CStr GetDefaultLogoPath() {
    return CurrentState().logoPath;
}

NRSDefaults::SReportStyleData& GetReportStyle() {
    ScopedReportStyle::State& state = CurrentState();
    // The defaults must exist before LoadStyle, which reads over them.
    if (!state.style) state.style.emplace();
    if (!state.loaded) LoadStyle(state);
    return *state.style;
}

const NRSDefaults::SRSCommonHeader& GetReportStyleHeader() {
    return GetReportStyle().header;
}

const NRSDefaults::SSingleFontData& GetReportStyleFont(int slot) {
    return GetReportStyle().fonts[static_cast<std::size_t>(std::clamp(slot, 0, NRSDefaults::STYLE_SLOT_COUNT - 1))];
}

std::int32_t GetReportStyleFontSize(int slot) {
    return GetReportStyleFont(slot).size;
}

void GetCurveStyleDefaults(SCurveStyleDefaults& out) {
    const auto& style = GetReportStyle();
    out.curveLineWidth = style.curveLineWidth;
    out.markerHatch = style.markerHatch;
    out.frameLineWidth = style.frameLineWidth;
}

NRSDefaults::EGridStyle GetMajorGridStyle(int direction, bool linear) {
    return GridStyle(false, direction, linear);
}

NRSDefaults::EGridStyle GetMinorGridStyle(int direction, bool linear) {
    return GridStyle(true, direction, linear);
}

double GetSplitterFraction() {
    return GetReportStyle().splitterFraction;
}

void SetSplitterFraction(double fraction) {
    // std::clamp would pass a NaN through, since comparisons with it are false; infinities take
    // the same fallback of 0.2.
    GetReportStyle().splitterFraction = std::isfinite(fraction) ? std::clamp(fraction, 0.0, 1.0) : 0.2;
    SaveReportStyle();
}

bool SaveReportStyle() {
    // Asking for the record first loads it if that has not happened yet. Otherwise a save before
    // first use would replace the file with defaults.
    const NRSDefaults::SReportStyleData& style = GetReportStyle();
    const CStr& path = CurrentState().stylePath;
    if (path.IsEmpty()) return false;
    const std::filesystem::path target = sys::ResolvePath(path.ToUtf8());
    // The new file is made in the target's folder because a rename cannot cross file systems. A
    // bare file name has no parent path, hence ".".
    const std::string folder = target.has_parent_path() ? target.parent_path().string() : std::string(".");
    const std::string temporary = sys::MakeTempFile(folder, "reportstyle");
    if (temporary.empty()) return false;
    bool written = false;
    {
        // The inner block ends the stream's life before the file is renamed or removed.
        CCrLfOutputFile file(temporary);
        if (file.IsOpen()) {
            CDataArchive archive(file);
            // The same Serialize both loads and stores, so it takes a non-const record even here.
            CDataContainer::Serialize(archive, const_cast<NRSDefaults::SReportStyleData&>(style));
            written = archive.IsGood() && file.Close();
        }
    }
    std::error_code error;
    if (written) {
        // Keep the access rights of the file being replaced; a new one is readable by all.
        const auto status = std::filesystem::status(target, error);
        const auto rights = std::filesystem::exists(status)
                                ? status.permissions()
                                : std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                                      std::filesystem::perms::group_read | std::filesystem::perms::others_read;
        std::filesystem::permissions(temporary, rights, error);
        // The rename sets error afresh, so it alone decides the result; a failed change of rights
        // does not stop the save.
        std::filesystem::rename(temporary, target, error);
        if (!error) return true;
    }
    // Reached after a failed write as well as a failed rename; the old target is still in place.
    std::filesystem::remove(temporary, error);
    return false;
}

// m_previous keeps the override found here, so scopes can nest. They must end in reverse order, or
// the pointer would go back to a state already freed.
ScopedReportStyle::ScopedReportStyle(const CStr& stylePath, const CStr& logoPath)
    : m_state(std::make_unique<State>()), m_previous(OverrideState()) {
    m_state->stylePath = stylePath;
    m_state->logoPath = logoPath;
    OverrideState() = m_state.get();
}

ScopedReportStyle::~ScopedReportStyle() {
    // The body runs before m_state is destroyed, so the override does not point to a freed state.
    OverrideState() = m_previous;
}
