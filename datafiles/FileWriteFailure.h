#pragma once
// Why a file could not be written, told in words the user can act on: the disk is full, the file
// would be too large, the user may not write there, or another program holds it. A retry is
// offered only where one can help (room made on the disk, the other program done with the file).

#include <functional>
#include <vector>

class CFileSpec;
namespace ui {
class Window;
}

enum class EFileWriteFailure { kNoRoom, kTooLarge, kNoPermission, kInUse, kOther };

// The cause behind a C runtime error number (0 and the container file's own codes: kOther).
EFileWriteFailure ClassifyFileWriteError(int errorNumber);

// The first of `codes` (in the order the errors arose) that names a cause; 0 when none does.
int FirstFileWriteCause(const std::vector<int>& codes);

// Tells why writing `file` failed (error number `errorNumber`, 0 when unknown). Answers true when
// the user asks to try again, which is asked only for a full disk or a file in use.
bool TellFileWriteFailure(int errorNumber, const CFileSpec& file, ui::Window* owner = nullptr);

// Runs `save` (true when it wrote) until it succeeds or the user gives up, telling each failure
// once, by its cause, in place of the container files' own error reports. True when saved.
bool SaveTellingWhyNot(const std::function<bool()>& save, const CFileSpec& file, ui::Window* owner = nullptr);
