#pragma once
// A sample whose report options hold an isotherm kind (and, on request, a BET kind), with its
// collected table over them, and a little-endian byte writer for hand-made records.

#include "conditions/tests/TestGasModel.h"
#include "foundation/BinaryStream.h"
#include "reporttypebase/GADList.h"
#include "reporttypes/isotherm/CIsothermReportType.h"
#include "reporttypes/surface/bet/CBETReportType.h"
#include "reporttypes/surface/tests/SurfaceTestSupport.h"

#include <memory>
#include <sstream>
#include <string>

class IsothermSample : public TestSample {
public:
    explicit IsothermSample(bool withBET = false, const char16_t* file = u"/data/iso.SMP")
        : TestSample({}), file(file), isotherm(std::make_unique<CIsothermReportType>(&options)) {
        kinds.Append(isotherm.get());
        if (withBET) {
            bet = std::make_unique<CBETReportType>(&options);
            kinds.Append(bet.get());
        }
        collected = std::make_unique<CPressureTable>(kinds);
        collected->RemoveAll();
    }
    ~IsothermSample() override { collected.reset(); }

    CFileSpec GetSampleFileSpec() const override { return CFileSpec(file); }
    const CGasCompressibilityBase* GetGasModel() const override { return &gasModel; }

    // Adsorption rows then desorption rows; absolute pressure 100 times the relative one.
    std::unique_ptr<GAD> MakeDataSet(const std::vector<std::pair<double, double>>& adsorption,
                                     const std::vector<std::pair<double, double>>& desorption = {}) {
        std::vector<std::pair<double, double>> rows = adsorption;
        rows.insert(rows.end(), desorption.begin(), desorption.end());
        SetRows(rows);
        adsorptionCount = static_cast<std::uint16_t>(adsorption.size());
        desorptionCount = static_cast<std::uint16_t>(desorption.size());
        auto dataSet = std::make_unique<GAD>(this);
        FillDataSet(*dataSet);
        dataSet->analysisTemperature = 77.35;
        return dataSet;
    }

    const char16_t* file;
    CTestGasModel gasModel;
    std::unique_ptr<CIsothermReportType> isotherm;
    std::unique_ptr<CBETReportType> bet;
};

class IsoBytes {
public:
    template <class T>
    IsoBytes& Put(T value) {
        WriteLE(out, value);
        return *this;
    }
    IsoBytes& Flags(std::initializer_list<std::int16_t> flags) {
        for (std::int16_t f : flags) Put(f);
        return *this;
    }
    // A whole plot record (version 1).
    IsoBytes& Plot(std::initializer_list<std::int16_t> flags, double x0, double y0, double x1, double y1) {
        Put<std::uint8_t>(1).Flags(flags);
        return Put<std::uint16_t>(2).Put(x0).Put(y0).Put<std::uint16_t>(2).Put(x1).Put(y1);
    }
    IsoBytes& DefaultPlot() { return Plot({1, 1, 1, 1, 0}, 0, 0, 1, 1000); }
    // Two 80-byte narrow texts and 8 bytes ahead of the body of older records.
    IsoBytes& LegacyRecord() {
        out << std::string(168, '\0');
        return *this;
    }
    std::string Str() const { return out.str(); }

private:
    std::ostringstream out;
};
