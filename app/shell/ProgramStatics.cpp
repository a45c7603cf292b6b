/*
 * Holds the fixed descriptors of a unit's windows, each a local static built on first call, so the
 * returned references stay valid until static destruction at exit.
 */
#include "app/shell/ProgramStatics.h"

#include "resources/ids/App.h"

const SUnitWindowInfo& GetStatusWindowInfo() {
    static const SUnitWindowInfo info{2, 1, CStr(u"DVLStatusWindow"),
                                      res::IDS_UNIT_STATUS_WINDOW, res::IDI_UNIT_STATUS, 0};
    return info;
}

const SUnitWindowInfo& GetInstrumentWindowInfo() {
    static const SUnitWindowInfo info{1, 1, CStr(u"DVLInstrumentWindow"),
                                      res::IDS_UNIT_INSTRUMENT_WINDOW, res::IDI_UNIT_CONTROL, 0};
    return info;
}

const SUnitWindowInfo& GetDiagViewWindowInfo() {
    // For a unit whose first command id is 1000, offset 36 gives command 1036.
    static const SUnitWindowInfo info{36, 0, CStr(u"DVLDiagViewWindow"),
                                      res::IDS_UNIT_DIAG_WINDOW, res::IDI_UNIT_CONTROL, 0};
    return info;
}

const SUnitWindowInfo& GetLogWindowInfo() {
    // Alone among these descriptors, this one has a separate caption for the minimised window.
    static const SUnitWindowInfo info{4, 0, CStr(u"LogWindow"), res::IDS_UNIT_LOG_WINDOW, res::IDI_UNIT_LOG,
                                      res::IDS_UNIT_LOG_WINDOW_MINIMIZED};
    return info;
}
