#pragma once
// Script files into texts: the byte-order mark picks the encoding, line ends become CR LF, and
// at most five files are taken per call.

#include "foundation/CFileSpec.h"
#include "foundation/CStr.h"

#include <string_view>
#include <utility>
#include <vector>

namespace udr {

enum EScriptReadCode : int {
    kScriptReadOk = 0,
    kScriptOpenFailed = 1,        // message 3050
    kScriptUtf8Failed = 2,        // message 3051; the file's entry is dropped
    kScriptBigEndian = 3,         // message 3052
    kScriptTooLarge = 4,          // message 3053
    kScriptSelectCancelled = 5,
};

inline constexpr std::size_t kMaxScriptBytes = 1048576;  // after the byte-order mark
inline constexpr std::size_t kMaxScriptFilesPerRead = 5;

// {text, name}
using ScriptPair = std::pair<CStr, CStr>;

// One file's bytes as a script text; `code` becomes 0, 2, 3 or 4.
CStr DecodeScriptBytes(std::string_view bytes, int& code);

// Reads until five pairs are produced; files that are not "*.py"/"*.pyw" (any case) or have
// no path are skipped. The code of the last failure, else 0.
int ReadScriptFiles(const std::vector<CFileSpec>& files, std::vector<ScriptPair>& pairs);

// The message of a failure code (0 for none).
unsigned ScriptReadMessageId(int code);

} // namespace udr
