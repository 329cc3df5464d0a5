// The per-login data of the cache: what the replies of a login fill
// (accounts with their risk items and positions, orders, trades and the
// list states), emptied so that the next login's replies fill it anew.
#include "FrontEnd/Manager/core/cache/BaseCache.h"

void CBaseCache::ResetLoginData()
{
    m_cPositionListState[0] = false;
    m_cPositionListState[1] = false;
    m_bAccountListDone = false;
    m_bPositionRqstModeB = false;
    // The windows let go of the rows and positions that go now.
    if (PosRowsClearing)
        PosRowsClearing();
    ClearPosRows();
    ClearOrdersAndTrades();
    // The groups and items point to the accounts' positions: they go first.
    UnloadMasterGroups();
    ClearGroupItemInfo();
    ClearItemInfo();
    ClearSymbolItemInfo();
    ClearUnderlyingItemInfo();
    ClearPositionsAwaitingQuote();
    ClearAccounts();
}

