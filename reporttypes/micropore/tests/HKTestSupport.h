#pragma once
// A sample whose report options hold a Horvath-Kawazoe kind, with its collected table over it,
// a file name of its own and the adsorptive values a data set takes (gas, temperature, density
// factor); and a little-endian byte writer for hand-made Horvath-Kawazoe records.

#include "reporttypebase/LegacySummaryFlags.h"
#include "reporttypes/mesopore/tests/BJHTestSupport.h"
#include "reporttypes/micropore/hk/CHKReportType.h"
#include "reporttypes/surface/tests/SurfaceTestSupport.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

class HKSample : public TestSample {
public:
    explicit HKSample(CStr file = u"/data/hk.SMP", bool withKind = true) : TestSample({}), file(std::move(file)) {
        if (withKind) {
            hk = std::make_unique<CHKReportType>(&options);
            kinds.Append(hk.get());
        }
        collected = std::make_unique<CPressureTable>(kinds);
        collected->RemoveAll();
    }
    ~HKSample() override { collected.reset(); }

    CFileSpec GetSampleFileSpec() const override { return CFileSpec(file); }

    // Rows of (relative pressure, quantity); the absolute pressure is 760 times the relative.
    void SetRelativeRows(const std::vector<std::pair<double, double>>& rows) {
        collected->RemoveAll();
        collected->SetSize(static_cast<std::uint16_t>(rows.size()));
        for (std::size_t i = 0; i < rows.size(); ++i)
            collected->GetRow(static_cast<std::uint16_t>(i)) = CPressureData(rows[i].first * 760.0, rows[i].first, rows[i].second);
    }
    void SetRows(const double* x, const double* q, std::size_t n) {
        std::vector<std::pair<double, double>> rows;
        for (std::size_t i = 0; i < n; ++i) rows.emplace_back(x[i], q[i]);
        SetRelativeRows(rows);
    }

    std::unique_ptr<GAD> MakeDataSet() {
        auto dataSet = std::make_unique<GAD>(this);
        adsorptionCount = static_cast<std::uint16_t>(collected->GetCount());
        desorptionCount = 0;
        FillDataSet(*dataSet);
        dataSet->densityFactor = densityFactor;
        dataSet->analysisTemperature = temperature;
        dataSet->gasName = gas;
        return dataSet;
    }

    std::unique_ptr<CHKReportType> hk;
    CStr file;
    CStr gas{u"N2"};
    double temperature = 77.35;
    double densityFactor = 0.0015468;
};

// A Langmuir-shaped micropore branch of capacity 180 below 0.15, with plateau points above.
inline std::vector<std::pair<double, double>> HKLangmuirRows(int inRange = 24) {
    std::vector<std::pair<double, double>> rows;
    for (int i = 0; i < inRange; ++i) {
        const double x = std::exp(std::log(1e-6) + (std::log(0.15) - std::log(1e-6)) * i / std::max(1, inRange - 1));
        rows.emplace_back(x, 180.0 * 2000.0 * x / (1.0 + 2000.0 * x));
    }
    for (double x : {0.2, 0.3, 0.5, 0.7, 0.9}) rows.emplace_back(x, 180.0 * 2000.0 * x / (1.0 + 2000.0 * x));
    return rows;
}

// The summary words back to off around a test.
class HKSummaryReset {
public:
    HKSummaryReset() { Clear(); }
    ~HKSummaryReset() { Clear(); }
    HKSummaryReset(const HKSummaryReset&) = delete;
    HKSummaryReset& operator=(const HKSummaryReset&) = delete;

private:
    static void Clear() {
        LegacySummaryFlags::SetSummaryOption(5, 0);
        LegacySummaryFlags::SetSelected(5, 0);
    }
};

// Hand-made records: BJHBytes' fields plus the Horvath-Kawazoe plot record and material records.
class HKBytes : public BJHBytes {
public:
    HKBytes& HKPlot(std::uint8_t version, std::uint16_t overlay, std::int32_t quantity,
                    std::initializer_list<std::int16_t> flags = {1, 1, 1, 1, 0}) {
        BJHBytes::QuantityPlot(version, overlay, quantity, flags);
        return *this;
    }
    // A material record: version 1 with a 41-byte narrow name, 2 with the tagged text.
    HKBytes& Material(std::uint8_t version, const std::u16string& name, std::initializer_list<double> values) {
        Put(version);
        if (version == 1) {
            std::string narrow(41, '\0');
            for (std::size_t i = 0; i < name.size() && i < 40; ++i) narrow[i] = static_cast<char>(name[i]);
            Raw(narrow);
        } else {
            Text(name);
        }
        for (double v : values) Put(v);
        return *this;
    }
    template <class T>
    HKBytes& Put(T value) {
        BJHBytes::Put(value);
        return *this;
    }
    HKBytes& Raw(const std::string& bytes) {
        BJHBytes::Raw(bytes);
        return *this;
    }
    HKBytes& Text(const std::u16string& text) {
        BJHBytes::Text(text);
        return *this;
    }
    HKBytes& U16(std::initializer_list<std::uint16_t> values) {
        BJHBytes::U16(values);
        return *this;
    }
    HKBytes& Columns(std::initializer_list<std::uint16_t> codes) {
        BJHBytes::Columns(codes);
        return *this;
    }
    HKBytes& Range(double lower, double upper, std::int16_t mode) {
        BJHBytes::Range(lower, upper, mode);
        return *this;
    }
    HKBytes& LegacyRecord() {
        BJHBytes::LegacyRecord();
        return *this;
    }
    HKBytes& AdsEntries(std::initializer_list<SEntry> entries) {
        BJHBytes::AdsEntries(entries);
        return *this;
    }
    HKBytes& Record(const CDataContainer& record) {
        BJHBytes::Record(record);
        return *this;
    }
};
