// The contract area: the underlying, its option chain in the expiration,
// strike and call/put lists, the contract chosen from them or typed, and
// the quote replies that move the window from one to the next.
#include "FrontEnd/Manager/trading/optionsoe/OptionsOeView.h"

#include "FrontEnd/Manager/core/base/OptionRoot.h"
#include "FrontEnd/Manager/core/base/QuoteFields.h"
#include "FrontEnd/Manager/core/base/QuoteInfo.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/framework/DropText.h"
#include "FrontEnd/Manager/framework/controls/DragAndDropInfo.h"
#include "FrontEnd/Manager/trading/optionsoe/OptionsOeContract.h"
#include "FrontEnd/Manager/trading/optionsoe/OptionsOeFrame.h"
#include "FrontEnd/Manager/trading/optionsoe/OptionsOeIds.h"
#include "FrontEnd/Messages/QuoteMsgs.h"
#include "Platform/Core/Profile.h"
#include "Platform/Gui/WinUser.h"

#include <cwchar>

using namespace qel::optionsoe;

namespace {

// Leaves the text as the list's single, selected entry, or the list empty for an empty text. A
// contract known before its chain is shown this way, and the later refills read the entry back as
// the remembered choice.
void SelectOnly(CComboBox& combo, const CString& text)
{
    combo.ResetContent();
    if (!text.IsEmpty())
        combo.SetCurSel(combo.AddString(text));
}

} // namespace

// Returns the pointer held in the cache map, not a copy, or null when the key is absent. Keys are
// mostly a symbol joined with its exchange, so callers build them with JoinSymbolExchange.
CQuoteInfo* COptionsOeView::CachedRecord(const CString& key) const
{
    const CGlobal* global = Global();
    CQuoteInfo* record = nullptr;
    if (global == nullptr || !global->Cache.m_mapQuoteInfo.Lookup(key, record))
        return nullptr;
    return record;
}

void COptionsOeView::ClearChainLists()
{
    if (m_Expiration.GetSafeHwnd() != nullptr)
        m_Expiration.ResetContent();
    if (m_Strike.GetSafeHwnd() != nullptr)
        m_Strike.ResetContent();
    // The call/put list is only deselected. Its entries must stay, because the replies choose
    // among them with SelectString.
    if (m_CallPut.GetSafeHwnd() != nullptr)
        m_CallPut.SetCurSel(-1);
}

void COptionsOeView::ClearQuoteFields()
{
    // The level 1 bars paint their own texts; the Greeks are plain fields.
    ClearLevelOneTexts();
    static constexpr UINT Greeks[] = {IDC_OOE_GREEK1, IDC_OOE_GREEK2, IDC_OOE_GREEK3, IDC_OOE_GREEK4, IDC_OOE_GREEK5,
                                      IDC_OOE_GREEK6, IDC_OOE_GREEK7, IDC_OOE_GREEK8, IDC_OOE_GREEK9};
    for (UINT id : Greeks)
        if (CWnd* field = GetDlgItem(id))
            field->SetWindowText(CString());
    Invalidate(FALSE);
}

void COptionsOeView::ResetQuoteRows()
{
    m_UnderlyingRow.Reset();
    m_ContractRow.Reset();
}

// An empty argument means "read the underlying box". If that is blank as well, only the quote
// fields are cleared, and the current underlying and its requests stay. A text equal to the
// current symbol changes nothing, so leaving the box untouched does not reload the chain.
void COptionsOeView::ApplyUnderlyingText(CString text)
{
    if (text.IsEmpty())
        text = ControlText(IDC_OOE_UNDERLYING);
    text.Trim();
    if (text.IsEmpty()) {
        ClearQuoteFields();
        return;
    }
    if (text != m_UnderlyingRow.Symbol)
        ChangeUnderlying(text, false, true);
}

