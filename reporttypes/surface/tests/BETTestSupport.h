#pragma once
// A sample whose report options hold a BET kind, with its collected table over it, and a
// little-endian byte writer for hand-made records.

#include "foundation/BinaryStream.h"
#include "reporttypebase/GADList.h"
#include "reporttypes/surface/bet/CBETReportType.h"
#include "reporttypes/surface/tests/SurfaceTestSupport.h"

#include <memory>
#include <sstream>
#include <string>

class BETSample : public TestSample {
public:
    BETSample() : TestSample({}), bet(std::make_unique<CBETReportType>(&options)) {
        kinds.Append(bet.get());
        collected = std::make_unique<CPressureTable>(kinds);
        collected->RemoveAll();
    }
    ~BETSample() override { collected.reset(); }

    // A filled data set of the sample's rows, with the adsorptive's cross-sectional area.
    std::unique_ptr<GAD> MakeDataSet(double crossSectionalArea = 0.162) {
        auto dataSet = std::make_unique<GAD>(this);
        adsorptionCount = static_cast<std::uint16_t>(collected->GetCount());
        FillDataSet(*dataSet);
        dataSet->crossSectionalArea = crossSectionalArea;
        return dataSet;
    }

    std::unique_ptr<CBETReportType> bet;
};

class BETBytes {
public:
    template <class T>
    BETBytes& Put(T value) {
        WriteLE(out, value);
        return *this;
    }
    BETBytes& Flags(std::initializer_list<std::int16_t> flags) {
        for (std::int16_t f : flags) Put(f);
        return *this;
    }
    BETBytes& Corner(double x, double y) { return Put<std::uint16_t>(2).Put(x).Put(y); }
    // Two 80-byte narrow texts and 8 bytes, as the oldest records hold ahead of the body.
    BETBytes& LegacyRecord() {
        out << std::string(168, '\0');
        return *this;
    }
    BETBytes& Range(double lower, double upper, std::int16_t mode) { return Put<std::uint8_t>(2).Put(lower).Put(upper).Put(mode); }
    BETBytes& Raw(const std::string& bytes) {
        out << bytes;
        return *this;
    }
    std::string Str() const { return out.str(); }

private:
    std::ostringstream out;
};
