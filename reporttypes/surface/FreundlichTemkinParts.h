#pragma once
// What the Freundlich and Temkin kinds have in common: the same four parts (errors, table, a
// linear plot, the isotherm plot) with the same switches and plot settings, two checks of
// their results in the same rows, and a data set drawn as markers with the model (isotherm
// plot) or the fitted line (linear plot). Each kind keeps its own record, identity and results.

#include "foundation/CStr.h"
#include "reporttypebase/GAD.h"
#include "reporttypebase/ReportColumnPool.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

class CColumnTable;
class CLabelValueTable;
class CPlotData;
class CReportDataItemBase;
class CReportGraphCurve;
class CReportGraphData;
class CReportPageData;
class CReportType;
class GADList;
template <class T>
struct TNumericDesc;

namespace freundlich_temkin {

// A kind's part switches and the settings of its two plots.
struct SParts {
    std::int16_t table;
    std::int16_t linearPlot;
    const CPlotData& linearOptions;
    std::int16_t isothermPlot;
    const CPlotData& isothermOptions;
};

// The parts in order: the error part when a data set failed, then each part switched on (1).
std::uint16_t PartCount(const SParts& parts, bool failed);
// The kind of part `part` (0 errors, 1 table, 2 linear plot, 3 isotherm plot), -1 past them.
int PartKind(const SParts& parts, bool failed, int part);
// "<kind title>: <part title>" of a part kind, empty for -1.
CStr PartTitle(unsigned kindTitleId, int kind);
// Whether a plot shown overlays the other samples.
bool OverlaysSamples(const SParts& parts);
// The part rows of the options listing in `table` (below the kind's own rows), then each shown
// plot's axis settings; the last item.
CReportDataItemBase* AppendPartOptions(CLabelValueTable& table, CReportPageData* page, CReportDataItemBase* previous,
                                       const SParts& parts, bool showLabels);

// A stored quantity or plot limit inside its limits; NaN is outside.
bool QuantityWithin(const TNumericDesc<double>& desc, double value);
bool PlotLimitsWithin(const CPlotData& plot, double lowX, double highX, double lowY, double highY);

// A check's row pair in `table` when one is given: the label (without its colon), the failure
// or passed text, the failure's note. True when the check passed.
bool AddCheck(CLabelValueTable* table, bool fails, unsigned labelId, unsigned failedId, unsigned noteId);
// The validation details: the not-generated notice when the run failed, else the kind's checks
// (`addChecks`) in a table under its name.
CReportDataItemBase* AppendValidationTable(CReportType& kind, CReportPageData& page, GADList& list,
                                           CReportDataItemBase* previous,
                                           const std::function<void(CLabelValueTable&)>& addChecks);

// A resource format with one argument; a format that does not take it shows as it stands.
CStr FormatText(unsigned formatId, const CStr& argument);
double ToDisplay(const TNumericDesc<double>& desc, double internal);
// The point table's columns right-aligned, with their widths and number formats.
void SetColumnFormats(CColumnTable& columns, std::span<const std::int32_t> widths,
                      std::span<const TNumericDesc<double>* const> formats);

struct SAxis {
    CStr title;
    const TNumericDesc<double>& desc;
};
// The isotherm plot's x axis: the absolute pressure.
SAxis PressureAxis();
// A plot's graph below `previous`: its title, the two axes with their titles and the plot
// settings' ranges in display units (x may run backwards, y never).
CReportGraphData* AddPlotGraph(CReportPageData& page, CReportDataItemBase* previous, const CStr& title,
                               const CPlotData& plot, const SAxis& x, const SAxis& y);

// The columns a kind's plots are filled from and the lists they are converted into, kept from one
// report to the next: a rebuilt report takes no fresh memory for its points.
struct SPlotBuffers {
    CReportColumnPool columns;
    std::vector<double> x;
    std::vector<double> y;
};
// A data set's points as markers in display units, in the colour and marker of `series`; null
// when the graph takes no curve.
CReportGraphCurve* AddPointsCurve(CReportGraphData& graph, SPlotBuffers& buffers, const CStr& name,
                                  const GADPointTable& points, const TNumericDesc<double>& xDesc,
                                  const TNumericDesc<double>& yDesc, std::uint16_t series);
// The model as a line linked to the markers of `points` in a lighter colour; it shares their
// pressure column when it has a value for each of the `pointCount` points.
void AddModelCurve(CReportGraphData& graph, SPlotBuffers& buffers, CReportGraphCurve& points, std::size_t pointCount,
                   const CStr& name, const GADPointTable& model, const TNumericDesc<double>& xDesc,
                   const TNumericDesc<double>& yDesc, std::uint16_t series);
// The fitted line through the markers of `curve`, in display units, in the model's colour.
void SetFitLine(CReportGraphCurve& curve, double slope, double intercept, std::uint16_t series);

} // namespace freundlich_temkin
