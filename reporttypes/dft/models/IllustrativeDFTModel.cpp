/*
 * Builds a synthetic kernel from closed formulas and writes it as a model file.
 * IllustrativeFilmThickness gives the wall film, IllustrativePoreAmount adds condensation to it,
 * and MakeIllustrativeDFTModel evaluates that amount for each pair of pressure and width.
 */
#include "reporttypes/dft/models/IllustrativeDFTModel.h"

#include "foundation/CStr.h"
#include "reporttypes/dft/models/DFTModelFileWriter.h"

#include <cmath>
#include <vector>

namespace {

constexpr double kBathTemperature = 77.35;
constexpr double kBETConstant = 100.0;
// 0.162 nm² a molecule and 0.0015468 cm³ of liquid a cm³ STP.
constexpr double kMonolayer = 3.5538;
constexpr double kLiquidFactor = 0.0015468;
constexpr double kKelvinConstant = 9.53;  // Å
constexpr double kBETEnd = 0.30;
constexpr double kBlendEnd = 0.50;
// A column counts as filled at 95% of the liquid's density (mol/cm³, the volume-kernel scale).
constexpr double kLiquidDensity = 1.0 / (kLiquidFactor * 22414.0);
// About 0.0274: 0.95 times 1 / (0.0015468 * 22414), which is 0.02884.
constexpr double kFilledDensity = 0.95 * kLiquidDensity;

double BETThickness(double x) {
    return kMonolayer * kBETConstant * x / ((1.0 - x) * (1.0 - x + kBETConstant * x));
}

// The root's argument stays positive for x up to 1; at x = 0.50 the result is about 6.46 Å.
double HarkinsJura(double x) { return std::sqrt(13.99 / (0.034 - std::log10(x))); }

} // namespace

double IllustrativeFilmThickness(double x) {
    if (x <= kBETEnd) return BETThickness(x);
    if (x >= kBlendEnd) return HarkinsJura(x);
    const double s = (x - kBETEnd) / (kBlendEnd - kBETEnd);
    // The cubic weight has zero slope at both ends, so the curve joins without a kink; at x = 0.40
    // both formulas count half.
    const double w = s * s * (3.0 - 2.0 * s);
    return (1.0 - w) * BETThickness(x) + w * HarkinsJura(x);
}

// A pore fills when the radius left inside the film is no larger than the Kelvin radius. At x =
// 0.5 that radius is about 6.87 Å and the film 6.46 Å, so pores up to about 26.7 Å are full. x
// must stay below 1, where the logarithm becomes zero.
double IllustrativePoreAmount(double x, double width) {
    const double t = IllustrativeFilmThickness(x);
    const double core = width / 2.0 - t;
    // Liquid volume per wall area in Å (1 Å on 1 m² is 1e-4 cm³).
    const bool filled = core <= kKelvinConstant / (2.0 * -std::log(x));
    // Cross-section over perimeter: width/4 for a full cylinder, t(1 - t/width) for a ring of
    // thickness t. Both agree at t = width/2.
    const double liquid = filled ? width / 4.0 : t * (1.0 - t / width);
    return liquid * 1e-4 / kLiquidFactor;
}

SIllustrativeDFTModel MakeIllustrativeDFTModel() {
    SIllustrativeDFTModel model;
    // 30 pressures a decade-spaced from 0.001 to 0.1, then steps of 0.01 to 0.99 and 0.995.
    std::vector<double> pressures;
    // Stops at about 0.086, because 0.1 itself comes from the next loop (i = 10) and must not
    // appear twice.
    for (int i = 0; i < 30; ++i) pressures.push_back(0.001 * std::pow(100.0, i / 30.0));
    for (int i = 10; i <= 99; ++i) pressures.push_back(i / 100.0);
    pressures.push_back(0.995);
    constexpr int kWidths = 60;
    constexpr double kNarrowest = 17.0, kWidest = 1000.0;
    model.pressures = CNumVector<double>(static_cast<std::uint32_t>(pressures.size()), pressures.data());
    model.widths = CNumVector<double>(kWidths);
    for (int j = 0; j < kWidths; ++j)
        model.widths[static_cast<std::uint32_t>(j)] = kNarrowest * std::pow(kWidest / kNarrowest, j / (kWidths - 1.0));
    model.kernel = CNumMatrix(model.pressures.GetCount(), model.widths.GetCount());
    for (std::uint32_t i = 0; i < model.pressures.GetCount(); ++i)
        for (std::uint32_t j = 0; j < model.widths.GetCount(); ++j)
            model.kernel(i, j) = IllustrativePoreAmount(model.pressures[i], model.widths[j]);
    model.rhoMin = kFilledDensity;
    model.header.Set(eDFTPoreSize, eDFTTypeOther, eDFTCylinder, kBathTemperature, u"N2",
                     u"Illustrative N2 77 K cylinders (not DFT)");
    model.header.m_label = u"Illustrative model, not a density-functional kernel";
    model.header.m_description =
        u"Illustrative model, not a density-functional kernel: a statistical film (BET C 100 below P/Po 0.3, "
        u"Harkins-Jura above 0.5) and Kelvin condensation with a cylindrical meniscus (adsorption branch) in "
        u"cylindrical pores of 17 to 1000 A.";
    return model;
}

bool WriteIllustrativeDFTModel(const CStr& path) {
    const SIllustrativeDFTModel model = MakeIllustrativeDFTModel();
    return WriteDFTModelFile(path, 2, model.header, model.rhoMin, model.pressures, model.widths, model.kernel);
}