// Switches the window to another underlying and drops the current contract. `force` reloads even
// the same symbol and also clears the order form; `link` decides whether linked windows are told.
// The new state fills in later, as replies reach OnQuoteReply. The link flag is stored and a
// pending hot key cancelled before the early returns, so both happen even when the symbol turns
// out to be unchanged.
void COptionsOeView::ChangeUnderlying(CString underlying, bool force, bool link)
{
    m_LinkFlag = link;
    CancelPendingHotKey(_T("Hot key cancelled: the contract changed."));
    COptionsOeFrame* frame = m_Frame;
    CGlobal* global = Global();
    if (frame == nullptr || global == nullptr)
        return;
    if (underlying.IsEmpty())
        underlying = ControlText(IDC_OOE_UNDERLYING);
    underlying.Trim();
    // The view and the frame must both already hold this symbol. If they disagree, the change runs
    // in full to bring them together.
    if (!force && underlying == m_UnderlyingRow.Symbol && underlying == frame->GetUnderlyingSymbol())
        return;
    // The old symbols are passed with false here, before the fields holding them are emptied
    // further down. Done later, these calls would get blank symbols.
    frame->RequestUnderlyingQuote(frame->GetUnderlyingSymbol().IsEmpty() ? m_UnderlyingRow.Symbol
                                                                          : frame->GetUnderlyingSymbol(),
                                  false, true);
    frame->RequestContractQuote(frame->ContractSymbol, false);
    // A montage may have been requested for a contract that has not finished loading.
    // ContractSymbol is then still empty and BookSymbol names it.
    frame->RequestContractMontage(frame->ContractSymbol.IsEmpty() ? frame->BookSymbol : frame->ContractSymbol, false);
    // With BookSymbol empty, a late montage or contract quote of the old contract no longer
    // matches in OnQuoteReply and is ignored.
    frame->BookSymbol.Empty();
    frame->Router.SetBookSymbol(CString());
    // These are emptied together with the symbol field and the lists below, so that ContractInSync
    // compares blank with blank and does not report a pending change.
    frame->ContractSymbol.Empty();
    frame->ContractExpiration.Empty();
    frame->ContractStrike.Empty();
    frame->ContractCallPut.Empty();
    m_UnderlyingRow.Reset();
    m_UnderlyingRow.Symbol = underlying;
    frame->UnderlyingEstablished = true;
    // Tells the chain reply that no contract was named, so it may choose a default expiration
    // itself.
    frame->ContractFocused = false;
    frame->StatusMessage.Empty();
    frame->StatusBarDlg.Reset();
    m_SymbolField.SetWindowText(CString());
    ClearQuoteFields();
    ClearChainLists();
    m_Chain.clear();
    FreeMontageRows();
    if (force || global->Settings.OoeSymAcctChg == 0)
        ClearForm(false);
    for (CGridCtrl& grid : m_Grids)
        if (grid.GetSafeHwnd() != nullptr)
            grid.Invalidate();
    // The sizes the level 1 bars compare against start again.
    m_LastBidSize[0] = m_LastBidSize[1] = m_LastAskSize[0] = m_LastAskSize[1] = 0;
    frame->ContractPosition = 0;
    // The request comes after the clearing, so that its reply finds the new symbol in the row and
    // no remains of the old contract.
    frame->RequestUnderlyingQuote(m_UnderlyingRow.Symbol, true, true);
    if (m_LinkFlag && frame->LinkGroup > 0 && !m_UnderlyingRow.Symbol.IsEmpty())
        global->Services.BroadcastLinkSymbol(m_UnderlyingRow.Symbol, CString(), frame->LinkGroup, nullptr, frame);
    UpdateContractColors();
}

// Starts from a contract whose underlying is not yet known. Only the montage is requested here;
// its reply names the underlying, which AdoptUnderlying takes over, and the chain reply then fills
// the lists. ContractSymbol keeps the former contract until OnContractLoaded copies BookSymbol
// into it.
void COptionsOeView::EnterContractSymbol(CString contract)
{
    CancelPendingHotKey(_T("Hot key cancelled: the contract changed."));
    COptionsOeFrame* frame = m_Frame;
    CGlobal* global = Global();
    if (frame == nullptr || global == nullptr)
        return;
    // The former requests are withdrawn before the text is examined, so an empty or over-long
    // entry still ends them and leaves the window without a montage.
    frame->RequestUnderlyingQuote(m_UnderlyingRow.Symbol, false, true);
    frame->RequestContractQuote(frame->ContractSymbol, false);
    frame->RequestContractMontage(frame->ContractSymbol.IsEmpty() ? frame->BookSymbol : frame->ContractSymbol, false);
    if (contract.IsEmpty())
        contract = ControlText(IDC_OOE_SYMBOL);
    contract.Trim();
    contract.MakeUpper();
    // An over-long text names no contract.
    if (contract.GetLength() > 63)
        contract.Empty();
    frame->BookSymbol = contract;
    frame->Router.SetBookSymbol(contract);
    m_UnderlyingRow.Reset();
    ClearChainLists();
    ClearQuoteFields();
    // A start of -1 removes the selection in the edit part of the box.
    if (m_Underlying.GetSafeHwnd() != nullptr)
        m_Underlying.SetEditSel(-1, 0);
    m_Chain.clear();
    FreeMontageRows();
    if (global->Settings.OoeSymAcctChg == 0)
        ClearForm(true);
    for (CGridCtrl& grid : m_Grids)
        if (grid.GetSafeHwnd() != nullptr)
            grid.Invalidate();
    if (!contract.IsEmpty()) {
        // The flag is set before the request because the replies read it: it makes the montage
        // reply adopt the underlying and the chain reply look for this contract.
        frame->ContractFocused = true;
        frame->RequestContractMontage(contract, true);
    }
}

