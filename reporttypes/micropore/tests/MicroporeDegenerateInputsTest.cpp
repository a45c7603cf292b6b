// Isotherms no micropore figure can come from, through each micropore kind's run: a quantity of
// 0 among the points, quantities that are all 0, not numbers or all the same (to rounding), a
// temperature the analysis conditions cannot hold or at which no point has a width, amounts that
// fall as the pressure rises. Each fails its data set with the reason its kind gives for that
// cause, or leaves the point out and reports what the isotherm without it gives. A plateau that
// settles a little is none of these: its kinds take it as it is.
#include "reporttypes/micropore/tests/DubininTestSupport.h"
#include "reporttypes/micropore/tests/HKTestSupport.h"
#include "reporttypes/micropore/tests/MPTestSupport.h"
#include "resources/ids/DubininReport.h"
#include "resources/ids/HKReport.h"
#include "resources/ids/MPReport.h"
#include "foundation/AnalysisQuantityTypes.h"
#include "foundation/MessageFormat.h"

#include <boost/format.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

using MicroporeRows = std::vector<std::pair<double, double>>;

enum class EMicroporeKind { Dubinin, HK, MP };

// What a run left: whether the first data set has a result, the figure a test compares, and
// every text of the error list.
struct SMicroporeOutcome {
    bool usable = false;
    std::array<double, 2> figures{};  // Dubinin: W0 of Radushkevich and of Astakhov
    std::vector<std::u16string> texts;
};

std::vector<std::u16string> MicroporeTexts(const CReport& report) {
    std::vector<std::u16string> texts;
    for (const CStr& text : report.GetErrorTexts()) texts.push_back(text.Str());
    return texts;
}

SMicroporeOutcome RunMicropore(EMicroporeKind kind, const MicroporeRows& rows, double temperature,
                               std::array<std::uint16_t, 3> methods) {
    SMicroporeOutcome out;
    GADList list;
    switch (kind) {
    case EMicroporeKind::Dubinin: {
        DubininSample sample;
        sample.SetRelativeRows(rows);
        sample.temperature = temperature;
        CDubininReportType& dubinin = *sample.dubinin;
        dubinin.m_methodFlags = methods;
        dubinin.m_radRange = dubinin.m_astRange = {0.0005, 0.5};
        list.Append(sample.MakeDataSet());
        out.usable = dubinin.DoPlotReport(list, 1);
        if (const SDubininResults* r = dubinin.GetResults(0)) out.figures = {r->RadMicroporeVolume, r->AstMicroporeVolume};
        out.texts = MicroporeTexts(dubinin);
        break;
    }
    case EMicroporeKind::HK: {
        HKSample sample;
        sample.SetRelativeRows(rows);
        sample.temperature = temperature;
        list.Append(sample.MakeDataSet());
        out.usable = sample.hk->DoPlotReport(list, 1) && sample.hk->GetCalc(0).m_status == CHKCalc::eComputed;
        out.figures = {sample.hk->GetCalc(0).m_maxVolume, sample.hk->GetCalc(0).m_medianWidth};
        out.texts = MicroporeTexts(*sample.hk);
        break;
    }
    case EMicroporeKind::MP: {
        MPSample sample;
        sample.SetRelativeRows(rows);
        list.Append(sample.MakeDataSet());
        out.usable = sample.mp->DoPlotReport(list, 1) && sample.mp->GetResults(0) != nullptr;
        out.texts = MicroporeTexts(*sample.mp);
        break;
    }
    }
    return out;
}

// A Dubinin-Radushkevich isotherm, W = 200 exp(-0.05 ln²(1/p)).
MicroporeRows MicroporeDRRows() {
    MicroporeRows rows;
    for (double p : {0.001, 0.005, 0.01, 0.05, 0.1, 0.2}) rows.emplace_back(p, 200.0 * std::exp(-0.05 * std::pow(std::log(1.0 / p), 2.0)));
    return rows;
}

// The same pressures with the amounts in the opposite order: the less, the more gas offered.
MicroporeRows MicroporeFalling(MicroporeRows rows) {
    std::vector<double> amounts;
    for (const auto& row : rows) amounts.push_back(row.second);
    std::reverse(amounts.begin(), amounts.end());
    for (std::size_t i = 0; i < rows.size(); ++i) rows[i].second = amounts[i];
    return rows;
}

