/*
 * Registers CFileSpec with a table of one row, so that describing a path yields one labelled
 * value.
 */
#include "foundation/FoundationDescriptors.h"

#include "foundation/CFileSpec.h"
#include "foundation/NMeta.h"
#include "resources/ids/Foundation.h"

void RegisterFoundationDescriptors() {
    // A path is described by its full text alone.
    SMemberEntry fullPath;
    fullPath.Describer = NMeta::MakeTextMemberDescriber();
    fullPath.Label = MakeResourceTextSource(res::IDS_META_FILE_PATH);
    fullPath.Access = [](const void* object) -> const void* {
        // The text describer casts this pointer to CStr, so it must be a CStr's address.
        return &static_cast<const CFileSpec*>(object)->GetFullPath();
    };
    RegisterTypeDescriptor<CFileSpec>(NMeta::DefaultTextSource(), {fullPath});
}
