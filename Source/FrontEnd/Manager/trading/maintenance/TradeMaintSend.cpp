// The trade maintenance form's "&Send": the checks in their order, the
// questions, the unchanged test and the request of the form's values.
#include "FrontEnd/Manager/trading/maintenance/TradeMaintView.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/orders/RecordCopy.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "FrontEnd/Manager/framework/controls/GuiFormat.h"
#include "FrontEnd/Manager/net/DataSocket.h"
#include "FrontEnd/Manager/protocol/Dates.h"
#include "FrontEnd/Manager/trading/maintenance/TradeMaintFrame.h"
#include "FrontEnd/Messages/TradeMaintMsgs.h"
#include "FrontEnd/Messages/TradeRecordMsgs.h"

#include <cwctype>

// The trade side words (framework/controls/GuiCodes.h, which cannot meet
// the protocol's enums in one file).
CString QelGuiTradeSideCodeToString(TCHAR code);
TCHAR QelGuiTradeSideStringToCode(LPCTSTR text);

namespace {

using namespace maintenance;

// Titles the message boxes this file shows, both errors and questions.
constexpr LPCTSTR Caption = _T("Trade Maintenance");

// The part of the symbol before its first blank is at most this long.
constexpr int MaxUnderlying = 95;

// Joins the day of one value with the time of day of another, because the form keeps each moment
// as a separate date and time member. CheckValues compares these texts directly, so the format
// must sort in time order.
CStringA DateTimeText(__time64_t date, __time64_t time) { return TimeToDateString(date) + TimeToTimeString(time); }

// "XYZ1 250117C12500": the underlying without its trailing digit, the
// maturity "20250117", put/call 'C' and the strike 12.5. False when the
// symbol has not that form (the date and the strike must be digits).
bool ParseOptionSymbol(const CString& symbol, CString& underlying, CString& maturity, TCHAR& putCall, double& strike)
{
    // In "XYZ1 250117C12500" the blank is at 4, so the date takes 5 to 10, the put/call letter 11
    // and the strike starts at 12.
    const int blank = symbol.Find(_T(' '));
    // A blank at 0 would leave no underlying. The length must reach at least one strike digit
    // after the letter, here 4 + 9 = 13 characters, so the fixed offsets below stay inside the
    // text.
    if (blank <= 0 || blank > MaxUnderlying || symbol.GetLength() < blank + 9)
        return false;
    const CString date = symbol.Mid(blank + 1, 6);
    const CString digits = symbol.Mid(blank + 8);
    for (int i = 0; i < date.GetLength(); ++i)
        if (!std::iswdigit(date[i]))
            return false;
    if (digits.IsEmpty())
        return false;
    for (int i = 0; i < digits.GetLength(); ++i)
        if (!std::iswdigit(digits[i]))
            return false;
    // The outputs are written only from here on, after the last test, so a caller's variables keep
    // their values when the answer is false.
    underlying = symbol.Left(blank);
    // At most one digit goes: "XYZ1" gives "XYZ", while "XYZ12" gives "XYZ1".
    if (!underlying.IsEmpty() && std::iswdigit(underlying[underlying.GetLength() - 1]))
        underlying = underlying.Left(underlying.GetLength() - 1);
    maturity = _T("20") + date;
    putCall = symbol[blank + 7];
    // The strike is written in thousandths, so "12500" becomes 12.5.
    strike = static_cast<double>(std::wcstoll(digits.GetString(), nullptr, 10)) / 1000.0;
    return true;
}

} // namespace

// Used by the tests of the option symbol's parts.
bool TradeMaintParseOptionSymbol(const CString& symbol, CString& underlying, CString& maturity, TCHAR& putCall,
                                 double& strike)
{
    // ParseOptionSymbol sits in the unnamed namespace and cannot be linked from another source
    // file; this forwards to it unchanged.
    return ParseOptionSymbol(symbol, underlying, maturity, putCall, strike);
}

