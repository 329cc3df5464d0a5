/*
 * Lets the user change or close an existing order: the frame asks for its record, the form shows
 * it, and the edited values go back as a maintenance request. Replies enter through the frame's
 * OnReplyMsg, which hands station lists and the record to the view. The view keeps a copy in
 * KeptRecord; without it nothing is sent, because the request starts from that copy and the form's
 * values are laid over it. Values mirrors the controls through DoDataExchange, so it must be read
 * in before it is checked and built.
 */
#include "FrontEnd/Manager/trading/maintenance/OrderMaintFrame.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/orders/RecordCopy.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/core/app/text/SymbolHelpers.h"
#include "FrontEnd/Manager/core/app/windows/FrameParts.h"
#include "FrontEnd/Manager/core/app/windows/WindowClasses.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "FrontEnd/Manager/framework/controls/GuiFormat.h"
#include "FrontEnd/Manager/framework/controls/GuiSystem.h"
#include "FrontEnd/Manager/net/DataSocket.h"
#include "FrontEnd/Manager/protocol/Dates.h"
#include "FrontEnd/Manager/protocol/OrderTexts.h"
#include "FrontEnd/Manager/trading/ticket/OrderWindows.h"
#include "FrontEnd/Manager/trading/ticket/PriceSpinPlace.h"
#include "FrontEnd/Messages/OrderMaintMsgs.h"
#include "FrontEnd/Messages/OrderRecordMsgs.h"
#include "FrontEnd/Messages/StationMsgs.h"
#include "Platform/Core/Time.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/DataExchange.h"
#include "Platform/Gui/Document.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/WinApp.h"
#include "Platform/Gui/WinUser.h"

#include <cstdlib>

// The order side words (framework/controls/GuiCodes.h, which cannot meet
// the protocol's enums in one file).
CString QelGuiOrderSideCodeToString(TCHAR code);
TCHAR QelGuiOrderSideStringToCode(LPCTSTR text);

QEL_USE_RESOURCES(Maintenance);

namespace {

using namespace maintenance;

constexpr LPCTSTR Caption = _T("Order Maintenance");
// The first two bits are the form's check boxes. Either of the last two relaxes the price checks
// in CheckValues, while only the first of them lets the price boxes step below zero.
constexpr int Flags2Solicited = 0x4, Flags2NextDay = 0x40, Flags2NoLowerLimit = 0x8, Flags2NoLowerLimit2 = 0x10;

// Pairs a price type with the exact text that stands for it; BuildRequest compares the Price text
// with these.
struct PriceWord {
    int type;
    LPCTSTR text;
};
// The price words a Price box shows for these price types.
constexpr UINT PricePlaceholder = 1259;
// OnOrderRecordReply writes the same words for the same types, so change both together or an
// untouched order would go back with another type.
constexpr PriceWord PriceWords[] = {{1, _T("MKT")}, {2, _T("MKT CLO")}, {13, _T("CLO")}, {14, _T("PEG")}};

} // namespace

// -------------------------------------------------------------- frame

IMPLEMENT_DYNCREATE(COrderMaintFrame, CMaintFrame)

COrderMaintFrame::COrderMaintFrame() : CMaintFrame(Kind, Section) {}

// Needs the opener's account and record id to be set already: loading the traders is what leads on
// to the record request.
void COrderMaintFrame::RegisterForUpdates()
{
    ReallySetForegroundWindow(this);
    if (CGlobal* global = CGlobal::Instance())
        SetWindowTitle(global->CmdLine.m_strPid);
    LoadAccountTraders(Account);
}

// Keys are offered in order to the quick keypad quantity, the window cycling and the quantity
// keys, then to the base class. Without a view or a quantity box they go straight to the base.
BOOL COrderMaintFrame::PreTranslateMessage(MSG* pMsg)
{
    CGlobal* global = CGlobal::Instance();
    CWnd* qty = View != nullptr ? View->GetDlgItem(maintenance::IdOmQty) : nullptr;
    if (pMsg->message != WM_KEYDOWN || global == nullptr || qty == nullptr)
        return CMaintFrame::PreTranslateMessage(pMsg);
    const CWnd* focus = CWnd::GetFocus();
    // Digits typed in the Display or Leaves box belong to that box, so the two quantity shortcuts
    // stay off while either has the focus.
    bool outside = true;
    for (unsigned id : {maintenance::IdOmDisplay, maintenance::IdOmLeaves}) {
        const CWnd* box = View->GetDlgItem(id);
        if (focus != nullptr && box != nullptr && focus->GetSafeHwnd() == box->GetSafeHwnd())
            outside = false;
    }
    const CSettings& s = global->Settings;
    if (s.NumPadQty && outside && s.QuickOeQty && global->HandleKeypadKey(pMsg, qty))
        return TRUE;
    if (CycleWindowsByKey(*this, pMsg))
        return TRUE;
    if (outside
        && ApplyNumPadQtyKey(*global, pMsg->wParam, global->IsKeyHeld(VK_CONTROL), global->IsKeyHeld(VK_SHIFT), *qty))
        return TRUE;
    return CMaintFrame::PreTranslateMessage(pMsg);
}

