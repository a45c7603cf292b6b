/*
 * Records which object holds which file in which mode and passes questions and notices to the
 * other holders of the same file. Nearly all calls fold the key's path, pick the records with
 * equal type and folded path, and then either read or change them or call their holders. Questions
 * go through ForEachOther, which a refusal stops; plain notices go through NotifyOthers, which
 * runs to the end. Holders are kept as raw pointers, so an object must detach before it is
 * destroyed.
 */
#include "datafiles/CVHIHub.h"

#include <algorithm>
#include <cwctype>

namespace {
CVHIHub* g_hub = nullptr;
} // namespace

std::wstring FoldedPathKey(const CFileSpec& file) {
    // Code points lowered one by one, surrogate pairs joined: the case-blind comparison's form.
    const std::u16string& text = file.GetFullPath().Str();
    std::wstring out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            // Joins a pair into one code point: D801 DC00 gives 10000 + (1 << 10) + 0 = 10400 hex.
            // The low half is then skipped; an unpaired surrogate is folded by itself.
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        }
        out.push_back(static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c))));
    }
    return out;
}

CVHIHub::CVHIHub() { g_hub = this; }

CVHIHub::~CVHIHub() {
    // A hub made later may have taken the slot, so it is cleared only by the hub it names.
    if (g_hub == this) g_hub = nullptr;
}

CVHIHub* CVHIHub::GetInstance() { return g_hub; }

SFileKey CVHIHub::AttachFile(CBaseVHI* object, std::int16_t type, const CFileSpec& file, std::int32_t mode) {
    if (mode == VHI_NO_ACCESS || !object) return {};
    SFileKey key{type, file};
    // The asker need not hold the key yet, hence the false. After a refusal, a record the object
    // already had for this file keeps its old mode.
    const auto answer = ForEachOther(
        object, key, [&](CBaseVHI& holder) { return holder.CanShareFile(key, mode); }, false);
    if (answer == VHI_REFUSE) return {};
    const SFolded folded(key);
    // Updating in place keeps at most one record per object and file, which Detach relies on when
    // it erases a single match. The record keeps the spelling of the first attach, while the
    // caller gets back the spelling it passed.
    for (auto& r : m_records)
        if (r.holder == object && folded.Matches(r)) {
            r.mode = mode;
            return key;
        }
    m_records.push_back({std::make_unique<const SFileKey>(key), mode, object, folded.path});
    return key;
}

void CVHIHub::Detach(CBaseVHI* object, const SFileKey& key) {
    const SFolded folded(key);
    auto it = std::find_if(m_records.begin(), m_records.end(),
                           [&](const Record& r) { return r.holder == object && folded.Matches(r); });
    if (it != m_records.end()) m_records.erase(it);
}

void CVHIHub::DetachAll(CBaseVHI* object) {
    std::erase_if(m_records, [object](const Record& r) { return r.holder == object; });
}

std::int32_t CVHIHub::GetAccessMode(const CBaseVHI* object, const SFileKey& key) const {
    const SFolded folded(key);
    for (const auto& r : m_records)
        if (r.holder == object && folded.Matches(r)) return r.mode;
    return 0;
}

// Changes the mode without asking the other holders, unlike a repeated AttachFile.
bool CVHIHub::SetAccessMode(CBaseVHI* object, const SFileKey& key, std::int32_t mode) {
    const SFolded folded(key);
    for (auto& r : m_records)
        if (r.holder == object && folded.Matches(r)) {
            r.mode = mode;
            return true;
        }
    return false;
}

bool CVHIHub::Holds(const CBaseVHI* object, const SFileKey& key) const {
    const SFolded folded(key);
    return std::any_of(m_records.begin(), m_records.end(),
                       [&](const Record& r) { return r.holder == object && folded.Matches(r); });
}

// Any holder's record will do; the earliest attached match supplies the spelling of the path.
SFileKey CVHIHub::FindKey(std::int16_t type, const CFileSpec& file) const {
    const SFolded folded(SFileKey{type, file});
    for (const auto& r : m_records)
        if (folded.Matches(r)) return *r.key;
    return {};
}

// Appends to what the vector already contains; the caller clears it if needed.
std::vector<SFileKey>& CVHIHub::GetKeysOf(const CBaseVHI* object, std::vector<SFileKey>& keys) const {
    for (const auto& r : m_records)
        if (r.holder == object) keys.push_back(*r.key);
    return keys;
}

std::vector<CBaseVHI*> CVHIHub::OthersHolding(const CBaseVHI* asker, const SFileKey& key) const {
    std::vector<CBaseVHI*> others;
    const SFolded folded(key);
    for (const auto& r : m_records)
        if (r.holder != asker && folded.Matches(r)) others.push_back(r.holder);
    return others;
}

EVHIResponse CVHIHub::ForEachOther(CBaseVHI* asker, const SFileKey& key,
                                   const std::function<EVHIResponse(CBaseVHI&)>& handler, bool askerMustHold) {
    if (askerMustHold && !Holds(asker, key)) return VHI_REFUSE;
    EVHIResponse result = VHI_NOT_CONCERNED;
    // The list is a snapshot of pointers: a holder that detaches during the walk is still called,
    // so a handler must not destroy one that is yet to be asked.
    for (CBaseVHI* holder : OthersHolding(asker, key)) {
        const EVHIResponse answer = handler(*holder);
        // Holders asked before the refusal have already acted, and nothing is undone. Without a
        // refusal one "handled" outweighs any number of "not concerned": answers 2, 1, 2 give 1.
        if (answer == VHI_REFUSE) return VHI_REFUSE;
        if (answer == VHI_HANDLED) result = VHI_HANDLED;
    }
    return result;
}

void CVHIHub::NotifyOthers(CBaseVHI* asker, const SFileKey& key, const std::function<void(CBaseVHI&)>& handler) {
    if (!Holds(asker, key)) return;
    for (CBaseVHI* holder : OthersHolding(asker, key)) handler(*holder);
}

// All holders asked get the same stream, so it may contain data even when a later one refuses;
// check the answer before reading.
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

// Although a notice, this goes through ForEachOther: a refusal keeps the news from the holders
// after it.
EVHIResponse CVHIHub::NotifyStatusChanged(CBaseVHI* asker, const SFileKey& key, std::uint16_t status) {
    return ForEachOther(asker, key, [&](CBaseVHI& h) { return h.OnFileStatusChanged(key, status); }, true);
}

// Without other holders the answer is "not concerned", so permission means anything but
// VHI_REFUSE. An asker that does not hold the key is refused as well.
EVHIResponse CVHIHub::AskMayWrite(CBaseVHI* asker, const SFileKey& key, std::int32_t value) {
    return ForEachOther(asker, key, [&](CBaseVHI& h) { return h.IsFileFree(key, value); }, true);
}

// This and the two notices below do nothing, and report nothing, when the asker does not hold the
// key.
void CVHIHub::NotifyRelatedDataChanged(CBaseVHI* asker, const SFileKey& key) {
    NotifyOthers(asker, key, [&](CBaseVHI& h) { h.OnRelatedDataChanged(key); });
}

void CVHIHub::NotifyChanged(CBaseVHI* asker, const SFileKey& key, std::int32_t value) {
    NotifyOthers(asker, key, [&](CBaseVHI& h) { h.OnFileChanged(key, value); });
}

void CVHIHub::NotifyReread(CBaseVHI* asker, const SFileKey& key, std::int32_t value) {
    NotifyOthers(asker, key, [&](CBaseVHI& h) { h.RereadFromFile(key, value); });
}