// The focus moves only after the box is closed, since a modal box hands the focus back to the
// window that had it before.
void CTradeMaintView::ShowError(const CString& text, unsigned focus)
{
    ShowAppMessageBox(Frame, text, Caption, MB_OK | MB_ICONWARNING);
    if (CWnd* control = GetDlgItem(static_cast<int>(focus)))
        control->SetFocus();
}

int CTradeMaintView::Question(const CString& text)
{
    // Ask, when set, answers in place of the message box. BuildRequest compares the result with
    // IDYES, so it must return a button id.
    if (Ask)
        return Ask(text);
    return ShowAppMessageBox(Frame, text, Caption, MB_YESNO | MB_ICONQUESTION);
}

// Returns the message of the first failing check and sets focus to its control; an empty text
// means that the values may be sent, and focus is then left alone.
CString CTradeMaintView::CheckValues(unsigned& focus) const
{
    const CTradeMaintValues& v = Values;
    struct Check {
        bool fails;
        LPCTSTR text;
        unsigned focus;
    };
    // Only the first letter of the instrument word is looked at. The IsEmpty test must stay in
    // front, as the instrument may still be unselected here and its own row reports that.
    const bool option = !v.Instrument.IsEmpty() && v.Instrument[0] == _T('O');
    const CStringA trade = DateTimeText(v.TradeDate, v.TradeTime);
    const CStringA order = DateTimeText(v.OrderDate, v.OrderTime);
    const CStringA received = DateTimeText(v.RcvdDate, v.RcvdTime);
    // The order of the rows is the order in which the user hears of errors. The whole table is
    // computed before the loop, so a condition cannot rely on an earlier row having passed. With a
    // quantity of 300, a cover quantity of 0 to 300 passes and 301 fails. The two date rows are
    // off while the current time box is ticked, because BuildRequest then ignores the pickers;
    // equal times pass.
    const Check checks[] = {
        {v.Trader.IsEmpty(), _T("Please select a trader"), IdTrader},
        {v.SideIndex < 0, _T("Please select a side"), IdSide},
        {v.Symbol.IsEmpty(), _T("Please enter a symbol"), IdSymbol},
        {v.Qty <= 0, _T("Please enter a quantity"), IdQty},
        {v.CoverQty < 0 || v.CoverQty > v.Qty, _T("Invalid cover quantity"), IdCoverQty},
        {v.Price.IsEmpty() || !IsValidPrice(v.Price, true), _T("Please enter a price"), IdPrice},
        {v.Account.IsEmpty(), _T("Please enter an account"), IdAccount},
        {v.Dest.IsEmpty(), _T("Please select a destination"), IdDest},
        {v.CommSchedule.IsEmpty(), _T("Please select a commission schedule"), IdCommSchedule},
        {v.SettAmount < 0, _T("Settlement currency amount cannot be negative."), IdSettAmount},
        {v.Instrument.IsEmpty(), _T("Please select an instrument"), IdInstrument},
        {option && v.OpenClose.IsEmpty(), _T("Please select OPEN or CLOSE"), IdOpenClose},
        {option && v.Covered.IsEmpty(), _T("Please select COVERED or UNCOVERED"), IdCovered},
        {v.CurrentTime == 0 && trade.Compare(order) < 0, _T("Trade date/time cannot be earlier than order date/time"),
         IdTradeDate},
        {v.CurrentTime == 0 && order.Compare(received) < 0,
         _T("Order date/time cannot be earlier than order received date/time"), IdRcvdDate},
    };
    for (const Check& check : checks) {
        if (check.fails) {
            focus = check.focus;
            return check.text;
        }
    }
    return CString();
}

