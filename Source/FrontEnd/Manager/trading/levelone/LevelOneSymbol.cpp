// The Level I window's symbol: changing it, the quote row kept live from
// the quote reply and the pushed quotes, the position, the easy-to-borrow
// state, the side and symbol colours, the price and quantity steps, Quick
// OE mode and a dropped symbol.
#include "FrontEnd/Manager/trading/levelone/LevelOneFrame.h"

#include "FrontEnd/Manager/core/base/QuoteInfo.h"
#include "FrontEnd/Manager/core/app/mainframe/MainFrame.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/framework/DropText.h"
#include "FrontEnd/Manager/framework/controls/DragAndDropInfo.h"
#include "FrontEnd/Manager/framework/controls/GuiSystem.h"
#include "FrontEnd/Manager/core/app/marketdata/EtbRequests.h"
#include "FrontEnd/Manager/net/DataSocket.h"
#include "FrontEnd/Manager/protocol/Enums.h"
#include "FrontEnd/Messages/PositionMsgs.h"
#include "FrontEnd/Messages/QuoteMsgs.h"
#include "FrontEnd/Messages/ServiceMsgs.h"
#include "Platform/Core/Convert.h"
#include "Platform/Core/GlobalMemory.h"
#include "Platform/Gui/Ole.h"

#include <algorithm>

namespace {

constexpr double TppStep = 0.05;

} // namespace

// An empty symbol stands for the text in the form's symbol box. Without resetForm, a symbol equal
// to both the row's and the shown one ends the call early, so typing the same symbol again neither
// asks for its quote a second time nor reaches the link group.
void CLevelOneFrame::ChangeSymbol(CString symbol, bool resetForm, bool link)
{
    if (m_global == nullptr)
        return;
    LinkedPrice = 0;
    CLevelOneForm* form = Form();
    if (symbol.IsEmpty() && form != nullptr)
        symbol = form->GetSymbolText();
    SetMenuEntry(symbol);
    const CString shown = DisplaySymbol();
    if (!resetForm && symbol == m_row->Symbol && symbol == shown)
        return;
    // The old quote goes before the new one is asked for.
    RequestQuote(shown.IsEmpty() ? m_row->Symbol : shown, false, false);
    DataChanged = true;
    m_row->Reset();
    // Stored right after the reset, because the destination, FUNARI, quote and link calls below
    // read the new symbol from the row.
    m_row->Symbol = symbol;
    SymbolSet = true;
    LastStatusText.Empty();
    m_statusBar.Reset();
    // The destinations of the symbol's region and FUNARI for a Japanese
    // symbol, before its quote arrives.
    FillDestinationBox(m_row->Symbol);
    UpdateFunari(m_row->Symbol, nullptr);
    if (resetForm && form != nullptr)
        form->ResetForSymbol(true);
    // Counting from 0 makes the new symbol's first position message a change in OnPosition, unless
    // that position is flat.
    PositionQty = 0;
    RequestQuote(m_row->Symbol, true, false);
    // A LinkGroup of 0 keeps the change in this window, whatever the caller asks.
    if (link && LinkGroup > 0)
        m_global->Services.BroadcastLinkSymbol(m_row->Symbol, CString(), LinkGroup, nullptr, this);
}

// Empty text is read from the symbol box. The symbol changes only if the text names another one
// than the window's; the form's other fields are then kept and the link group is told.
void CLevelOneFrame::CheckSymbolBox(CString text)
{
    if (text.IsEmpty())
        if (CLevelOneForm* form = Form())
            text = form->GetSymbolText();
    if (!NamesWindowSymbol(text))
        ChangeSymbol(text, false, true);
}

void CLevelOneFrame::ToggleQuickOe()
{
    // Flipped before the colouring, since ColorSymbolBox takes its fill from the mode. Turning the
    // mode on also applies the symbol waiting in the box; turning it off just returns the focus
    // there.
    QuickOeMode = !QuickOeMode;
    ColorSymbolBox();
    CLevelOneForm* form = Form();
    if (form == nullptr)
        return;
    if (!QuickOeMode) {
        form->m_symbol.SetFocus();
        return;
    }
    form->PriceEdit().SetFocus();
    CheckSymbolBox(CString());
}

