#pragma once
// The equilibration section of the analysis conditions: up to ten rows, each a pressure and the
// equilibration interval that applies from it on, the method, a fixed equilibration time and
// the longer delay of high-pressure points. Pressures are relative, or in absolute-pressure
// mode the absolute pressure in mmHg divided by 1000.

#include "datafiles/CLinkSubsetOptions.h"
#include "foundation/CDataContainer.h"
#include "foundation/CStr.h"

#include <array>
#include <cstdint>

class CReportDataItemBase;
class CReportPageData;
class CReportTableData;

namespace NGasAdsAnalysisEquil {
// One row; stored packed as 2 + 8 bytes.
struct SEquil {
    std::uint16_t interval = 5;  // seconds
    double pressure = 1.0;
};
} // namespace NGasAdsAnalysisEquil

class CGasAdsAnalysisEquil : public CDataContainer, public CLinkSubsetOptions {
public:
    enum EnumAnalysisMethod : std::uint16_t {
        MethodInterval = 0,
        MethodFixedTime = 1,
    };
    static constexpr std::uint8_t kVersion = 3;
    static constexpr std::uint16_t kMaxRows = 10;
    static constexpr std::int32_t kFeatureMethodLayout = 1029;

    // Sets nothing: the owner resets the section before use.
    explicit CGasAdsAnalysisEquil(CCoordSubset* owner) : CLinkSubsetOptions(owner) {}

    // One row {5, 1.0} (the other rows stay), delay 600, method 0, fixed time 10.
    void Reset() override;
    std::uint8_t GetVersion() const override { return kVersion; }
    // A stored row count above ten fails the read: the table has room for ten.
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;

    void SetSingleInterval(std::uint16_t interval);
    void SetHighPressureDelay(std::uint16_t seconds) { m_highPressureDelay = seconds; }

    // With feature 1029 the method and its one value; otherwise the rows (pressures shown
    // absolute, times 1000, when `absolute` is set) and in relative mode the high-pressure
    // delay below them. The last item, or null without a page.
    CReportTableData* AddToReport(CReportPageData* page, CReportDataItemBase* previous, bool showLabels,
                                  bool absolute) const;

    std::uint16_t m_rowCount = 1;
    // Rows past the count are carried along unchanged.
    std::array<NGasAdsAnalysisEquil::SEquil, kMaxRows> m_rows{};
    std::uint16_t m_highPressureDelay = 600;
    EnumAnalysisMethod m_method = MethodInterval;
    std::uint16_t m_fixedTime = 10;
};

// Texts 8693, 3535, else 3433.
CStr EnumAnalysisMethodName(std::uint16_t value);
