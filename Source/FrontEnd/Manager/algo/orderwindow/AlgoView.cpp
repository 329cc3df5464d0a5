/*
 * Runs the algo order form: fills its lists from the program's settings and cache, answers its
 * controls, and shows the strategy's parameter page beside them. The settings and cache are
 * reached through m_pFrame, which OnInitialUpdate sets, so methods that need them first test for
 * null. A new destination or strategy leads to ShowStrategyDialog, which refills the TIF and price
 * lists, builds the new page and then destroys the old one. The list fillers read a box's text
 * before emptying it and afterwards restore what they can. Control notifications arrive in
 * OnCommand; keys and presses inside child windows are caught earlier, in PreTranslateMessage.
 */
#include "FrontEnd/Manager/algo/orderwindow/AlgoView.h"
#include "FrontEnd/Manager/framework/controls/QelSpinButtonCtrl.h"
#include "FrontEnd/Manager/framework/controls/QelTheme.h"
#include "FrontEnd/Manager/trading/ticket/PriceSpinPlace.h"

#include "FrontEnd/Manager/algo/orderwindow/AlgoFormLists.h"
#include "FrontEnd/Manager/algo/orderwindow/AlgoFrame.h"
#include "FrontEnd/Manager/algo/orderwindow/AlgoHkButtonBar.h"
#include "FrontEnd/Manager/algo/orderwindow/AlgoIds.h"
#include "FrontEnd/Manager/algo/orderwindow/AlgoQuoteBar.h"
#include "FrontEnd/Manager/algo/orderwindow/AlgoSettingsDlg.h"
#include "FrontEnd/Manager/algo/orderwindow/AlgoBrokerDlg.h"
#include "FrontEnd/Manager/algo/orderwindow/AlgoStratDlg.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/mainframe/HkButtonBarDlg.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/trading/orders/HotKeyTable.h"
#include "FrontEnd/Manager/trading/orders/OrderPriceText.h"
#include "FrontEnd/Manager/core/app/marketdata/SwRow.h"
#include "FrontEnd/Manager/framework/controls/GuiServices.h"
#include "FrontEnd/Manager/framework/controls/GuiSystem.h"
#include "Platform/Core/Convert.h"
#include "Platform/Gui/Dc.h"
#include "Platform/Gui/Document.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/WinUser.h"

#include <vector>

IMPLEMENT_DYNCREATE(CAlgoView, CFormView)

BEGIN_MESSAGE_MAP(CAlgoView, CFormView)
    ON_WM_CTLCOLOR()
    ON_WM_LBUTTONDOWN()
    ON_WM_SIZE()
    ON_NOTIFY(UDN_DELTAPOS, IDC_ALGO_QTY_SPIN, &CAlgoView::OnQtySpin)
    ON_UPDATE_COMMAND_UI(ID_ALGO_HOT_BUTTON_SETUP, &CAlgoView::OnUpdateHotButtonBarSetup)
    ON_MESSAGE(WM_IDLEUPDATECMDUI, &CAlgoView::OnIdleUpdateCmdUI)
END_MESSAGE_MAP()

namespace {
// Copies in list order; GetNext returns the entry and moves pos on, to null after the last one. An
// empty list gives an empty vector.
std::vector<CString> Texts(const CStringList& list)
{
    std::vector<CString> out;
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;)
        out.push_back(list.GetNext(pos));
    return out;
}

// ResetContent drops the selection and the edit text along with the items, so a caller that wants
// to keep the box's text must read it before calling this.
void Refill(CComboBox& combo, const std::vector<CString>& items)
{
    combo.ResetContent();
    for (const CString& item : items)
        combo.AddString(item);
}

// The entry equal to the text (ignoring case), or none.
void SelectExact(CComboBox& combo, const CString& text)
{
    // A search from -1 covers the whole list. No match returns CB_ERR, which is -1, and
    // SetCurSel(-1) clears the selection, so an unknown text and an empty one both leave nothing
    // selected.
    combo.SetCurSel(text.IsEmpty() ? -1 : combo.FindStringExact(-1, text));
}

} // namespace

CString CAlgoView::Trimmed(const CWnd& control)
{
    CString text = TextOf(control);
    text.Trim();
    return text;
}

