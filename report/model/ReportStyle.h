#pragma once
// The process-wide report style and its file. Start-up sets both paths before the first report
// is built; the record is read from the file once, on first use, and the defaults stand when
// there is no file or it cannot be read.

#include "foundation/CStr.h"
#include "report/model/SReportStyleData.h"

#include <cstdint>
#include <memory>

void SetReportStylePath(const CStr& path);
void SetDefaultLogoPath(const CStr& path);
CStr GetDefaultLogoPath();

NRSDefaults::SReportStyleData& GetReportStyle();
const NRSDefaults::SRSCommonHeader& GetReportStyleHeader();
// A slot outside 0 to 10 gives the nearer slot.
const NRSDefaults::SSingleFontData& GetReportStyleFont(int slot);
std::int32_t GetReportStyleFontSize(int slot);

struct SCurveStyleDefaults {
    std::int16_t curveLineWidth = 0;
    std::int32_t markerHatch = 0;
    std::int16_t frameLineWidth = 0;
};
void GetCurveStyleDefaults(SCurveStyleDefaults& out);

// direction 0 is the x axis, 1 the y axis; `linear` is whether the axis scale is linear.
NRSDefaults::EGridStyle GetMajorGridStyle(int direction, bool linear);
NRSDefaults::EGridStyle GetMinorGridStyle(int direction, bool linear);

double GetSplitterFraction();
// Stores the fraction (kept within 0 to 1) and saves the file at once.
void SetSplitterFraction(double fraction);

// Writes the style to its file through a new file that then replaces the old one, so a failed
// save keeps the previous file. False when anything could not be written.
bool SaveReportStyle();

// For tests: a fresh style state (paths, record not yet loaded) while it lives.
class ScopedReportStyle {
public:
    explicit ScopedReportStyle(const CStr& stylePath = CStr(), const CStr& logoPath = CStr());
    ~ScopedReportStyle();
    ScopedReportStyle(const ScopedReportStyle&) = delete;
    ScopedReportStyle& operator=(const ScopedReportStyle&) = delete;

    struct State;

private:
    std::unique_ptr<State> m_state;
    State* m_previous;
};