void COptionsOeView::RestoreContract()
{
    COptionsOeFrame* frame = m_Frame;
    if (frame == nullptr || frame->IsTemplateSection())
        return;
    const CString file = frame->SettingsFile();
    // A saved contract wins over a saved underlying, since its montage reply brings the underlying
    // along.
    const CString contract = GetPrivateProfileString(frame->SectionName, _T("ContractSymbol"), _T(""), file).Left(255);
    if (!contract.IsEmpty()) {
        frame->ContractFocused = true;
        frame->RequestContractMontage(contract, true);
        return;
    }
    const CString symbol = GetPrivateProfileString(frame->SectionName, _T("Symbol"), _T(""), file).Left(255);
    if (!symbol.IsEmpty()) {
        // The text goes into the box first because ChangeUnderlying, given an empty string, reads
        // it from there. The link argument is false, so restoring a window does not push its
        // symbol to the linked ones.
        m_Underlying.SetWindowText(symbol);
        ChangeUnderlying(CString(), false, false);
    }
}

void COptionsOeView::RequestContractAgain()
{
    if (m_Frame == nullptr)
        return;
    // Marks the contract as named, so the reply takes the full path again: it adopts the
    // underlying, reloads the chain and reselects the contract.
    m_Frame->ContractFocused = true;
    m_Frame->RequestContractMontage(m_Frame->BookSymbol, true);
}

// --------------------------------------------------------- quote replies

