#pragma once
// The data-object types by id: each document kind registers a factory once at start-up; objects
// are then made by type id, or for an existing file by the section ids its directory holds.

#include "datafiles/SFileKey.h"

#include <cstdint>
#include <functional>
#include <map>

class CCoordSubset;

using DataObjectFactory = std::function<CCoordSubset*(const CFileSpec& spec, std::int32_t mode)>;

struct SDataObjectType {
    DataObjectFactory factory;
    std::int32_t category = 0; // file detection tries 4 first, then 3, then the highest other
};

// A second registration of the same id changes nothing.
void RegisterDataObjectType(std::uint16_t typeId, DataObjectFactory factory, std::int32_t category);
const std::map<std::uint16_t, SDataObjectType>& DataObjectTypes();

// A new object of the type for the path, open or not (callers check IsOpen); null for an
// unknown type or a factory that makes nothing.
CCoordSubset* CreateDataObject(std::uint16_t typeId, const CFileSpec& spec, std::int32_t mode, bool report);
// A new object of the type the existing file holds; null when no registered section is in it.
CCoordSubset* CreateObjectFromFile(const CFileSpec& spec, std::int32_t mode, bool report);

// A fresh, empty registry for the scope of a test.
class ScopedDataObjectRegistry {
public:
    ScopedDataObjectRegistry();
    ~ScopedDataObjectRegistry();
    ScopedDataObjectRegistry(const ScopedDataObjectRegistry&) = delete;
    ScopedDataObjectRegistry& operator=(const ScopedDataObjectRegistry&) = delete;

private:
    std::map<std::uint16_t, SDataObjectType> m_saved;
};