// Selects the first entry that begins with the text, ignoring case: with "DAY" and "DAY+" listed
// in that order, "day" picks "DAY". A failed SelectString leaves the former selection standing,
// hence the explicit clearing.
void CAlgoView::SelectByPrefix(CComboBox& combo, const CString& text)
{
    if (text.IsEmpty() || combo.SelectString(-1, text) == CB_ERR)
        combo.SetCurSel(-1);
}

CAlgoView::CAlgoView() : CFormView(IDD_ALGO_FORM) {}

// m_currentPage is a plain pointer to a page owned by m_pages. It is cleared first so that it
// doesn't dangle while the pages are destroyed, which happens here while the view's other members
// still exist.
CAlgoView::~CAlgoView()
{
    m_currentPage = nullptr;
    for (auto& page : m_pages)
        page.reset();
}

CAlgoView::Colours CAlgoView::SymbolColours(bool loaded)
{
    return loaded ? Colours{RGB(24, 24, 24), RGB(230, 230, 230)} : Colours{RGB(0, 114, 198), RGB(255, 255, 255)};
}

// The side matches when it contains the word, case included, so extra text around the word does no
// harm. With colouring off, or with no word found, the neutral dark grey pair is returned;
// SendColours recognises that pair by its background.
CAlgoView::Colours CAlgoView::SideColours(const CString& side, bool colourControls)
{
    // The sides' words as the language module gives them (the list shows
    // those); the first found wins.
    struct SideColour {
        UINT word;
        COLORREF back;
    };
    // Order matters: a side text containing two of these words takes the colour of the earlier
    // row.
    static constexpr SideColour sides[] = {{2709, RGB(0, 0, 255)}, {2710, RGB(255, 0, 0)}, {2711, RGB(192, 0, 192)}};
    if (colourControls) {
        for (const SideColour& s : sides) {
            const CString word = LoadResString(s.word);
            // An empty resource word is passed over instead of being searched for.
            if (!word.IsEmpty() && side.Find(word) >= 0)
                return {s.back, RGB(255, 255, 255)};
        }
    }
    return {RGB(24, 24, 24), RGB(230, 230, 230)};
}

// The side's colours, except that the neutral background becomes a slightly lighter grey.
// "Neutral" is detected by comparing with RGB(24, 24, 24), so a change of that value in
// SideColours must be repeated here, and no side may use it as its own colour.
CAlgoView::Colours CAlgoView::SendColours(const CString& side, bool colourControls)
{
    const Colours c = SideColours(side, colourControls);
    return c.Back == RGB(24, 24, 24) ? Colours{RGB(45, 45, 45), c.Text} : c;
}

// The base class answers first, and its brush stands for controls not handled here. For the symbol
// and side the text colours go into the DC and the frame's brush is returned; the frame supplies
// that brush, so it must outlive the painting.
HBRUSH CAlgoView::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    HBRUSH brush = CFormView::OnCtlColor(pDC, pWnd, nCtlColor);
    CGlobal* global = Global();
    if (pWnd == nullptr || pDC == nullptr || global == nullptr || m_pFrame == nullptr)
        return brush;
    auto paint = [pDC](COLORREF back, COLORREF text, HBRUSH fill) {
        pDC->SetTextColor(text);
        pDC->SetBkColor(back);
        return fill;
    };
    const int id = pWnd->GetDlgCtrlID();
    // 1001 is the id Windows gives the edit part of a combo box. Other combo boxes on the form can
    // have a child with the same id, so the parent is checked too.
    const bool symbolEdit = id == 1001 && pWnd->GetParent() == &m_cbSymbol;
    if (id == IDC_ALGO_SYMBOL || symbolEdit)
        return paint(m_pFrame->SymbolBack, m_pFrame->SymbolText, m_pFrame->SymbolBrush());
    if (id == IDC_ALGO_SIDE)
        return paint(m_pFrame->SideBack, m_pFrame->SideText, m_pFrame->SideBrush());
    // The info text changes its text colour alone; background and brush remain those of the base
    // class.
    if (id == IDC_ALGO_INFO)
        pDC->SetTextColor(RGB(88, 184, 254));
    return brush;
}

