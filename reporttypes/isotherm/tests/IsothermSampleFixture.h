#pragma once
// A sample file's document whose report list holds the isotherm kind, and a data set of it whose
// rows a test writes by hand (pressures, quantity, minute), with the Po readings of its
// collected data.

#include "adsorptive/CGasAdsAdsorptiveData.h"
#include "conditions/CGasCollPoAndT.h"
#include "report/model/CReportModel.h"
#include "reporttypebase/GADList.h"
#include "reporttypes/isotherm/CIsothermReportType.h"
#include "sample/CGasAdsSmpInfo.h"
#include "sampledocument/tests/SampleReportFixture.h"

#include <memory>
#include <vector>

struct SIsoRow {
    double relative;
    double quantity;
    std::uint16_t minute;
};

struct SIsoReading {
    double po;
    std::uint16_t minute;
};

class IsothermSampleTest : public SampleReportTest {
protected:
    void SetUp() override {
        SampleReportTest::SetUp();
        SetOptionFlag(0);
        sample = Make(dir / "iso.SMP");
        CReportListBase prototypes;
        prototypes.Append(&prototype);
        sample->GetReportOptions()->FillReportList(prototypes);
        kind = dynamic_cast<CIsothermReportType*>(sample->GetReportOptions()->GetReportList().FindById(102));
        // Pressures are taken as measured (columns 0 and 6 shown) unless a test says otherwise.
        sample->GetAdsorptiveData()->SetCompressibilityCorrection(true);
    }
    void TearDown() override {
        list.reset();
        sample.reset();
        SampleReportTest::TearDown();
    }

    // Rows (adsorption first), absolute pressure 760 times the relative one.
    GAD& SetRows(const std::vector<SIsoRow>& rows, std::uint16_t adsorption) {
        list = std::make_unique<GADList>();
        auto dataSet = std::make_unique<GAD>(sample.get());
        dataSet->points.RemoveAll();
        for (const SIsoRow& r : rows) dataSet->points.AppendRow(CPressureData(760.0 * r.relative, r.relative, r.quantity, 0.0, r.minute));
        dataSet->adsorptionCount = adsorption;
        dataSet->desorptionCount = static_cast<std::uint16_t>(rows.size() - adsorption);
        GAD& made = *dataSet;
        list->Append(std::move(dataSet));
        return made;
    }
    // Measured readings (source 1); none: a source that takes no readings (an entered Po would
    // give one at minute 0).
    void SetReadings(const std::vector<SIsoReading>& readings) {
        CGasCollPoAndT& po = sample->GetGasAdsCollectedData()->GetPoAndTSection();
        po.m_poSource = readings.empty() ? 0 : 1;
        po.m_readings1.Reset();
        for (std::size_t i = 0; i < readings.size(); ++i)
            po.m_readings1.SetPoint(static_cast<std::uint16_t>(i), readings[i].po, readings[i].minute);
    }

    TestObject prototypeOwner{300, CFileSpec(), 0};
    CIsothermReportType prototype{&prototypeOwner};
    std::unique_ptr<CGasAdsSample> sample;
    CIsothermReportType* kind = nullptr;
    std::unique_ptr<GADList> list = std::make_unique<GADList>();
};