void COptionsOeView::OnQuoteReply(CQuoteRplyMsg* reply)
{
    // Replies are told apart in order: level 2 is a montage, a reply naming an underlying is a
    // chain, and the rest are level 1 quotes. A chosen underlying runs from its quote to the
    // chain, a default contract and that contract's montage. A named contract runs the other way,
    // from montage to underlying, quote and chain, with ContractFocused set until the contract's
    // own level 1 quote arrives.
    COptionsOeFrame* frame = m_Frame;
    CGlobal* global = Global();
    if (reply == nullptr || frame == nullptr || global == nullptr)
        return;
    const CQuoteItem* first = reply->GetFirstQuoteItem();
    if (reply->Level == 2) {
        // The montage of the requested contract.
        if (first == nullptr || CString(first->Sym) != frame->BookSymbol)
            return;
        if (frame->ContractFocused) {
            CString underlying(qel::quote::Underlying(*first));
            // The record's own underlying is preferred and the reply's is the fallback. If both
            // are blank, the current underlying stays.
            if (underlying.IsEmpty())
                underlying = CString(reply->Underlying);
            if (!underlying.IsEmpty())
                AdoptUnderlying(underlying);
        }
        const int decimals = PricePrecision();
        const bool round = frame->Router.RoundBidAskPrice;
        for (const CQuoteItem* item = first; item != nullptr; item = reply->GetNextQuoteItem()) {
            // Records of exchanges this station may not see never reach the montage.
            if (!global->StationCfg.GetExchangeAccess(item->ExchangeId))
                continue;
            // The casts keep codes above 127 from becoming negative where char is signed.
            const CString& bidName = frame->ExchangeCodeToName(static_cast<unsigned char>(item->BidMarket));
            const CString& askName = frame->ExchangeCodeToName(static_cast<unsigned char>(item->AskMarket));
            const int32_t bid = BidKey(item->BidPrice, round, decimals);
            const int32_t ask = AskKey(item->AskPrice, round, decimals);
            // The exchange layout puts both sides into one row per record. The other layout files
            // the record twice, once per side, each under its own market name and price key.
            if (frame->ExchangeView) {
                frame->Montage.SetExchRowFromQuoteItem(*item, bidName, askName, bid, ask);
            } else {
                frame->Montage.SetFromQuoteItem(COptionsOeMontage::Bid, *item, bidName, bid);
                frame->Montage.SetFromQuoteItem(COptionsOeMontage::Ask, *item, askName, ask);
            }
        }
        if (frame->ExchangeView)
            RefreshExchGrid();
        else
            RefreshMontage();
        // A named contract waits for the chain reply instead: OnContractLoaded copies the texts of
        // the lists, and for such a contract they are not filled yet.
        if (!frame->ContractFocused)
            OnContractLoaded();
        if ((m_LinkFlag || frame->ContractFocused) && frame->LinkGroup > 0)
            global->Services.BroadcastLinkSymbol(global->JoinSymbolExchange(frame->BookSymbol, _T('O')),
                                                 m_UnderlyingRow.Symbol, frame->LinkGroup, nullptr, frame);
        // A change made without linking holds back the broadcast for one montage only. From here
        // on, contract changes are passed on again.
        m_LinkFlag = true;
        AutoSizeColumns(false);
        return;
    }
    if (!CString(reply->Underlying).IsEmpty()) {
        // The chain of the underlying.
        CString base, exchange;
        // The chain names its underlying without an exchange, so only the base part of the row's
        // symbol is compared.
        global->SplitSymbolExchange(m_UnderlyingRow.Symbol, base, exchange);
        if (m_UnderlyingRow.Symbol.IsEmpty() || CString(reply->Underlying) != base)
            return;
        m_Chain.clear();
        std::vector<CString> maturities;
        for (const CQuoteItem* item = first; item != nullptr; item = reply->GetNextQuoteItem()) {
            const CString key =
                global->JoinSymbolExchange(CString(item->Sym), static_cast<unsigned char>(item->QuoteSource));
            // Records missing from the quote cache are left out of the chain, and therefore out of
            // the lists.
            CQuoteInfo* cached = CachedRecord(key);
            if (cached == nullptr)
                continue;
            const CString symbol(item->Sym);
            if (frame->ContractFocused && symbol == frame->BookSymbol) {
                if (frame->ContractSymbol != symbol)
                    frame->RequestContractQuote(frame->ContractSymbol, false);
                frame->RequestContractQuote(symbol, true);
                const ContractTexts texts = TextsOf(*item);
                // Narrowing both lists to this contract makes it the remembered choice: the refill
                // below and FillStrikes read these texts back and select them again.
                SelectOnly(m_Expiration, texts.Expiration);
                SelectOnly(m_Strike, texts.Strike);
                m_CallPut.SelectString(-1, texts.CallPut);
            }
            AddMaturity(maturities, CString(qel::quote::ExpireDate(*cached)));
            auto record = std::make_unique<CQuoteInfo>();
            // The chain keeps its own copy of the quote part, because it is still searched by
            // FillStrikes and SelectContract after this reply has been handled.
            static_cast<CQuoteItem&>(*record) = *item;
            m_Chain.insert(m_Chain.begin(), std::move(record));
        }
        // Read before ResetContent, which wipes the selection.
        const CString remembered = ControlText(IDC_OOE_EXPIRATION);
        m_Expiration.ResetContent();
        // Walking from the latest date and inserting each at index 0 leaves the earliest on top.
        // The position has to be given, since sorting the texts would put "Apr" before "Jan".
        for (auto it = maturities.rbegin(); it != maturities.rend(); ++it) {
            const CString text = ExpirationText(*it);
            if (!text.IsEmpty() && m_Expiration.FindStringExact(-1, text) < 0)
                m_Expiration.InsertString(0, text);
        }
        const int kept = remembered.IsEmpty() ? -1 : m_Expiration.FindStringExact(-1, remembered);
        // If the expiration survives the refill and no contract was named, the strikes and the
        // chosen contract are left alone, so a repeated chain reply does not disturb the window.
        if (kept >= 0) {
            m_Expiration.SetCurSel(kept);
        } else if (!frame->ContractFocused && m_Expiration.GetCount() > 0) {
            m_Expiration.SetCurSel(0);
            // Setting a selection from code sends no change notification, so OnExpirationChosen is
            // called directly. "CALL" is selected first because SelectContract, which it leads to,
            // gives up on a blank call/put.
            m_CallPut.SelectString(-1, CallPutText('C'));
            OnExpirationChosen();
        }
        if (frame->ContractFocused) {
            // The strikes come first: OnContractLoaded records whatever the lists show at that
            // moment.
            FillStrikes();
            OnContractLoaded();
            // The contract was named: the order comes next.
            if (frame->PreFilled && m_Price.GetSafeHwnd() != nullptr)
                m_Price.m_combo.SetFocus();
            else if (m_SideCombo.GetSafeHwnd() != nullptr)
                m_SideCombo.SetFocus();
        }
        UpdateContractColors();
        return;
    }
    // A level 1 quote: the underlying's or the requested contract's.
    if (first == nullptr)
        return;
    CString base, exchange;
    global->SplitSymbolExchange(m_UnderlyingRow.Symbol, base, exchange);
    // For a symbol without an exchange "*" stands in, so a record passes only if its QuoteSource
    // is '*'. A quote of the same symbol from another source is ignored.
    if (exchange.IsEmpty())
        exchange = _T("*");
    const CString symbol(first->Sym);
    if (!m_UnderlyingRow.Symbol.IsEmpty() && symbol == base && exchange.GetLength() == 1
        && exchange[0] == static_cast<unsigned char>(first->QuoteSource)) {
        frame->UnderlyingQuoteSeen = true;
        frame->RequestContractSnapshot(symbol);
        const bool entitled = global->StationCfg.GetExchangeAccess(first->ExchangeId);
        m_UnderlyingRow.QuotesPermitted = entitled;
        m_UnderlyingRow.BidAskPermitted = entitled;
        m_Underlying.SetWindowText(symbol);
        // When the user is in the box, the rewritten text is selected so that the next key
        // replaces it.
        if (CWnd* focus = CWnd::GetFocus(); focus != nullptr && (focus == &m_Underlying || m_Underlying.IsChild(focus)))
            m_Underlying.SetEditSel(0, -1);
        m_Underlying.AddStringToHistory();
        // The row takes the same text as the box, which keeps the underlying part of
        // ContractInSync equal.
        m_UnderlyingRow.Symbol = symbol;
        m_UnderlyingRow.Quote = CachedRecord(global->JoinSymbolExchange(symbol, static_cast<unsigned char>(first->QuoteSource)));
        // A pending hot key leaves the form alone. Otherwise a desk order has priority, then the
        // contract's position if the setting is on, then the destination defaults.
        if (!HotKeyPending()) {
            if (frame->DeskOrder() != nullptr)
                FillFromDeskOrder();
            else if (global->Settings.OoeSymAcctChg != 0)
                frame->OnContractPositionChanged(frame->ContractSymbol, ControlText(IDC_OOE_ACCOUNT), false, true);
            else
                ApplyDestinationDefaults(CString());
        }
        RefreshLevelOneBar(1);
        RefreshGreeksBar();
        frame->StatusBarDlg.ShowMarket(global->GetRecordExchange(first, false));
        frame->UpdateTitle(CString());
        UpdateContractColors();
        return;
    }
    if (!frame->BookSymbol.IsEmpty() && symbol == frame->BookSymbol) {
        frame->ContractQuoteSeen = true;
        // Without a chain no chain reply fills the lists, so the contract's own record does. This
        // must run before ContractFocused is cleared below, because OnContractLoaded reads that
        // flag.
        if (Settings.NoChain) {
            const ContractTexts texts = TextsOf(*first);
            SelectOnly(m_Expiration, texts.Expiration);
            SelectOnly(m_Strike, texts.Strike);
            m_CallPut.SelectString(-1, texts.CallPut);
            OnContractLoaded();
        }
        frame->ContractFocused = false;
        m_ContractRow.Symbol = symbol;
        m_ContractRow.Quote = CachedRecord(global->JoinSymbolExchange(symbol, _T('O')));
        const bool entitled = global->StationCfg.GetExchangeAccess(first->ExchangeId);
        m_ContractRow.QuotesPermitted = entitled;
        m_ContractRow.BidAskPermitted = entitled;
        if (!HotKeyPending() && frame->DeskOrder() == nullptr && global->Settings.OoeSymAcctChg == 0)
            SetDefaultPrice();
        frame->PreFilled = false;
        RefreshLevelOneBar(0);
        RefreshGreeksBar();
        // The hot key runs last, when the contract's quote is in place. If the montage reply has
        // not loaded the contract yet, that is done first, so the key does not act with the former
        // ContractSymbol.
        if (HotKeyPending()) {
            if (frame->ContractSymbol != symbol)
                OnContractLoaded();
            RunPendingHotKey(symbol);
        }
    }
}

