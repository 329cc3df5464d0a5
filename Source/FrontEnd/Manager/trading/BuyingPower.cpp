/*
 * Answers the buying power, margin and futures exposure checks with a fixed true, whatever the
 * order or account. NetOrderAgainstPosition leaves its reference arguments unchanged, and
 * ShowLimitExceeded returns false without showing a box.
 */
#include "FrontEnd/Manager/trading/BuyingPower.h"

void NetOrderAgainstPosition(BPINFO&, int&, int, bool) {}

bool CheckBuyingPower(CGlobal&, COrderCheckState&, COrderMsg&, CDataSocket*, CWnd*, double, double, double, double,
                      bool, bool, bool)
{
    return true;
}

bool CheckMargin(CGlobal&, COrderCheckState&, COrderMsg&, CDataSocket*, CWnd*, double, bool, CAcctItem&,
                 const CRiskItem*)
{
    return true;
}

bool CheckFuturesExposure(CGlobal&, const CString&, COrderMsg&, CAcctItem&, CDataSocket*, CWnd*, bool, double, int)
{
    return true;
}

bool ShowLimitExceeded(CGlobal&, CDataSocket*, CWnd*, const COrderMsg&, bool, double, double, bool, bool, bool)
{
    return false;
}
