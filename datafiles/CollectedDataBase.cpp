#include "datafiles/CollectedDataBase.h"

namespace {

const CStr& TimeText(const CTimeStamp& stamp, CStr& shared) {
    if (stamp.IsUnset()) {
        shared.Empty();
    } else {
        CTimeStamp copy(stamp);
        shared = copy.FormatLocal();
    }
    return shared;
}

} // namespace

CollectedDataBase::CollectedDataBase(CCoordSubset* sample) : CCoordSubset(sample) {
    m_time1.Clear();
    m_time2.Clear();
}

const CStr& CollectedDataBase::GetTimeText1() const {
    static CStr shared;
    return TimeText(m_time1, shared);
}

const CStr& CollectedDataBase::GetTimeText2() const {
    static CStr shared;
    return TimeText(m_time2, shared);
}
