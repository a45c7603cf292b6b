#pragma once
// What a script run leaves for its report: plain records of the program (nothing of Python
// outlives the run), one output item per graphical, tabular or summary report, or one output
// record when the script failed or wrote to stderr.

#include "foundation/CStr.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

struct SUDRRange {
    bool autoMinimum = true;
    bool autoMaximum = true;
    double minimum = 0.0;
    double maximum = 0.0;
};

struct SUDRCurve {
    CStr name;
    std::vector<std::pair<double, double>> points;
    bool onYAxis = true;  // false: the curve belongs to the yy axis
    std::int32_t colour = -1;  // -1 automatic, else red + 256 × green + 65536 × blue
    std::int32_t lineStyle = 0;
    std::int32_t marker = 12;  // automatic
    std::int32_t graphType = 3;
    bool smooth = true;
};

struct SUDRGraph {
    CStr title;
    CStr xLabel, yLabel, yyLabel;
    bool xLinear = true, yLinear = true, yyLinear = true;
    bool xInverted = false, yInverted = false, yyInverted = false;
    SUDRRange xRange, yRange, yyRange;
    std::vector<SUDRCurve> curves;
    CStr barsControlName;
};

struct SUDRTableData {
    CStr name;
    // Each column: the header, the alignment text ("r", "l", "c"), then the cells.
    std::vector<std::vector<CStr>> columns;
};

struct SUDRTable {
    CStr title;
    std::vector<SUDRTableData> tables;
};

struct SUDRSummarySection {
    CStr name;
    std::vector<std::pair<CStr, CStr>> rows;
};

struct SUDRSummary {
    CStr title;
    std::vector<SUDRSummarySection> sections;
};

struct SUDROutput {
    CStr title;
    CStr stdoutText;
    CStr stderrText;
    CStr combinedText;
};

// Exactly one member is set; kind 0 to 3 by that member, 4 when none is.
struct OutputItemRef {
    std::shared_ptr<SUDROutput> output;
    std::shared_ptr<SUDRGraph> graph;
    std::shared_ptr<SUDRTable> table;
    std::shared_ptr<SUDRSummary> summary;

    int GetKind() const;
    // The set record's title, with the item's kind; the empty title and kind 4 when none is set.
    CStr GetTitle(int& kind) const;
};

class CUDRSubReport {
public:
    void AddOutput(std::shared_ptr<SUDROutput> record);
    void AddGraph(std::shared_ptr<SUDRGraph> record);
    void AddTable(std::shared_ptr<SUDRTable> record);
    void AddSummary(std::shared_ptr<SUDRSummary> record);
    void Add(OutputItemRef item) { m_items.push_back(std::move(item)); }
    void Clear() { m_items.clear(); }
    int GetCount() const { return static_cast<int>(m_items.size()); }
    // A copy; an empty item past the end.
    OutputItemRef GetItem(int index) const;
    int CountGraphs() const;
    // The n-th graph (or summary) among the items, counting from 0; empty when there is none.
    std::shared_ptr<SUDRGraph> GetGraph(int n) const;
    std::shared_ptr<SUDRSummary> GetSummary(int n) const;

private:
    std::vector<OutputItemRef> m_items;
};