// The reply of a contract named before its underlying: the window takes
// the contract's underlying, whose quote then brings the chain.
void COptionsOeView::AdoptUnderlying(const CString& underlying)
{
    // Unlike ChangeUnderlying, this keeps BookSymbol, ContractFocused and the montage rows,
    // because the reply being handled is about to fill that very montage.
    COptionsOeFrame* frame = m_Frame;
    if (frame == nullptr)
        return;
    // The old symbol is read here, before ResetQuoteRows clears the row that holds it.
    frame->RequestUnderlyingQuote(m_UnderlyingRow.Symbol, false, true);
    ClearChainLists();
    ClearQuoteFields();
    ResetQuoteRows();
    frame->StatusMessage.Empty();
    frame->StatusBarDlg.Reset();
    m_Underlying.SetWindowText(underlying);
    m_UnderlyingRow.Symbol = underlying;
    frame->RequestUnderlyingQuote(underlying, true, true);
}

void COptionsOeView::OnContractLoaded()
{
    COptionsOeFrame* frame = m_Frame;
    if (frame == nullptr)
        return;
    frame->ContractSymbol = frame->BookSymbol;
    m_SymbolField.SetWindowText(frame->ContractSymbol);
    // An earlier entry is removed before the contract goes in on top, so the history has no
    // duplicates and starts with the latest one.
    const int at = m_History.FindStringExact(-1, frame->ContractSymbol);
    if (at >= 0)
        m_History.DeleteString(static_cast<UINT>(at));
    if (!frame->ContractSymbol.IsEmpty())
        m_History.InsertString(0, frame->ContractSymbol);
    const CString expiration = ControlText(IDC_OOE_EXPIRATION);
    const CString strike = ControlText(IDC_OOE_STRIKE);
    const CString callPut = ControlText(IDC_OOE_CALLPUT);
    if (frame->ContractFocused) {
        frame->ContractExpiration = expiration;
        frame->ContractStrike = strike;
        frame->ContractCallPut = callPut;
    } else {
        // For a contract picked from the lists, a text is accepted only if it equals the one the
        // frame registered. If the user has moved a list on in the meantime, the stored text stays
        // different and ContractInSync reports the mismatch.
        if (expiration == frame->RegisteredExpiration)
            frame->ContractExpiration = expiration;
        if (strike == frame->RegisteredStrike)
            frame->ContractStrike = strike;
        if (callPut == frame->RegisteredCallPut)
            frame->ContractCallPut = callPut;
    }
    UpdateContractColors();
    frame->OnContractPositionChanged(frame->ContractSymbol, ControlText(IDC_OOE_ACCOUNT), false, true);
    LoadOwnOrders();
}

