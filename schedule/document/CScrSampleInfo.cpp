/*
 * Stores a confirm flag and a count behind the base sample information, as a marker byte and two
 * 16-bit values that reading and writing must take in the same order.
 */
#include "schedule/document/CScrSampleInfo.h"

#include "datafiles/CSampleLog.h"
#include "foundation/BinaryStream.h"

CScrSampleInfo::CScrSampleInfo(int scriptKind, CCoordSubset* schedule)
    : CSampleInformationBase(schedule), confirmFlag(0), count(0), m_kind(scriptKind) {
    Reload();
}

void CScrSampleInfo::Reset() {
    userLabel[1] = CStr(u"Test");
    userLabel[2] = CStr(u"Operator");
    for (int k = 1; k <= 3; ++k) userValue[static_cast<std::size_t>(k)] = CStr();
    userField2Hidden = 0;
    userField3Hidden = 1;
    confirmFlag = 0;
    count = 60;
}

bool CScrSampleInfo::ReadBody(std::istream& in) {
    const bool base = CSampleInformationBase::ReadBody(in);
    // Records before version 16 lack both values, so they get the defaults of Reset and nothing
    // more is read.
    if (GetStoredVersion() < 16) {
        confirmFlag = 0;
        count = 60;
        return base;
    }
    // The marker, written as 1, is read only to step past it.
    std::uint8_t marker = 0;
    ReadLE(in, marker);
    ReadLE(in, confirmFlag);
    ReadLE(in, count);
    return base && in.good();
}

bool CScrSampleInfo::WriteBody(std::ostream& out) const {
    const bool base = CSampleInformationBase::WriteBody(out);
    WriteLE(out, std::uint8_t{1});
    WriteLE(out, confirmFlag);
    WriteLE(out, count);
    return base && out.good();
}
