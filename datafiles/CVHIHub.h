#pragma once
// The registry of who holds which file key in which access mode, and the broker of questions
// among the holders of one key. One instance at a time (the file manager); it does not own
// the holders.

#include "datafiles/CBaseVHI.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

class CVHIHub {
public:
    CVHIHub();
    virtual ~CVHIHub();
    CVHIHub(const CVHIHub&) = delete;
    CVHIHub& operator=(const CVHIHub&) = delete;

    static CVHIHub* GetInstance();

    // The key {type, file} when the other holders allow it (the null key otherwise, and for
    // mode 0); a second attach of the same object and key only changes the mode.
    SFileKey AttachFile(CBaseVHI* object, std::int16_t type, const CFileSpec& file, std::int32_t mode);
    void Detach(CBaseVHI* object, const SFileKey& key);
    void DetachAll(CBaseVHI* object);
    std::int32_t GetAccessMode(const CBaseVHI* object, const SFileKey& key) const;
    bool SetAccessMode(CBaseVHI* object, const SFileKey& key, std::int32_t mode);
    bool Holds(const CBaseVHI* object, const SFileKey& key) const;
    SFileKey FindKey(std::int16_t type, const CFileSpec& file) const;
    std::vector<SFileKey>& GetKeysOf(const CBaseVHI* object, std::vector<SFileKey>& keys) const;

    struct SProvided {
        EVHIResponse answer;
        std::shared_ptr<std::stringstream> stream;
    };
    SProvided AskProvideData(CBaseVHI* asker, const SFileKey& key);
    EVHIResponse QueryFileStatus(CBaseVHI* asker, const SFileKey& key, std::uint16_t& status);
    EVHIResponse AskFileKey(CBaseVHI* asker, const SFileKey& key);
    EVHIResponse NotifyStatusChanged(CBaseVHI* asker, const SFileKey& key, std::uint16_t status);
    EVHIResponse AskMayWrite(CBaseVHI* asker, const SFileKey& key, std::int32_t value);
    void NotifyRelatedDataChanged(CBaseVHI* asker, const SFileKey& key);
    void NotifyChanged(CBaseVHI* asker, const SFileKey& key, std::int32_t value);
    void NotifyReread(CBaseVHI* asker, const SFileKey& key, std::int32_t value);

    std::size_t GetRecordCount() const { return m_records.size(); }

protected:
    // 2 when nobody is concerned, 1 when one handled it, 0 at the first refusal (later holders
    // are not asked). With `askerMustHold` an asker without the key gets 0 at once.
    EVHIResponse ForEachOther(CBaseVHI* asker, const SFileKey& key,
                              const std::function<EVHIResponse(CBaseVHI&)>& handler, bool askerMustHold);
    void NotifyOthers(CBaseVHI* asker, const SFileKey& key, const std::function<void(CBaseVHI&)>& handler);

private:
    // The key is held through a pointer: a detach shifts the later records, and a key's file
    // spec has no cheap move.
    struct Record {
        std::unique_ptr<const SFileKey> key;
        std::int32_t mode;
        CBaseVHI* holder;
        std::wstring folded;  // FoldedPathKey(key.file), made once at attach
    };
    // Every walk compares many records against one key: the key is folded once, not per record.
    struct SFolded {
        std::int16_t type;
        std::wstring path;
        explicit SFolded(const SFileKey& key) : type(key.type), path(FoldedPathKey(key.file)) {}
        bool Matches(const Record& r) const { return r.key->type == type && r.folded == path; }
    };
    // The holders of `key` other than `asker`, in order of attachment, taken before asking so
    // that a handler changing other keys' records cannot upset the walk.
    std::vector<CBaseVHI*> OthersHolding(const CBaseVHI* asker, const SFileKey& key) const;

    std::vector<Record> m_records;
};