// --------------------------------------------------------- the lists

bool COptionsOeView::FillStrikes()
{
    // Returns whether a strike is selected at the end. An empty expiration returns false and
    // leaves the strike list untouched.
    const CString expiration = ControlText(IDC_OOE_EXPIRATION);
    if (expiration.IsEmpty())
        return false;
    // The records of the expiration by ascending strike (equal strikes in
    // reverse of their arrival).
    std::vector<const CQuoteInfo*> records;
    for (const auto& record : m_Chain) {
        // The expiration is matched by its displayed text, so both sides must come from
        // ExpirationText.
        if (ExpirationText(CString(qel::quote::ExpireDate(*record))) != expiration)
            continue;
        const double strike = qel::quote::StrikePrice(*record);
        auto at = records.begin();
        while (at != records.end() && qel::quote::StrikePrice(**at) < strike)
            ++at;
        records.insert(at, record.get());
    }
    CString remembered = ControlText(IDC_OOE_STRIKE);
    CString strikePart, root;
    ParseStrikeText(remembered, strikePart, root);
    // StrikeText writes no root that equals the underlying. After a change of underlying, "105.00
    // (XYZ)" under XYZ must therefore be looked up as "105.00".
    if (!root.IsEmpty() && root == m_UnderlyingRow.Symbol)
        remembered = strikePart;
    m_Strike.ResetContent();
    std::vector<CString> texts;
    // Descending records inserted at index 0 give an ascending list. The exact search folds the
    // call and the put of one strike into a single entry.
    for (auto it = records.rbegin(); it != records.rend(); ++it) {
        const CString text = TextsOf(**it).Strike;
        if (m_Strike.FindStringExact(-1, text) < 0) {
            m_Strike.InsertString(0, text);
            texts.insert(texts.begin(), text);
        }
    }
    const int kept = remembered.IsEmpty() ? -1 : m_Strike.FindStringExact(-1, remembered);
    if (kept >= 0) {
        m_Strike.SetCurSel(kept);
    } else if (m_Strike.GetCount() > 0) {
        // With no cached underlying the middle entry is taken: index 2 of five strikes.
        const int nearest = FindNearestStrike();
        m_Strike.SetCurSel(nearest >= 0 ? nearest : m_Strike.GetCount() / 2);
    }
    return m_Strike.GetCurSel() >= 0;
}

