#pragma once
// What the main frame's document commands (new, open, save as, the kind choice) share: one
// reading of a file's extension, of the file type a pattern names, of the directory record a
// kind keeps and of a message with one argument.

#include "foundation/CStr.h"

#include <cstdint>

class CFileSpec;
class CFileSelectorInfo;
struct SFileTypeRecord;

// A resource message formatted with one argument; a text without a place for it stays as it is.
CStr DocumentMessage(unsigned id, const CStr& argument);
// Whether the file has an extension and it is the pattern's ("*.SMP"), in any case.
bool DocumentHasExtension(const CFileSpec& file, const CStr& pattern);
// The file-type row whose pattern has the extension of `pattern`; null when none has.
const SFileTypeRecord* DocumentFileType(const CStr& pattern);
// The directory record of a document kind: the file subsystem's, else the default one.
CFileSelectorInfo& DocumentDirectoryRecord(std::int32_t kind);
