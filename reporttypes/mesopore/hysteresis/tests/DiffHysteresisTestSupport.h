#pragma once
// A sample with hysteresis scans (cycle 0 up to 0.45 and down to 0.28, then scans turning at
// 0.65 and 0.85) and an installed synthetic kernel whose widths fill at exp(-40 / w), so each
// scan's fit reaches one width further; the sample's options hold a difference-hysteresis kind.

#include "reporttypes/dft/tests/DFTReportTestSupport.h"
#include "reporttypes/mesopore/hysteresis/CDiffHysteresisReport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace dhtest {

inline const std::vector<double> kWidths = {10, 14, 20, 28, 40, 56, 80, 112, 160};

// The pressure at which width w fills.
inline double FillPressure(double w) { return std::exp(-40.0 / w); }

// One width's amount at p: a smooth step at its filling pressure, about one unit of volume
// kernel once filled.
inline double KernelAt(double p, double w) { return w / 0.892 / (1.0 + std::exp(-(p - FillPressure(w)) / 0.02)); }

inline double Amount(double p) {
    double q = 0.0;
    for (double w : kWidths) q += 40.0 * KernelAt(p, w);
    return q;
}

// Cycle 0 up to 0.45 and down to 0.28 (the desorption branch, scan 0), then scans turning at
// 0.65 and 0.85; each desorption lies 5 per cent above the adsorption.
struct SScanRows {
    std::vector<std::pair<double, double>> rows;
    std::uint16_t adsorption = 0;
    std::uint16_t desorption = 0;
};

inline SScanRows ScanningRows() {
    SScanRows s;
    for (double p : {0.01, 0.02, 0.04, 0.07, 0.1, 0.15, 0.2, 0.25, 0.3, 0.35, 0.4, 0.45}) s.rows.emplace_back(p, Amount(p));
    s.adsorption = static_cast<std::uint16_t>(s.rows.size());
    for (double p : {0.42, 0.38, 0.34, 0.28}) s.rows.emplace_back(p, 1.05 * Amount(p));
    s.desorption = 5;  // the turning point counted in both
    for (double p : {0.33, 0.4, 0.5, 0.58, 0.65}) s.rows.emplace_back(p, Amount(p));
    for (double p : {0.6, 0.5, 0.4, 0.31}) s.rows.emplace_back(p, 1.05 * Amount(p));
    for (double p : {0.36, 0.5, 0.65, 0.75, 0.85}) s.rows.emplace_back(p, Amount(p));
    for (double p : {0.8, 0.7, 0.6, 0.5, 0.4, 0.32}) s.rows.emplace_back(p, 1.05 * Amount(p));
    return s;
}

class DiffHysteresisSample {
public:
    DiffHysteresisSample() {
        std::vector<double> p;
        for (int i = 0; i < 40; ++i) p.push_back(0.01 * std::pow(95.0, i / 39.0));
        std::vector<std::vector<double>> k(p.size(), std::vector<double>(kWidths.size()));
        for (std::size_t i = 0; i < p.size(); ++i)
            for (std::size_t j = 0; j < kWidths.size(); ++j) k[i][j] = KernelAt(p[i], kWidths[j]);
        header.Set(eDFTPoreSize, eDFTTypeDFT, eDFTSlit, 77.0, u"N2", u"Scan model");
        header.m_modelFile = folder.File("scan.dft");
        EXPECT_TRUE(WriteDFTModelFile(header.m_modelFile, 2, header, 0.5, DFTVector(p), DFTVector(kWidths), DFTMatrix(k)));
        header.m_headerRead = true;
        models.Add(header);
        static_cast<CDFTModelSpecBase&>(data.kind->m_model).Assign(header);
    }
    void Scans() {
        const SScanRows s = ScanningRows();
        data.sample.SetRows(s.rows);
        data.sample.adsorptionCount = s.adsorption;
        data.sample.desorptionCount = s.desorption;
    }
    int Count(unsigned id) const {
        const auto& texts = data.kind->GetErrorTexts();
        return static_cast<int>(std::count(texts.begin(), texts.end(), CStr(id)));
    }

    DFTTempFolder folder;
    ScopedDFTModels models;
    CDFTModelSpecBase header;
    DFTSample<CDiffHysteresisReport> data;
};

} // namespace dhtest