int COptionsOeView::FindNearestStrike()
{
    const CGlobal* global = Global();
    if (global == nullptr)
        return -1;
    // The symbol is tried as it stands and then joined with its exchange, '*' if it has none,
    // because the row's symbol may lack the exchange that the cache key carries.
    const CQuoteInfo* underlying = CachedRecord(m_UnderlyingRow.Symbol);
    if (underlying == nullptr) {
        CString base, exchange;
        global->SplitSymbolExchange(m_UnderlyingRow.Symbol, base, exchange);
        underlying = CachedRecord(global->JoinSymbolExchange(base, exchange.IsEmpty() ? _T('*') : exchange[0]));
    }
    std::vector<CString> strikes;
    for (int i = 0; i < m_Strike.GetCount(); ++i) {
        CString text;
        m_Strike.GetLBText(i, text);
        strikes.push_back(text);
    }
    // A cached underlying without a last price counts as 0, which makes the lowest strike the
    // nearest. An uncached one gives -1, and the caller then takes the middle.
    const double last = underlying != nullptr && underlying->LastPrice > 0 ? underlying->LastPrice : 0;
    return NearestStrike(strikes, underlying != nullptr, last);
}

// Finds the chain record that the four boxes describe and requests its quote and montage.
// ContractSymbol does not change here; OnContractLoaded sets it once the reply arrives, and until
// then the boxes differ from the loaded contract. If no record fits, the current contract and its
// requests stay and only the colours are updated.
void COptionsOeView::SelectContract()
{
    COptionsOeFrame* frame = m_Frame;
    CGlobal* global = Global();
    if (frame == nullptr || global == nullptr)
        return;
    const CString expiration = ControlText(IDC_OOE_EXPIRATION);
    const CString strike = ControlText(IDC_OOE_STRIKE);
    const CString callPut = ControlText(IDC_OOE_CALLPUT);
    const CString underlying = ControlText(IDC_OOE_UNDERLYING);
    if (expiration.IsEmpty() || strike.IsEmpty() || callPut.IsEmpty() || underlying.IsEmpty())
        return;
    // The boxes already show the loaded contract, so asking again would clear the form for
    // nothing.
    if (expiration == frame->ContractExpiration && strike == frame->ContractStrike
        && callPut == frame->ContractCallPut && underlying == m_UnderlyingRow.Symbol)
        return;
    CString strikePart, root;
    ParseStrikeText(strike, strikePart, root);
    CString base, exchange;
    global->SplitSymbolExchange(underlying, base, exchange);
    // A strike without a root means the underlying's own root. This tells "105.00" of XYZ from
    // "105.00 (XYZ1)", which has the same strike but is another contract.
    if (root.IsEmpty())
        root = base;
    for (const auto& record : m_Chain) {
        const ContractTexts texts = TextsOf(*record);
        CString recordStrike;
        recordStrike.Format(_T("%.2f"), qel::quote::StrikePrice(*record));
        if (CString(qel::quote::Underlying(*record)) != base || texts.Expiration != expiration
            || recordStrike != strikePart || texts.CallPut != callPut || texts.Root != root)
            continue;
        const CString symbol(record->Sym);
        if (global->Settings.OoeSymAcctChg == 0)
            ClearForm(true);
        frame->RequestContractQuote(frame->ContractSymbol, false);
        frame->RequestContractQuote(symbol, true);
        frame->RequestContractMontage(frame->ContractSymbol, false);
        frame->RequestContractMontage(symbol, true);
        UpdateContractColors();
        return;
    }
    UpdateContractColors();
}

// Compares what the boxes show with what the frame and the row hold as loaded. Without a frame
// there is nothing to differ from, so it counts as in sync.
bool COptionsOeView::ContractInSync() const
{
    if (m_Frame == nullptr)
        return true;
    return ControlText(IDC_OOE_SYMBOL) == m_Frame->ContractSymbol
           && ControlText(IDC_OOE_UNDERLYING) == m_UnderlyingRow.Symbol
           && ControlText(IDC_OOE_EXPIRATION) == m_Frame->ContractExpiration
           && ControlText(IDC_OOE_STRIKE) == m_Frame->ContractStrike
           && ControlText(IDC_OOE_CALLPUT) == m_Frame->ContractCallPut;
}