// Returns false, with nothing changed, for a reply that has no item or does not match the row's
// symbol. Otherwise the row is linked again and the form's defaults, title, colours, steps and
// destinations follow the symbol.
bool CLevelOneFrame::ApplyQuoteReply(CQuoteRplyMsg* reply)
{
    if (reply == nullptr || m_global == nullptr)
        return false;
    const CQuoteItem* item = reply->GetFirstQuoteItem();
    if (item == nullptr)
        return false;
    CString base, exchange;
    // The reply must match both parts: the base symbol, and an exchange part of exactly one
    // character that equals the item's QuoteSource.
    m_global->SplitSymbolExchange(m_row->Symbol, base, exchange);
    const CString itemSymbol = qel::AnsiToWide(item->Sym);
    // A late reply for an older symbol, or for another exchange of it.
    if (itemSymbol != base || exchange.GetLength() != 1 || exchange[0] != static_cast<TCHAR>(item->QuoteSource))
        return false;
    const bool entitled = m_global->StationCfg.GetExchangeAccess(item->ExchangeId);
    m_row->QuotesPermitted = entitled;
    m_row->BidAskPermitted = entitled;
    if (CLevelOneForm* form = Form())
        form->SetSymbolText(itemSymbol, ::GetFocus() == form->m_symbol.m_edit.GetSafeHwnd());
    m_row->Symbol = m_global->JoinSymbolExchange(itemSymbol, exchange[0]);
    // Looked up under the joined symbol. When the cache has no record the row is linked to null
    // rather than left on its former record.
    CQuoteInfo* record = nullptr;
    if (m_global->Cache.m_mapQuoteInfo.Lookup(m_row->Symbol, record) && record != nullptr) {
        LinkQuoteRow(*m_row, record, entitled, *this, *m_global);
    } else {
        LinkQuoteRow(*m_row, nullptr, entitled, *this, *m_global);
    }
    DataChanged = true;
    OnBlinkTimer();
    // A pending hot key holds the defaults back on any reply, an order to load only on the first
    // one, so that they do not compete with the values those bring.
    if (!PendingHotKeyLoad && !PendingHotKeyExec && (!OrderToLoad || !FirstReply))
    {
        if (m_global->Settings.LevelOneSymAcctChg == 0)
            PrefillAfterSymbolChange();
        else
            AccountSymbolDefaults(true, CString(), CString());
    }
    // Cleared after the test above has used it; from the next reply on, OrderToLoad no longer
    // holds the defaults back.
    FirstReply = false;
    LinkedPrice = 0;
    UpdateTitle(CString());
    // The colour depends on the box's text and the window's symbol, both of which may have changed
    // above.
    ColorSymbolBox();
    ApplySymbolSteps(m_row->Symbol);
    ApplySymbolQtyUnit(m_row->Symbol);
    FillDestinationBox(CString());
    UpdateFunari(m_row->Symbol, nullptr);
    return true;
}

void CLevelOneFrame::OnQuote(const CQuoteMsg* msg)
{
    const CQuoteInfo* record = m_row->Quote;
    if (msg == nullptr || record == nullptr || m_global == nullptr)
        return;
    // An ExchangeId of 127 skips the access check; any other id needs the station's right to it.
    if (msg->ExchangeId != 127 && !m_global->StationCfg.GetExchangeAccess(msg->ExchangeId))
        return;
    // The source is compared as well, because one base symbol can be quoted on several exchanges.
    if (msg->QuoteSource != record->QuoteSource || msg->Sym != record->Sym)
        return;
    UpdateQuoteRow(*m_row, *msg, HiliteDuration, m_global->Settings.PrePostTrades);
    // The price field follows the quote: the side's price keyword evaluated
    // again, the quantity kept. Nothing here draws.
    if (UpdatePrice && PriceAsNum)
        PrefillSideQtyPrice(CString(), true, false);
    DataChanged = true;
}

