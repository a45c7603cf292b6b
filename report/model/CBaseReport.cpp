/*
 * Reads and writes the 16-bit enabled flag alone, so the name has to come from whoever creates the
 * object.
 */
#include "report/model/CBaseReport.h"

#include "foundation/BinaryStream.h"

CBaseReport::~CBaseReport() = default;

bool CBaseReport::ReadBody(std::istream& in) {
    return ReadLE(in, m_enabled);
}

bool CBaseReport::WriteBody(std::ostream& out) const {
    WriteLE(out, m_enabled);
    return out.good();
}

void CBaseReport::ShowOptionsEditor(CContainer* container) {
    (void)container;
}
