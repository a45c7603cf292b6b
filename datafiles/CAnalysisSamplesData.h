#pragma once
// The samples of a schedule or service-test run as the analysis header sees them: per sample a
// selection flag, a status and a weak reference to the sample document. In single-sample mode
// only the current sample answers; every other index reads as absent. The schedule scripts
// complete the class (their runs fill it and read the end flag).

#include <cstdint>
#include <memory>
#include <vector>

class CSampleBase;

class CAnalysisSamplesData {
public:
    explicit CAnalysisSamplesData(std::int32_t count = 0);
    virtual ~CAnalysisSamplesData();

    std::int32_t GetCount() const { return m_nCount; }
    bool IsSingleSample() const { return m_bSingleSample != 0; }
    std::int32_t GetCurrentSample() const { return m_nCurrentSample; }
    void SetSingleSample(bool single, std::int32_t current);

    bool IsSelected(std::int32_t index) const;
    void SetSelected(std::int32_t index, bool selected);
    // The flag a check field binds; a dummy for an absent index.
    std::int16_t* SelectedFlag(std::int32_t index);
    std::uint16_t SampleStatus(std::int32_t index) const;
    void SetSampleStatus(std::int32_t index, std::uint16_t status);
    // Empty for an absent index or a sample that is gone.
    std::shared_ptr<CSampleBase> Sample(std::int32_t index) const;
    void SetSample(std::int32_t index, const std::shared_ptr<CSampleBase>& sample);
    // Tells the run to end after its current step; only the service test's data keeps it.
    virtual void SetEndFlag(bool) {}

private:
    bool Present(std::int32_t index) const;

    std::int32_t m_nCount;
    std::uint8_t m_bSingleSample = 0;
    std::int32_t m_nCurrentSample = 0;
    std::vector<std::int16_t> m_Selected;
    std::vector<std::uint16_t> m_Status;
    std::vector<std::weak_ptr<CSampleBase>> m_Samples;
    std::int16_t m_nDummyFlag = 0;
};
