// A left press on a book row turns the row into an order proposal: the
// order entry bar takes the row's participant as destination (mapped to one
// the trader can route to), its size and its price, and latches a side; with
// L1Click a Level 1 window opens instead. The participant and book name
// mapping and the custom route table live here.
//
// A row's price is read in its source's decimals (CBidAskRow::PriceValue).
#include "FrontEnd/Manager/trading/leveltwo/LevelTwoCells.h"
#include "FrontEnd/Manager/trading/leveltwo/LevelTwoFrame.h"
#include "FrontEnd/Manager/trading/leveltwo/LevelTwoIds.h"
#include "FrontEnd/Manager/trading/leveltwo/LevelTwoView.h"

#include "FrontEnd/Manager/core/base/QuoteInfo.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/framework/controls/GuiServices.h"
#include "FrontEnd/Messages/AcctMsgs.h"
#include "FrontEnd/Manager/framework/controls/GuiFormat.h"
#include "FrontEnd/Manager/core/app/marketdata/SwRow.h"

// Runs before the grid windows get the press. Returning TRUE swallows the message, FALSE lets the
// usual dispatch go on. A left press goes to OnGridLButtonDown for the grid it hit, and a right
// press records where it fell and on which row.
BOOL CLevelTwoView::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_LBUTTONDOWN) {
        if (pMsg->hwnd == BidGrid.GetSafeHwnd() && OnGridLButtonDown(BidGrid, *pMsg, true))
            return TRUE;
        if (pMsg->hwnd == AskGrid.GetSafeHwnd() && pMsg->hwnd != nullptr && OnGridLButtonDown(AskGrid, *pMsg, false))
            return TRUE;
    } else if (pMsg->message == WM_RBUTTONDOWN) {
        RightPressPoint = CPoint(pMsg->pt);
        // MSG::pt is in screen coordinates, so the point and this square are too. A press at (100,
        // 200) gives 97 to 103 across and 197 to 203 down.
        RightPressRect = CRect(RightPressPoint.x - 3, RightPressPoint.y - 3, RightPressPoint.x + 3, RightPressPoint.y + 3);
        // Cleared first, so a right press outside both grids, or on a line without a row, does not
        // keep the row of an earlier press.
        Book.MenuRow = nullptr;
        if (pMsg->hwnd != nullptr && pMsg->hwnd == BidGrid.GetSafeHwnd())
            Book.MenuRow = GetRowAtPoint(BidGrid, *pMsg, true);
        else if (pMsg->hwnd != nullptr && pMsg->hwnd == AskGrid.GetSafeHwnd())
            Book.MenuRow = GetRowAtPoint(AskGrid, *pMsg, false);
        CGlobal* global = CGlobal::Instance();
        // The right press passes string 2710 as the side where the left press passes 2709. The
        // message ends here, so the form view does not see this press.
        if (Book.MenuRow != nullptr && global != nullptr && global->Settings.LevelTwoL1Click) {
            OpenLevelOneFromRow(*Book.MenuRow, LoadResString(2710));
            return TRUE;
        }
    }
    return CFormView::PreTranslateMessage(pMsg);
}

// Finds the book row under a press in whichever column it fell: the screen point gives the grid
// line, and that line's maker cell leads through its CL2Row to the row. Null when any link is
// absent.
CBidAskRow* CLevelTwoView::GetRowAtPoint(CGridCtrl& grid, const MSG& msg, bool bid)
{
    if (grid.GetSafeHwnd() == nullptr)
        return nullptr;
    CPoint point(msg.pt);
    grid.ScreenToClient(&point);
    const CCellID cell = grid.GetCellFromPt(point, TRUE);
    if (cell.row <= 0)
        return nullptr;
    // The maker cell serves as the handle to the row, so a side whose maker column index is
    // negative yields no row for any press.
    const int makerColumn = bid ? BidColumnIndex[KindMaker] : AskColumnIndex[KindMaker];
    if (makerColumn < 0)
        return nullptr;
    const auto* maker = dynamic_cast<const CL2Cell*>(grid.GetCell(cell.row, makerColumn));
    const CL2Row* display = maker != nullptr ? maker->DisplayRow : nullptr;
    return display != nullptr ? display->Row : nullptr;
}

// True only when a Level 1 window was asked for. After filling the order bar it still returns
// false, so the grid also handles the press itself.
bool CLevelTwoView::OnGridLButtonDown(CGridCtrl& grid, const MSG& msg, bool bid)
{
    CGlobal* global = CGlobal::Instance();
    if (global == nullptr || Frame == nullptr)
        return false;
    CBidAskRow* row = GetRowAtPoint(grid, msg, bid);
    if (row == nullptr)
        return false;
    const CSettings& settings = global->Settings;
    if (settings.LevelTwoL1Click) {
        OpenLevelOneFromRow(*row, LoadResString(2709));
        return true;
    }
    FillBarFromRow(*row);
    // Only the side is skipped here. Destination, size and price were already filled above.
    if (settings.LevelTwoDisableSides)
        return false;
    // With TakeJoin set, a press on the bid passes 1 and one on the ask passes IDC_L2_BUY. With it
    // clear the two swap.
    Frame->OrderEntryBar.HighlightSide(bid == settings.TakeJoin ? 1 : IDC_L2_BUY);
    return false;
}

