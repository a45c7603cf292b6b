#pragma once
// The script slots of a service-test wizard: the analysis samples list whose slots hold
// schedule documents of the unit's script kind, with the operator's stop request of the run.

#include "datafiles/CAnalysisSamplesData.h"

#include <cstdint>

class CServiceTestSamplesData : public CAnalysisSamplesData {
public:
    // One slot, kind mask 1, accepted status mask 8; `defaultType` is the wizard's section id.
    CServiceTestSamplesData(std::uint16_t defaultType, int scriptKind);

    // Clears the stop request, then the list.
    void Reset() override;
    void SetStopRequest(bool on) override { m_bStopRequest = on ? 1 : 0; }
    // The wizard frame's stop prompt marks the stop with the end flag.
    void SetEndFlag(bool on) override { SetStopRequest(on); }
    // A missing file that must exist: 1407; a file that does not open: 1397 logged, slot empty.
    void OpenSample(std::int32_t slot, const CFileSpec& path, std::int32_t mode, bool mustExist,
                    std::uint16_t type = 0) override;
    // A schedule file chosen in the service folder; a new name makes an empty schedule there.
    bool BrowseSample(std::int32_t slot, bool severalAllowed) override;
    // A free name of the slot's schedule kind in the service folder.
    CFileSpec NewSampleFileName() const override;

    int GetScriptKind() const { return m_nScriptKind; }
    bool IsStopRequested() const { return m_bStopRequest != 0; }

private:
    int m_nScriptKind;
    std::uint8_t m_bStopRequest = 0;
};
