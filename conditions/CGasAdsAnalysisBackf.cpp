#include "conditions/CGasAdsAnalysisBackf.h"

#include "foundation/BinaryStream.h"

#include <istream>
#include <ostream>

CGasAdsAnalysisBackf::CGasAdsAnalysisBackf(CCoordSubset* owner, CTermBackfillAdsorptiveData* adsorptive)
    : CLinkSubsetOptions(owner), m_adsorptive(adsorptive) {}

void CGasAdsAnalysisBackf::Reset() {
    m_backfill = 1;
    m_terminalBackfill = 1;
    m_gasName = u"N2";
}

void CGasAdsAnalysisBackf::SetGasFromSelector(std::uint16_t selector) { m_gasName = selector == 0 ? u"He" : u"N2"; }

bool CGasAdsAnalysisBackf::ReadBody(std::istream& in) {
    const std::uint8_t v = GetStoredVersion();
    if (!ReadLE(in, m_backfill) || !ReadLE(in, m_terminalBackfill)) return false;
    if (v == 1) {
        std::uint16_t selector = 0;
        if (!ReadLE(in, selector)) return false;
        SetGasFromSelector(selector);
    } else if (v == 2) {
        m_gasName.ReadNarrowText(in, kNarrowNameBytes);
    } else {
        m_gasName.Read(in);
    }
    return in.good();
}

bool CGasAdsAnalysisBackf::WriteBody(std::ostream& out) const {
    WriteLE(out, m_backfill);
    WriteLE(out, m_terminalBackfill);
    m_gasName.Write(out);
    return out.good();
}
