#pragma once
// A report kind with settable answers and a sample that owns kinds in its report options, with
// a collected pressure table over them, for the tests of the report-kind base and data sets.

#include "conditions/CPressureTable.h"
#include "datafiles/tests/DataObjectFixture.h"
#include "foundation/BinaryStream.h"
#include "report/model/CReportListBase.h"
#include "reporttypebase/CReportType.h"
#include "reporttypebase/IGADSample.h"

#include <memory>
#include <set>
#include <vector>

class TestKind : public CReportType {
public:
    TestKind(CCoordSubset* owner, ReportID id, bool pointSelection = true)
        : CReportType(owner, 0), id(id), pointSelection(pointSelection) {}
    // The prototype form: a section of the template file, opened at once.
    TestKind(const CFileSpec& spec, std::int32_t access, ReportID id) : CReportType(spec, access, 0), id(id) { Reload(); }

    std::uint16_t GetSubsetId() const override { return 900; }
    void Reset() override {
        range.Reset();
        setting = 0;
    }
    bool ReadBody(std::istream& in) override { return ReadLE(in, setting) && range.ReadFromStream(in); }
    bool WriteBody(std::ostream& out) const override {
        WriteLE(out, setting);
        return range.WriteToStream(out);
    }
    CStr GetClassName() const override { return u"TestKind"; }
    CStr GetReportName() const override { return reportName; }
    std::uint16_t GetPartCount() const override { return 1; }
    std::uint16_t GetOptionsDialogId() const override { return 0; }
    ReportID GetReportId() const override { return id; }
    CStr GetInteractiveCaptionText() const override { return u"Test"; }
    bool UsesPointSelection() const override { return pointSelection; }
    CReportTypeBase* Clone(CCoordSubset* owner) const override { return new TestKind(owner, id, pointSelection); }
    bool OverlaysSamples() const override { return overlays; }
    bool Validate(GADList&) override { return checkFails; }
    bool DoPlotReport(GADList&, std::int32_t count) override {
        lastCount = count;
        return plotSucceeds;
    }

    ReportID id;
    bool pointSelection = true;
    bool overlays = false;
    bool checkFails = false;
    CStr reportName = u"Test report";
    bool plotSucceeds = true;
    std::int32_t lastCount = -1;
    std::uint16_t setting = 0;
};

// A sample (the root section), its report options (a child section) and one kind a report id,
// children of the options; the collected table is built over the kinds once they stand.
class TestSample : public TestObject, public IGADSample {
public:
    explicit TestSample(std::initializer_list<std::pair<ReportID, bool>> kindIds = {{103, true}})
        : TestObject(300, nullptr), options(338, this) {
        for (const auto& [kindId, selection] : kindIds) {
            owned.push_back(std::make_unique<TestKind>(&options, kindId, selection));
            kinds.Append(owned.back().get());
        }
        collected = std::make_unique<CPressureTable>(kinds);
        collected->RemoveAll();
    }

    TestKind& Kind(ReportID kindId) { return *static_cast<TestKind*>(kinds.FindById(kindId)); }
    // Rows of (relative pressure, quantity), absolute pressure 100 times the relative one.
    void SetRows(const std::vector<std::pair<double, double>>& rows) {
        collected->RemoveAll();
        collected->SetSize(static_cast<std::uint16_t>(rows.size()));
        for (std::size_t i = 0; i < rows.size(); ++i)
            collected->GetRow(static_cast<std::uint16_t>(i)) = CPressureData(rows[i].first * 100.0, rows[i].first, rows[i].second);
    }

    const CCoordSubset* GetReportOptionsSection() const override { return &options; }
    const CReportListBase& GetReportKinds() const override { return kinds; }
    bool IsReportSelected(ReportID reportId) const override { return selected.count(reportId) != 0; }
    CPressureTable* GetCollectedPressureTable() override { return collected.get(); }
    const CPressureTable* GetCollectedPressureTable() const override { return collected.get(); }
    CFileSpec GetSampleFileSpec() const override { return CFileSpec(u"/data/run {%0-v%} 7.SMP"); }
    CStr GetSampleComment() const override { return u"pellets"; }
    const CGasCompressibilityBase* GetGasModel() const override { return nullptr; }
    int FillDataSet(GAD& dataSet) override {
        dataSet.Reset();
        dataSet.adsorptionCount = adsorptionCount;
        dataSet.desorptionCount = desorptionCount;
        dataSet.FillPoints(*collected);
        return 0;
    }

    TestObject options;
    std::vector<std::unique_ptr<TestKind>> owned;
    CReportListBase kinds;
    std::unique_ptr<CPressureTable> collected;
    std::set<ReportID> selected;
    std::uint16_t adsorptionCount = 0;
    std::uint16_t desorptionCount = 0;
};