MicroporeRows MicroporeWith(MicroporeRows rows, std::pair<double, double> row) {
    rows.push_back(row);
    std::sort(rows.begin(), rows.end());
    return rows;
}

std::u16string MicroporeText(unsigned id) { return CStr(id).Str(); }

// An HK reason that names the analysis temperature.
std::u16string MicroporeAtTemperature(unsigned id, double kelvin) {
    boost::wformat text = FormatFromResource(id);
    text % DBathTemp(kelvin).FormatWithUnit();
    return CStr(text).Str();
}

MicroporeRows MicroporeAmounts(MicroporeRows rows, double amount) {
    for (auto& row : rows) row.second = amount;
    return rows;
}

// One amount as two reductions of it store it: every other point a bit above.
MicroporeRows MicroporeLastBits(MicroporeRows rows, double amount) {
    for (std::size_t i = 0; i < rows.size(); ++i) rows[i].second = i % 2 ? std::nextafter(amount, 1e9) : amount;
    return rows;
}

// A micropore filling measured from above its filling pressure, every point on its plateau, which
// ends lower than it starts by `fall`: 0.9 % is a small free-space error's tilt, 8 % no plateau's.
// All inside the HK kind's range (to P/Po 0.18).
MicroporeRows MicroporePlateau(double fall) {
    MicroporeRows rows;
    for (double p : {0.02, 0.04, 0.06, 0.08, 0.1, 0.12, 0.15}) rows.emplace_back(p, 150.0 * (1.0 - fall * (p - 0.02) / 0.13));
    return rows;
}