// The status bar is refreshed for any message, but the quantity is taken over only when symbol and
// account are the window's and the linked quote record has the same symbol.
void CLevelOneFrame::OnPosition(const CPositionMsg* msg)
{
    if (msg == nullptr)
        return;
    const CQuoteInfo* record = m_row->Quote;
    if (qel::AnsiToWide(msg->Sym) == BaseSymbol && qel::AnsiToWide(msg->Acct) == Account && record != nullptr
        && record->Sym == msg->Sym) {
        // Opening 100, bought 300 and sold 500 gives -100, a short position.
        const int position = msg->OpeningPosition + msg->SharesBot - msg->SharesSld;
        // A message that repeats the known quantity does not refill the form. With LevelOnePosChg
        // other than 0 the new quantity is stored and the form left alone.
        if (position != PositionQty) {
            PositionQty = position;
            if (m_global->Settings.LevelOnePosChg == 0)
                PrefillFromPosition(true);
        }
    }
    m_statusBar.RefreshPosition();
}

void CLevelOneFrame::RequestEtbInfo()
{
    // Cleared before the tests below, so the status bar shows no earlier answer while the request
    // is out, or when none is sent for lack of a single account, a symbol or a server socket.
    Etb = false;
    m_statusBar.RefreshEtb();
    if (m_global == nullptr || Account.IsEmpty() || Account == _T("*") || BaseSymbol.IsEmpty())
        return;
    if (m_global->ServerSocket == nullptr)
        return;
    EtbAccount = Account;
    EtbSymbol = BaseSymbol;
    SendEtbInfoRequest(*m_global, Account, BaseSymbol, GetFrameId());
}

void CLevelOneFrame::OnEtbInfo(const CGeneralMsg* reply)
{
    if (reply == nullptr)
        return;
    // The reply is read against the account and symbol the window has now, which may differ from
    // those it was asked for.
    const CEtbAnswer answer = ParseEtbReply(qel::AnsiToWide(reply->Value), Account, BaseSymbol);
    Etb = answer.EasyToBorrow;
    // Set before ApplySymbolSteps, which chooses the price field's step by it.
    Tpp = answer.TickPilot;
    ApplySymbolSteps(m_row->Symbol);
    m_statusBar.RefreshEtb();
    m_statusBar.RefreshTpp();
}

void CLevelOneFrame::ColorSideControls()
{
    CLevelOneForm* form = Form();
    if (form == nullptr || m_global == nullptr)
        return;
    // With the colouring switched off the side counts as empty, so no word matches and the neutral
    // colours apply.
    const CString side = m_global->Settings.LevelOneColorCtrls ? form->GetSideText() : CString();
    // The side words are the string table's (a language module's words).
    struct Scheme {
        UINT word;
        // A COLORREF is laid out as 0x00BBGGRR: 0xFF0000 below is blue and 0x0000FF is red.
        COLORREF fill, text, send;
    };
    static const Scheme schemes[] = {
        {2709, 0xFF0000, 0xFFFFFF, 0xFF0000},   // "BUY"
        {2710, 0x0000FF, 0xFFFFFF, 0x0000FF},   // "SELL"
        {2711, 0xC000C0, 0xFFFFFF, 0xC000C0},   // "SSHRT"
    };
    Scheme chosen{0, 0x181818, 0xE6E6E6, 0x2D2D2D};
    for (const Scheme& scheme : schemes) {
        // The word may stand anywhere in the side's text, so a longer side that contains it gets
        // the same colours. The first match wins.
        if (side.Find(LoadResString(scheme.word)) >= 0) {
            chosen = scheme;
            break;
        }
    }
    SideFill = chosen.fill;
    SideText = chosen.text;
    SendFill = chosen.send;
    form->m_side.m_crBackground = SideFill;
    form->m_side.m_crText = SideText;
    form->m_send.m_crBkgrnd = SendFill;
    form->m_send.m_crText = SideText;
    form->m_side.RedrawWindow();
    form->m_send.RedrawWindow();
}

