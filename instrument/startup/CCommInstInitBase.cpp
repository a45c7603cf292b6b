#include "instrument/startup/CCommInstInitBase.h"

bool CCommInstInitBase::OnLinkTrouble(unsigned retryCount) {
    if (retryCount < kTroubleLimit) return false;
    WithdrawSystems();
    return true;
}
