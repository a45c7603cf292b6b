#pragma once
// A unit's event log: builds events and hands each to every observer, the storage among them.

#include "foundation/CFileSpec.h"
#include "logging/instlog/NInstLog.h"

#include <memory>
#include <set>

class CInstLogConfig;

class CInstLog : public NInstLog::CInstLogBase, public std::enable_shared_from_this<CInstLog> {
public:
    explicit CInstLog(std::shared_ptr<CInstLogConfig> config);

    // Converts the data with the descriptor's value columns; nothing for the default descriptor.
    void LogValues(const NInstLog::EventDescPtr& desc, const CTimeStamp& time, const std::vector<double>& data,
                   bool notify) override;
    void LogEvent(int typeCode, const CTimeStamp& time, const CStr& text, bool notify) override;
    void LogAnalysisEvent(const CTimeStamp& time, const CStr& text, bool notify) {
        LogEvent(NInstLog::kAnalysis, time, text, notify);
    }
    void LogCalibrationEvent(const CTimeStamp& time, const CStr& text, bool notify) {
        LogEvent(NInstLog::kCalibration, time, text, notify);
    }
    void LogMessageEvent(const CTimeStamp& time, const CStr& text, bool notify) {
        LogEvent(NInstLog::kMessage, time, text, notify);
    }
    // An empty iterator once the storage is gone.
    void Query(NInstLog::IteratorPtr& out, int maximum, const NInstLog::SEventFilter& filter) override;
    void GetEventDescs(std::vector<NInstLog::EventDescPtr>& out) const override;
    void AddObserver(NInstLog::CObserver* observer) override;
    void RemoveObserver(NInstLog::CObserver* observer) override;

    void OpenLogFile(const CFileSpec& spec);
    // None when the factory of that index does not exist.
    CInstLogView* CreateView(ui::Window* parent, const ui::Rect& placement, int factoryIndex);

    const std::shared_ptr<CInstLogConfig>& GetConfig() const { return m_config; }
    const CFileSpec& GetFileSpec() const { return m_fileSpec; }

private:
    void Notify(const NInstLog::SEvent& event, bool notify);

    std::shared_ptr<CInstLogConfig> m_config;
    std::weak_ptr<NInstLog::CData> m_storage;
    std::set<NInstLog::CObserver*> m_observers;
    CFileSpec m_fileSpec;
};

// The log of a unit with its configuration and file storage.
std::shared_ptr<CInstLog> CreateInstLog(const std::shared_ptr<NInstLog::CUnit>& unit);