BOOL CAlgoView::PreTranslateMessage(MSG* pMsg)
{
    // The symbol field takes its own clicks: a press in its edit part is
    // seen here.
    if (pMsg->message == WM_LBUTTONDOWN && m_cbSymbol.GetSafeHwnd() != nullptr && pMsg->hwnd != nullptr
        && ::GetParent(pMsg->hwnd) == m_cbSymbol.GetSafeHwnd()) {
        // The position is relative to the edit part, not to the form, so it is converted to screen
        // coordinates before being handed on.
        CPoint press(GET_X_LPARAM(pMsg->lParam), GET_Y_LPARAM(pMsg->lParam));
        ::ClientToScreen(pMsg->hwnd, &press);
        // There is no return here: the edit still receives the press and can place its caret.
        PressForSymbolDrag(press);
    }
    // Bit 30 of lParam is set when the key was already down, so auto-repeat is ignored: holding
    // Enter on the send button sends one order, not a stream of them.
    if (pMsg->message == WM_KEYDOWN && (pMsg->lParam & 0x40000000) == 0 && m_pFrame != nullptr) {
        CWnd* focus = GetFocus();
        // The focus normally sits in the combo box's edit part, whose parent is m_cbSymbol; both
        // windows count as the symbol field.
        const bool inSymbol = focus != nullptr && (focus == &m_cbSymbol || focus->GetParent() == &m_cbSymbol);
        // Backspace in the symbol clears it in one stroke.
        if (pMsg->wParam == VK_BACK && inSymbol)
            m_cbSymbol.SetWindowText(CString());
        if (pMsg->wParam == VK_RETURN) {
            const CGlobal* global = Global();
            // Bit 24 marks an extended key, which for VK_RETURN means the Enter of the numeric
            // keypad. TransmitKey therefore concerns that key alone, while EnterXmit covers both
            // Enter keys.
            const bool keypad = (pMsg->lParam & 0x01000000) != 0;
            const bool transmitKeys = global != nullptr
                                      && ((keypad && global->Settings.TransmitKey) || IsAltTransmitKey(pMsg)
                                          || global->Settings.EnterXmit);
            // The transmit keys are the frame's and the program's: the
            // form's dialog keys must not click "Send" for them.
            if (transmitKeys)
                return FALSE;
            if (focus != nullptr && focus == GetDlgItem(IDC_ALGO_SEND)) {
                SendAlgoOrder();
                return TRUE;
            }
            if (inSymbol) {
                m_cbSymbol.ShowDropDown(FALSE);
                // Back to the field the symbol was started from (leaving the
                // symbol field commits it), else the symbol is committed here.
                if (CWnd* next = m_pFrame->NextFocus; next != nullptr && next->GetSafeHwnd() != nullptr) {
                    // The selection message is posted, so it is handled after the focus has moved.
                    // SetFocus makes the symbol field report its loss of focus, and
                    // OnSymbolKillFocus then clears NextFocus and commits; that is why the target
                    // is held in a local variable and no commit follows here.
                    next->PostMessage(EM_SETSEL, 0, -1);
                    next->SetFocus();
                } else {
                    m_pFrame->CommitSymbol(CString());
                }
                return TRUE;
            }
        }
    }
    return CFormView::PreTranslateMessage(pMsg);
}

void CAlgoView::OnSideChanged()
{
    if (m_pFrame != nullptr)
        m_pFrame->UpdateSideColors();
}

// Runs at idle time, so the symbol's colours follow the frame's state without each change having
// to ask for a repaint.
LRESULT CAlgoView::OnIdleUpdateCmdUI(WPARAM, LPARAM)
{
    if (m_pFrame != nullptr)
        m_pFrame->UpdateSymbolColors();
    return 0;
}

// Null until OnInitialUpdate has found the frame, and for good if the parent is not a CAlgoFrame;
// callers must test the result.
CGlobal* CAlgoView::Global() const { return m_pFrame != nullptr ? m_pFrame->Global() : nullptr; }

CString CAlgoView::TextOf(const CWnd& control)
{
    CString text;
    control.GetWindowText(text);
    return text;
}

