/*
 * Each function but the last gives a fixed answer, SaleRulesPass for the sale rules, and leaves
 * its arguments alone; the last looks at the position only.
 */
#include "FrontEnd/Manager/trading/SaleRules.h"

bool ConfirmOpenSellLongOrders(CGlobal&, COrderMsg&, CDataSocket*, CWnd*)
{
    return true;
}

int ApplyShortSaleRules(CGlobal&, COrderCheckState&, COrderMsg&, CAcctItem&, CDataSocket*, CWnd*, int, bool,
                        COrderCheckOutcome&)
{
    return SaleRulesPass;
}

int ApplyLongSaleRules(CGlobal&, COrderCheckState&, COrderMsg&, CAcctItem&, CDataSocket*, CWnd*, int, bool,
                       COrderCheckOutcome&)
{
    return SaleRulesPass;
}

int ApplyGroupShortSaleRules(CGlobal&, COrderCheckState&, COrderMsg&, CAcctItem&, CDataSocket*, CWnd*, bool,
                             COrderCheckOutcome&)
{
    return SaleRulesPass;
}

int ApplyGroupLongSaleRules(CGlobal&, COrderCheckState&, COrderMsg&, CAcctItem&, CDataSocket*, CWnd*, bool,
                            COrderCheckOutcome&)
{
    return SaleRulesPass;
}

int ShowPositionRulesViolation(CGlobal&, const COrderMsg&, CDataSocket*, const CString&, bool, CWnd*)
{
    return 0;
}

bool IsPricedAtOrAboveOpenSells(CGlobal&, const COrderMsg&, int position)
{
    // A flat or short position gives true and a long one false: 0 and -100 pass, 100 does not.
    return position <= 0;
}