void COrderMaintFrame::FillTraders(const CStringList& stations)
{
    if (View != nullptr)
        View->FillTradersFromList(StationNames(stations));
}

// Uses up the record id even when the server is not connected, so the record is asked for once per
// opening.
void COrderMaintFrame::SendOrderRecordRequest()
{
    COrderRecordRqstMsg request;
    SendRecordOf(request);
}

// The message number alone decides the cast, so each number must stay paired with its message
// class. Replies that arrive before the view exists or after it is gone are dropped.
void COrderMaintFrame::OnReplyMsg(CBaseMsg* msg)
{
    if (msg == nullptr || View == nullptr)
        return;
    switch (msg->MsgType) {
    case 31:
        View->OnStationListReply(*static_cast<CStationListRplyMsg*>(msg));
        // The first station list after opening leads to the record request. Replies to later
        // drop-downs find RecordId at 0 and stop here.
        if (RecordId > 0)
            SendOrderRecordRequest();
        break;
    case 54:
        ShowAppMessageBox(this, _T("Order record request rejected."), Caption, MB_OK | MB_ICONWARNING);
        break;
    case 55: View->OnOrderRecordReply(*static_cast<COrderRecordRplyMsg*>(msg)); break;
    case 58:
        MessageBeep(MB_ICONEXCLAMATION);
        ShowAppMessageBox(this, _T("Order maintenance request rejected."), Caption, MB_OK | MB_ICONWARNING);
        break;
    case 59: {
        const auto& reply = static_cast<const COrderMaintRplyMsg&>(*msg);
        // Word stems that take both endings: "chang" gives "Failed changing order." and "Order
        // changed successfully", "delet" gives "deleting" and "deleted".
        const LPCTSTR verb = reply.Action == 'A' ? _T("add") : reply.Action == 'C' ? _T("chang") : reply.Action == 'D' ? _T("delet") : nullptr;
        CString text;
        // Any reject reason marks the request as failed; an empty list means it was carried out.
        if (!reply.RejectReasons.empty()) {
            MessageBeep(MB_ICONEXCLAMATION);
            if (verb != nullptr)
                text.Format(_T("Failed %sing order."), verb);
            ShowAppMessageBox(this, text, Caption, MB_OK | MB_ICONWARNING);
            break;
        }
        if (verb != nullptr)
            text.Format(_T("Order %sed successfully"), verb);
        SetStatusText(text);
        break;
    }
    default: break;
    }
}

// --------------------------------------------------------------- form

IMPLEMENT_DYNCREATE(COrderMaintView, CFormView)

BEGIN_MESSAGE_MAP(COrderMaintView, CFormView)
    ON_CONTROL(BN_CLICKED, IdOmSend, &COrderMaintView::OnSendCommand)
    ON_CONTROL(BN_CLICKED, IdOmExit, &COrderMaintView::OnExit)
    ON_CONTROL(CBN_SELENDOK, IdOmPriceType, &COrderMaintView::OnPriceTypeSelEndOk)
    ON_CONTROL(CBN_SELENDOK, IdOmTif, &COrderMaintView::OnTifSelEndOk)
    ON_NOTIFY(DTN_CLOSEUP, IdOmOrderDate, &COrderMaintView::OnOrderDateCloseUp)
    ON_CONTROL(CBN_DROPDOWN, IdOmTrader, &COrderMaintView::OnTraderDropDown)
    ON_NOTIFY(UDN_DELTAPOS, IdOmQtySpin, &COrderMaintView::OnQtySpin)
    ON_NOTIFY(UDN_DELTAPOS, IdOmLeavesSpin, &COrderMaintView::OnLeavesSpin)
    ON_NOTIFY(UDN_DELTAPOS, IdOmDisplaySpin, &COrderMaintView::OnDisplaySpin)
    ON_NOTIFY(UDN_DELTAPOS, IdOmStopSpin, &COrderMaintView::OnStopSpin)
    // The Price box passes its list's notifications on under the list's id.
    ON_CONTROL(CBN_SELENDOK, CPriceSpinCombo::IdCombo, &COrderMaintView::OnPriceChosen)
    ON_WM_CTLCOLOR()
    ON_UPDATE_COMMAND_UI(IdOmPriceType, &COrderMaintView::OnUpdatePriceType)
    ON_UPDATE_COMMAND_UI(IdOmStopPrice, &COrderMaintView::OnUpdateStopPrice)
END_MESSAGE_MAP()

COrderMaintView::COrderMaintView() : CFormView(OrderFormId) {}

COrderMaintView::~COrderMaintView()
{
    // Clears the frame's pointer only if it still names this view, so that later replies and keys
    // do not reach a destroyed one.
    if (Frame != nullptr && Frame->View == this)
        Frame->View = nullptr;
}