// Binds the members to their windows. The first pass comes from the base class's OnInitialUpdate;
// before it these members have no window and can't be filled.
void CAlgoView::DoDataExchange(CDataExchange* pDX)
{
    CFormView::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_ALGO_DEST, m_cbDest);
    DDX_Control(pDX, IDC_ALGO_STRATEGY, m_cbStrategy);
    DDX_Control(pDX, IDC_ALGO_SIDE, m_cbSide);
    DDX_Control(pDX, IDC_ALGO_QTY, m_edQty);
    DDX_Control(pDX, IDC_ALGO_QTY_SPIN, m_spinQty);
    DDX_Control(pDX, IDC_ALGO_SYMBOL, m_cbSymbol);
    DDX_Control(pDX, IDC_ALGO_ACCOUNT, m_cbAccount);
    DDX_Control(pDX, IDC_ALGO_TIF, m_cbTif);
    DDX_Control(pDX, IDC_ALGO_INFO, m_stInfo);
    DDX_Control(pDX, IDC_ALGO_SEND, m_btnSend);
}

// The order counts: the base class binds the controls, then the frame and view are linked to each
// other, and only then can InitFormControls reach the settings and accounts through the frame.
void CAlgoView::OnInitialUpdate()
{
    CFormView::OnInitialUpdate();
    if (CDocument* document = GetDocument())
        document->SetTitle(CString());
    m_pFrame = dynamic_cast<CAlgoFrame*>(GetParentFrame());
    if (m_pFrame != nullptr)
        m_pFrame->m_pView = this;
    if (m_pFrame != nullptr && m_pFrame->HotButtonBar() != nullptr) {
        m_pFrame->HotButtonBar()->RebuildButtons();
        if (CAlgoHkButtonBar::ManagerFlag())
            m_pFrame->ShowControlBar(m_pFrame->HotButtonBar(), FALSE, FALSE);
    }
    // An initial update can happen more than once for a view, so the drop target is registered
    // only if it has no window yet.
    if (m_dropTarget.GetRegisteredWindow() == nullptr)
        m_dropTarget.Register(this);
    InitFormControls();
    if (const CGlobal* global = Global())
        m_cbSymbol.SetAutoComplete(global->Settings.SymAutoComplete);
    if (m_pFrame != nullptr && m_pFrame->DeskMode)
        m_cbSymbol.EnableWindow(FALSE);
}

void CAlgoView::InitFormControls()
{
    m_cbSide.Fill(false, false, false); // BUY, SELL, SSHRT
    // The side field is owner-drawn; it takes the symbol field's height.
    if (m_cbSymbol.GetSafeHwnd() != nullptr) {
        // Index -1 is the closed field, index 0 the rows of the dropped list; the two heights are
        // set separately.
        m_cbSide.SetItemHeight(-1, m_cbSymbol.GetItemHeight(-1));
        m_cbSide.SetItemHeight(0, m_cbSymbol.GetItemHeight(0));
    }
    m_spinQty.SetRange(0, 32767);
    // The position starts mid-range so that the arrows have room both ways. It is not the
    // quantity: OnQtySpin steps the quantity box itself.
    m_spinQty.SetPos(16383);
    // Created once; a repeated initialisation finds the window and keeps it.
    if (m_priceSpin.GetSafeHwnd() == nullptr)
        CreatePriceSpinOver(m_priceSpin, *this, IDC_ALGO_PRICE_MARK, IDC_ALGO_PRICE);
    FillAccountList();
    FillDestinationList();
    FillPriceList(CString());
    FillTifList(CString(), CString());
    if (m_pFrame != nullptr)
        m_pFrame->UpdateSideColors();
}

// The box's text is put back as plain text after the refill, so a typed account survives even if
// the cache doesn't list it.
void CAlgoView::FillAccountList()
{
    CGlobal* global = Global();
    if (global == nullptr)
        return;
    const CString kept = TextOf(m_cbAccount);
    m_cbAccount.ResetContent();
    auto& accounts = global->Cache.m_mapAccounts;
    for (POSITION pos = accounts.GetStartPosition(); pos != nullptr;) {
        CString name;
        CAcctItem* account = nullptr;
        accounts.GetNextAssoc(pos, name, account);
        if (!name.IsEmpty())
            m_cbAccount.AddString(name);
    }
    WidenDroppedToItems(m_cbAccount);
    m_cbAccount.SetWindowText(kept);
}

