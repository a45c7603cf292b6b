/*
 * Keeps the factories by type id and makes data objects from them. CreateObjectFromFile opens the
 * file just long enough to learn its section ids, picks a registered type and passes it to
 * CreateDataObject, which runs the factory and tells the user about a failed opening. All
 * functions share one map, so types must be registered before objects are made.
 */
#include "datafiles/DataObjectRegistry.h"

#include "datafiles/CCoordSubset.h"
#include "datafiles/CFileManager.h"
#include "datafiles/CSubsetFile.h"
#include "datafiles/CSubsetOptions.h"
#include "foundation/LogDispatch.h"
#include "foundation/MessageFormat.h"
#include "resources/ids/DataFiles.h"

#include <boost/format.hpp>

namespace {

// A function-local static is built on first use, so registering from another file's static
// initialiser works in any order.
std::map<std::uint16_t, SDataObjectType>& ObjectTypeRegistry() {
    static std::map<std::uint16_t, SDataObjectType> registry;
    return registry;
}

constexpr std::int16_t kCreatingApplication = 8;

} // namespace

// m_saved starts empty, so the swap parks the current types and leaves an empty map; the
// destructor swaps them back and drops what was registered meanwhile. Nested scopes must end in
// reverse order.
ScopedDataObjectRegistry::ScopedDataObjectRegistry() { m_saved.swap(ObjectTypeRegistry()); }
ScopedDataObjectRegistry::~ScopedDataObjectRegistry() { m_saved.swap(ObjectTypeRegistry()); }

void RegisterDataObjectType(std::uint16_t typeId, DataObjectFactory factory, std::int32_t category) {
    ObjectTypeRegistry().emplace(typeId, SDataObjectType{std::move(factory), category});
}

const std::map<std::uint16_t, SDataObjectType>& DataObjectTypes() { return ObjectTypeRegistry(); }

CCoordSubset* CreateDataObject(std::uint16_t typeId, const CFileSpec& spec, std::int32_t mode, bool report) {
    auto it = ObjectTypeRegistry().find(typeId);
    // Calling an empty std::function would throw, so a type without a factory is treated like an
    // unknown one.
    if (it == ObjectTypeRegistry().end() || !it->second.factory) return nullptr;
    auto* manager = CFileManager::GetInstance();
    if (manager) {
        manager->ReopenTypeTemplate(typeId);
        SelectFeatureSet(manager->GetApplicationName(typeId));
    }
    // Must be asked before the factory runs, because the factory may create the file.
    const bool existed = spec.Exists();
    CCoordSubset* object = it->second.factory(spec, mode);
    if (!object) return nullptr;
    if (!existed && manager)
        if (auto* file = object->GetSubsetFile()) file->SetAttribute(kCreatingApplication, manager->GetApplicationName(typeId));
    if (!object->IsOpen()) {
        // A missing folder or unwritable file is told even when report is false; report governs
        // only the remaining errors.
        const bool folderMissing = !spec.DirectoryExists();
        if (folderMissing || !spec.IsWritable()) {
            const unsigned id = folderMissing ? res::IDS_FOLDER_MISSING : res::IDS_FILE_NOT_WRITABLE;
            ShowMessage(CStr(FormatFromResource(id) % spec.GetFullPath()));
        } else if (report) {
            object->ReportOpenError();
        }
    }
    return object;
}

CCoordSubset* CreateObjectFromFile(const CFileSpec& spec, std::int32_t mode, bool report) {
    auto* manager = CFileManager::GetInstance();
    if (!manager) return nullptr;
    auto file = manager->OpenFile(nullptr, spec, VHI_NORMAL, 1, 1);
    while (manager->GetOpenError() == filemanagererror::kAccessDenied) {
        // What the failed attempt returned is given back before the question, so nothing is held
        // while the user waits.
        if (file) manager->ReleaseFile(nullptr, file.get());
        file.reset();
        SLogAnswer answer = kAnswerFirst;
        AskOkCancel(answer, CStr(FormatFromResource(res::IDS_ACCESS_DENIED_RETRY) % spec.GetCompactPath(54)));
        if (!AnswerIsFirst(answer)) return nullptr;
        file = manager->OpenFile(nullptr, spec, VHI_NORMAL, 1, 1);
    }
    if (!file || !file->IsOpen()) return nullptr;
    const auto ids = file->GetSectionIds();
    // The file is released before the factory opens it again in the caller's mode; ids is a copy
    // and stays valid.
    manager->ReleaseFile(nullptr, file.get());
    file.reset();

    const std::uint16_t none = 0;
    std::uint16_t cat4 = none, cat3 = none, general = none;
    std::int32_t highest = INT32_MIN;
    bool haveGeneral = false;
    // The map runs by ascending id, so on equal categories the higher id wins: ids 10, 20 and 30
    // with categories 1, 2 and 2 give 30.
    for (const auto& [typeId, type] : ObjectTypeRegistry()) {
        if (ids.count(typeId) == 0) continue;
        if (type.category == 4) cat4 = typeId;
        else if (type.category == 3) cat3 = typeId;
        else if (!haveGeneral || type.category >= highest) {
            general = typeId;
            highest = type.category;
            haveGeneral = true;
        }
    }
    const std::uint16_t chosen = cat4 ? cat4 : cat3 ? cat3 : general;
    // haveGeneral tells a registered type with id 0 from no match at all.
    if (!chosen && !haveGeneral) return nullptr;
    return CreateDataObject(chosen, spec, mode, report);
}
