#include "datafiles/CSampleLog.h"

#include "datafiles/CSubsetFile.h"
#include "datafiles/CVHIHub.h"
#include "foundation/BinaryStream.h"
#include "foundation/MessageFormat.h"
#include "resources/ids/DataFiles.h"

#include <boost/format.hpp>

#include <algorithm>
#include <istream>
#include <ostream>

namespace {

constexpr int kTextTag = 0xE0;

CSampleLog::NotePrompt& NotePromptSlot() {
    static CSampleLog::NotePrompt prompt;
    return prompt;
}

bool HeldExclusively(std::int32_t mode) {
    return mode == VHI_EXCLUSIVE || mode == VHI_SAMPLE_4 || mode == VHI_SAMPLE_5 || mode == VHI_SAMPLE_MODIFIABLE;
}

} // namespace

// A copy of a cleared stamp: the stamp's own constructor reads the clock and the time zone,
// which a log of many thousand entries would pay for on every read.
CSampleLogItem::CSampleLogItem() : time([] {
    static const CTimeStamp cleared = [] {
        CTimeStamp s;
        s.Clear();
        return s;
    }();
    return cleared;
}()) {}

void CSampleLogItem::Reset() {
    time.Clear();
    text.Empty();
}

bool CSampleLogItem::DoRead(std::istream& in) {
    if (!time.ReadRaw(in)) return false;
    const int next = in.peek();
    if (next == kTextTag) {
        text.Read(in);
        return bool(in);
    }
    std::uint16_t n = 0;
    if (!ReadLE(in, n)) return false;
    text.ReadNarrowText(in, n);
    return bool(in);
}

bool CSampleLogItem::DoWrite(std::ostream& out) const {
    std::string bytes;
    if (!AppendStored(bytes)) {
        out.setstate(std::ios_base::badbit);
        return false;
    }
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return bool(out);
}

std::size_t CSampleLogItem::ReadStored(std::string_view bytes) {
    constexpr std::size_t kStamp = CTimeStamp::kStoredSize;
    if (bytes.size() <= kStamp || static_cast<unsigned char>(bytes[kStamp]) != kTextTag) return 0;
    const std::size_t taken = text.ReadStored(bytes.substr(kStamp));
    if (taken == 0) return 0;
    time.DecodeRaw(bytes.data());
    return kStamp + taken;
}

bool CSampleLogItem::AppendStored(std::string& out) const {
    const std::size_t at = out.size();
    out.resize(at + CTimeStamp::kStoredSize);
    time.EncodeRaw(out.data() + at);
    if (text.AppendStored(out)) return true;
    out.resize(at);
    return false;
}

CSampleLog::CSampleLog(CCoordSubset* sample) : CCoordSubset(sample) {
    Reload();
    // Reload has read section 705 already; only a chunked log has more to read.
    if (IsOpen() && GetStoredVersion() == 2) LoadFromFile(GetSubsetFile());
}

CSampleLog::~CSampleLog() = default;

void CSampleLog::Reset() {
    m_entries.clear();
    m_chunkCount = 0;
    m_reserved = 0;
    m_persistedCount = 0;
}

bool CSampleLog::ReadEntries(std::istream& in, std::uint64_t count) {
    // Room only for as many entries as the remaining bytes can hold: a count alone never
    // reserves memory.
    constexpr std::uint64_t kSmallestEntry = CTimeStamp::kStoredSize + 2;
    if (const auto remaining = RemainingBytes(in))
        m_entries.reserve(m_entries.size() + static_cast<std::size_t>(std::min(count, *remaining / kSmallestEntry)));
    std::uint64_t i = 0;
    // Entries in memory are taken straight from its bytes, without a stream read per field;
    // one in another form or cut short is left to the stream reader below, as are all entries
    // from other streams. Either way entries are read in place rather than moved in: a log
    // holds many thousand.
    if (auto* memory = dynamic_cast<CMemoryInBuf*>(in.rdbuf()); memory && in.good()) {
        const std::string_view bytes = memory->Unread();
        std::size_t used = 0;
        for (; i < count; ++i) {
            const std::size_t taken = m_entries.emplace_back().ReadStored(bytes.substr(used));
            if (taken == 0) {
                m_entries.pop_back();
                break;
            }
            used += taken;
        }
        memory->Skip(used);
    }
    for (; i < count; ++i) {
        // A failed entry is kept reset, and ends the list.
        if (!m_entries.emplace_back().Read(in)) return false;
    }
    return true;
}