// Compares the form with the snapshot OnTradeRecordReply took. A value added to the form needs a
// term here too, or a change to it alone would be refused as no change.
bool CTradeMaintView::IsUnchanged() const
{
    const CTradeMaintValues& a = Values;
    const CTradeMaintValues& b = Originals;
    // Ticking the current time box counts as a change by itself, because the request then carries
    // new times even if everything else is equal.
    return a.CurrentTime == 0 && a.SideIndex == b.SideIndex && a.SeqNo == b.SeqNo && a.Qty == b.Qty
        && a.CoverQty == b.CoverQty && a.SettAmount == b.SettAmount && a.Symbol == b.Symbol && a.Price == b.Price
        && a.Account == b.Account && a.Dest == b.Dest && a.Contra == b.Contra && a.ContraFirm == b.ContraFirm
        && a.ContraBadge == b.ContraBadge && a.ContraAcronym == b.ContraAcronym && a.CommSchedule == b.CommSchedule
        && a.Liquidity == b.Liquidity && a.Instrument == b.Instrument && a.Trader == b.Trader && a.Acronym == b.Acronym
        && a.LocateBroker == b.LocateBroker && a.Currency == b.Currency && a.SettCurrency == b.SettCurrency
        && a.OpenClose == b.OpenClose && a.Covered == b.Covered && a.TradeDate == b.TradeDate
        && a.TradeTime == b.TradeTime && a.OrderDate == b.OrderDate && a.OrderTime == b.OrderTime
        && a.Clearable == b.Clearable && a.Billable == b.Billable && a.Prime == b.Prime && a.Cns == b.Cns
        && a.Carded == b.Carded && a.Allocation == b.Allocation && a.Solicited == b.Solicited;
}

