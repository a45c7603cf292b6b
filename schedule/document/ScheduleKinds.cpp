/*
 * Maps a script kind to one of two constant tables, whose references stay valid while the program
 * runs.
 */
#include "schedule/document/ScheduleKinds.h"

const SScheduleKind& ScheduleKind(int scriptKind) {
    static const SScheduleKind kBase{1050, 1052, 1053, u"*.KRX", u"*.SAC", u"*.SRO", 19, 20, 21};
    static const SScheduleKind kUnit{1620, 1621, 1622, u"*.KRX-412", u"*.SAC-412", u"*.SRO-412", 24, 25, 26};
    return scriptKind == 1 ? kUnit : kBase;
}