bool CSampleLog::ReadBody(std::istream& in) {
    m_entries.clear();
    m_chunkCount = 0;
    if (!ReadLE(in, m_reserved)) return false;
    const std::uint8_t v = GetStoredVersion();
    bool ok = false;
    if (v == 1) {
        std::uint16_t n = 0;
        ok = ReadLE(in, n) && ReadEntries(in, n);
    } else if (v == 2) {
        ok = ReadLE(in, m_chunkCount);
    } else {
        std::uint32_t n = 0;
        ok = ReadLE(in, n) && ReadEntries(in, n);
    }
    m_persistedCount = m_entries.size();
    return ok && bool(in);
}

bool CSampleLog::WriteBody(std::ostream& out) const {
    WriteLE(out, m_reserved);
    WriteLE(out, static_cast<std::uint32_t>(m_entries.size()));
    // Entries go out in blocks: a write per field costs more than the bytes themselves.
    constexpr std::size_t kBlock = 64 * 1024;
    std::string block;
    block.reserve(kBlock + 1024);
    for (const auto& e : m_entries) {
        if (!e.AppendStored(block)) {
            out.setstate(std::ios_base::badbit);
            return false;
        }
        if (block.size() >= kBlock) {
            out.write(block.data(), static_cast<std::streamsize>(block.size()));
            block.clear();
        }
    }
    out.write(block.data(), static_cast<std::streamsize>(block.size()));
    return bool(out);
}

std::uint32_t CSampleLog::MeasureSection() {
    // Version byte, reserved word, count; per entry the stamp and the text's stream form.
    std::uint64_t size = 1 + 2 + 4;
    for (const auto& e : m_entries) size += CTimeStamp::kStoredSize + e.text.GetSerializedSize();
    return size > UINT32_MAX ? UINT32_MAX : static_cast<std::uint32_t>(size);
}

bool CSampleLog::ReadChunks(CSubsetFile* file) {
    bool ok = true;
    if (GetStoredVersion() == 2) {
        for (std::uint16_t i = 0; i < m_chunkCount; ++i) {
            CSampleLogSubset chunk(this, i);
            chunk.Reattach();
            if (!chunk.LoadFromFile(file)) {
                ok = false;
                break;
            }
        }
        m_persistedCount = m_entries.size();
    }
    return ok;
}

int CSampleLog::LoadFromFile(CSubsetFile* file) {
    Reset();
    int ok = CCoordSubset::LoadFromFile(file);
    if (ok && !ReadChunks(file)) ok = 0;
    return ok;
}

int CSampleLog::SaveToFile(CSubsetFile* file) {
    if (!file || !IsOpen()) return 0;
    auto* hub = CVHIHub::GetInstance();
    if (!hub) return CCoordSubset::SaveToFile(file);
    const SFileKey key = hub->AttachFile(this, static_cast<std::int16_t>(kSectionId), file->GetFileSpec(), VHI_NORMAL);
    if (key.IsNull()) return 0;
    int ok = 1;
    if (hub->AskMayWrite(this, key, 0) != VHI_REFUSE) {
        ok = CCoordSubset::SaveToFile(file);
    } else {
        const std::int32_t mode = GetAccessMode();
        if (mode == VHI_EXCLUSIVE || mode == VHI_SAMPLE_5 || mode == VHI_SAMPLE_MODIFIABLE) {
            // Another holder wrote the section since the load: take its entries (a chunked log
            // with its chunks) and put the ones added here since then after them. A read-back
            // that fails writes nothing: the entries stay in memory for a later save.
            std::vector<CSampleLogItem> kept = m_entries;
            const std::size_t persisted = m_persistedCount;
            const std::uint16_t reserved = m_reserved;
            const std::uint16_t chunks = m_chunkCount;
            m_entries.clear();
            if (file->ReadSubset(*this, this, false) && ReadChunks(file)) {
                m_entries.insert(m_entries.end(), kept.begin() + static_cast<std::ptrdiff_t>(persisted), kept.end());
                ok = CCoordSubset::SaveToFile(file);
            } else {
                m_entries = std::move(kept);
                m_reserved = reserved;
                m_chunkCount = chunks;
                ok = 0;
            }
            m_persistedCount = ok ? m_entries.size() : persisted;
        } else if (mode == VHI_SAMPLE_4) {
            ok = CCoordSubset::SaveToFile(file);
            if (!GetSectionKey().IsNull()) hub->NotifyReread(this, GetSectionKey(), 0);
        } else {
            // Held for reading or sharing only: the write is refused and nothing was saved.
            ok = 0;
        }
    }
    if (ok) m_persistedCount = m_entries.size();
    if (!(key == GetSectionKey())) hub->Detach(this, key);
    return ok;
}

