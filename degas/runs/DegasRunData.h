#pragma once
// A unit's run records kept on the PC. The port data (section 1385 of the unit's state file,
// ".sst") holds the six port records and, as sections 1386-1391, the conditions each port last
// ran, so that runs in progress survive a restart. The quick-start conditions (section 1385 of
// the unit's ".cfg" file, its conditions again as 1386-1391) are what a quick start at the unit
// runs.

#include "datafiles/CCoordSubset.h"
#include "degas/runs/CPortState.h"

#include <array>
#include <memory>

class CDegasCond;
class CInstConfigBase;
struct SPortProgram;

namespace NDVL {

class CDegasSamplesData : public CCoordSubset {
public:
    static constexpr std::uint16_t kSubsetId = 1385;
    static constexpr std::uint16_t kFirstConditionsId = 1386;
    static constexpr int kPorts = 6;

    // Loads the records from the configuration's state file and writes them back at once; a
    // file that cannot be written is not written again until the program restarts.
    explicit CDegasSamplesData(const std::shared_ptr<CInstConfigBase>& config);
    ~CDegasSamplesData() override;

    std::uint16_t GetSubsetId() const override { return kSubsetId; }
    EVHIResponse CanShareFile(const SFileKey& key, std::int32_t mode) override;
    void OnFileOpened(CSubsetFile* file) override;
    int LoadFromFile(CSubsetFile* file) override;
    int SaveToFile(CSubsetFile* file) override;
    void Reset() override;
    std::uint8_t GetVersion() const override { return 2; }
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;

    std::shared_ptr<CSampleLog> GetPortSampleLog(int port) const;
    // Starts the port's record: copies `conditions`, a new record of their file shown as
    // `text`, the sample marked with `logText`; fills `block`, logs limited ramp rates, stores.
    void BuildPortProgram(int port, const CStr& text, const std::shared_ptr<CDegasCond>& conditions, const CStr& logText,
                          SPortProgram& block);
    // The unit reports the port idle: the record goes idle; a run it never reported ended is
    // logged as an error (8529).
    void ResetPort(int port, const CStr& unitName);
    // Run end (event 1 or 2).
    void MarkRunEnded(int port, bool aborted);
    // Save in place and commit; false when nothing was written.
    bool Store();

    CPortState& GetPortState(int port) { return *m_PortStates[static_cast<std::size_t>(port)]; }
    const CPortState& GetPortState(int port) const { return *m_PortStates[static_cast<std::size_t>(port)]; }
    CDegasCond& GetPortConditions(int port) { return *m_Conditions[static_cast<std::size_t>(port)]; }
    bool IsWritable() const { return m_bWritable; }

private:
    std::array<std::shared_ptr<CPortState>, kPorts> m_PortStates;
    std::array<std::shared_ptr<CDegasCond>, kPorts> m_Conditions;
    bool m_bWritable = false;
};

class CQuickStartData : public CCoordSubset {
public:
    static constexpr std::uint16_t kSubsetId = 1385;
    static constexpr int kPorts = 6;

    // Over the configuration's ".cfg" file, loaded and written back at once.
    explicit CQuickStartData(const std::shared_ptr<CInstConfigBase>& config);
    ~CQuickStartData() override;

    std::uint16_t GetSubsetId() const override { return kSubsetId; }
    EVHIResponse CanShareFile(const SFileKey& key, std::int32_t mode) override;
    void OnFileOpened(CSubsetFile* file) override;
    int LoadFromFile(CSubsetFile* file) override;
    int SaveToFile(CSubsetFile* file) override;
    void Reset() override;
    std::uint8_t GetVersion() const override { return 1; }

    // Empty for a port outside 0 to 5.
    std::shared_ptr<CDegasCond> GetPortConditions(int port) const;
    // Save in place and commit; false when nothing was written.
    bool Store();

private:
    std::array<std::shared_ptr<CDegasCond>, kPorts> m_Conditions;
    bool m_bWritable = false;
};

} // namespace NDVL
