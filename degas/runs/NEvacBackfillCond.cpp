/*
 * Fills, loads and stores a run's values as four doubles followed by the gas name. The stream has
 * no field tags, so ReadBody and WriteBody must keep the same order.
 */
#include "degas/runs/NEvacBackfillCond.h"

#include "foundation/BinaryStream.h"

namespace NEvacBackfill {

CCond::CCond() { Reset(); }

void CCond::Reset() {
    m_evacRate = DDVEvacRate();
    m_unresEvac = DDVUnresEvac();
    m_vacLevel = DVacLevelStd();
    m_servoTarget = DMCServoTarget0();
    m_gasName = CStr(u"N2");
}

bool CCond::ReadBody(std::istream& in) {
    double values[4] = {};
    // All four are read before a member is set, so a stream ending here leaves the old values
    // whole.
    for (double& v : values)
        if (!ReadLE(in, v)) return false;
    m_evacRate.Set(values[0]);
    m_unresEvac.Set(values[1]);
    m_vacLevel.Set(values[2]);
    m_servoTarget.Set(values[3]);
    if (GetStoredVersion() >= 2) {
        CStr name;
        name.Read(in);
        // The four numbers are already replaced at this point; a failed read keeps just the old
        // gas name.
        if (!in) return false;
        m_gasName = name;
    }
    return true;
}

bool CCond::WriteBody(std::ostream& out) const {
    for (const auto* v : {&m_evacRate, &m_unresEvac, &m_vacLevel, &m_servoTarget}) WriteLE(out, v->Get());
    m_gasName.Write(out);
    return bool(out);
}

} // namespace NEvacBackfill