void COptionsOeView::UpdateContractColors()
{
    const bool sync = ContractInSync();
    const COLORREF back = sync ? 0x181818 : 0xC67200;
    const COLORREF text = sync ? 0xE6E6E6 : 0xFFFFFF;
    // This runs after many small steps, so unchanged colours return early and spare the boxes a
    // repaint.
    if (back == m_ContractBack && text == m_ContractText)
        return;
    m_ContractBack = back;
    m_ContractText = text;
    ++m_ContractColourChanges;
    // The brush belongs to the former background, so it is deleted whenever the colours change.
    if (m_ContractBrush.GetSafeHandle() != nullptr)
        m_ContractBrush.DeleteObject();
    for (CWnd* control : {static_cast<CWnd*>(&m_Underlying), static_cast<CWnd*>(&m_Expiration),
                          static_cast<CWnd*>(&m_Strike), static_cast<CWnd*>(&m_CallPut)})
        if (control->GetSafeHwnd() != nullptr)
            control->Invalidate();
}

// ----------------------------------------------------------- handlers

void COptionsOeView::OnUnderlyingKillFocus()
{
    if (m_Frame != nullptr)
        m_Frame->SymbolTypingOrigin = nullptr;
    // Leaving the box applies its text only while the underlying radio button is checked. The
    // empty argument makes ApplyUnderlyingText read the box.
    if (IsDlgButtonChecked(IDC_OOE_UNDER_RADIO))
        ApplyUnderlyingText(CString());
}

void COptionsOeView::OnUnderlyingSelEndOk()
{
    const int at = m_Underlying.GetCurSel();
    CString text;
    // The pick is read from the list because the edit part may not show it yet when this
    // notification arrives.
    if (at >= 0)
        m_Underlying.GetLBText(at, text);
    if (m_Frame != nullptr)
        m_Frame->SymbolTypingOrigin = nullptr;
    ApplyUnderlyingText(text);
    // After a real change the lists are empty and this returns at once. If the same underlying was
    // picked again, it loads the contract that the lists describe.
    SelectContract();
}

void COptionsOeView::OnExpirationChosen()
{
    if (FillStrikes()) {
        SelectContract();
        return;
    }
    if (m_Frame == nullptr)
        return;
    // No strike could be selected, so the montage is withdrawn and its rows are freed before the
    // grids repaint; otherwise the old prices would stay on screen.
    m_Frame->RequestContractMontage(m_Frame->ContractSymbol, false);
    FreeMontageRows();
    for (CGridCtrl& grid : m_Grids)
        if (grid.GetSafeHwnd() != nullptr)
            grid.Invalidate();
    m_SymbolField.SetWindowText(CString());
    m_Frame->UpdateTitle(CString());
}

void COptionsOeView::OnStrikeChosen()
{
    SelectContract();
}

void COptionsOeView::OnLButtonDown(UINT nFlags, CPoint point)
{
    CWnd* edit = m_Underlying.m_edit.GetSafeHwnd() != nullptr ? static_cast<CWnd*>(&m_Underlying.m_edit)
                                                             : static_cast<CWnd*>(&m_Underlying);
    if (edit->GetSafeHwnd() != nullptr) {
        CRect rect;
        edit->GetWindowRect(&rect);
        // GetWindowRect gives screen coordinates, while the click is relative to the view, so the
        // rectangle is converted before the test.
        ScreenToClient(&rect);
        if (rect.PtInRect(point)) {
            DragContract();
            return;
        }
    }
    CFormView::OnLButtonDown(nFlags, point);
}

void COptionsOeView::DragContract()
{
    const CGlobal* global = Global();
    CString symbol = ControlText(IDC_OOE_SYMBOL), underlying = ControlText(IDC_OOE_UNDERLYING);
    symbol.Trim();
    underlying.Trim();
    if (global == nullptr || symbol.IsEmpty() || underlying.IsEmpty())
        return;
    CDragAndDropInfo info;
    // The option exchange is added only if the symbol does not already contain ".O", which avoids
    // adding it twice.
    info.m_SymList.AddTail(symbol.Find(_T(".O")) >= 0 ? symbol : global->JoinSymbolExchange(symbol, _T('O')));
    info.m_AcctList.AddTail(underlying);
    DragUnicodeText(info.IncodeFixString());
}