// Asks the questions, then copies the form into the request. False means that the user declined or
// nothing was changed; the request is then only partly filled and must not be sent.
bool CTradeMaintView::BuildRequest(CTradeMaintRqstMsg& request)
{
    CGlobal* global = CGlobal::Instance();
    CTradeMaintValues& v = Values;
    // The kept reply goes in first so that the form's values below overwrite it. In the other
    // order the old record would undo the user's edits.
    if (KeptReply != nullptr)
        FillTradeMaintFromRecord(&request, KeptReply.get());
    CString action;
    ActionBox.GetWindowText(action);
    // The action words "Add", "Change" and "Delete" are told apart by their first letter, which is
    // also the code sent, so the words in ActionBox must keep distinct initials.
    const char code = action.IsEmpty() ? 0 : static_cast<char>(action[0]);
    // A delete is confirmed whatever the TradeMaintCfrm setting says, and skips the unchanged test
    // since it needs no edit.
    if (code == 'D') {
        if (Question(_T("Are you sure you want to delete this trade?")) != IDYES)
            return false;
    } else {
        if (global != nullptr && global->Settings.TradeMaintCfrm) {
            CString text;
            text.Format(_T("Are you sure you want to %s this trade?"), code == 'C' ? _T("change") : _T("add"));
            if (Question(text) != IDYES)
                return false;
        }
        // Only a change has an original to compare with; an added trade does not.
        if (code == 'C' && IsUnchanged()) {
            ShowAppMessageBox(Frame, _T("No changes were made to original trade.  Maintenance request not sent."),
                              Caption, MB_OK | MB_ICONWARNING);
            return false;
        }
    }
    request.Action = code;
    request.Station = CStringA(v.Trader);
    request.SeqNo = v.SeqNo;
    request.Qty = v.Qty;
    request.CoverQty = v.CoverQty;
    request.SettCurrAmt = v.SettAmount;
    CString sideText;
    if (v.SideIndex >= 0)
        SideBox.GetLBText(v.SideIndex, sideText);
    const TCHAR side = QelGuiTradeSideStringToCode(sideText);
    request.Side = static_cast<char>(side);
    // This 'C' is a side code, not the action code 'C' of a change. Such a side goes out as 'B'
    // with the full quantity as cover quantity, marked by flag 0x400: a quantity of 500 sends
    // CoverQty 500 whatever the cover field holds. It must follow the plain copy of CoverQty
    // above.
    if (side == _T('C')) {
        request.Side = 'B';
        request.CoverQty = v.Qty;
        request.Flags |= 0x400;
    }
    request.Sym = CStringA(v.Symbol);
    request.ExecPrice = StringToDouble(v.Price);
    // For a change these three fields are not touched here and stay as the request already holds
    // them.
    if (code == 'A') {
        request.LmtPrice = request.ExecPrice;
        request.PriceType = 5;
        request.Tif = 'D';
    }
    request.Acct = CStringA(v.Account);
    // An Object already in the request is kept; the account fills in only when there is none.
    if (request.Object.IsEmpty())
        request.Object = request.Acct;
    request.Dest = CStringA(v.Dest);
    // Without a two-field contra file the text itself is sent. GetContraText also moves the
    // entries to the top of their lists, which OnSend saves later.
    if (!LoadContra || FileOneField) {
        request.Contra = CStringA(GetContraText());
    } else {
        // With a two-field file the box shows names, and the map gives the code to send. A text
        // that is not a name in the map leaves request.Contra as it stands.
        const auto found = ContraMap.find(v.Contra);
        if (found != ContraMap.end())
            request.Contra = CStringA(found->second);
    }
    // The default schedule travels as an empty name; OnTradeRecordReply turns an empty name back
    // into the default text.
    request.CommName = v.CommSchedule == DefaultScheduleText() ? CStringA() : CStringA(v.CommSchedule);
    request.Acronym = CStringA(v.Acronym);
    request.LocateBroker = CStringA(v.LocateBroker);
    request.Currency = CStringA(v.Currency);
    request.SettCurrency = CStringA(v.SettCurrency);
    request.ClearFlag = v.Clearable != 0;
    // The form has no control for this value, so it goes back as it was looked up and is false for
    // a new trade.
    request.EcnFee = KeptReply != nullptr && Originals.EcnFee;
    request.BillNoBill = v.Billable != 0 ? 'B' : 'N';
    // Clears as well as sets, because the flags may already carry bits: 0x3 with Prime unticked
    // becomes 0x2. The masks must match those OnTradeRecordReply reads.
    const auto bit = [&request](int mask, bool on) { request.Flags = on ? (request.Flags | mask) : (request.Flags & ~mask); };
    bit(0x1, v.Prime != 0);
    bit(0x2, v.Cns != 0);
    bit(0x40, v.Allocation != 0);
    bit(0x20000, v.Solicited != 0);
    bit(0x800, v.Carded != 0);
    if (code == 'A')
        request.Flags |= 0x1000;
    request.CoverPos = v.CoverQty > 0;
    // Manager mode is the program's, not the logged-in station's type: a
    // super manager or a trader running this program maintains as a manager.
    const bool managerMode = global != nullptr && global->ManagerMode;
    request.Source = code == 'A' ? 'T' : (managerMode ? 'M' : 'S');
    if (v.CurrentTime != 0) {
        // One reading of the clock serves both fields, so order and trade time cannot differ by a
        // second.
        request.OrderTime = request.TradeTime = GetNowDateTime();
    } else {
        request.OrderTime = DateTimeText(v.OrderDate, v.OrderTime);
        request.TradeTime = DateTimeText(v.TradeDate, v.TradeTime);
    }
    struct Liq {
        LPCTSTR word, letter;
        char code;
    };
    const Liq liquidities[] = {{_T("Add"), _T("A"), 'A'}, {_T("Remove"), _T("R"), 'R'}, {_T("Routed"), _T("X"), 'X'},
                               {_T("Opg Auction"), _T("O"), 'O'}};
    // Holds for a text the table does not know: it goes out as typed in NativeLiq with no
    // liquidity code. "Remove" and "R" both give code 'R' and NativeLiq "R".
    request.Liquidity = 0;
    request.NativeLiq = CStringA(v.Liquidity);
    for (const Liq& l : liquidities) {
        if (v.Liquidity == l.word || v.Liquidity == l.letter) {
            request.Liquidity = l.code;
            request.NativeLiq = CStringA(CString(l.letter));
            break;
        }
    }
    // An instrument code other than these four is sent as 0.
    const TCHAR instrument = CGlobal::InstrumentTextToCode(v.Instrument);
    request.Instrument = static_cast<char>(instrument == _T('E') || instrument == _T('F') || instrument == _T('O')
                                                   || instrument == _T('X')
                                               ? instrument
                                               : 0);
    if (instrument == _T('O')) {
        // The first letters are the codes: "OPEN" gives 'O', "CLOSE" 'C', "COVERED" 'C' and
        // "UNCOVERED" 'U'.
        request.OpenClose = v.OpenClose.IsEmpty() ? 0 : static_cast<char>(v.OpenClose[0]);
        request.CoverUncover = v.Covered.IsEmpty() ? 0 : static_cast<char>(v.Covered[0]);
        // A looked-up trade takes its series from the members that OnTradeRecordReply fills and
        // OnQuoteItem may refresh. Only a new trade has it read from the symbol, and a symbol of
        // another form leaves the series fields alone.
        if (KeptReply != nullptr) {
            request.Underlying = CStringA(Underlying);
            request.Maturity = CStringA(Maturity);
            request.PutCall = static_cast<char>(PutCall);
            request.StrikePrice = Strike;
        } else {
            CString underlying, maturity;
            TCHAR putCall = 0;
            double strike = 0;
            if (ParseOptionSymbol(v.Symbol, underlying, maturity, putCall, strike)) {
                request.Underlying = CStringA(underlying);
                request.Maturity = CStringA(maturity);
                request.PutCall = static_cast<char>(putCall);
                request.StrikePrice = strike;
            }
        }
    }
    if (global != nullptr) {
        request.OriginPid = CStringA(managerMode ? global->EffectiveTraderId() : global->CmdLine.m_strPid);
        if (global->ServerSocket != nullptr) {
            request.OriginHostName = global->ServerSocket->LocalHostName;
            request.OriginIp = global->ServerSocket->LocalAddress;
        }
    }
    return true;
}