// Controls are attached before values are exchanged. The direction follows m_bSaveAndValidate:
// TRUE reads the form into Values, FALSE shows Values.
void COrderMaintView::DoDataExchange(CDataExchange* pDX)
{
    CFormView::DoDataExchange(pDX);
    DDX_Control(pDX, IdOmAction, ActionBox);
    DDX_Control(pDX, IdOmAccount, AccountBox);
    DDX_Control(pDX, IdOmTrader, TraderBox);
    DDX_Control(pDX, IdOmTif, TifBox);
    DDX_Control(pDX, IdOmPriceType, PriceTypeBox);
    DDX_Control(pDX, IdOmComm, CommBox);
    DDX_Control(pDX, IdOmOrderDate, OrderDatePicker);
    DDX_Control(pDX, IdOmOrderTime, OrderTimePicker);
    DDX_Control(pDX, IdOmRcvdTime, RcvdTimePicker);
    DDX_Control(pDX, IdOmQty, QtyEdit);
    DDX_Control(pDX, IdOmLeaves, LeavesEdit);
    DDX_Control(pDX, IdOmDisplay, DisplayEdit);
    DDX_Control(pDX, IdOmStopPrice, StopPriceEdit);
    DDX_Control(pDX, IdOmQtySpin, QtySpin);
    DDX_Control(pDX, IdOmLeavesSpin, LeavesSpin);
    DDX_Control(pDX, IdOmStopSpin, StopSpin);
    DDX_Control(pDX, IdOmDisplaySpin, DisplaySpin);
    DDX_Control(pDX, IdOmSeqNo, SeqNoEdit);
    DDX_Control(pDX, IdOmSide, SideEdit);
    DDX_Control(pDX, IdOmSymbol, SymbolEdit);
    DDX_Control(pDX, IdOmDest, DestEdit);
    COrderMaintValues& v = Values;
    DDX_CBStringExact(pDX, IdOmAction, v.Action);
    DDX_CBStringExact(pDX, IdOmAccount, v.Account);
    DDX_CBStringExact(pDX, IdOmTrader, v.Trader);
    DDX_Text(pDX, IdOmSeqNo, v.SeqNo);
    DDX_Text(pDX, IdOmSide, v.Side);
    DDX_Text(pDX, IdOmQty, v.Qty);
    DDX_Text(pDX, IdOmLeaves, v.Leaves);
    DDX_Text(pDX, IdOmSymbol, v.Symbol);
    // The price box is created in InitForm, not by the template, so it has no window yet at the
    // first exchange and must be skipped then. It is also moved by hand for that reason.
    if (PriceBox.m_combo.GetSafeHwnd() != nullptr) {
        if (pDX->m_bSaveAndValidate)
            PriceBox.m_combo.GetWindowText(v.Price);
        else
            PriceBox.m_combo.SetWindowText(v.Price);
    }
    DDX_Text(pDX, IdOmDest, v.Dest);
    DDX_CBStringExact(pDX, IdOmTif, v.Tif);
    DDX_CBStringExact(pDX, IdOmPriceType, v.PriceType);
    DDX_CBStringExact(pDX, IdOmComm, v.CommSchedule);
    DDX_Text(pDX, IdOmStopPrice, v.StopPrice);
    DDX_Text(pDX, IdOmDisplay, v.Display);
    // The members are plain time values while the exchange needs a CTime, so each goes through a
    // local. When showing, the write-back stores the same value.
    const std::pair<unsigned, __time64_t COrderMaintValues::*> pickers[] = {
        {IdOmOrderDate, &COrderMaintValues::OrderDate}, {IdOmOrderTime, &COrderMaintValues::OrderTime},
        {IdOmRcvdTime, &COrderMaintValues::RcvdTime}};
    for (const auto& [id, member] : pickers) {
        CTime time(v.*member);
        DDX_DateTimeCtrl(pDX, static_cast<int>(id), time);
        v.*member = time.GetTime();
    }
    DDX_Check(pDX, IdOmAon, v.Aon);
    DDX_Check(pDX, IdOmDni, v.Dni);
    DDX_Check(pDX, IdOmDnr, v.Dnr);
    DDX_Check(pDX, IdOmSolicited, v.Solicited);
    DDX_Check(pDX, IdOmNextDay, v.NextDay);
}

// The base call attaches the controls, so it comes first. The layout is recalculated before the
// parent is fitted, so that the status bar is counted in, and InitForm then fills the attached
// boxes.
void COrderMaintView::OnInitialUpdate()
{
    CFormView::OnInitialUpdate();
    if (CDocument* document = GetDocument())
        document->SetTitle(CString());
    Frame = dynamic_cast<COrderMaintFrame*>(GetParentFrame());
    if (Frame != nullptr) {
        Frame->View = this;
        Frame->RecalcLayout();
        ResizeParentToFit(FALSE);
    }
    if (m_sideBrush.GetSafeHandle() == nullptr)
        m_sideBrush.CreateSolidBrush(SideColor);
    InitForm();
}

