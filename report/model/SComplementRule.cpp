/*
 * Compares the selection's current choice on every call, so a changed unit takes effect at once.
 */
#include "report/model/SComplementRule.h"

#include "foundation/CUnitSelection.h"

bool SComplementRule::Applies() const {
    return selection != nullptr && selection->GetCurrent() == choice;
}