EVHIResponse CSampleLog::IsFileFree(const SFileKey& key, std::int32_t) {
    if (!(key == GetSectionKey())) return VHI_NOT_CONCERNED;
    auto* hub = CVHIHub::GetInstance();
    const std::int32_t mode = hub ? hub->GetAccessMode(this, key) : 0;
    return HeldExclusively(mode) ? VHI_REFUSE : VHI_HANDLED;
}

void CSampleLog::RereadFromFile(const SFileKey& key, std::int32_t) {
    if (!(key == GetSectionKey())) return;
    auto* hub = CVHIHub::GetInstance();
    const std::int32_t mode = hub ? hub->GetAccessMode(this, key) : 0;
    if (mode == VHI_EXCLUSIVE || mode == VHI_SAMPLE_5) LoadFromFile(GetSubsetFile());
}

void CSampleLog::AddEntry(const CTimeStamp& time, const CStr& text) {
    if (text.IsEmpty()) return;
    m_entries.emplace_back(time, text);
    // A listener may unregister itself while told.
    const auto listeners = m_listeners;
    for (auto* l : listeners) l->OnEntryAdded();
}

bool CSampleLog::AddUserEntry(ui::Window* parent) {
    const auto& prompt = NotePromptSlot();
    if (!prompt) return false;
    const std::optional<CStr> typed = prompt(parent);
    if (!typed || typed->IsEmpty()) return false;
    AddEntry(CTimeStamp(), CStr(FormatFromResource(res::IDS_LOG_USER_NOTE) % *typed));
    return true;
}

void CSampleLog::AddListener(CSampleLogNotify* listener) {
    if (std::find(m_listeners.begin(), m_listeners.end(), listener) == m_listeners.end())
        m_listeners.push_back(listener);
}

void CSampleLog::RemoveListener(CSampleLogNotify* listener) {
    m_listeners.erase(std::remove(m_listeners.begin(), m_listeners.end(), listener), m_listeners.end());
}

const CSampleLogItem& CSampleLog::GetEntry(std::uint16_t index) const {
    static const CSampleLogItem empty;
    return index < m_entries.size() ? m_entries[index] : empty;
}

void CSampleLog::SetNotePrompt(NotePrompt prompt) {
    NotePromptSlot() = std::move(prompt);
}

CSampleLogSubset::CSampleLogSubset(CSampleLog* log, std::uint16_t index) : CCoordSubset(log), m_log(log), m_index(index) {}

bool CSampleLogSubset::ReadBody(std::istream& in) {
    std::uint16_t count = 0;
    return ReadLE(in, count) && m_log->ReadEntries(in, count);
}

bool CSampleLogSubset::WriteBody(std::ostream&) const {
    return true;
}

EVHIResponse CSampleLogSubset::IsFileFree(const SFileKey& key, std::int32_t) {
    auto* hub = CVHIHub::GetInstance();
    const std::int32_t mode = hub ? hub->GetAccessMode(this, key) : 0;
    return HeldExclusively(mode) ? VHI_REFUSE : VHI_HANDLED;
}
