#pragma once
// The storage of a unit's event log: one binary .LOG file in the unit's hardware folder, each
// event appended as a record, old records dropped once a day by per-category retention.

#include "foundation/CFileSpec.h"
#include "logging/instlog/NInstLog.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class CInstLogConfig;

namespace NInstLog {

// One stored record as read from a file.
struct SStoredRecord {
    int typeCode = 0;
    CStr text;
    CTimeStamp time;
};

// Appends one record of version 2.
void WriteRecord(std::ostream& out, int typeCode, const CStr& text, const CTimeStamp& time);

// Reads records from the bytes, each handed to `onRecord`. True when every byte was read as
// whole records; false when a damaged record or one of a newer version ended the reading.
bool ReadRecords(std::string_view bytes, const std::function<void(SStoredRecord&&)>& onRecord);

// The unit's name made fit for a file name in the unit's folder: separators, "..", and
// control characters are dropped.
CStr SafeFileName(const CStr& name);

// Events kept whatever their age.
constexpr std::size_t kKeptNewest = 10000;

} // namespace NInstLog

class CFileIterator : public NInstLog::CIteratorImpl {
public:
    // An empty iterator.
    CFileIterator();
    // Reads the file at `path` (as the system names it); a maximum of 0 or less keeps all.
    CFileIterator(const std::weak_ptr<CInstLogConfig>& config, const std::string& path, int maximum,
                  const NInstLog::SEventFilter& filter);
    // The same over bytes already read.
    CFileIterator(const std::weak_ptr<CInstLogConfig>& config, std::string_view bytes, int maximum,
                  const NInstLog::SEventFilter& filter);

    void Next() override;
    bool IsEnd() const override { return m_cursor >= m_events.size(); }
    const NInstLog::SEvent& Current() const override;
    std::size_t Size() const { return m_events.size(); }

private:
    void Build(std::string_view bytes, int maximum, const NInstLog::SEventFilter& filter);

    std::vector<NInstLog::SEvent> m_events;
    std::size_t m_cursor = 0;
    std::weak_ptr<CInstLogConfig> m_config;
};

class CInstLogFile : public NInstLog::CData {
public:
    explicit CInstLogFile(const std::shared_ptr<CInstLogConfig>& config);

    void OnEvent(const NInstLog::SEvent& event, bool notify) override { WriteEvent(event, notify); }
    // The unit's hardware folder, its name and the extension LOG.
    CFileSpec GetFileSpec(const NInstLog::CUnit& unit) const override;
    void OpenLogFile(const CFileSpec&) override {}
    NInstLog::IteratorPtr CreateIterator(int maximum, const NInstLog::SEventFilter& filter) override;
    // Appends, prunes at most once a day, and with option flag 7 and `notify` tells the message log.
    void WriteEvent(const NInstLog::SEvent& event, bool notify) override;

    const CFileSpec& GetSpec() const { return m_fileSpec; }
    void PruneOldEntries();

private:
    // Whether the file may be appended to: missing, or read whole (a damaged one is first kept
    // aside and replaced by the records that read).
    bool ReadyForAppend();
    bool KeepAsideAndRecover(const std::string& path, const std::vector<NInstLog::SStoredRecord>& records);
    // The file's bytes for a query; an unreadable file reads as empty, with one warning per run.
    bool ReadForQuery(std::string& bytes);

    std::weak_ptr<CInstLogConfig> m_config;
    CFileSpec m_fileSpec;
    bool m_appendFailed = false;
    bool m_readFailed = false;
    // The file's size when this object last knew it to read whole.
    std::optional<std::uintmax_t> m_wholeSize;
};