void COrderMaintView::InitForm()
{
    CGlobal* global = CGlobal::Instance();
    if (global == nullptr)
        return;
    // With EchoFlag set the trader cannot be changed here.
    TraderBox.EnableWindow(!global->EchoFlag);
    OrderDatePicker.m_bDropDown = true;
    FillAccountBox(AccountBox);
    FillScheduleBox(CommBox);
    // The stop and close types the order-entry price types hold; always "None".
    PriceTypeBox.ResetContent();
    for (LPCTSTR type : {_T("STP"), _T("STP LMT"), _T("CLO")})
        if (global->Settings.TypeList.Find(type) != nullptr)
            PriceTypeBox.AddString(type);
    PriceTypeBox.AddString(_T("None"));
    global->FillTifCombo(TifBox);
    ActionBox.ResetContent();
    ActionBox.AddString(_T("Change"));
    ActionBox.AddString(_T("Close"));
    Values.Action = _T("Change");
    OrderTimePicker.SetFormat(_T("HH:mm:ss"));
    RcvdTimePicker.SetFormat(_T("HH:mm:ss"));
    for (CQelSpinButtonCtrl* spin : {&QtySpin, &LeavesSpin, &StopSpin, &DisplaySpin})
        if (spin->GetSafeHwnd() != nullptr) {
            // The position starts in the middle so that both arrows have room to move. The spin
            // handlers refuse the control's own change, so it stays there.
            spin->SetRange32(0, 32767);
            spin->SetPos32(16383);
        }
    // The leaves and the display quantity may step down to 0.
    for (CSkinQtyEdit* edit : {&LeavesEdit, &DisplayEdit})
        edit->SetMinAmt(0);
    const CSettings& s = global->Settings;
    // An increment of zero or less in the settings falls back to 100.
    for (CSkinQtyEdit* edit : {&QtyEdit, &DisplayEdit})
        edit->SetIncAmt(s.QtyInc > 0 ? s.QtyInc : 100);
    // Creates the price box over its placeholder once; a later call finds the window and skips
    // this.
    if (PriceBox.GetSafeHwnd() == nullptr && CreatePriceSpinOver(PriceBox, *this, PricePlaceholder, IdOmPrice))
        PriceBox.m_combo.Fill(false, false);
    for (CPriceEdit* edit : {&StopPriceEdit, &PriceBox.m_combo.GetEdit()}) {
        edit->SetIncAmt(s.PriceInc);
        edit->SetIncAmtLR(s.PriceIncLR);
        edit->SetShiftIncAmt(s.PriceIncShift);
        edit->SetShiftIncAmtLR(s.PriceIncLRShift);
    }
    // Comes after the lists are filled, because the exact-text exchange can select "Change" only
    // once it is an entry.
    UpdateData(FALSE);
}

void COrderMaintView::FillTradersFromList(const std::vector<CString>& stations)
{
    // The record's own trader is passed as the extra entry, so it can still be chosen when the
    // account's station list lacks it.
    FillTraderBox(TraderBox, stations, KeptRecord != nullptr ? CString(KeptRecord->Station) : CString());
    // Ends the wait in RunTraderDropDown, which lowers the flag again.
    TraderListArrived = true;
}

void COrderMaintView::OnStationListReply(const CStationListRplyMsg& reply)
{
    std::vector<CString> names;
    for (const auto& item : reply.StationItems)
        if (item != nullptr)
            names.push_back(CString(item->Station));
    FillTradersFromList(names);
}

