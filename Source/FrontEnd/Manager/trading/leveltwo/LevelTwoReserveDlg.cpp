// The Level 2 window's order attributes: the dialog's side buttons, and the
// view's run of it (filled from the order entry bar and the destination's
// defaults, the attributes armed for this window's one order, disarmed and
// reset on every way out).
#include "FrontEnd/Manager/trading/leveltwo/LevelTwoReserveDlg.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/core/cache/OrderCheckState.h"
#include "FrontEnd/Manager/framework/controls/GuiServices.h"
#include "FrontEnd/Manager/core/app/marketdata/SwRow.h"
#include "FrontEnd/Manager/trading/leveltwo/LevelTwoFrame.h"
#include "FrontEnd/Manager/trading/leveltwo/LevelTwoIds.h"
#include "FrontEnd/Manager/trading/leveltwo/LevelTwoView.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/Resource.h"

QEL_USE_RESOURCES(LevelTwoReserve);

namespace {

constexpr unsigned TrailingStopRight = 0x10000; // Features
constexpr int RoundLot = 100;

struct SideButton {
    UINT id;
    int side;
    UINT text; // the side text the window sends
};
constexpr SideButton SideButtons[] = {
    {IDC_L2R_SHORT, CL2ReserveQtyDlg::SideShort, 2711},
    {IDC_L2R_SELL, CL2ReserveQtyDlg::SideSell, 2710},
    {IDC_L2R_BUY, CL2ReserveQtyDlg::SideBuy, 2709},
    {IDC_L2R_COVER, CL2ReserveQtyDlg::SideCover, 3232},
};

CString TextOf(const CWnd& wnd)
{
    CString text;
    if (wnd.GetSafeHwnd() != nullptr)
        wnd.GetWindowText(text);
    return text;
}

} // namespace

CL2ReserveQtyDlg::CL2ReserveQtyDlg(CGlobal& global, CLevelTwoFrame* frame)
    : COrderAttribDlg(global, frame, IDD_L2_RESERVE), Frame(frame), m_priceStep(global.Settings.PriceInc),
      m_qtyStep(global.Settings.QtyInc)
{
    NoPegTypeText = _T("Please select a peg type.");
}

BEGIN_MESSAGE_MAP(CL2ReserveQtyDlg, COrderAttribDlg)
    ON_COMMAND_RANGE(IDC_L2R_SELL, IDC_L2R_COVER, &CL2ReserveQtyDlg::OnSideButton)
END_MESSAGE_MAP()

int CL2ReserveQtyDlg::SideOfButton(UINT id)
{
    for (const SideButton& button : SideButtons)
        if (button.id == id)
            return button.side;
    return 0;
}

CString CL2ReserveQtyDlg::SideTextOfResult(INT_PTR result)
{
    for (const SideButton& button : SideButtons)
        if (button.side == result)
            return LoadResString(button.text);
    return CString();
}

BOOL CL2ReserveQtyDlg::OnInitDialog()
{
    COrderAttribDlg::OnInitDialog();
    // Here the limit price steps by the program-wide price step, as the
    // dialog's other prices do.
    m_limit.SetIncAmt(m_priceStep);
    // The quantities' spins step by round lots and stop at the program-wide
    // quantity step; a 0 is typed, never stepped to.
    for (CSkinQtyEdit* qty : {&m_display, &m_locateQty}) {
        qty->SetIncAmt(RoundLot);
        qty->SetMinAmt(m_qtyStep);
    }
    UINT defaultId = IDCANCEL;
    for (const SideButton& button : SideButtons)
        if (button.side == SideCode)
            defaultId = button.id;
    SetDefID(defaultId);
    if (CWnd* button = GetDlgItem(defaultId))
        GotoDlgCtrl(button);
    return FALSE;
}

void CL2ReserveQtyDlg::OnOK()
{
    // Enter without a default side sends nothing.
    const int side = SideOfButton(LOWORD(GetDefID()));
    if (side == 0) {
        OnCancel();
        return;
    }
    OnSideButton(LOWORD(GetDefID()));
}

