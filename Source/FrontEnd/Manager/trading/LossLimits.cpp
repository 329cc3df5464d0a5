/*
 * The three loss and balance checks answer true for whatever order and account they are given,
 * without reading an argument or showing a prompt.
 */
#include "FrontEnd/Manager/trading/LossLimits.h"

bool CheckOrderMaxLoss(CGlobal&, const CString&, COrderMsg&, CAcctItem&, CDataSocket*, CWnd*, double, CItemInfo*)
{
    return true;
}

bool CheckOrderMinBalance(CGlobal&, const CString&, COrderMsg&, CAcctItem&, CDataSocket*, CWnd*, double, CItemInfo*)
{
    return true;
}

bool CheckOrderLossFromMaxProfit(CGlobal&, const CString&, COrderMsg&, CAcctItem&, CDataSocket*, CWnd*, double,
                                 double, CItemInfo*)
{
    return true;
}
