#pragma once
// A known distribution of slit pores (log-normal about 30 Å) and a synthetic kernel written as a
// model file, so a started program's DFT kinds can be checked against what went in.

#include "foundation/CNumMatrix.h"
#include "foundation/CStr.h"
#include "reporttypes/dft/models/CDFTModelSpecBase.h"
#include "reporttypes/dft/models/DFTModelFileWriter.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

struct SSlitModelData {
    std::vector<std::pair<double, double>> rows;  // relative pressure, quantity adsorbed
    double trueVolume = 0.0;                      // the distribution's total pore volume
    CDFTModelSpecBase header;                     // the model's header as written
};

// Writes "<folder>/slit.dft"; false when the file could not be written.
inline bool WriteKnownSlitModel(const std::string& folder, SSlitModelData& data) {
    std::vector<double> widths, pressures;
    for (int j = 0; j < 40; ++j) widths.push_back(4.0 * std::pow(10.0, j * 2.0 / 39.0));
    for (int i = 0; i < 120; ++i) pressures.push_back(0.0005 * std::pow(10.0, i * std::log10(0.98 / 0.0005) / 119.0));
    CNumMatrix kernel(static_cast<std::uint32_t>(pressures.size()), static_cast<std::uint32_t>(widths.size()));
    std::vector<double> area(widths.size());
    data.trueVolume = 0.0;
    for (std::size_t j = 0; j < widths.size(); ++j) {
        const double z = (std::log10(widths[j]) - std::log10(30.0)) / 0.15;
        area[j] = 50.0 * std::exp(-0.5 * z * z);
        data.trueVolume += area[j] / 2.0 * widths[j] * 1e-4;
    }
    data.rows.clear();
    for (std::size_t i = 0; i < pressures.size(); ++i) {
        double q = 0.0;
        for (std::size_t j = 0; j < widths.size(); ++j) {
            const double pc = std::exp(-20.0 / widths[j]);
            kernel(i, j) = (0.05 + 0.95 / (1.0 + std::exp(-(std::log(pressures[i]) - std::log(pc)) / 0.1))) * 1e-3;
            q += kernel(i, j) * area[j];
        }
        data.rows.emplace_back(pressures[i], q);
    }
    data.header.Set(eDFTPoreSize, eDFTTypeDFT, eDFTSlit, 77.0, u"N2", u"Known slit pores");
    return WriteDFTModelFile(CStr::FromUtf8(folder + "/slit.dft"), 2, data.header, -1.0,
                             CNumVector<double>(static_cast<std::uint32_t>(pressures.size()), pressures.data()),
                             CNumVector<double>(static_cast<std::uint32_t>(widths.size()), widths.data()), kernel);
}
