#pragma once
// A known distribution of slit pores (log-normal about 30 Å) and a synthetic kernel written as a
// model file, so a started program's DFT kinds can be checked against what went in; and a slit
// kernel that reaches down to micropores.

#include "foundation/CNumMatrix.h"
#include "foundation/CStr.h"
#include "reporttypes/dft/models/CDFTModelSpecBase.h"
#include "reporttypes/dft/models/DFTModelFileWriter.h"

#include <algorithm>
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

// Slit pores of 3.5 to 500 Å over P/Po 1e-6 to 0.99: a film on the walls until the pore fills
// at P/Po exp(-46 / width) (a 4 Å pore below 1e-5, a 20 Å one at 0.1), and a filled pore holding
// its own volume as liquid nitrogen (0.0015468 cm3 liquid a cm3 STP), as a density-functional
// kernel's do. Writes "<folder>/micropores.dft" with the header given back; false when the file
// could not be written.
inline bool WriteMicroporeSlitModel(const std::string& folder, CDFTModelSpecBase& header) {
    std::vector<double> widths, pressures;
    for (int j = 0; j < 40; ++j) widths.push_back(3.5 * std::pow(500.0 / 3.5, j / 39.0));
    for (int i = 0; i < 120; ++i) pressures.push_back(1e-6 * std::pow(0.99 / 1e-6, i / 119.0));
    CNumMatrix kernel(static_cast<std::uint32_t>(pressures.size()), static_cast<std::uint32_t>(widths.size()));
    for (std::size_t i = 0; i < pressures.size(); ++i)
        for (std::size_t j = 0; j < widths.size(); ++j) {
            // cm3 STP a m2 of wall: the slit's half width of liquid, or a film of up to a monolayer.
            const double filled = widths[j] / 2.0 * 1e-4 / 0.0015468;
            const double film = std::min(filled, 0.23 * 50.0 * pressures[i] / (1.0 + 50.0 * pressures[i]));
            const double share = 1.0 / (1.0 + std::exp(-(std::log(pressures[i]) + 46.0 / widths[j]) / 0.1));
            kernel(static_cast<std::uint32_t>(i), static_cast<std::uint32_t>(j)) = film + (filled - film) * share;
        }
    header.Set(eDFTPoreSize, eDFTTypeDFT, eDFTSlit, 77.35, u"N2", u"Micropore slits");
    // A pore counts as filled once it holds half the liquid's density (mol/cm3).
    return WriteDFTModelFile(CStr::FromUtf8(folder + "/micropores.dft"), 2, header, 0.5 * 1.0 / 0.0015468 / 22414.0,
                             CNumVector<double>(static_cast<std::uint32_t>(pressures.size()), pressures.data()),
                             CNumVector<double>(static_cast<std::uint32_t>(widths.size()), widths.data()), kernel);
}
