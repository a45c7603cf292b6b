#pragma once
// A participant of the file hub: the questions and notifications the hub passes among the
// holders of one file key. The base answers "not concerned" and ignores notifications.

#include "datafiles/SFileKey.h"

#include <cstdint>
#include <iosfwd>

class CBaseVHI {
public:
    CBaseVHI() = default;
    CBaseVHI(const CBaseVHI&) = default;
    CBaseVHI& operator=(const CBaseVHI&) = default;
    // Detaches the object from every key while the hub exists.
    virtual ~CBaseVHI();

    // Writes the holder's unsaved data of the key's section into `stream` (answer 1).
    virtual EVHIResponse ProvideFileData(const SFileKey& key, std::iostream& stream);
    virtual EVHIResponse QueryFileStatus(const SFileKey& key, std::uint16_t& status);
    virtual EVHIResponse CanShareFile(const SFileKey& key, std::int32_t mode);
    virtual EVHIResponse QueryFileKey(const SFileKey& key);
    virtual EVHIResponse OnFileStatusChanged(const SFileKey& key, std::uint16_t status);
    virtual EVHIResponse IsFileFree(const SFileKey& key, std::int32_t value);
    virtual void Reserved(const SFileKey& key);
    virtual void OnRelatedDataChanged(const SFileKey& key);
    virtual void OnFileChanged(const SFileKey& key, std::int32_t value);
    virtual void RereadFromFile(const SFileKey& key, std::int32_t value);
};

// The hub participant that data objects, the directory and the attribute section derive from.
class CFileVHI : public CBaseVHI {};