// Works on a copy of the participant, since both mappings rewrite the name in place. RouteByBook
// takes precedence, and the custom routes are tried only when it is off. The preference box is
// emptied for every row, even when the destination stays as it was, while size and price each obey
// their own disable setting.
void CLevelTwoView::FillBarFromRow(const CBidAskRow& row)
{
    CGlobal* global = CGlobal::Instance();
    if (global == nullptr || Frame == nullptr)
        return;
    COrderEntryDlgBar& bar = Frame->OrderEntryBar;
    CString name = row.Participant;
    if (!name.IsEmpty()) {
        if (RouteByBook) {
            MapBookToDestination(name, CString());
            if (row.ShowBookPrefix || Book.IsRoutableParticipant(name)) {
                // A participant that names no destination of ours leaves
                // the box as it was.
                const CString dest = global->GetPropDestForRealDest(name, _T('E'));
                if (!dest.IsEmpty())
                    COrderEntryDlgBar::SelectPrefix(bar.DestBox, dest);
            }
        } else if (RouteByParticipant && ResolveCustomRoute(name) && !name.IsEmpty()) {
            COrderEntryDlgBar::SelectPrefix(bar.DestBox, name);
        }
    }
    if (bar.PrefBox.GetSafeHwnd() != nullptr)
        bar.PrefBox.SetWindowText(CString());
    // Without thousands separators: the box's integer exchange reads it.
    if (!global->Settings.LevelTwoDisableQty && bar.QtyBox.GetSafeHwnd() != nullptr)
        bar.QtyBox.SetWindowText(FormatQty(row.Size, false, false));
    if (!global->Settings.LevelTwoDisablePrices)
        bar.SetPriceText(global->FormatPriceEx(row.PriceValue(), Precision));
    if (CComboBox* box = bar.PriceBox())
        box->SetFocus();
}

// Replaces name with its route: first the entry for the name itself, then "Other Listed" or "Other
// OTC" according to the symbol. With no match it returns false and name is unchanged.
bool CLevelTwoView::ResolveCustomRoute(CString& name) const
{
    CGlobal* global = CGlobal::Instance();
    if (global == nullptr)
        return false;
    const CMapStringToString& routes = global->Settings.LevelTwoRoutes;
    CString listed, otc;
    bool hasListed = false, hasOtc = false;
    CString taken;
    bool found = routes.Lookup(name, taken) != FALSE;
    if (!found) {
        hasListed = routes.Lookup(_T("Other Listed"), listed) != FALSE;
        hasOtc = routes.Lookup(_T("Other OTC"), otc) != FALSE;
        const CString symbol = QuoteRow != nullptr ? QuoteRow->Symbol : CString();
        const bool exchangeListed = global->IsExchangeListed(symbol);
        // Each catch-all serves only its own kind of symbol. If the table has just "Other OTC" and
        // the symbol is exchange listed, nothing is found.
        if (hasListed && exchangeListed) {
            taken = listed;
            found = true;
        } else if (hasOtc && !exchangeListed) {
            taken = otc;
            found = true;
        }
    }
    if (!found)
        return false;
    name = taken;
    // A route equal to string 2600 is a marker rather than a destination, and is swapped for the
    // symbol's default. It is compared as text, so the stored route must match the resource string
    // exactly.
    if (name == LoadResString(2600))
        name = DefaultDestForSymbol(QuoteRow != nullptr ? QuoteRow->Symbol : CString());
    return true;
}

// Rewrites name in place. The comparisons below see the venue that BookCodeToVenue returned, not
// the row's own code; without the global object they see the name as passed.
void CLevelTwoView::MapBookToDestination(CString& name, const CString& reference)
{
    CGlobal* global = CGlobal::Instance();
    if (global != nullptr)
        name = global->Cache.BookCodeToVenue(name);
    // These names all end as one destination, so "BRUT" leaves here as "NSDQ". The return skips
    // the later rules.
    for (LPCTSTR nasdaq : {_T("CINX"), _T("BRUT"), _T("NSDQ"), _T("ADFN"), _T("NASD"), _T("SIZE"), _T("NAQS")})
        if (name == nasdaq) {
            name = _T("NSDQ");
            return;
        }
    if (name == _T("BYX")) {
        name = _T("BYXX");
        return;
    }
    // Applies only to a caller that passes "NY/AM" as the reference. Both callers here pass an
    // empty one, so their "NYSE" stays "NYSE".
    if (reference == _T("NY/AM") && (name == _T("NYSE") || name == _T("AMEX")))
        name = _T("NY/AM");
}

// Reads account and time in force from the order entry bar but changes nothing in it. The
// destination is mapped by book whatever RouteByBook says, the custom routes are not consulted,
// and a participant that cannot be routed to leaves it empty.
void CLevelTwoView::OpenLevelOneFromRow(const CBidAskRow& row, const CString& side)
{
    CGlobal* global = CGlobal::Instance();
    if (global == nullptr || Frame == nullptr)
        return;
    CString dest;
    if (!row.Participant.IsEmpty()) {
        CString name = row.Participant;
        MapBookToDestination(name, CString());
        if (row.ShowBookPrefix || Book.IsRoutableParticipant(name))
            dest = global->GetPropDestForRealDest(name, _T('E'));
    }
    COrderEntryDlgBar& bar = Frame->OrderEntryBar;
    CGlobal::LevelOneOpening opening;
    opening.Symbol = Frame->BaseSymbol;
    opening.Side = side;
    if (bar.AccountBox.GetSafeHwnd() != nullptr)
        bar.AccountBox.GetWindowText(opening.Account);
    if (bar.TifBox.GetSafeHwnd() != nullptr)
        bar.TifBox.GetWindowText(opening.Tif);
    // Size and price are handed over regardless of LevelTwoDisableQty and LevelTwoDisablePrices,
    // which FillBarFromRow obeys.
    opening.Qty = row.Size;
    opening.Quote = QuoteRow != nullptr ? QuoteRow->Quote : nullptr;
    opening.Price = global->FormatPriceEx(row.PriceValue(), Precision);
    opening.Dest = dest;
    opening.CentreToken = Frame->GetFrameId();
    global->OpenLevelOne(false, opening);
}
