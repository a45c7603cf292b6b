/*
 * Routes loading and storing through the derived class's body routines, clearing a half-read value
 * on failure.
 */
#include "foundation/CBaseDataContainer.h"

CBaseDataContainer::~CBaseDataContainer() = default;

bool CBaseDataContainer::Read(std::istream& in) {
    if (DoRead(in)) return true;
    Reset();
    return false;
}

bool CBaseDataContainer::Write(std::ostream& out) const {
    return DoWrite(out);
}
