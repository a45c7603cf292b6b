#include "datafiles/CVHIHub.h"

#include <algorithm>

namespace {
CVHIHub* g_hub = nullptr;
} // namespace

CVHIHub::CVHIHub() { g_hub = this; }

CVHIHub::~CVHIHub() {
    if (g_hub == this) g_hub = nullptr;
}

CVHIHub* CVHIHub::GetInstance() { return g_hub; }

SFileKey CVHIHub::AttachFile(CBaseVHI* object, std::int16_t type, const CFileSpec& file, std::int32_t mode) {
    if (mode == VHI_NO_ACCESS || !object) return {};
    SFileKey key{type, file};
    const auto answer = ForEachOther(
        object, key, [&](CBaseVHI& holder) { return holder.CanShareFile(key, mode); }, false);
    if (answer == VHI_REFUSE) return {};
    for (auto& r : m_records)
        if (r.holder == object && r.key == key) {
            r.mode = mode;
            return key;
        }
    m_records.push_back({key, mode, object});
    return key;
}

void CVHIHub::Detach(CBaseVHI* object, const SFileKey& key) {
    auto it = std::find_if(m_records.begin(), m_records.end(),
                           [&](const Record& r) { return r.holder == object && r.key == key; });
    if (it != m_records.end()) m_records.erase(it);
}

void CVHIHub::DetachAll(CBaseVHI* object) {
    std::erase_if(m_records, [object](const Record& r) { return r.holder == object; });
}

std::int32_t CVHIHub::GetAccessMode(const CBaseVHI* object, const SFileKey& key) const {
    for (const auto& r : m_records)
        if (r.holder == object && r.key == key) return r.mode;
    return 0;
}

bool CVHIHub::SetAccessMode(CBaseVHI* object, const SFileKey& key, std::int32_t mode) {
    for (auto& r : m_records)
        if (r.holder == object && r.key == key) {
            r.mode = mode;
            return true;
        }
    return false;
}

bool CVHIHub::Holds(const CBaseVHI* object, const SFileKey& key) const {
    return std::any_of(m_records.begin(), m_records.end(),
                       [&](const Record& r) { return r.holder == object && r.key == key; });
}

SFileKey CVHIHub::FindKey(std::int16_t type, const CFileSpec& file) const {
    const SFileKey key{type, file};
    for (const auto& r : m_records)
        if (r.key == key) return r.key;
    return {};
}

std::vector<SFileKey>& CVHIHub::GetKeysOf(const CBaseVHI* object, std::vector<SFileKey>& keys) const {
    for (const auto& r : m_records)
        if (r.holder == object) keys.push_back(r.key);
    return keys;
}

std::vector<CBaseVHI*> CVHIHub::OthersHolding(const CBaseVHI* asker, const SFileKey& key) const {
    std::vector<CBaseVHI*> others;
    for (const auto& r : m_records)
        if (r.holder != asker && r.key == key) others.push_back(r.holder);
    return others;
}

EVHIResponse CVHIHub::ForEachOther(CBaseVHI* asker, const SFileKey& key,
                                   const std::function<EVHIResponse(CBaseVHI&)>& handler, bool askerMustHold) {
    if (askerMustHold && !Holds(asker, key)) return VHI_REFUSE;
    EVHIResponse result = VHI_NOT_CONCERNED;
    for (CBaseVHI* holder : OthersHolding(asker, key)) {
        const EVHIResponse answer = handler(*holder);
        if (answer == VHI_REFUSE) return VHI_REFUSE;
        if (answer == VHI_HANDLED) result = VHI_HANDLED;
    }
    return result;
}

void CVHIHub::NotifyOthers(CBaseVHI* asker, const SFileKey& key, const std::function<void(CBaseVHI&)>& handler) {
    if (!Holds(asker, key)) return;
    for (CBaseVHI* holder : OthersHolding(asker, key)) handler(*holder);
}

CVHIHub::SProvided CVHIHub::AskProvideData(CBaseVHI* asker, const SFileKey& key) {
    auto stream = std::make_shared<std::stringstream>(std::ios::in | std::ios::out | std::ios::binary);
    const auto answer = ForEachOther(
        asker, key, [&](CBaseVHI& h) { return h.ProvideFileData(key, *stream); }, false);
    return {answer, stream};
}

EVHIResponse CVHIHub::QueryFileStatus(CBaseVHI* asker, const SFileKey& key, std::uint16_t& status) {
    return ForEachOther(asker, key, [&](CBaseVHI& h) { return h.QueryFileStatus(key, status); }, true);
}

EVHIResponse CVHIHub::AskFileKey(CBaseVHI* asker, const SFileKey& key) {
    return ForEachOther(asker, key, [&](CBaseVHI& h) { return h.QueryFileKey(key); }, true);
}

EVHIResponse CVHIHub::NotifyStatusChanged(CBaseVHI* asker, const SFileKey& key, std::uint16_t status) {
    return ForEachOther(asker, key, [&](CBaseVHI& h) { return h.OnFileStatusChanged(key, status); }, true);
}

EVHIResponse CVHIHub::AskMayWrite(CBaseVHI* asker, const SFileKey& key, std::int32_t value) {
    return ForEachOther(asker, key, [&](CBaseVHI& h) { return h.IsFileFree(key, value); }, true);
}

void CVHIHub::NotifyRelatedDataChanged(CBaseVHI* asker, const SFileKey& key) {
    NotifyOthers(asker, key, [&](CBaseVHI& h) { h.OnRelatedDataChanged(key); });
}

void CVHIHub::NotifyChanged(CBaseVHI* asker, const SFileKey& key, std::int32_t value) {
    NotifyOthers(asker, key, [&](CBaseVHI& h) { h.OnFileChanged(key, value); });
}

void CVHIHub::NotifyReread(CBaseVHI* asker, const SFileKey& key, std::int32_t value) {
    NotifyOthers(asker, key, [&](CBaseVHI& h) { h.RereadFromFile(key, value); });
}
