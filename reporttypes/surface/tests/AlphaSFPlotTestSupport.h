#pragma once
// A sample whose report options hold an alpha-s and an f-plot kind (either may be left out),
// with its collected table over them and a file name of its own, and the reference data the
// calculation tests compare with.

#include "reporttypes/surface/alphas/CAlphaSReportType.h"
#include "reporttypes/surface/fplot/CFPlotReportType.h"
#include "reporttypes/surface/tests/AlphaSFPlotReferenceData.inc"
#include "reporttypes/surface/tests/BETTestSupport.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

class AlphaSSample : public TestSample {
public:
    explicit AlphaSSample(CStr file = u"/data/alphas.SMP", bool withAlphaS = true, bool withFPlot = true)
        : TestSample({}), file(std::move(file)) {
        if (withAlphaS) {
            alphas = std::make_unique<CAlphaSReportType>(&options);
            kinds.Append(alphas.get());
        }
        if (withFPlot) {
            fplot = std::make_unique<CFPlotReportType>(&options);
            kinds.Append(fplot.get());
        }
        collected = std::make_unique<CPressureTable>(kinds);
        collected->RemoveAll();
    }
    ~AlphaSSample() override { collected.reset(); }

    CFileSpec GetSampleFileSpec() const override { return CFileSpec(file); }

    // Rows of (relative pressure, quantity); the absolute pressure is 760 times the relative.
    void SetRelativeRows(const std::vector<std::pair<double, double>>& rows) {
        collected->RemoveAll();
        collected->SetSize(static_cast<std::uint16_t>(rows.size()));
        for (std::size_t i = 0; i < rows.size(); ++i)
            collected->GetRow(static_cast<std::uint16_t>(i)) =
                CPressureData(rows[i].first * 760.0, rows[i].first, rows[i].second);
    }

    std::unique_ptr<GAD> MakeDataSet(double densityFactor = alphasref::kDensity) {
        auto dataSet = std::make_unique<GAD>(this);
        adsorptionCount = static_cast<std::uint16_t>(collected->GetCount());
        desorptionCount = 0;
        FillDataSet(*dataSet);
        dataSet->densityFactor = densityFactor;
        return dataSet;
    }

    // The reference sample isotherm of the generated data.
    void SetReferenceRows() {
        std::vector<std::pair<double, double>> rows;
        for (std::size_t k = 0; k < std::size(alphasref::kPressures); ++k)
            rows.emplace_back(alphasref::kPressures[k], alphasref::kQuantities[k]);
        SetRelativeRows(rows);
    }
    // The generated reference curve and area on the alpha-s kind, the reference isotherm and a
    // file on the f-plot kind.
    void SetReferenceCurves() {
        if (alphas) {
            alphas->m_ReferenceCurve.RemoveAll();
            for (std::size_t k = 0; k < std::size(alphasref::kReferencePressures); ++k)
                AppendPoint(alphas->m_ReferenceCurve, alphasref::kReferencePressures[k], alphasref::kReferenceAlphaS[k]);
            alphas->m_ReferenceArea = DSurfaceArea0(alphasref::kReferenceArea);
        }
        if (fplot) {
            fplot->m_ReferencePoints.RemoveAll();
            for (std::size_t k = 0; k < std::size(alphasref::kReferencePressures); ++k)
                AppendPoint(fplot->m_ReferencePoints, alphasref::kReferencePressures[k],
                            alphasref::kReferenceQuantities[k]);
            fplot->m_ReferenceFile = CFileSpec(u"/data/reference/silica.SMP");
        }
    }

    static void AppendPoint(GADPointTable& table, double x, double y) {
        const std::uint16_t n = table.GetCount();
        table.SetSize(static_cast<std::uint16_t>(n + 1));
        table[n] = CVHPoint(x, y);
    }

    std::unique_ptr<CAlphaSReportType> alphas;
    std::unique_ptr<CFPlotReportType> fplot;
    CStr file;
};

inline std::size_t AlphaSErrorCount(const CReport& kind, const CStr& text) {
    const auto& errors = kind.GetErrorTexts();
    return static_cast<std::size_t>(std::count(errors.begin(), errors.end(), text));
}