TEST(MicroporeDegenerateInputsTest, EachFailsWithItsReasonOrLeavesThePointOut) {
    const MicroporeRows dr = MicroporeDRRows();
    const MicroporeRows hk = HKLangmuirRows();
    MicroporeRows mp;
    for (int k = 0; k < 20; ++k) mp.emplace_back(0.01 + 0.03 * k, 100.0 + 10.0 * k);
    constexpr std::array<std::uint16_t, 3> both = {1, 1, 1}, radushkevich = {0, 1, 0}, astakhov = {1, 0, 1};
    struct Case {
        const char* what;
        EMicroporeKind kind;
        MicroporeRows rows;
        double temperature;
        std::array<std::uint16_t, 3> methods;
        bool usable;
        // Each the start of exactly one text of the error list.
        std::vector<std::u16string> reasons;
        // Usable runs: the isotherm whose figures the run must give.
        MicroporeRows same = {};
        // Texts the list may not hold.
        std::vector<std::u16string> absent = {};
    };
    const std::u16string computed = MicroporeText(res::IDS_MP_RESULT_NOTICE);
    const std::u16string radushkevichCode = u"1017- (INTERNAL) Cannot calculate Radushkevich: bad least squares data.";
    const Case cases[] = {
        {"Dubinin as measured", EMicroporeKind::Dubinin, dr, 77.35, both, true, {}},
        // Once taken as log 1e-9 and kept: V0 of 1,732 where the points alone give 0.495.
        {"Dubinin with a quantity of 0", EMicroporeKind::Dubinin, MicroporeWith(dr, {0.02, 0.0}), 77.35, both, true, {}, dr},
        // Once E = 1.4e12 kJ/mol.
        // The reason once came from both fits, then the Radushkevich fit's code text.
        {"Dubinin with every quantity 0", EMicroporeKind::Dubinin, {{0.001, 0.0}, {0.01, 0.0}, {0.1, 0.0}}, 77.35, both, false,
         {MicroporeText(res::IDS_DUB_NO_AMOUNT), MicroporeText(res::IDS_DUB_AST_FIT_FAILED)}, {}, {radushkevichCode}},
        // Once "fewer than two points in the data set" of three, and a failed BET report.
        {"Dubinin with every quantity not a number", EMicroporeKind::Dubinin,
         MicroporeAmounts(dr, std::numeric_limits<double>::quiet_NaN()), 77.35, both, false,
         {MicroporeText(res::IDS_DUB_NO_NUMBER)}, {}, {MicroporeText(res::IDS_DUB_TOO_FEW_POINTS)}},
        // The rounding of a flat line's slope (-1.07e-15) once passed for a fall: E = 2.99e7 kJ/mol.
        {"Radushkevich on equal amounts", EMicroporeKind::Dubinin, MicroporeAmounts(dr, 150.0), 77.35, radushkevich, false,
         {MicroporeText(res::IDS_DUB_AMOUNTS_FLAT)}, {}, {radushkevichCode}},
        {"Radushkevich on amounts equal but for rounding", EMicroporeKind::Dubinin, MicroporeLastBits(dr, 150.0), 77.35,
         radushkevich, false, {MicroporeText(res::IDS_DUB_AMOUNTS_FLAT)}, {}, {radushkevichCode}},
        {"Astakhov on equal amounts", EMicroporeKind::Dubinin, MicroporeAmounts(dr, 150.0), 77.35, astakhov, false,
         {MicroporeText(res::IDS_DUB_AMOUNTS_FLAT), MicroporeText(res::IDS_DUB_AST_FIT_FAILED)}},
        // Three points in the range, one of them 0: too few is said of those with an amount.
        {"Astakhov with a 0 among three in range", EMicroporeKind::Dubinin, {{0.001, 50.0}, {0.01, 0.0}, {0.1, 120.0}}, 77.35,
         astakhov, false, {MicroporeText(res::IDS_DUB_AST_TOO_FEW_ADSORBED)}, {}, {MicroporeText(res::IDS_DUB_AST_RANGE_TOO_FEW)}},
        {"Dubinin at 1e-5 K", EMicroporeKind::Dubinin, dr, 1e-5, both, false, {MicroporeText(res::IDS_DUB_NO_TEMPERATURE)}},
        {"Dubinin at 999.5 K", EMicroporeKind::Dubinin, dr, 999.5, both, false, {MicroporeText(res::IDS_DUB_NO_TEMPERATURE)}},
        // The field's upper limit is a temperature it holds.
        {"Dubinin at 999 K", EMicroporeKind::Dubinin, dr, 999.0, both, true, {}, dr, {MicroporeText(res::IDS_DUB_NO_TEMPERATURE)}},
        {"Dubinin at 0.001 K", EMicroporeKind::Dubinin, dr, 0.001, radushkevich, true, {}},
        {"Radushkevich on falling amounts", EMicroporeKind::Dubinin, MicroporeFalling(dr), 77.35, radushkevich, false,
         {MicroporeText(res::IDS_DUB_AMOUNTS_DO_NOT_RISE)}, {}, {radushkevichCode}},
        {"Astakhov on falling amounts", EMicroporeKind::Dubinin, MicroporeFalling(dr), 77.35, astakhov, false,
         {MicroporeText(res::IDS_DUB_AMOUNTS_DO_NOT_RISE), MicroporeText(res::IDS_DUB_AST_FIT_FAILED)}},
        {"HK as measured", EMicroporeKind::HK, hk, 77.35, both, true, {}},
        // Once status 0 with a median width of 7,401 A.
        {"HK at 1e-5 K", EMicroporeKind::HK, hk, 1e-5, both, false, {MicroporeText(res::IDS_HK_ZERO_TEMPERATURE)}},
        {"HK on falling amounts", EMicroporeKind::HK, MicroporeFalling(hk), 77.35, both, false,
         {MicroporeText(res::IDS_HK_AMOUNTS_FALL)}},
        // Its pores filled below the first point, whose volume is theirs: once refused as falling.
        {"HK on a plateau that settles", EMicroporeKind::HK, MicroporePlateau(0.009), 77.35, both, true, {}, {},
         {MicroporeText(res::IDS_HK_AMOUNTS_FALL)}},
        {"HK on a plateau that falls by 8 %", EMicroporeKind::HK, MicroporePlateau(0.08), 77.35, both, false,
         {MicroporeText(res::IDS_HK_AMOUNTS_FALL)}},
        {"HK on amounts equal but for rounding", EMicroporeKind::HK, MicroporeLastBits(hk, 150.0), 77.35, both, false,
         {MicroporeText(res::IDS_HK_AMOUNTS_FLAT)}},
        // No width at any temperature: the reason names no temperature.
        {"HK with every quantity not a number", EMicroporeKind::HK, MicroporeAmounts(hk, std::numeric_limits<double>::quiet_NaN()),
         77.35, both, false, {MicroporeText(res::IDS_HK_NO_NUMBER)}, {},
         {MicroporeAtTemperature(res::IDS_HK_NO_POINT_IN_REACH, 77.35)}},
        // Once status 0 and a median width of 3.512 A beside a pore volume of 0.
        {"HK with every quantity 0", EMicroporeKind::HK, MicroporeAmounts(hk, 0.0), 77.35, both, false,
         {MicroporeText(res::IDS_HK_NO_AMOUNT)}},
        {"HK on equal amounts", EMicroporeKind::HK, MicroporeAmounts(hk, 150.0), 77.35, both, false,
         {MicroporeText(res::IDS_HK_AMOUNTS_FLAT)}},
        // At the field's upper limit the temperature stands, but no point is within the pressures
        // the model reaches: once status 0 with nothing computed and no word.
        // The field holds these, but the potentials are so deep that no width search ends: the
        // reason once named neither the search nor the temperature.
        {"HK at 0.0005 K", EMicroporeKind::HK, hk, 0.0005, both, false,
         {MicroporeAtTemperature(res::IDS_HK_SEARCH_UNENDED, 0.0005)}},
        {"HK at 0.001 K", EMicroporeKind::HK, hk, 0.001, both, false, {MicroporeAtTemperature(res::IDS_HK_SEARCH_UNENDED, 0.001)}},
        {"HK at 999 K", EMicroporeKind::HK, hk, 999.0, both, false,
         {MicroporeAtTemperature(res::IDS_HK_NO_POINT_IN_REACH, 999.0)}, {}, {MicroporeText(res::IDS_HK_ZERO_TEMPERATURE)}},
        {"MP as measured", EMicroporeKind::MP, mp, 77.35, both, true, {}},
        // Once an area of the first chord beside totals of 0.
        {"MP on falling amounts", EMicroporeKind::MP, MicroporeFalling(mp), 77.35, both, false,
         {MicroporeText(res::IDS_MP_AMOUNTS_FALL)}, {}, {computed}},
        // Once "Results computed." with 544 to 885 m2/g and a distribution of totals 0.
        {"MP on equal amounts", EMicroporeKind::MP, MicroporeAmounts(mp, 150.0), 77.35, both, false,
         {MicroporeText(res::IDS_MP_AMOUNTS_FLAT)}, {}, {computed}},
        {"MP with every quantity 0", EMicroporeKind::MP, MicroporeAmounts(mp, 0.0), 77.35, both, false,
         {MicroporeText(res::IDS_MP_NO_AMOUNT)}, {}, {computed}},
        {"MP on amounts equal but for rounding", EMicroporeKind::MP, MicroporeLastBits(mp, 150.0), 77.35, both, false,
         {MicroporeText(res::IDS_MP_AMOUNTS_FLAT)}, {}, {computed}},
        // Its envelope is the first point's chord alone: the record stands without a distribution,
        // and the reason says the pores filled below the first point, not that the amounts fall.
        {"MP on a plateau that settles", EMicroporeKind::MP, MicroporePlateau(0.009), 77.35, both, true,
         {MicroporeText(res::IDS_MP_PLATEAU_ONLY)}, {}, {computed, MicroporeText(res::IDS_MP_AMOUNTS_FALL)}},
        {"MP on a plateau that falls by 8 %", EMicroporeKind::MP, MicroporePlateau(0.08), 77.35, both, false,
         {MicroporeText(res::IDS_MP_AMOUNTS_FALL)}, {}, {computed}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const SMicroporeOutcome run = RunMicropore(c.kind, c.rows, c.temperature, c.methods);
        EXPECT_EQ(run.usable, c.usable);
        for (const std::u16string& reason : c.reasons) {
            const auto found = std::count_if(run.texts.begin(), run.texts.end(),
                                             [&](const std::u16string& text) { return text.rfind(reason, 0) == 0; });
            EXPECT_EQ(found, 1) << CStr(reason).ToUtf8();
        }
        for (const std::u16string& text : c.absent)
            EXPECT_EQ(std::find(run.texts.begin(), run.texts.end(), text), run.texts.end()) << CStr(text).ToUtf8();
        // No kind blames another kind's report.
        for (const std::u16string& text : run.texts) EXPECT_EQ(text.find(u"BET"), std::u16string::npos) << CStr(text).ToUtf8();
        if (!c.usable || c.same.empty()) continue;
        const SMicroporeOutcome reference = RunMicropore(c.kind, c.same, c.temperature, c.methods);
        for (std::size_t i = 0; i < run.figures.size(); ++i) {
            EXPECT_GT(run.figures[i], 0.0) << i;
            EXPECT_NEAR(run.figures[i], reference.figures[i], 1e-12 * reference.figures[i]) << i;
        }
    }
}

} // namespace