// Lists the viewable type 'A' records that IsAlgoBroker accepts, leaving out "*". The earlier
// choice is selected again by exact text; if it is no longer listed, nothing is selected.
void CAlgoView::FillDestinationList()
{
    CGlobal* global = Global();
    if (global == nullptr)
        return;
    const CString kept = TextOf(m_cbDest);
    m_cbDest.ResetContent();
    // The dropped list is as wide as the widest record, listed or not.
    std::vector<CString> walked;
    for (POSITION pos = global->Cache.m_listPropDest.GetHeadPosition(); pos != nullptr;) {
        const CPropDestItemEx* dest = global->Cache.m_listPropDest.GetNext(pos);
        const CString name = qel::AnsiToWide(dest->Dest);
        walked.push_back(name);
        if (name != L"*" && dest->Type == 'A' && dest->View && IsAlgoBroker(name))
            m_cbDest.AddString(name);
    }
    WidenDroppedToTexts(m_cbDest, walked);
    // Swipe routing by the station's right.
    constexpr unsigned SwipeRight = 0x20000;
    if ((global->StationCfg.Features & SwipeRight) != 0)
        m_cbDest.AddString(L"SWIPE");
    SelectExact(m_cbDest, kept);
}

// Returns the text shown before the refill, even when the new list lacks it and the selection ends
// up empty. OnDestinationChanged hands that text on to the page.
CString CAlgoView::FillStrategyList(const CString& destination)
{
    const CString kept = TextOf(m_cbStrategy);
    Refill(m_cbStrategy, AlgoStrategiesOf(destination));
    SelectExact(m_cbStrategy, kept);
    return kept;
}

// An empty strategy means the one now in the strategy box. The former TIF is looked up again by
// prefix, so a choice the new strategy doesn't offer is cleared.
void CAlgoView::FillTifList(const CString& destination, CString strategy)
{
    CGlobal* global = Global();
    if (global == nullptr)
        return;
    if (strategy.IsEmpty())
        strategy = TextOf(m_cbStrategy);
    const CString kept = TextOf(m_cbTif);
    Refill(m_cbTif, AlgoTifChoices(destination, strategy, global->GetStationRiskLevel() == L'L',
                                   Texts(global->Settings.TifList), Texts(global->Settings.TypeList)));
    SelectByPrefix(m_cbTif, kept);
}

// Like FillTifList, an empty strategy stands for the box's own.
void CAlgoView::FillPriceList(CString strategy)
{
    CGlobal* global = Global();
    if (global == nullptr)
        return;
    if (strategy.IsEmpty())
        strategy = TextOf(m_cbStrategy);
    const CString kept = TextOf(m_cbPrice);
    Refill(m_cbPrice, AlgoPriceChoices(strategy, Texts(global->Settings.PriceList)));
    m_cbPrice.SetWindowText(CString());
    // A text without a price type word, such as a typed number, is restored as it was whatever the
    // new list holds. A price type has to be found in the new list, otherwise the box stays empty.
    if (HasNoPriceTypeWord(kept))
        m_cbPrice.SetWindowText(kept);
    else
        SelectByPrefix(m_cbPrice, kept);
}

// Does nothing while an order is being changed or a desk order is selected, so the values of that
// order are not overwritten by the defaults.
void CAlgoView::ResetToDefaults()
{
    CGlobal* global = Global();
    if (global == nullptr || m_pFrame == nullptr || m_pFrame->ChangeMode || m_pFrame->SelectedDeskOrder() != nullptr)
        return;
    CString qty;
    qty.Format(L"%d", Default.Qty);
    m_edQty.SetWindowText(qty);
    m_cbPrice.SetWindowText(Default.Price);
    CString only;
    // When the cache knows a single account, that one wins over the default account.
    m_cbAccount.SetWindowText(global->Cache.IsOnlyAccount(only) ? only : Default.Account);
    m_cbDest.SetCurSel(-1);
    m_cbStrategy.SetCurSel(-1);
    m_cbTif.SetCurSel(-1);
    SelectByPrefix(m_cbTif, Default.Tif);
    SelectByPrefix(m_cbDest, Default.Destination);
    // The strategies depend on the destination, so the list has to be rebuilt before the default
    // strategy can be selected in it.
    FillStrategyList(Default.Destination);
    SelectByPrefix(m_cbStrategy, Default.Strategy);
    ShowStrategyDialog(Default.Destination, Default.Strategy, nullptr);
    // The focus moves only if the form is visible, so a reset of a hidden form doesn't pull it
    // away.
    if (m_cbDest.GetSafeHwnd() != nullptr && IsWindowVisible())
        m_cbDest.SetFocus();
}