void CL2ReserveQtyDlg::OnSideButton(UINT id)
{
    const int side = SideOfButton(id);
    if (side == 0 || !TakeValues())
        return;
    RememberPosition();
    EndDialog(side);
}

// ---------------------------------------------------------------- the view

void CLevelTwoView::ShowOrderAttributes()
{
    CGlobal* global = CGlobal::Instance();
    if (global == nullptr || Frame == nullptr || Frame->OrderEntryBar.GetSafeHwnd() == nullptr)
        return;
    const CSettings& settings = global->Settings;
    COrderEntryDlgBar& bar = Frame->OrderEntryBar;
    CL2ReserveQtyDlg dialog(*global, Frame);
    dialog.Destination = TextOf(bar.DestBox);
    CString qtyText = TextOf(bar.QtyBox);
    const int qty = bar.QtyBox.QtyToNum(qtyText.Trim());
    CString price = bar.PriceText();
    price.Trim();
    const CString tif = TextOf(bar.TifBox);
    // The expanded bar's display quantity ("Ordr qty": the order's).
    int thirdRowQty = qty;
    if (Frame->ThirdRow) {
        CString display = TextOf(bar.DisplayQtyBox);
        if (display.Trim() != _T("Ordr qty"))
            thirdRowQty = bar.QtyBox.QtyToNum(display);
    }
    dialog.MarketPrice = price.Find(LoadResString(2879)) >= 0; // "MKT"
    dialog.PegPrice = price == LoadResString(2880);            // "PEG"
    dialog.TrailAllowed = tif != LoadResString(2714)           // "T-STP"
                          && (global->StationCfg.Features & TrailingStopRight) != 0;
    if (dialog.TrailAllowed) {
        dialog.AutoTrail = settings.AutoTstp;
        dialog.TrailAmt = settings.TrailAmt;
        dialog.TrailInc = settings.TrailInc;
    }
    PrefillOrderAttributes(dialog, *global, qty, false, QuoteRecord(), TextOf(bar.AccountBox).Trim());
    // The expanded bar's display quantity wins over the destination's.
    if (Frame->ThirdRow && global->FindPropDest(dialog.Destination, _T('E')) != nullptr)
        dialog.DisplayQty = thirdRowQty;
    if (ButtonHilite == 3)
        dialog.SideCode = bar.BuyHilite     ? CL2ReserveQtyDlg::SideBuy
                          : bar.SellHilite  ? CL2ReserveQtyDlg::SideSell
                          : bar.ShortHilite ? CL2ReserveQtyDlg::SideShort
                          : bar.BcHilite    ? CL2ReserveQtyDlg::SideCover
                          : bar.ExHilite    ? CL2ReserveQtyDlg::SideExempt
                                            : CL2ReserveQtyDlg::SideNone;
    dialog.Position = POINT{RqDlgPos[0], RqDlgPos[1]};
    dialog.Placed = RqDlgPos[0] >= 0 && RqDlgPos[1] >= 0;

    // The window may go while the dialog runs: found again by its token.
    const int token = Frame->GetFrameId();
    const INT_PTR result = global->DoModalDialog(&dialog, true);
    CLevelTwoFrame* frame = dynamic_cast<CLevelTwoFrame*>(global->FindFrameById(token));
    if (frame == nullptr || frame->View != this)
        return;
    if (dialog.Placed) {
        RqDlgPos[0] = dialog.Position.x;
        RqDlgPos[1] = dialog.Position.y;
    }
    const CString side = CL2ReserveQtyDlg::SideTextOfResult(result);
    if (side.IsEmpty())
        return;
    COrderCheckState& state = global->Cache.OrderCheckState;
    TakeOrderAttributes(dialog, state);
    state.AttributesWindow = token;
    EnterOrder(side);
    state.ClearAttributes();
}
