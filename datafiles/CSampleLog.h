#pragma once
// The log of a sample: time-stamped texts (what was done to the sample, notes typed by the
// user), one section of the sample's file, oldest entry first.

#include "datafiles/CCoordSubset.h"
#include "foundation/CBaseDataContainer.h"
#include "foundation/CStr.h"
#include "foundation/CTimeStamp.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ui {
class Window;
}

class CSampleLogItem : public CBaseDataContainer {
public:
    CSampleLogItem();
    CSampleLogItem(const CTimeStamp& t, const CStr& s) : time(t), text(s) {}
    CSampleLogItem(const CSampleLogItem&) = default;
    CSampleLogItem(CSampleLogItem&&) noexcept = default;
    CSampleLogItem& operator=(const CSampleLogItem&) = default;
    CSampleLogItem& operator=(CSampleLogItem&&) noexcept = default;

    void Reset() override;
    // 18 time-stamp bytes, then the text: the tagged text form, or in older logs a 16-bit
    // length and that many narrow bytes.
    bool DoRead(std::istream& in) override;
    bool DoWrite(std::ostream& out) const override;
    // The same form in memory. ReadStored takes an entry only when `bytes` begins with the whole
    // of one in the tagged text form: the bytes it took, else 0 and the entry untouched (DoRead
    // then deals with it). AppendStored is false, and appends nothing, for a text too long.
    std::size_t ReadStored(std::string_view bytes);
    bool AppendStored(std::string& out) const;

    CTimeStamp time;
    CStr text;
};

class CSampleLogNotify {
public:
    virtual ~CSampleLogNotify() = default;
    virtual void OnEntryAdded() = 0;
};

class CSampleLog : public CCoordSubset {
public:
    static constexpr std::uint16_t kSectionId = 705;
    static constexpr std::uint16_t kFirstChunkId = 1100;

    // A child of the sample; loads itself at once.
    explicit CSampleLog(CCoordSubset* sample);
    ~CSampleLog() override;

    std::uint16_t GetSubsetId() const override { return kSectionId; }
    void Reset() override;
    std::uint8_t GetVersion() const override { return 3; }
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;
    // Counted from the entries, without writing the log once more to measure it.
    std::uint32_t MeasureSection() override;
    // Section 705, then the chunk sections of a version-2 log; false when any of them failed.
    int LoadFromFile(CSubsetFile* file) override;
    // Always writes version 3. When other holders refuse the write, the file's entries are
    // read back first and the entries added here since the last load or save follow them; a
    // read-back that fails, or a hold that may not write, writes nothing and answers 0.
    int SaveToFile(CSubsetFile* file) override;

    EVHIResponse IsFileFree(const SFileKey& key, std::int32_t value) override;
    void RereadFromFile(const SFileKey& key, std::int32_t value) override;

    // An empty text is not stored; listeners hear of every entry added.
    void AddEntry(const CTimeStamp& time, const CStr& text);
    // Asks for a note through the prompt the editor layer installs; false when cancelled,
    // empty, or when no prompt is installed.
    bool AddUserEntry(ui::Window* parent);
    void AddListener(CSampleLogNotify* listener);
    void RemoveListener(CSampleLogNotify* listener);

    const CSampleLogItem& GetEntry(std::uint16_t index) const;
    std::size_t GetEntryCount() const { return m_entries.size(); }
    const std::vector<CSampleLogItem>& GetEntries() const { return m_entries; }
    std::uint16_t GetReservedWord() const { return m_reserved; }

    // The note dialog: the typed text, or nothing when cancelled.
    using NotePrompt = std::function<std::optional<CStr>(ui::Window* parent)>;
    static void SetNotePrompt(NotePrompt prompt);

private:
    friend class CSampleLogSubset;
    bool ReadEntries(std::istream& in, std::uint64_t count);
    // After the section of a version-2 log: its chunks, appended; false when one failed.
    bool ReadChunks(CSubsetFile* file);

    std::vector<CSampleLogItem> m_entries;
    std::uint16_t m_chunkCount = 0;
    std::uint16_t m_reserved = 0;
    std::vector<CSampleLogNotify*> m_listeners;
    // Entries that came from the file (or were saved); those after them are new here.
    std::size_t m_persistedCount = 0;
};

// One chunk section of a version-2 log: read only, its entries go to the parent log.
class CSampleLogSubset : public CCoordSubset {
public:
    CSampleLogSubset(CSampleLog* log, std::uint16_t index);

    std::uint16_t GetSubsetId() const override { return static_cast<std::uint16_t>(CSampleLog::kFirstChunkId + m_index); }
    void Reset() override {}
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;
    EVHIResponse IsFileFree(const SFileKey& key, std::int32_t value) override;

private:
    CSampleLog* m_log;
    std::uint16_t m_index;
};
