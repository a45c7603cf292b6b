#pragma once
// What the PC keeps of the run it started on one sample port: the file whose conditions run
// there, the port's text, whether the run was aborted, and the opened sample when the file is a
// sample document (its status and log follow the run).

#include "foundation/CDataContainer.h"
#include "foundation/CFileSpec.h"
#include "foundation/CStr.h"

#include <cstdint>
#include <memory>

class CSampleBase;
class CSampleLog;

class CPortState : public CDataContainer {
public:
    // Sample statuses of a degas run.
    static constexpr std::uint16_t kStatusWaiting = 8;
    static constexpr std::uint16_t kStatusDegassing = 32;
    static constexpr std::uint16_t kStatusDegassed = 64;

    // Idle.
    CPortState();
    // A run of `runFile`; an empty `text` shows the file's name with its extension.
    CPortState(const CFileSpec& runFile, const CStr& text);
    ~CPortState() override;

    void Reset() override;
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;

    // The sample goes to status 32 with `logText` in its log.
    void MarkSampleStarted(const CStr& logText);
    // A sample still in status 32 goes to 64 with 8534 or 8535 in its log; any other is left.
    void MarkRunEnded(bool aborted);
    std::shared_ptr<CSampleLog> GetSampleLog() const;

    bool HoldsRun() const { return !m_RunFile.IsEmpty(); }
    bool IsAborted() const { return m_Aborted != 0; }
    // The unit reported this run's end (code 1 or 2) while the program ran; not stored, so a run
    // restored at start-up counts as not ended.
    bool IsEndReported() const { return m_bEndReported; }
    const CFileSpec& GetRunFile() const { return m_RunFile; }
    const CStr& GetPortText() const { return m_PortText; }
    const std::shared_ptr<CSampleBase>& GetSample() const { return m_pSample; }

private:
    std::int32_t m_Aborted = 0;
    CFileSpec m_RunFile;
    CStr m_PortText;
    std::shared_ptr<CSampleBase> m_pSample;
    bool m_bEndReported = false;
};

// `file` opened through the file hub as a sample document ("*.SMP" only); empty for another
// extension, a file that cannot be opened or one that holds another kind of object.
std::shared_ptr<CSampleBase> OpenSampleFile(const CFileSpec& file, std::int32_t mode);

// The current time as the program stamps log entries.
class CTimeStamp;
CTimeStamp RunTimeNow();
