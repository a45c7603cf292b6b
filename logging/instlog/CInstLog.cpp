/*
 * Turns what happens on a unit into events and passes them on. LogEvent and LogValues each build
 * one event and end in Notify, which tells the storage first and then the registered observers.
 * Queries go through the configuration to the storage it holds at that moment. CreateInstLog joins
 * the parts, and its order matters: the constructor takes the storage and the file name from the
 * configuration once, so the storage must be set before.
 */
#include "logging/instlog/CInstLog.h"

#include "logging/instlog/CInstLogConfig.h"
#include "logging/instlog/CInstLogFile.h"

#include <boost/format.hpp>

CInstLog::CInstLog(std::shared_ptr<CInstLogConfig> config) : m_config(std::move(config)) {
    if (auto data = m_config->GetData().lock()) {
        if (auto unit = m_config->GetInstrumentConfig()) m_fileSpec = data->GetFileSpec(*unit);
        // Held weakly: the storage may go before the log, and then only the others hear.
        m_storage = data;
    }
}

void CInstLog::Notify(const NInstLog::SEvent& event, bool notify) {
    // An observer may leave while it is told; walk a copy and skip those gone.
    if (auto storage = m_storage.lock()) storage->OnEvent(event, notify);
    const std::set<NInstLog::CObserver*> observers = m_observers;
    for (NInstLog::CObserver* observer : observers) {
        if (m_observers.count(observer)) observer->OnEvent(event, notify);
    }
}

void CInstLog::LogEvent(int typeCode, const CTimeStamp& time, const CStr& text, bool notify) {
    Notify(NInstLog::SEvent(m_config->FindEventDesc(typeCode, -1), text, {}, time), notify);
}

void CInstLog::LogValues(const NInstLog::EventDescPtr& desc, const CTimeStamp& time, const std::vector<double>& data,
                         bool notify) {
    if (!desc || desc == NInstLog::DefaultEventDesc()) return;
    std::vector<NInstLog::SEventValue> values;
    CStr text;
    // Stops at the shorter of the two lists: three columns with two numbers give two values. The
    // event's text is the values' texts joined by single spaces.
    for (std::size_t i = 0; i < desc->valueColumns.size() && i < data.size(); ++i) {
        NInstLog::SEventValue value;
        value.columnId = desc->valueColumns[i];
        if (desc->valueUnit) value.number.emplace(*desc->valueUnit, data[i]);
        value.text = value.number ? value.number->ToText() : CStr().AssignFormat(boost::wformat(L"%1%") % data[i]);
        if (!text.IsEmpty()) text += CStr(u" ");
        text += value.text;
        values.push_back(std::move(value));
    }
    Notify(NInstLog::SEvent(desc, text, std::move(values), time), notify);
}

void CInstLog::Query(NInstLog::IteratorPtr& out, int maximum, const NInstLog::SEventFilter& filter) {
    out.reset();
    if (auto data = m_config->GetData().lock()) out = data->CreateIterator(maximum, filter);
    // Callers get an iterator even without storage, so they can loop without testing for null.
    if (!out) out = std::make_shared<CFileIterator>();
}

void CInstLog::GetEventDescs(std::vector<NInstLog::EventDescPtr>& out) const {
    m_config->GetEventDescs(out);
}

// The set does not own its observers, so each must be removed before it is destroyed. Adding the
// same one twice has no further effect.
void CInstLog::AddObserver(NInstLog::CObserver* observer) {
    if (observer) m_observers.insert(observer);
}

void CInstLog::RemoveObserver(NInstLog::CObserver* observer) {
    m_observers.erase(observer);
}

void CInstLog::OpenLogFile(const CFileSpec& spec) {
    if (auto data = m_config->GetData().lock()) data->OpenLogFile(spec);
}

CInstLogView* CInstLog::CreateView(ui::Window* parent, const ui::Rect& placement, int factoryIndex) {
    auto factory = m_config->GetViewFactory(factoryIndex).lock();
    if (!factory) return nullptr;
    // shared_from_this needs the log to be owned by a shared_ptr, as CreateInstLog arranges.
    return factory->CreateView(shared_from_this(), parent, placement);
}

std::shared_ptr<CInstLog> CreateInstLog(const std::shared_ptr<NInstLog::CUnit>& unit) {
    auto config = std::make_shared<CInstLogConfig>(unit);
    config->SetData(std::make_shared<CInstLogFile>(config));
    return std::make_shared<CInstLog>(config);
}