// Fills Values from the record, adds missing entries to the lists, then shows the form. The lists
// must be completed before UpdateData, or the boxes could not select the record's values.
void COrderMaintView::OnOrderRecordReply(const COrderRecordRplyMsg& reply)
{
    // The reply belongs to the caller, so the view keeps its own copy for BuildRequest.
    auto copy = std::make_unique<COrderRecordRplyMsg>();
    CopyOrderRecord(copy.get(), &reply);
    copy->Instrument = reply.Instrument;
    COrderMaintValues& v = Values;
    v.SeqNo = reply.SeqNo;
    v.Side = QelGuiOrderSideCodeToString(static_cast<TCHAR>(reply.Side));
    v.Qty = reply.Qty;
    v.Leaves = reply.LvsQty;
    // The form shows the size without its sign, as CheckValues refuses a negative display
    // quantity.
    v.Display = std::abs(reply.Display);
    v.Symbol = CString(reply.Sym);
    v.Account = CString(reply.Acct);
    v.Dest = CString(reply.Dest);
    v.Trader = CString(reply.Station);
    v.Tif = CString(TifCodeToString(reply.Tif, reply.OrderFlags, 0));
    v.OrderDate = DateStringToTime(reply.OrderDate.GetString());
    v.OrderTime = DateTimeStringToTime(reply.OrderTime.GetString());
    v.RcvdTime = TimeStringToTime(reply.OrderRcvdTime.GetString());
    // A record without a received time shows the order time instead.
    if (v.RcvdTime == 0)
        v.RcvdTime = v.OrderTime;
    v.Solicited = (reply.OrderFlags2 & Flags2Solicited) != 0;
    v.NextDay = (reply.OrderFlags2 & Flags2NextDay) != 0;
    bool aon = false, dnr = false, dni = false;
    ParseLetterFlags(CString(reply.ExecInst), aon, dnr, dni);
    v.Aon = aon;
    v.Dnr = dnr;
    v.Dni = dni;
    v.CommSchedule = reply.CommName.IsEmpty() ? DefaultScheduleText() : CString(reply.CommName);
    v.Price = DoubleToString(reply.LmtPrice, false);
    v.StopPrice = reply.StpPrice != 0 ? DoubleToString(reply.StpPrice, false) : CString();
    v.PriceType.Empty();
    // The Price box starts with the limit price, and the types below replace it where needed.
    // Types 1, 2, 13 and 14 show a word, while type 6 keeps the limit price and sets the price
    // type to CLO.
    switch (reply.PriceType) {
    case 1: v.Price = _T("MKT"); break;
    case 2: v.Price = _T("MKT CLO"); break;
    case 6: v.PriceType = _T("CLO"); break;
    case 7: v.Price = DoubleToString(reply.StpPrice, false); v.StopPrice.Empty(); v.PriceType = _T("STP"); break;
    // For a stop limit the Price box holds the stop and the Stop Price box the limit. A stop of 10
    // with a limit of 10.5 shows Price 10 and Stop Price 10.5; BuildRequest turns them back the
    // same way.
    case 8:
        v.Price = DoubleToString(reply.StpPrice, false);
        v.StopPrice = DoubleToString(reply.LmtPrice, false);
        v.PriceType = _T("STP LMT");
        break;
    case 13: v.Price = _T("CLO"); break;
    case 14: v.Price = _T("PEG"); break;
    default: break;
    }
    KeptRecord = std::move(copy);
    if (CommBox.FindStringExact(-1, v.CommSchedule) < 0)
        CommBox.AddString(v.CommSchedule);
    if (!v.Trader.IsEmpty() && TraderBox.FindStringExact(-1, v.Trader) < 0)
        TraderBox.AddString(v.Trader);
    if (AccountBox.FindStringExact(-1, v.Account) < 0)
        AccountBox.AddString(v.Account);
    if (!v.Tif.IsEmpty() && v.Tif != _T("???") && TifBox.FindStringExact(-1, v.Tif) < 0)
        TifBox.AddString(v.Tif);
    UpdateData(FALSE);
    // A value the list does not hold leaves no selection behind.
    for (const auto& [box, value] : {std::pair<CComboBox*, const CString*>{&PriceTypeBox, &v.PriceType},
                                     std::pair<CComboBox*, const CString*>{&TifBox, &v.Tif}})
        if (box->FindStringExact(-1, *value) < 0 || value->IsEmpty())
            box->SetCurSel(-1);
    UpdateSideColor();
    // An order with no lower price limit steps both prices below it.
    const bool noLowerLimit = (KeptRecord->OrderFlags2 & Flags2NoLowerLimit) != 0;
    for (CPriceEdit* edit : {&StopPriceEdit, &PriceBox.m_combo.GetEdit()})
        edit->SetNegative(noLowerLimit);
    // The whole quantity is selected so that typing replaces it.
    if (CWnd* qty = GetDlgItem(IdOmQty)) {
        qty->SetFocus();
        qty->SendMessage(EM_SETSEL, 0, -1);
    }
}

void COrderMaintView::UpdateSideColor()
{
    // The test looks for the word anywhere in the side text, BUY first: blue for a buy, red for a
    // sell, purple for the rest.
    SideColor = Values.Side.Find(_T("BUY")) >= 0 ? RGB(0, 0, 255) : Values.Side.Find(_T("SELL")) >= 0 ? RGB(255, 0, 0) : RGB(192, 0, 192);
    // The old brush must go before a new one can be created in the same object.
    if (m_sideBrush.GetSafeHandle() != nullptr)
        m_sideBrush.DeleteObject();
    m_sideBrush.CreateSolidBrush(SideColor);
    if (CWnd* side = GetDlgItem(IdOmSide))
        side->Invalidate();
}

// The brush is a member because Windows paints with it after this returns. Until a record is there
// the side box keeps its normal colours.
HBRUSH COrderMaintView::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    if (pWnd != nullptr && pWnd->GetDlgCtrlID() == static_cast<int>(IdOmSide) && KeptRecord != nullptr) {
        pDC->SetTextColor(RGB(255, 255, 255));
        pDC->SetBkColor(SideColor);
        return reinterpret_cast<HBRUSH>(m_sideBrush.GetSafeHandle());
    }
    return CFormView::OnCtlColor(pDC, pWnd, nCtlColor);
}