void CAlgoView::OnDestinationChanged()
{
    const CString destination = TextOf(m_cbDest);
    const CString kept = FillStrategyList(destination);
    ShowStrategyDialog(destination, kept, nullptr);
}

void CAlgoView::OnStrategyChanged() { ShowStrategyDialog(TextOf(m_cbDest), TextOf(m_cbStrategy), nullptr); }

// Replaces the parameter page. A null order gives a page for a new order. If no page can be made
// for the pair, the old one still goes, m_currentPage stays null and the two defaults buttons are
// disabled.
void CAlgoView::ShowStrategyDialog(const CString& destination, const CString& strategy, const COrderUpdateItem* order)
{
    CRect area(0, 0, 0, 0);
    if (CWnd* frame = GetDlgItem(IDC_ALGO_PARAMS_AREA)) {
        frame->GetWindowRect(&area);
        ScreenToClient(&area);
    }
    FillTifList(destination, strategy);
    // Enabled afresh for the new page, so a disabled state from the previous strategy doesn't
    // carry over.
    m_cbPrice.EnableWindow(TRUE);
    FillPriceList(strategy);
    m_currentPage = nullptr;
    // Two slots let the new page be created and shown before the old one is removed. The first
    // call uses slot 0, the second slot 1, the third slot 0 again. Each call leaves at most the
    // page in its own slot, so the slot taken next is empty; if creation then fails, keep is null
    // and both slots are cleared.
    const int slot = m_slotToggle ? 1 : 0;
    m_slotToggle = !m_slotToggle;
    CAlgoStratDlg* keep = m_pages[slot].get();
    UINT page = 0;
    auto dialog = GetSafeHwnd() != nullptr ? MakeStrategyPage(this, destination, strategy, order, page) : nullptr;
    if (dialog) {
        if (dialog->CreatePage(page)) {
            dialog->MoveWindow(area, TRUE);
            // Shown without activation, so the page doesn't take the keyboard away from the box
            // where the user made the choice.
            dialog->ShowWindow(SW_SHOWNOACTIVATE);
            // The plain pointer is taken before the move, which leaves dialog empty. A page whose
            // window could not be created isn't moved and is destroyed with the local variable.
            m_currentPage = dialog.get();
            m_pages[slot] = std::move(dialog);
            keep = m_currentPage;
        }
    }
    DestroyOtherStrategyDialogs(keep);
    for (UINT id : {UINT(IDC_ALGO_SAVE_DEFAULT), UINT(IDC_ALGO_RESTORE_DEFAULTS)})
        if (CWnd* button = GetDlgItem(id))
            button->EnableWindow(m_currentPage != nullptr ? TRUE : FALSE);
}

// Removes the pages other than `keep`; null removes them all. The caller must already have pointed
// m_currentPage elsewhere, as it isn't touched here.
void CAlgoView::DestroyOtherStrategyDialogs(CAlgoStratDlg* keep)
{
    for (auto& page : m_pages)
        if (page && page.get() != keep) {
            if (page->GetSafeHwnd() != nullptr)
                page->ShowWindow(SW_HIDE);
            page.reset();
        }
}

// The dialog works on copies of the defaults, which are written back only on OK; after that the
// columns, the form and the saved settings are updated in turn.
void CAlgoView::OnSettings()
{
    CGlobal* global = Global();
    if (global == nullptr || m_pFrame == nullptr)
        return;
    CAlgoSettingsDlg dialog(m_pFrame);
    dialog.Destination = Default.Destination;
    dialog.Strategy = Default.Strategy;
    dialog.Price = Default.Price;
    dialog.Account = Default.Account;
    dialog.Tif = Default.Tif;
    dialog.Qty = Default.Qty;
    if (global->DoModalDialog(&dialog, true) != IDOK)
        return;
    Default.Destination = dialog.Destination;
    Default.Strategy = dialog.Strategy;
    Default.Price = dialog.Price;
    Default.Account = dialog.Account;
    Default.Tif = dialog.Tif;
    Default.Qty = dialog.Qty;
    if (CAlgoQuoteBar* bar = m_pFrame->QuoteBar()) {
        // Width 0 stands for a hidden column. A column turned on gets 70 only if it was hidden:
        // one at 55 stays at 55, but turned off and later on again it comes back at 70.
        for (int i = 0; i < CAlgoQuoteBar::ColumnCount; ++i) {
            if (dialog.ColumnFlags[i] == 0)
                bar->SetColumnWidth(i, 0);
            else if (bar->ColumnWidth(i) == 0)
                bar->SetColumnWidth(i, 70);
        }
        // The layout is brought up to date first, since fitting the last column depends on the
        // room the bar has.
        m_pFrame->RecalcLayout();
        bar->FitLastColumn();
        bar->Refresh(true);
    }
    ResetToDefaults();
    m_pFrame->SaveWindowSettings(false, false);
    // Window 1 also refreshes the template of new windows.
    m_pFrame->SaveWindowSettings(false, true);
}

