/*
 * Runs a save and turns the errors it raised into one message. SaveTellingWhyNot collects the
 * codes, FirstFileWriteCause picks one, and TellFileWriteFailure shows it and answers whether to
 * go round again. ClassifyFileWriteError decides both which code is picked and whether a retry is
 * offered.
 */
#include "datafiles/FileWriteFailure.h"

#include "datafiles/CSubsetFileQuietErrors.h"
#include "foundation/CFileSpec.h"
#include "foundation/ErrorNumberText.h"
#include "foundation/LogDispatch.h"
#include "foundation/MessageFormat.h"
#include "resources/ids/DataFiles.h"

#include <boost/format.hpp>

#include <cerrno>

namespace {

constexpr int kWriteFailureCompact = 54;  // as the access question has always shown the path

} // namespace

EFileWriteFailure ClassifyFileWriteError(int errorNumber) {
    switch (errorNumber) {
    case ENOSPC:
    case EDQUOT: return EFileWriteFailure::kNoRoom;
    case EFBIG:
    case EOVERFLOW: return EFileWriteFailure::kTooLarge;
    case EACCES:
    case EPERM:
    case EROFS: return EFileWriteFailure::kNoPermission;
    case EBUSY:
    case ETXTBSY:
    case EAGAIN: return EFileWriteFailure::kInUse;
    default: return EFileWriteFailure::kOther;
    }
}

int FirstFileWriteCause(const std::vector<int>& codes) {
    // Two passes, so a recognised cause beats an earlier vague one: EIO followed by ENOSPC gives
    // ENOSPC. Failing that, the first code from 1 to 999 is taken, so 2000 followed by EIO gives
    // EIO.
    for (int code : codes)
        if (ClassifyFileWriteError(code) != EFileWriteFailure::kOther) return code;
    for (int code : codes)
        if (code > 0 && code < 1000) return code;
    return 0;
}

bool TellFileWriteFailure(int errorNumber, const CFileSpec& file, ui::Window* owner) {
    const CStr& path = file.GetFullPath();
    const auto format = [](unsigned id) {
        boost::wformat f = FormatFromResource(id);
        // Boost.Format throws by default when a text has more or fewer placeholders than
        // arguments; a mismatched resource text must not break the failure report itself.
        f.exceptions(boost::io::no_error_bits);
        return f;
    };
    const auto ask = [&](const CStr& text) {
        SLogAnswer answer = kAnswerCancel;
        return AnswerIsFirst(AskOkCancel(answer, text, owner, 2));
    };
    switch (ClassifyFileWriteError(errorNumber)) {
    case EFileWriteFailure::kNoRoom: return ask(CStr(format(res::IDS_WRITE_NO_ROOM_RETRY) % path));
    case EFileWriteFailure::kInUse:
        return ask(CStr(format(res::IDS_ACCESS_DENIED_RETRY) % file.GetCompactPath(kWriteFailureCompact)));
    case EFileWriteFailure::kTooLarge: ShowMessage(CStr(format(res::IDS_WRITE_TOO_LARGE) % path), owner, 2); return false;
    case EFileWriteFailure::kNoPermission:
        ShowMessage(CStr(format(res::IDS_WRITE_NOT_PERMITTED) % path), owner, 2);
        return false;
    case EFileWriteFailure::kOther: break;
    }
    // Only a positive number has an error text to add.
    if (errorNumber > 0) ShowMessage(CStr(format(res::IDS_WRITE_FAILED_BECAUSE) % path % ErrorNumberText(errorNumber)), owner, 2);
    else ShowMessage(CStr(format(res::IDS_WRITE_FAILED_UNTOLD) % path), owner, 2);
    return false;
}

bool SaveTellingWhyNot(const std::function<bool()>& save, const CFileSpec& file, ui::Window* owner) {
    for (;;) {
        // Made anew in each round, so codes from an earlier attempt cannot decide the message for
        // this one. The save is run again from its start and must bear repeating.
        CSubsetFileQuietErrors quiet;
        if (save()) {
            // Errors kept during a save that still succeeded are passed on rather than lost.
            quiet.ReportKept();
            return true;
        }
        std::vector<int> codes;
        for (const CSubsetFileQuietErrors::SKept& kept : quiet.GetKept()) codes.push_back(kept.code);
        if (!TellFileWriteFailure(FirstFileWriteCause(codes), file, owner)) return false;
    }
}