// Returns the first failing check's message and sets `focus` to its control; an empty string means
// the values may be sent. It also changes Values, trimming texts and limiting the display
// quantity, so it has to run before BuildRequest.
CString COrderMaintView::CheckValues(unsigned& focus)
{
    COrderMaintValues& v = Values;
    for (CString* text : {&v.Action, &v.Account, &v.Tif, &v.CommSchedule, &v.Trader, &v.Price, &v.StopPrice})
        text->Trim();
    const int flags2 = KeptRecord != nullptr ? KeptRecord->OrderFlags2 : 0;
    const bool noLimit = (flags2 & (Flags2NoLowerLimit | Flags2NoLowerLimit2)) != 0;
    const double stop = StringToDouble(v.StopPrice);
    struct Check {
        bool fails;
        LPCTSTR text;
        unsigned focus;
    };
    const Check first[] = {
        {v.Action.IsEmpty(), _T("Please select an action."), IdOmAction},
        {v.Qty <= 0, _T("Quantity must be greater than zero."), IdOmQty},
        {v.Leaves < 0, _T("Leaves quantity must not be negative."), IdOmLeaves},
        {v.Leaves > v.Qty, _T("Leaves quantity must not be greater than quantity."), IdOmLeaves},
        {v.Display < 0, _T("Display quantity must not be negative."), IdOmDisplay},
    };
    for (const Check& c : first)
        if (c.fails) {
            focus = c.focus;
            return c.text;
        }
    // Done after the leaves quantity has passed its checks: with leaves 300 a display of 400
    // becomes 300, with leaves 0 it becomes 0.
    if (v.Display > v.Leaves)
        v.Display = v.Leaves;
    // A price that fails the plain test still passes if the order has no lower limit, or if a stop
    // price is given and the price passes the other form of the test.
    const bool priceOk = IsValidPrice(v.Price, false) || noLimit || (stop != 0 && IsValidPrice(v.Price, true));
    // For STP LMT the Stop Price box carries the limit price, which is why it must be above zero
    // unless the order has no lower limit.
    const Check second[] = {
        {!priceOk, _T("Invalid price."), IdOmPrice},
        {v.Account.IsEmpty(), _T("Please enter or select an account."), IdOmAccount},
        {v.Tif.IsEmpty(), _T("Please select a Tif."), IdOmTif},
        {v.PriceType == _T("STP LMT") && stop <= 0 && !noLimit, _T("Invalid stop limit price."), IdOmStopPrice},
        {v.CommSchedule.IsEmpty(), _T("Please select a commission schedule."), IdOmComm},
        {v.Trader.IsEmpty(), _T("Please select a trader."), IdOmTrader},
    };
    for (const Check& c : second)
        if (c.fails) {
            focus = c.focus;
            return c.text;
        }
    return CString();
}

// Starts from the kept record so that fields the form does not show keep their values, then writes
// the form's values over it. It reads Values, not the controls, and returns false without a
// record.
bool COrderMaintView::BuildRequest(COrderMaintRqstMsg& request) const
{
    if (KeptRecord == nullptr)
        return false;
    const COrderMaintValues& v = Values;
    FillOrderMaintFromRecord(&request, KeptRecord.get());
    // Closing is sent as a change too; the zero leaves and the cleared Open further down make it a
    // close.
    request.Action = 'C';
    request.SeqNo = v.SeqNo;
    request.Sym = CStringA(v.Symbol);
    request.Side = static_cast<char>(QelGuiOrderSideStringToCode(v.Side));
    request.Acct = CStringA(v.Account);
    request.Dest = CStringA(v.Dest);
    request.Qty = v.Qty;
    request.LvsQty = v.Leaves;
    request.Display = v.Display;
    // Two codes are not sent as they are: 'C' goes out as 'D' with flag 0x80, and 'N' as 'I' with
    // flag 0x1 plus a "1" in the instructions. Other codes go out unchanged with 0x1 cleared.
    const char tif = TifStringToCode(CStringA(v.Tif).GetString());
    if (tif == 'C') {
        request.Tif = 'D';
        request.Flags |= 0x80;
    } else if (tif == 'N') {
        request.Tif = 'I';
        request.Flags |= 0x1;
    } else {
        request.Tif = tif;
        request.Flags &= ~0x1;
    }
    request.TifSeconds = 0;
    // The record's other instructions stay; E, F, G and NOW's "1" follow the form.
    // Each blank-separated group of the record keeps its other letters,
    // groups apart as the record had them.
    CString kept, group;
    // The added blank closes the last group inside the loop. A record "E 5G A" leaves "5 A": the
    // first group becomes empty and is dropped, the second loses its G.
    const CString record = CString(KeptRecord->ExecInst) + _T(' ');
    for (int i = 0; i < record.GetLength(); ++i) {
        const TCHAR c = record[i];
        if (c == _T(' ')) {
            if (!group.IsEmpty())
                kept += (kept.IsEmpty() ? CString() : CString(_T(' '))) + group;
            group.Empty();
        } else if (c != _T('E') && c != _T('F') && c != _T('G') && c != _T('1')) {
            group += c;
        }
    }
    // The form's letters come first, then the kept groups, then NOW's "1", with one blank between
    // parts and none in front when a part is missing.
    CString inst = FormatLetterFlags(v.Aon != 0, v.Dnr != 0, v.Dni != 0);
    if (!kept.IsEmpty())
        inst = inst.IsEmpty() ? kept : inst + _T(" ") + kept;
    if (tif == 'N')
        inst = inst.IsEmpty() ? CString(_T("1")) : inst + _T(" 1");
    inst.Trim();
    request.ExecInst = CStringA(inst);
    request.OrderDate = TimeToDateString(v.OrderDate);
    // The date part comes from the date picker, so a changed order date moves the order time to
    // that day as well.
    request.OrderTime = TimeToDateString(v.OrderDate) + TimeToTimeString(v.OrderTime);
    request.OrderRcvdTime = TimeToTimeString(v.RcvdTime);
    // Type and rate from the record are cleared, which leaves the schedule name as the commission
    // sent; the default schedule goes as an empty name.
    request.CommType = 0;
    request.CommRate = 0;
    request.CommName = v.CommSchedule == DefaultScheduleText() ? CStringA() : CStringA(v.CommSchedule);
    request.Station = CStringA(v.Trader);
    // Both check box bits are cleared before being set from the form, and other bits survive.
    // Flags 0x4C with Solicited off and Next Day on give 0x08, then 0x48.
    request.Flags2 = (KeptRecord->OrderFlags2 & ~(Flags2Solicited | Flags2NextDay)) | (v.Solicited ? Flags2Solicited : 0)
                   | (v.NextDay ? Flags2NextDay : 0);
    request.StpPrice = StringToDouble(v.StopPrice);
    request.LmtPrice = 0;
    bool word = false;
    // A price word decides the type by itself, whatever the price type box says, and leaves the
    // limit price at 0.
    for (const PriceWord& w : PriceWords)
        if (v.Price == w.text) {
            request.PriceType = w.type;
            word = true;
            break;
        }
    if (!word) {
        request.LmtPrice = StringToDouble(v.Price);
        // A plain stop is typed in the Price box: 10 is read as the limit first, then moved,
        // giving a stop of 10 and a limit of 0.
        if (v.PriceType == _T("STP")) {
            request.PriceType = 7;
            request.StpPrice = request.LmtPrice;
            request.LmtPrice = 0;
        } else if (v.PriceType == _T("STP LMT")) {
            request.PriceType = 8;
            request.StpPrice = StringToDouble(v.Price);
            request.LmtPrice = StringToDouble(v.StopPrice);
        } else if (v.PriceType == _T("CLO")) {
            request.PriceType = 6;
        } else {
            // A number without STP, STP LMT or CLO, "None" included, is sent as type 5.
            request.PriceType = 5;
        }
    }
    request.Status = 16;
    request.Open = v.Leaves > 0;
    // Overrides the leaves and Open set from the form, so a close works whatever leaves quantity
    // is shown.
    if (v.Action == _T("Close")) {
        request.LvsQty = 0;
        request.Open = false;
    }
    // The instrument is worked out again because the symbol may have been edited; the record's
    // instrument is passed along to help.
    if (const CGlobal* global = CGlobal::Instance()) {
        request.Instrument = static_cast<char>(global->DetectInstrumentType(v.Symbol, static_cast<TCHAR>(KeptRecord->Instrument)));
        request.OriginPid = CStringA(global->EffectiveTraderId());
        if (global->ServerSocket != nullptr) {
            request.OriginHostName = global->ServerSocket->LocalHostName;
            request.OriginIp = global->ServerSocket->LocalAddress;
        }
    }
    return true;
}