void CAlgoView::OnSaveStrategyDefaults()
{
    if (m_currentPage != nullptr)
        m_currentPage->SaveAsDefault();
}

// Passes false, so the saved record is shown even when the page was opened for an order being
// changed.
void CAlgoView::OnRestoreStrategyDefaults()
{
    if (m_currentPage != nullptr)
        m_currentPage->Reload(false);
}

// A combo box reports CBN_SELCHANGE before its edit part shows the new item. The chosen text is
// written there first, so that whoever reads the box afterwards sees the new account and not the
// previous one.
void CAlgoView::OnAccountSelected()
{
    if (const int chosen = m_cbAccount.GetCurSel(); chosen >= 0) {
        CString text;
        m_cbAccount.GetLBText(chosen, text);
        m_cbAccount.SetWindowText(text);
    }
    OnAccountEditChange();
}

void CAlgoView::OnAccountEditChange()
{
    if (m_pFrame != nullptr)
        m_pFrame->SetSymbolAndAccount(CString(), CString());
}

// The chosen text is passed explicitly because the edit part may still hold the old one at
// CBN_SELENDOK. NextFocus is cleared so that a later Enter doesn't jump to a field left over from
// an earlier symbol entry.
void CAlgoView::OnSymbolSelected()
{
    CString text;
    if (m_cbSymbol.GetCurSel() >= 0)
        m_cbSymbol.GetLBText(m_cbSymbol.GetCurSel(), text);
    if (m_pFrame != nullptr) {
        m_pFrame->NextFocus = nullptr;
        m_pFrame->CommitSymbol(text);
    }
}

// The form keeps its size with the frame: no scroll bars, whatever room
// the frame leaves.
void CAlgoView::OnSize(UINT nType, int cx, int cy)
{
    CFormView::OnSize(nType, cx, cy);
    // Must follow the base class, which works out the scroll bars again on each resize and could
    // show them.
    ShowScrollBar(SB_BOTH, FALSE);
}

// A zero delta changes nothing. The result 0 allows the control to move its own position, which
// has no bearing on the quantity.
void CAlgoView::OnQtySpin(NMHDR* pNMHDR, LRESULT* pResult)
{
    if (const int delta = SpinUpDelta(pNMHDR); delta != 0)
        m_edQty.IncrementQty(delta, 0, 100);
    *pResult = 0;
}

// Commits the symbol however the field is left, including the focus change that Enter makes in
// PreTranslateMessage.
void CAlgoView::OnSymbolKillFocus()
{
    if (m_pFrame != nullptr) {
        m_pFrame->NextFocus = nullptr;
        m_pFrame->CommitSymbol(CString());
    }
}

