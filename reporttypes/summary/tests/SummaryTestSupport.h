#pragma once
// A sample whose report options hold a summary kind beside the surface kinds it reads (BET,
// Langmuir, t-plot), the page text of a summary part, and the bytes of hand-made records.

#include "foundation/BinaryStream.h"
#include "report/model/CLabelValueTable.h"
#include "report/model/CReportPageData.h"
#include "report/model/CReportTableData.h"
#include "report/model/CReportTextData.h"
#include "report/model/tests/ReportTableText.h"
#include "reporttypebase/GADList.h"
#include "reporttypes/summary/CSummaryReportType.h"
#include "reporttypes/surface/bet/CBETReportType.h"
#include "reporttypes/surface/tests/SurfaceTestSupport.h"

#include <memory>
#include <sstream>
#include <string>
#include <vector>

class SummarySample : public TestSample {
public:
    explicit SummarySample(bool withBET = true) : TestSample({}), summary(std::make_unique<CSummaryReportType>(&options)) {
        kinds.Append(summary.get());
        if (withBET) {
            bet = std::make_unique<CBETReportType>(&options);
            kinds.Append(bet.get());
        }
        collected = std::make_unique<CPressureTable>(kinds);
        collected->RemoveAll();
    }
    ~SummarySample() override { collected.reset(); }

    // Adsorption rows then desorption rows, with nitrogen's cross-section and density factor.
    std::unique_ptr<GAD> MakeDataSet(const std::vector<std::pair<double, double>>& adsorption,
                                     const std::vector<std::pair<double, double>>& desorption = {}) {
        std::vector<std::pair<double, double>> rows = adsorption;
        rows.insert(rows.end(), desorption.begin(), desorption.end());
        SetRows(rows);
        adsorptionCount = static_cast<std::uint16_t>(adsorption.size());
        desorptionCount = static_cast<std::uint16_t>(desorption.size());
        auto dataSet = std::make_unique<GAD>(this);
        FillDataSet(*dataSet);
        dataSet->crossSectionalArea = 0.162;
        dataSet->densityFactor = 0.0015468;
        return dataSet;
    }

    std::unique_ptr<CSummaryReportType> summary;
    std::unique_ptr<CBETReportType> bet;
};

// The page's items in order: tables as DescribeTable gives them, text items as "text:<text>".
inline std::vector<std::string> DescribePage(const CReportPageData& page) {
    std::vector<std::string> items;
    for (auto it = page.ItemsBegin(); it != page.ItemsEnd(); ++it) {
        if (const auto* table = dynamic_cast<const CReportTableData*>(it->get()))
            items.push_back(DescribeTable(*table));
        else if (const auto* text = dynamic_cast<const CReportTextData*>(it->get()))
            items.push_back("text:" + text->GetTextCell().GetText().ToUtf8());
    }
    return items;
}

inline std::string JoinPage(const CReportPageData& page) {
    std::string all;
    for (const std::string& item : DescribePage(page)) all += item + "\n";
    return all;
}

class SumBytes {
public:
    template <class T>
    SumBytes& Put(T value) {
        WriteLE(out, value);
        return *this;
    }
    SumBytes& Flags(int count, std::int16_t value) {
        for (int i = 0; i < count; ++i) Put(value);
        return *this;
    }
    SumBytes& Raw(const std::string& bytes) {
        out << bytes;
        return *this;
    }
    // Two 80-byte narrow texts and 8 bytes ahead of the body of older records.
    SumBytes& LegacyRecord() {
        out << std::string(168, '\0');
        return *this;
    }
    std::string Str() const { return out.str(); }

private:
    std::ostringstream out;
};