// Reads the form, checks it, builds the request and sends it, stopping at the first step that
// fails. True means the request was handed on to the server connection, not that the order was
// changed; that is known when reply 59 comes.
bool COrderMaintView::OnSend()
{
    // Without a window there is nothing to read, and the current Values are used.
    if (GetSafeHwnd() != nullptr && !UpdateData(TRUE))
        return false;
    if (KeptRecord == nullptr || Frame == nullptr) {
        if (Frame != nullptr)
            Frame->SetStatusText(_T("No order record to change."));
        return false;
    }
    unsigned focus = 0;
    const CString error = CheckValues(focus);
    if (!error.IsEmpty()) {
        ShowAppMessageBox(Frame, error, Caption, MB_OK | MB_ICONWARNING);
        if (CWnd* control = GetDlgItem(static_cast<int>(focus)))
            control->SetFocus();
        return false;
    }
    COrderMaintRqstMsg request;
    if (!BuildRequest(request))
        return false;
    return Frame->SendRequest(request);
}

void COrderMaintView::OnSendCommand() { OnSend(); }

void COrderMaintView::OnExit()
{
    // Posted, not sent, so that the button's handler has returned before the frame acts on it.
    if (Frame != nullptr)
        Frame->PostMessage(WM_COMMAND, ExitCommand);
}

void COrderMaintView::OnPriceTypeSelEndOk()
{
    CString type;
    // The text is read from the chosen list entry, since the box may not show the new choice yet
    // at this notification.
    const int at = PriceTypeBox.GetCurSel();
    if (at >= 0)
        PriceTypeBox.GetLBText(at, type);
    if (type != _T("STP LMT"))
        SetDlgItemText(IdOmStopPrice, CString());
    // Enabled before the focus moves on, because the search for the next tab stop skips disabled
    // controls.
    if (CWnd* stop = GetDlgItem(IdOmStopPrice))
        stop->EnableWindow(type == _T("STP LMT"));
    FocusAfter(IdOmPriceType);
}

void COrderMaintView::OnTifSelEndOk() { FocusAfter(IdOmTif); }

void COrderMaintView::OnOrderDateCloseUp(NMHDR*, LRESULT* pResult)
{
    *pResult = 0;
    FocusAfter(IdOmOrderDate);
}