// The low word of wParam is the control or command, the high word the notification. TRUE ends the
// handling; the account's typed characters and the price changes do their work here and still go
// on to the base class.
BOOL CAlgoView::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    if (id == IDC_ALGO_DEST && code == CBN_SELCHANGE) {
        OnDestinationChanged();
        return TRUE;
    }
    if (id == IDC_ALGO_STRATEGY && code == CBN_SELCHANGE) {
        OnStrategyChanged();
        return TRUE;
    }
    if (id == IDC_ALGO_SIDE && code == CBN_SELCHANGE) {
        OnSideChanged();
        return TRUE;
    }
    if (id == IDC_ALGO_ACCOUNT && code == CBN_SELCHANGE) {
        OnAccountSelected();
        return TRUE;
    }
    if (id == IDC_ALGO_ACCOUNT && code == CBN_EDITCHANGE) {
        OnAccountEditChange();
        return TRUE;
    }
    // The account box took a typed character (and may have completed the
    // account from its list); then the usual handling.
    if (IsCharTypedBy(wParam, lParam, m_cbAccount))
        OnAccountEditChange();
    if (id == IDC_ALGO_SYMBOL && code == CBN_SELENDOK) {
        OnSymbolSelected();
        return TRUE;
    }
    if (id == IDC_ALGO_SYMBOL && code == CBN_KILLFOCUS) {
        OnSymbolKillFocus();
        return TRUE;
    }
    // A page's rules may follow the price (a market order has no
    // secondary limit).
    // (The price box posts both after its text changed.)
    if (id == IDC_ALGO_PRICE && (code == EN_CHANGE || code == CBN_SELCHANGE) && m_currentPage != nullptr) {
        // Only the enabling rules run again; the values entered on the page are not reloaded.
        m_currentPage->ApplyUpdateRules();
        return CFormView::OnCommand(wParam, lParam);
    }
    if (id == IDC_ALGO_SEND && code == BN_CLICKED) {
        SendAlgoOrder();
        return TRUE;
    }
    // Code 0 is what a menu or toolbar command carries; an accelerator carries 1 and passes on to
    // the base class.
    if (id == 33113 && code == 0) {
        OnSettings();
        return TRUE;
    }
    if (id == ID_ALGO_HOT_BUTTON_SETUP && code == 0) {
        OnHotButtonBarSetup();
        return TRUE;
    }
    if (id == IDC_ALGO_SAVE_DEFAULT && code == BN_CLICKED) {
        OnSaveStrategyDefaults();
        return TRUE;
    }
    if (id == IDC_ALGO_RESTORE_DEFAULTS && code == BN_CLICKED) {
        OnRestoreStrategyDefaults();
        return TRUE;
    }
    return CFormView::OnCommand(wParam, lParam);
}

void CAlgoView::OnUpdateHotButtonBarSetup(CCmdUI* pCmdUI) { pCmdUI->Enable(!CAlgoHkButtonBar::ManagerFlag()); }

// The dialog edits copies of the bar's slots, and Cancel leaves the bar as it was. The manager
// flag is tested here as well as in the update handler, as the command can arrive without the menu
// item having been refreshed.
void CAlgoView::OnHotButtonBarSetup()
{
    CGlobal* global = Global();
    CAlgoHkButtonBar* bar = m_pFrame != nullptr ? m_pFrame->HotButtonBar() : nullptr;
    if (global == nullptr || bar == nullptr || CAlgoHkButtonBar::ManagerFlag())
        return;
    CHkButtonBarDlg dialog(this);
    dialog.m_bAlgoFilter = TRUE;
    dialog.m_nRows = bar->RowCount;
    for (int k = 0; k < CAlgoHkButtonBar::Slots; ++k) {
        const AlgoHkSlot& slot = bar->SlotValues[static_cast<size_t>(k)];
        // The id goes through unsigned short so that a negative one isn't sign-extended: -1
        // becomes 65535 in the dialog, and the cast to short on the way back makes it -1 again.
        // Note that the colours are given background first here and text first when the slots are
        // written back.
        dialog.m_buttons[k] = CHkButton{static_cast<UINT>(static_cast<unsigned short>(slot.RowId)),
                                        static_cast<COLORREF>(slot.BackColour), static_cast<COLORREF>(slot.TextColour)};
    }
    dialog.m_nameOfId = [](UINT id) { return HotKeyRowName(static_cast<int>(id)); };
    if (global->DoModalDialog(&dialog, true) != IDOK)
        return;
    for (int k = 0; k < CAlgoHkButtonBar::Slots; ++k) {
        const CHkButton& button = dialog.m_buttons[k];
        bar->SlotValues[static_cast<size_t>(k)] = {static_cast<short>(button.Id), static_cast<long>(button.Text),
                                                   static_cast<long>(button.Back)};
    }
    bar->RowCount = dialog.m_nRows;
    // Kept in the window's section at once: a settings change reads the
    // buttons from there again.
    bar->SaveButtons(global->LastStateIni, m_pFrame->SectionName);
    m_pFrame->ShowControlBar(bar, TRUE, FALSE);
    bar->RebuildButtons();
}