// Reads the controls, trims, checks, builds and sends, in that order; true only when the frame
// accepted the request.
bool CTradeMaintView::OnSend()
{
    if (Frame != nullptr)
        Frame->SetStatusText(_T("Ready"));
    // Without a window the values already in Values are used as they are. UpdateData fails when a
    // control's text cannot be converted, and nothing is sent then.
    if (GetSafeHwnd() != nullptr && !UpdateData(TRUE))
        return false;
    CTradeMaintValues& v = Values;
    // Trimming comes before the checks, so a field holding only blanks counts as empty there.
    for (CString* text : {&v.Trader, &v.Symbol, &v.Price, &v.Account, &v.Contra, &v.ContraFirm, &v.ContraBadge,
                          &v.ContraAcronym, &v.CommSchedule, &v.Acronym, &v.LocateBroker, &v.Currency, &v.SettCurrency})
        text->Trim();
    unsigned focus = 0;
    const CString error = CheckValues(focus);
    if (!error.IsEmpty()) {
        ShowError(error, focus);
        return false;
    }
    CTradeMaintRqstMsg request;
    if (!BuildRequest(request))
        return false;
    const bool sent = Frame != nullptr && Frame->SendRequest(request);
    // Reached whether or not the request went out, so what the user entered stays in the lists
    // after a failed send too.
    if (SymbolBox.GetSafeHwnd() != nullptr)
        SymbolBox.AddStringToHistory();
    MoveToTop(AcronymBox, v.Acronym);
    // Must follow BuildRequest, where GetContraText may have put the contras just used at the top.
    SaveContraLists();
    return sent;
}

// A command handler returns nothing, so the result of OnSend is dropped here.
void CTradeMaintView::OnSendCommand() { OnSend(); }

BOOL CTradeMaintView::PreTranslateMessage(MSG* pMsg) { return CFormView::PreTranslateMessage(pMsg); }