void COrderMaintView::OnTraderDropDown()
{
    CString account;
    AccountBox.GetWindowText(account);
    // The result is not needed, but the window may be gone when this returns, so nothing after it
    // may touch the view.
    RunTraderDropDown(Frame, TraderBox, account, TraderListArrived);
}

// The edit does the stepping. A result of 1 refuses the spin control's own move, which keeps its
// position away from the ends; the other spin handlers work the same way.
void COrderMaintView::OnQtySpin(NMHDR* pNMHDR, LRESULT* pResult)
{
    if (const int direction = SpinUpDirection(pNMHDR); direction != 0)
        QtyEdit.IncrementQty(direction, SpinUpDelta(pNMHDR), 100);
    *pResult = 1;
}

void COrderMaintView::OnLeavesSpin(NMHDR* pNMHDR, LRESULT* pResult)
{
    if (const int direction = SpinUpDirection(pNMHDR); direction != 0)
        LeavesEdit.IncrementQty(direction, SpinUpDelta(pNMHDR), 100);
    *pResult = 1;
}

void COrderMaintView::OnDisplaySpin(NMHDR* pNMHDR, LRESULT* pResult)
{
    if (const int direction = SpinUpDirection(pNMHDR); direction != 0)
        DisplayEdit.IncrementQty(direction, SpinUpDelta(pNMHDR), 100);
    *pResult = 1;
}

void COrderMaintView::OnStopSpin(NMHDR* pNMHDR, LRESULT* pResult)
{
    if (const int direction = SpinUpDirection(pNMHDR); direction != 0)
        StopPriceEdit.IncrementPrice(direction, true, false, false);
    *pResult = 1;
}

// Moves on in tab order, so a choice from a list leads straight to the next field.
void COrderMaintView::FocusAfter(UINT id)
{
    if (CWnd* control = GetDlgItem(static_cast<int>(id)))
        if (CWnd* next = GetNextDlgTabItem(control))
            next->SetFocus();
}

void COrderMaintView::OnPriceChosen()
{
    // No selection means the text was typed, and then price type and stop price stay as they are.
    if (PriceBox.m_combo.GetCurSel() < 0)
        return;
    // A listed price fixes the type by itself, so an earlier price type and stop price are
    // cleared.
    PriceTypeBox.SetCurSel(-1);
    SetDlgItemText(IdOmStopPrice, CString());
    PriceBox.GoToNextCtrl();
}

void COrderMaintView::OnUpdatePriceType(CCmdUI* pCmdUI)
{
    CString price;
    PriceBox.m_combo.GetWindowText(price);
    bool letters = false;
    // A price with a letter, such as "MKT", turns the price type box off; "10.25" leaves it on.
    for (int i = 0; i < price.GetLength(); ++i)
        letters = letters || (price[i] >= _T('a') && price[i] <= _T('z')) || (price[i] >= _T('A') && price[i] <= _T('Z'));
    pCmdUI->Enable(!letters);
}

void COrderMaintView::OnUpdateStopPrice(CCmdUI* pCmdUI)
{
    CString type;
    PriceTypeBox.GetWindowText(type);
    pCmdUI->Enable(type == _T("STP LMT"));
}

BOOL COrderMaintView::PreTranslateMessage(MSG* pMsg)
{
    CGlobal* global = CGlobal::Instance();
    // Bit 30 is set while a key repeats, so holding Enter down sends once.
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_RETURN && (pMsg->lParam & (1 << 30)) == 0 && global != nullptr) {
        const CSettings& s = global->Settings;
        const CWnd* focus = CWnd::GetFocus();
        const bool inSymbol = focus != nullptr && focus->GetDlgCtrlID() == static_cast<int>(IdOmSymbol);
        const bool onSend = focus != nullptr && focus->GetDlgCtrlID() == static_cast<int>(IdOmSend);
        // The extended-key bit tells the keypad's Enter from the main one, and each follows its
        // own settings.
        const bool keypad = (pMsg->lParam & (1 << 24)) != 0;
        // Keypad Enter needs TransmitKey, and TransmitKeySym blocks it in the symbol box. Main
        // Enter sends with the Alt transmit key, or from any field under EnterXmit unless
        // EnterXmitSymbol blocks it in the symbol box. Without EnterXmit it sends only from the
        // Send button.
        const bool send = keypad ? s.TransmitKey && !(s.TransmitKeySym && inSymbol)
                                 : IsAltTransmitKey(pMsg) || (s.EnterXmit ? !(s.EnterXmitSymbol && inSymbol) : onSend);
        if (send) {
            OnSend();
            // The key is used up even when the send fails, so Enter does not also press a button.
            return TRUE;
        }
    }
    return CFormView::PreTranslateMessage(pMsg);
}

// Ties the window kind to its frame and view classes, so it has to run before a window of this
// kind is opened.
void InstallOrderMaintenanceWindow()
{
    SetWindowKindClasses(COrderMaintFrame::Kind, RUNTIME_CLASS(COrderMaintFrame), RUNTIME_CLASS(COrderMaintView));
}