void CLevelOneFrame::ColorSymbolBox()
{
    CLevelOneForm* form = Form();
    if (form == nullptr || form->m_symbol.GetSafeHwnd() == nullptr)
        return;
    // Neutral when the box names the window's symbol, blue with white text while it holds another
    // one. Quick OE's yellow fill is chosen last and replaces either, but the text colour stays.
    COLORREF fill = 0x181818, text = 0xE6E6E6;
    if (!NamesWindowSymbol(form->GetSymbolText())) {
        fill = 0xC67200;
        text = 0xFFFFFF;
    }
    if (QuickOeMode)
        fill = 0x00C0C0;
    SymbolText = text;
    form->m_symbol.m_crText = text;
    // The control's own colour is compared too, so a form made later, whose box does not have the
    // fill yet, is still coloured.
    if (fill == SymbolFill && form->m_symbol.m_crBackground == fill)
        return;
    SymbolFill = fill;
    form->m_symbol.m_crBackground = fill;
    form->m_symbol.RedrawWindow();
}

void CLevelOneFrame::ApplySymbolSteps(const CString& symbol)
{
    CLevelOneForm* form = Form();
    if (form == nullptr || m_global == nullptr)
        return;
    const CSettings& settings = m_global->Settings;
    const double step = m_global->CalcPriceForSymbol(symbol, settings.PriceInc);
    const double stepLR = m_global->CalcPriceForSymbol(symbol, settings.PriceIncLR);
    const double shift = m_global->CalcPriceForSymbol(symbol, settings.PriceIncShift);
    const double shiftLR = m_global->CalcPriceForSymbol(symbol, settings.PriceIncLRShift);
    const auto apply = [&](CPriceEdit& edit, double spin) {
        edit.SetIncAmt(spin);
        edit.SetIncAmtLR(stepLR);
        edit.SetShiftIncAmt(shift);
        edit.SetShiftIncAmtLR(shiftLR);
    };
    // With Tpp set, a spin step takes 10.00 to 10.05 whatever PriceInc says. The other three
    // steps, and the stop limit field, keep the settings' values as worked out for the symbol.
    apply(form->PriceEdit(), Tpp ? TppStep : step);
    if (CPriceEdit* stopLimit = form->StopLimitEdit())
        apply(*stopLimit, step);
}

void CLevelOneFrame::ApplySymbolQtyUnit(const CString& symbol)
{
    CLevelOneForm* form = Form();
    if (form == nullptr || m_global == nullptr)
        return;
    // A lot size of 1000 becomes both the minimum and the step. Without a positive one, the
    // minimum is the QtyInc setting and the step 100.
    const int unit = m_global->GetSymbolLotSizeAlt(symbol);
    form->m_qty.SetMinAmt(unit > 0 ? unit : m_global->Settings.QtyInc);
    form->m_qty.SetIncAmt(unit > 0 ? unit : 100);
}

// Reports the drop as handled in every case, even when no text could be read or DropSymbolText
// refused it.
bool CLevelOneFrame::DropSymbol(COleDataObject* data)
{
    CString text;
    if (!ReadDroppedText(data, text))
        return true;
    DropSymbolText(text);
    return true;
}

bool CLevelOneFrame::DropSymbolText(const CString& text)
{
    // A drop may come from any program: only a record that reads whole and
    // passes the loadable test is taken, and it never sends. A record
    // without a symbol names one by its account text.
    CDragAndDropInfo info;
    if (!info.DecodeFixString(text))
        return false;
    CString symbol;
    // The account text is tried only when the symbol list is empty; a record with symbols that is
    // not loadable is refused.
    if (info.IsLoadable())
        symbol = info.m_SymList.GetHead();
    else if (info.m_SymList.IsEmpty() && !info.m_AcctList.IsEmpty()
             && CDragAndDropInfo::IsSymbolForm(info.m_AcctList.GetHead()))
        symbol = info.m_AcctList.GetHead();
    CLevelOneForm* form = Form();
    if (symbol.IsEmpty() || form == nullptr || m_global == nullptr)
        return false;
    // Must come before ToggleQuickOe, which takes the symbol from the box and changes to it.
    // ChangeSymbol is therefore called only in the other branch.
    form->SetSymbolText(symbol, false);
    if (m_global->Settings.QuickOEAutoEnable && !QuickOeMode)
        ToggleQuickOe();
    else
        ChangeSymbol(symbol, false, true);
    ReallySetForegroundWindow(this);
    // Done last, because ToggleQuickOe gives the focus to the price field.
    form->m_side.SetFocus();
    return true;
}
