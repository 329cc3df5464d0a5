// The Level 2 window's quote bars, status bar and today's close bar: their
// fields, colour rules, tool tips and mouse handling.
#include "FrontEnd/Manager/trading/leveltwo/LevelTwoBars.h"

#include "FrontEnd/Manager/core/base/QuoteInfo.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/mainframe/MainFrame.h"
#include "FrontEnd/Manager/core/cache/MdxInfo.h"
#include "FrontEnd/Manager/framework/controls/GuiFormat.h"
#include "FrontEnd/Manager/framework/controls/GuiServices.h"
#include "FrontEnd/Manager/framework/controls/ToolTipText.h"
#include "FrontEnd/Manager/core/app/marketdata/SwRow.h"
#include "FrontEnd/Manager/trading/leveltwo/LevelTwoFrame.h"
#include "FrontEnd/Manager/trading/leveltwo/LevelTwoIds.h"
#include "FrontEnd/Manager/trading/leveltwo/LevelTwoView.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/MessageMap.h"

#include <algorithm>
#include <cstdlib>
#include <map>

namespace {

// The bars show one quote through static fields that CL2FieldBar subclasses and finds by control
// id; each derived bar supplies its field list, tips and colours. CLevelTwoView::RefreshQuoteBars
// pushes new values by setting a field's text, then its colour, then drawing it. Several colours
// depend on state kept in the bar or the quote row, so a later paint can apply them again without
// new data. Updates that come before a dialog has attached its fields find no field and leave the
// text unset. The depth bar has no such fields and paints blocks from the view's level sizes.
constexpr COLORREF White = RGB(255, 255, 255), LightGrey = RGB(230, 230, 230);
constexpr COLORREF SymbolBack = RGB(24, 24, 24), TypedBack = RGB(0, 114, 198), QuickOeBack = RGB(192, 192, 0);
constexpr COLORREF LongBack = RGB(0, 0, 128), MailBack = RGB(0, 114, 198);

CGlobal* Global() { return CGlobal::Instance(); }

// Null when the view, its row or the row's quote is missing, so a non-null result also proves that
// the view and QuoteRow can be used.
const CQuoteInfo* QuoteOf(const CLevelTwoView* view)
{
    return view != nullptr && view->QuoteRow != nullptr ? view->QuoteRow->Quote : nullptr;
}

CString Text(const wchar_t* text) { return CString(text); }

} // namespace

namespace l2bar {

// The colour handlers return these brushes to Windows, which does not delete them. A new brush for
// each message would leak, so one is kept per colour, and the banner colour borrows the brush the
// global object already holds.
HBRUSH BrushOf(COLORREF colour)
{
    if (CGlobal* global = Global()) {
        if (colour == global->BannerColour && global->Brushes[0] != nullptr)
            return reinterpret_cast<HBRUSH>(global->Brushes[0]->GetSafeHandle());
    }
    // The brushes of the bars' own colours live as long as the program.
    static std::map<COLORREF, CBrush*> own;
    // operator[] inserts a null pointer for a new colour, and the reference lets the new brush go
    // straight into the map.
    CBrush*& brush = own[colour];
    if (brush == nullptr) {
        brush = new CBrush;
        brush->CreateSolidBrush(colour);
    }
    return reinterpret_cast<HBRUSH>(brush->GetSafeHandle());
}

// Accepts both notations for a tick, '+' or 'U' and '-' or 'D'; any other character, including 0,
// gets the neutral colours.
CL2Colours TickColours(char tick)
{
    if (tick == '+' || tick == 'U')
        return Up;
    if (tick == '-' || tick == 'D')
        return Down;
    return Default;
}

} // namespace l2bar

// --- Common field bar

CPoint CL2DialogBar::ToViewPoint(CPoint point)
{
    CLevelTwoView* view = Frame != nullptr ? Frame->View : nullptr;
    if (view == nullptr || view->GetSafeHwnd() == nullptr)
        return point;
    // Moves the point by the distance between the two windows' corners. With the bar at (300, 200)
    // and the view at (300, 260) on screen, (10, 5) becomes (10, -55): negative values are normal
    // for a bar above the view.
    CRect bar, viewRect;
    GetWindowRect(&bar);
    view->GetWindowRect(&viewRect);
    point.Offset(bar.left - viewRect.left, bar.top - viewRect.top);
    return point;
}

void CL2DialogBar::ForwardMouse(UINT message, UINT flags, CPoint point)
{
    CLevelTwoView* view = Frame != nullptr ? Frame->View : nullptr;
    if (view != nullptr && view->GetSafeHwnd() != nullptr) {
        const CPoint at = ToViewPoint(point);
        // Sent, not posted, so the view has handled the mouse before the bar's default processing
        // runs. The coordinates can be negative and must be read back as signed words.
        view->SendMessage(message, flags, MAKELPARAM(at.x, at.y));
    }
    Default();
}

// The maps of the derived bars fall back to this one for what they do not handle. The tool tip
// entry covers the whole id range because a tip may be identified by a field id or by a window
// handle.
BEGIN_MESSAGE_MAP(CL2FieldBar, CQelDlgBar)
    ON_WM_PAINT()
    ON_WM_CTLCOLOR()
    ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTW, 0, 0xFFFFFFFF, &CL2FieldBar::OnToolTipNeedText)
    ON_WM_RBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_RBUTTONUP()
END_MESSAGE_MAP()

CL2FieldBar::~CL2FieldBar()
{
    // The bar owns the field objects that AttachFields allocated.
    for (CQelStatic* field : m_fields)
        delete field;
}

CLevelTwoView* CL2FieldBar::View() const { return Frame != nullptr ? Frame->View : nullptr; }

// Called from each bar's WM_INITDIALOG handler. With `hide` set the fields stay as invisible
// windows that hold text, colour and position, and DrawField paints them into the bar.
void CL2FieldBar::AttachFields(const FieldDef* defs, int count, bool hide)
{
    for (int i = 0; i < count; ++i) {
        auto* field = new CQelStatic;
        field->m_nAlign = defs[i].Align;
        field->SetBkgrndColor(l2bar::Default.Back);
        field->SetTextColor(l2bar::Default.Text);
        // A control missing from the dialog is dropped from both lists, so m_ids and m_fields keep
        // matching indexes.
        if (!field->SubclassDlgItem(defs[i].Id, this)) {
            delete field;
            continue;
        }
        if (hide)
            field->ShowWindow(SW_HIDE);
        m_ids.push_back(defs[i].Id);
        m_fields.push_back(field);
    }
    // The tip window is created once, with one rectangle per field, because hidden windows get no
    // mouse messages of their own. Fields attached by a later call would get no rectangle.
    if (m_toolTip.GetSafeHwnd() == nullptr && m_toolTip.Create(this)) {
        for (std::size_t i = 0; i < m_fields.size(); ++i) {
            CRect rect;
            m_fields[i]->GetWindowRect(&rect);
            ScreenToClient(&rect);
            // The callback text makes the tip ask through TTN_NEEDTEXT, with the field's id as
            // tool id, each time it is about to show.
            m_toolTip.AddTool(this, LPSTR_TEXTCALLBACK, &rect, m_ids[i]);
        }
        m_toolTip.Activate(TRUE);
    }
}

// Returns null for an id that was not attached, which also covers the time before WM_INITDIALOG;
// callers rely on this instead of checking the bar's state.
CQelStatic* CL2FieldBar::Field(UINT id)
{
    for (std::size_t i = 0; i < m_ids.size(); ++i)
        if (m_ids[i] == id)
            return m_fields[i];
    return nullptr;
}

// Changes the stored text only. A hidden field's new text appears after DrawField or the next
// paint of the bar.
void CL2FieldBar::SetField(UINT id, const CString& text)
{
    if (CQelStatic* field = Field(id); field != nullptr && field->GetSafeHwnd() != nullptr)
        field->SetWindowText(text);
}

CString CL2FieldBar::FieldText(UINT id)
{
    CString text;
    if (CQelStatic* field = Field(id); field != nullptr && field->GetSafeHwnd() != nullptr)
        field->GetWindowText(text);
    return text;
}

// Does not ask for a repaint itself; callers follow with DrawField, or run inside OnPaint, which
// draws every field afterwards.
void CL2FieldBar::SetColours(UINT id, CL2Colours colours)
{
    if (CQelStatic* field = Field(id)) {
        field->SetBkgrndColor(colours.Back);
        field->SetTextColor(colours.Text);
    }
}

void CL2FieldBar::DrawField(UINT id)
{
    CQelStatic* field = Field(id);
    if (field == nullptr || field->GetSafeHwnd() == nullptr || GetSafeHwnd() == nullptr)
        return;
    // A visible field paints itself; a hidden one is painted into the bar.
    if (field->IsWindowVisible()) {
        field->Invalidate();
        return;
    }
    field->DrawSkinBorder();
}

// Hit-tests the fields' window rectangles, which stay valid for hidden fields. The first field
// that holds the point supplies the text, and a point outside them all gives none.
CString CL2FieldBar::ToolTipAt(CPoint point)
{
    for (std::size_t i = 0; i < m_fields.size(); ++i) {
        if (m_fields[i]->GetSafeHwnd() == nullptr)
            continue;
        CRect rect;
        m_fields[i]->GetWindowRect(&rect);
        ScreenToClient(&rect);
        if (rect.PtInRect(point))
            return ToolTipFor(m_ids[i]);
    }
    return CString();
}

void CL2FieldBar::ActivateToolTips(bool on)
{
    if (m_toolTip.GetSafeHwnd() != nullptr)
        m_toolTip.Activate(on ? TRUE : FALSE);
}

BOOL CL2FieldBar::PreTranslateMessage(MSG* pMsg)
{
    // The tip control learns of mouse movement only through this relay; without it no tip would
    // appear.
    if (m_toolTip.GetSafeHwnd() != nullptr)
        m_toolTip.RelayEvent(pMsg);
    return CQelDlgBar::PreTranslateMessage(pMsg);
}

// Finds the field in three steps: by window handle when the tool is a window, by tool id when it
// is one of the fields, and otherwise by the cursor's position in the bar.
BOOL CL2FieldBar::OnToolTipNeedText(UINT, NMHDR* header, LRESULT* result)
{
    auto* info = reinterpret_cast<NMTTDISPINFO*>(header);
    *result = 0;
    CString text;
    if ((info->uFlags & TTF_IDISHWND) != 0) {
        const int id = ::GetDlgCtrlID(reinterpret_cast<HWND>(static_cast<UINT_PTR>(header->idFrom)));
        text = ToolTipFor(static_cast<UINT>(id));
    } else if (Field(static_cast<UINT>(header->idFrom)) != nullptr) {
        text = ToolTipFor(static_cast<UINT>(header->idFrom));
    } else {
        CPoint cursor;
        ::GetCursorPos(&cursor);
        ScreenToClient(&cursor);
        text = ToolTipAt(cursor);
    }
    if (text.IsEmpty())
        return FALSE;
    // The text is copied into the notification's own buffer, so it outlives the local string. A
    // longer text is cut to leave room for the terminating zero.
    const int n = std::min(text.GetLength(), static_cast<int>(std::size(info->szText)) - 1);
    std::copy_n(text.GetString(), n, info->szText);
    info->szText[n] = 0;
    info->lpszText = info->szText;
    return TRUE;
}

void CL2FieldBar::OnPaint()
{
    // Widens the update region to the whole bar before the default paint. The fields must be drawn
    // after that paint, which would otherwise cover them, and after the colour rules, whose
    // colours they use.
    Invalidate(FALSE);
    Default();
    ApplyColourRules();
    for (UINT id : m_ids)
        DrawField(id);
}

// Gives an attached field its stored text and background colours; other controls get the base
// bar's treatment.
HBRUSH CL2FieldBar::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    if (pWnd != nullptr)
        if (CQelStatic* field = Field(static_cast<UINT>(pWnd->GetDlgCtrlID()))) {
            pDC->SetTextColor(field->GetTextColor());
            pDC->SetBkColor(field->GetBkgrndColor());
            return l2bar::BrushOf(field->GetBkgrndColor());
        }
    return CQelDlgBar::OnCtlColor(pDC, pWnd, nCtlColor);
}

// --- Level I bar

BEGIN_MESSAGE_MAP(CLevelOneDlgBar, CL2FieldBar)
    ON_MESSAGE(WM_INITDIALOG, &CLevelOneDlgBar::OnInitDialog)
    ON_WM_CTLCOLOR()
    ON_WM_RBUTTONDOWN()
    ON_UPDATE_COMMAND_UI(IDC_L2_SYMBOL, &CLevelOneDlgBar::OnUpdateSymbol)
    ON_CONTROL(CBN_KILLFOCUS, IDC_L2_SYMBOL, &CLevelOneDlgBar::OnSymbolKillFocus)
    ON_CONTROL(CBN_SELENDOK, IDC_L2_SYMBOL, &CLevelOneDlgBar::OnSymbolSelEndOk)
END_MESSAGE_MAP()

LRESULT CLevelOneDlgBar::OnInitDialog(WPARAM, LPARAM)
{
    const LRESULT result = Default();
    static constexpr FieldDef fields[] = {{IDC_L2_TICK, 1}, {IDC_L2_CHANGE, 1}, {IDC_L2_LOW, 1},
                                          {IDC_L2_HIGH, 1}, {IDC_L2_VOLUME, 2}};
    AttachFields(fields, static_cast<int>(std::size(fields)), true);
    for (UINT hidden : {IDC_L2_LOW_LABEL, IDC_L2_HIGH_LABEL, IDC_L2_HIDDEN_A, IDC_L2_HIDDEN_B})
        if (CWnd* label = GetDlgItem(hidden))
            label->ShowWindow(SW_HIDE);
    // Subclassed once only; a second attempt on an attached object would fail MFC's checks.
    if (SymbolBox.GetSafeHwnd() == nullptr && GetDlgItem(IDC_L2_SYMBOL) != nullptr)
        SymbolBox.SubclassDlgItem(IDC_L2_SYMBOL, this);
    if (const CGlobal* global = Global())
        SymbolBox.SetAutoComplete(global->Settings.SymAutoComplete);
    // In desk mode the symbol box is disabled, so the trader cannot change the symbol here;
    // OnUpdateSymbol keeps the state current.
    if (CWnd* box = GetDlgItem(IDC_L2_SYMBOL))
        box->EnableWindow(Frame == nullptr || !Frame->DeskMode);
    UpdateTickArrow();
    return result;
}

void CLevelOneDlgBar::OnRButtonDown(UINT, CPoint point)
{
    // Starts the drag through a direct call with the point in the view's coordinates, so the
    // window can be dragged by this bar as well.
    if (CLevelTwoView* view = View(); view != nullptr && view->GetSafeHwnd() != nullptr)
        view->BeginRightDrag(ToViewPoint(point));
    Default();
}

CString CLevelOneDlgBar::ToolTipFor(UINT id) const
{
    switch (id) {
    case IDC_L2_SYMBOL: return LoadResString(IDS_L2_TIP_SYMBOL);
    case IDC_L2_CHANGE: return LoadResString(IDS_L2_TIP_CHANGE);
    case IDC_L2_LOW: return LoadResString(IDS_L2_TIP_LOW);
    case IDC_L2_HIGH: return LoadResString(IDS_L2_TIP_HIGH);
    case IDC_L2_VOLUME: return LoadResString(IDS_L2_TIP_VOLUME);
    default: return CString();
    }
}

// Shows one of three states by background: quick order entry, text that names the window's symbol,
// or text typed but not yet loaded. Quick order entry changes the background alone and keeps the
// text colour of the state before.
void CLevelOneDlgBar::UpdateSymbolColour()
{
    const CLevelTwoView* view = View();
    CString text;
    if (GetSafeHwnd() != nullptr)
        GetDlgItemText(IDC_L2_SYMBOL, text);
    CL2Colours colours = SymbolColours;
    if (view != nullptr && view->QuickOeMode) {
        colours.Back = QuickOeBack;
    } else {
        const bool loaded = view != nullptr && view->NamesWindowSymbol(text);
        colours = loaded ? CL2Colours{SymbolBack, LightGrey} : CL2Colours{TypedBack, White};
    }
    // This runs on each command update, so an unchanged state must not repaint the box. Comparing
    // backgrounds is enough, since the three states have three different ones.
    if (colours.Back == SymbolColours.Back)
        return;
    SymbolColours = colours;
    if (CWnd* box = GetSafeHwnd() != nullptr ? GetDlgItem(IDC_L2_SYMBOL) : nullptr)
        box->Invalidate();
}

// Reads the direction from the quote row, so RefreshQuoteBars must store DirChg before calling
// this.
void CLevelOneDlgBar::UpdateChangeColour()
{
    ApplyColourRules();
    DrawField(IDC_L2_CHANGE);
}

// Shows the direction of the day's change as an up or down triangle, or as nothing when the
// direction is neither 'U' nor 'D'.
void CLevelOneDlgBar::UpdateTickArrow()
{
    CQelStatic* arrow = Field(IDC_L2_TICK);
    if (arrow == nullptr || arrow->GetSafeHwnd() == nullptr)
        return;
    const CLevelTwoView* view = View();
    const char direction = view != nullptr && view->QuoteRow != nullptr ? view->QuoteRow->DirChg : '?';
    // An unchanged direction is only redrawn. Without a quote row the field is always set again,
    // so an arrow left from an earlier row goes away.
    if (view != nullptr && view->QuoteRow != nullptr && direction == TickShown) {
        DrawField(IDC_L2_TICK);
        return;
    }
    TickShown = direction;
    // The arrows are drawn as glyphs in the change's colours.
    const CL2Colours colours = direction == 'U' ? CL2Colours{l2bar::Default.Back, RGB(64, 255, 64)}
                               : direction == 'D' ? CL2Colours{l2bar::Default.Back, RGB(255, 72, 72)}
                                                  : l2bar::Default;
    SetColours(IDC_L2_TICK, colours);
    SetField(IDC_L2_TICK, direction == 'U' ? Text(L"\u25B2") : direction == 'D' ? Text(L"\u25BC") : CString());
    DrawField(IDC_L2_TICK);
}

void CLevelOneDlgBar::ClearFields()
{
    // The tick field is not in this list; its glyph is replaced by UpdateTickArrow.
    for (UINT id : {IDC_L2_CHANGE, IDC_L2_LOW, IDC_L2_HIGH, IDC_L2_VOLUME})
        SetField(id, CString());
    // The emptied change field takes the colours of the direction it has
    // now, not those of the symbol before.
    ApplyColourRules();
    if (GetSafeHwnd() != nullptr)
        Invalidate();
}

void CLevelOneDlgBar::ApplyColourRules()
{
    const CLevelTwoView* view = View();
    // A missing row gives 0, which matches neither letter and so selects the default colours.
    const char direction = view != nullptr && view->QuoteRow != nullptr ? view->QuoteRow->DirChg : 0;
    ChangeColours = direction == 'U' ? l2bar::Up : direction == 'D' ? l2bar::Down : l2bar::Default;
    SetColours(IDC_L2_CHANGE, ChangeColours);
}

HBRUSH CLevelOneDlgBar::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    // 1001 is the id Windows gives the edit inside a combo box. Its parent is checked too, so the
    // edit of some other combo box does not take the symbol's colours.
    const bool box = pWnd != nullptr
                     && (pWnd->GetDlgCtrlID() == IDC_L2_SYMBOL
                         || (pWnd->GetDlgCtrlID() == 1001 && pWnd->GetParent() != nullptr
                             && pWnd->GetParent()->GetDlgCtrlID() == IDC_L2_SYMBOL));
    if (box) {
        pDC->SetTextColor(SymbolColours.Text);
        pDC->SetBkColor(SymbolColours.Back);
        return l2bar::BrushOf(SymbolColours.Back);
    }
    return CL2FieldBar::OnCtlColor(pDC, pWnd, nCtlColor);
}

// The command update serves as a regular poll: besides the enabled state it rechecks the colour,
// which follows the typed text and the view's mode.
void CLevelOneDlgBar::OnUpdateSymbol(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(Frame == nullptr || !Frame->DeskMode);
    UpdateSymbolColour();
}

// Passes an empty string where a list pick passes the chosen text. ReturnFocusWnd is cleared
// before the view handles the change.
void CLevelOneDlgBar::OnSymbolKillFocus()
{
    if (Frame == nullptr || Frame->View == nullptr)
        return;
    Frame->ReturnFocusWnd = nullptr;
    Frame->View->ChangeSymbolFromBox(CString());
}

void CLevelOneDlgBar::OnSymbolSelEndOk()
{
    CComboBox* box = static_cast<CComboBox*>(GetDlgItem(IDC_L2_SYMBOL));
    if (box == nullptr || Frame == nullptr || Frame->View == nullptr)
        return;
    CString text;
    // When CBN_SELENDOK arrives the edit may still hold the old text, so the picked symbol is read
    // from the list. With nothing selected the text stays empty.
    const int index = box->GetCurSel();
    if (index >= 0)
        box->GetLBText(index, text);
    Frame->ReturnFocusWnd = nullptr;
    Frame->View->ChangeSymbolFromBox(text);
}

// --- BBO bar

BEGIN_MESSAGE_MAP(CBboDlgBar, CL2FieldBar)
    ON_MESSAGE(WM_INITDIALOG, &CBboDlgBar::OnInitDialog)
    ON_WM_LBUTTONDOWN()
    ON_CONTROL(STN_CLICKED, IDC_L2_BID_PRICE, &CBboDlgBar::OnBidClicked)
    ON_CONTROL(STN_CLICKED, IDC_L2_ASK_PRICE, &CBboDlgBar::OnAskClicked)
    ON_CONTROL(STN_CLICKED, IDC_L2_LAST_PRICE, &CBboDlgBar::OnLastClicked)
END_MESSAGE_MAP()

void CBboDlgBar::OnBidClicked()
{
    if (Frame != nullptr)
        Frame->OrderEntryBar.TakeBid();
}

void CBboDlgBar::OnAskClicked()
{
    if (Frame != nullptr)
        Frame->OrderEntryBar.TakeAsk();
}

void CBboDlgBar::OnLastClicked()
{
    if (Frame != nullptr)
        Frame->OrderEntryBar.TakeLast();
}

void CBboDlgBar::OnLButtonDown(UINT nFlags, CPoint point)
{
    // The fields are hidden windows, so a click on one lands on the bar and must be matched by
    // rectangle. The STN_CLICKED entries lead to the same handlers for a field that does receive
    // the click itself.
    if (InField(IDC_L2_BID_PRICE, point))
        OnBidClicked();
    else if (InField(IDC_L2_ASK_PRICE, point))
        OnAskClicked();
    else if (InField(IDC_L2_LAST_PRICE, point))
        OnLastClicked();
    CQelDlgBar::OnLButtonDown(nFlags, point);
}

LRESULT CBboDlgBar::OnInitDialog(WPARAM, LPARAM)
{
    const LRESULT result = Default();
    static constexpr FieldDef fields[] = {{IDC_L2_BID_SIZE, 1}, {IDC_L2_BID_PRICE, 1}, {IDC_L2_LAST_PRICE, 1},
                                          {IDC_L2_ASK_PRICE, 1}, {IDC_L2_ASK_SIZE, 1}};
    AttachFields(fields, static_cast<int>(std::size(fields)), true);
    return result;
}

CString CBboDlgBar::ToolTipFor(UINT id) const
{
    switch (id) {
    case IDC_L2_BID_SIZE: return LoadResString(IDS_L2_TIP_BID_SIZE);
    case IDC_L2_BID_PRICE: return LoadResString(IDS_L2_TIP_BID_PRICE);
    case IDC_L2_LAST_PRICE: return LoadResString(IDS_L2_TIP_LAST_PRICE);
    case IDC_L2_ASK_PRICE: return LoadResString(IDS_L2_TIP_ASK_PRICE);
    case IDC_L2_ASK_SIZE: return LoadResString(IDS_L2_TIP_ASK_SIZE);
    default: return CString();
    }
}

// A quote without an open price gets the not-open colours even when last price highlighting is
// off; after the open the tick decides, and only with highlighting on.
void CBboDlgBar::UpdateLastColour()
{
    const CLevelTwoView* view = View();
    const CQuoteInfo* quote = QuoteOf(view);
    CL2Colours colours = l2bar::Default;
    if (quote != nullptr) {
        if (quote->OpenPrice == 0.0)
            colours = l2bar::NotOpen;
        else if (view->HiliteLastPrice)
            colours = l2bar::TickColours(quote->LastTick);
    }
    SetColours(IDC_L2_LAST_PRICE, colours);
    DrawField(IDC_L2_LAST_PRICE);
}

// The not-open colours need three things at once: the display setting, an open indicator on the
// row and an open price of 0. If one is missing, the side's highlight option and tick decide.
void CBboDlgBar::PriceColour(UINT id, bool bid)
{
    const CLevelTwoView* view = View();
    const CQuoteInfo* quote = QuoteOf(view);
    const CGlobal* global = Global();
    CL2Colours colours = l2bar::Default;
    if (quote != nullptr) {
        const bool indicative = view->QuoteRow->OpenIndicator != 0;
        if (global != nullptr && global->Settings.LevelTwoDisplayOpenBidAsk && indicative && quote->OpenPrice == 0.0)
            colours = l2bar::NotOpen;
        else if (bid ? view->HiliteBidPrice : view->HiliteAskPrice)
            colours = l2bar::TickColours(bid ? quote->BidTick : quote->AskTick);
    }
    SetColours(id, colours);
    DrawField(id);
}

void CBboDlgBar::UpdateBidColour() { PriceColour(IDC_L2_BID_PRICE, true); }
void CBboDlgBar::UpdateAskColour() { PriceColour(IDC_L2_ASK_PRICE, false); }

namespace {
// Only the sign counts: a change of +200 gives the up colours, -100 the down colours and 0 the
// default.
CL2Colours SizeColours(bool highlight, int change)
{
    if (!highlight)
        return l2bar::Default;
    return change > 0 ? l2bar::Up : change < 0 ? l2bar::Down : l2bar::Default;
}
} // namespace

// The change is stored because a repaint has no earlier size to compare with; ApplyColourRules
// passes the stored value back in.
void CBboDlgBar::UpdateBidSizeColour(int change)
{
    BidSizeChange = change;
    const CLevelTwoView* view = View();
    SetColours(IDC_L2_BID_SIZE, SizeColours(view != nullptr && view->HiliteBidSize, change));
    DrawField(IDC_L2_BID_SIZE);
}

// Works as for the bid size, with its own stored change, so one side's update does not disturb the
// other's colour.
void CBboDlgBar::UpdateAskSizeColour(int change)
{
    AskSizeChange = change;
    const CLevelTwoView* view = View();
    SetColours(IDC_L2_ASK_SIZE, SizeColours(view != nullptr && view->HiliteAskSize, change));
    DrawField(IDC_L2_ASK_SIZE);
}

// Takes the colours off the fields whose highlight option is now off; fields still highlighted are
// left alone.
void CBboDlgBar::ResetHighlights()
{
    const CLevelTwoView* view = View();
    if (view == nullptr)
        return;
    const CGlobal* global = Global();
    const CQuoteInfo* quote = QuoteOf(view);
    // Bid and ask may be showing the not-open colours, which do not depend on the highlight
    // options. They are reset only if the display setting is off or the quote has an open price:
    // with the setting on, an open of 0 keeps them and 12.50 releases them.
    const bool pricesFree = global == nullptr || !global->Settings.LevelTwoDisplayOpenBidAsk
                            || (quote != nullptr && quote->OpenPrice != 0.0);
    const struct {
        UINT Id;
        bool Off;
    } fields[] = {{IDC_L2_LAST_PRICE, !view->HiliteLastPrice},
                  {IDC_L2_BID_SIZE, !view->HiliteBidSize},
                  {IDC_L2_ASK_SIZE, !view->HiliteAskSize},
                  {IDC_L2_BID_PRICE, !view->HiliteBidPrice && pricesFree},
                  {IDC_L2_ASK_PRICE, !view->HiliteAskPrice && pricesFree}};
    for (const auto& field : fields)
        if (field.Off) {
            SetColours(field.Id, l2bar::Default);
            DrawField(field.Id);
        }
}

void CBboDlgBar::ClearFields()
{
    for (UINT id : {IDC_L2_BID_SIZE, IDC_L2_BID_PRICE, IDC_L2_LAST_PRICE, IDC_L2_ASK_PRICE, IDC_L2_ASK_SIZE})
        SetField(id, CString());
    // Without this the next paint would colour the emptied size fields by the previous symbol's
    // last change.
    BidSizeChange = AskSizeChange = 0;
    if (GetSafeHwnd() != nullptr)
        Invalidate();
}

void CBboDlgBar::ApplyColourRules()
{
    // Without a view there are no highlight options to read, so the fields keep the colours they
    // have.
    if (View() == nullptr)
        return;
    // Bid, ask and last are worked out again from the quote, while the two sizes use their stored
    // changes.
    UpdateLastColour();
    UpdateBidColour();
    UpdateAskColour();
    UpdateBidSizeColour(BidSizeChange);
    UpdateAskSizeColour(AskSizeChange);
}

// --- Expanded quote bar

BEGIN_MESSAGE_MAP(CL2ExQuoteBar, CL2FieldBar)
    ON_MESSAGE(WM_INITDIALOG, &CL2ExQuoteBar::OnInitDialog)
END_MESSAGE_MAP()

LRESULT CL2ExQuoteBar::OnInitDialog(WPARAM, LPARAM)
{
    const LRESULT result = Default();
    static constexpr FieldDef fields[] = {{IDC_L2_IMBALANCE, 1}, {IDC_L2_REG_IMBALANCE, 1}, {IDC_L2_CLEAR_PRICE, 1},
                                          {IDC_L2_OPEN_PRICE, 1}, {IDC_L2_CLOSE_PRICE, 1}};
    AttachFields(fields, static_cast<int>(std::size(fields)), true);
    return result;
}

CString CL2ExQuoteBar::ToolTipFor(UINT id) const
{
    switch (id) {
    case IDC_L2_IMBALANCE: return Text(L"Current Imbalance");
    case IDC_L2_REG_IMBALANCE: return Text(L"Regulatory Imbalance");
    case IDC_L2_CLEAR_PRICE: return LoadResString(IDS_L2_TIP_CLEAR_PRICE);
    case IDC_L2_OPEN_PRICE: return LoadResString(IDS_L2_TIP_OPEN_PRICE);
    case IDC_L2_CLOSE_PRICE: return Text(L"Close Price");
    default: return CString();
    }
}

// `colour` refers to the bar's stored colour for this field, which ApplyColourRules uses again at
// each paint.
void CL2ExQuoteBar::ShowImbalance(UINT id, COLORREF& colour, const CMdxInfo* status, int quantity)
{
    if (GetSafeHwnd() == nullptr)
        return;
    const CGlobal* global = Global();
    // No status record, or market "Q" without exchange access 24, leaves the field empty. That
    // differs from a known imbalance of 0, which shows "0".
    const bool hidden = status == nullptr
                        || (status->MarketText == L"Q"
                            && (global == nullptr || !global->StationCfg.GetExchangeAccess(24)));
    CString text;
    colour = LightGrey;
    if (!hidden) {
        if (quantity == 0) {
            text = L"0";
        } else {
            // The sign is carried by the colour alone: -1500 is formatted as the volume 1500 in
            // the negative colour, +1500 as the same text in the positive one.
            text = global != nullptr ? global->FormatVolume(static_cast<UINT>(std::abs(quantity))) : CString();
            colour = quantity > 0 ? Positive : Negative;
        }
    }
    SetField(id, text);
    if (CQelStatic* field = Field(id))
        field->SetTextColor(colour);
    DrawField(id);
}

void CL2ExQuoteBar::ShowCurrentImbalance(const CMdxInfo* status)
{
    // The 0 passed for a missing record is never shown, because ShowImbalance hides the field
    // whenever the record is null.
    ShowImbalance(IDC_L2_IMBALANCE, ImbalanceText, status, status != nullptr ? status->NetImbalance : 0);
}

void CL2ExQuoteBar::ShowRegulatoryImbalance(const CMdxInfo* status)
{
    ShowImbalance(IDC_L2_REG_IMBALANCE, RegImbalanceText, status, status != nullptr ? status->MocImbalance : 0);
}

void CL2ExQuoteBar::ShowClearPrice(const CMdxInfo* status)
{
    if (GetSafeHwnd() == nullptr)
        return;
    const CLevelTwoView* view = View();
    const CGlobal* global = Global();
    CString text;
    // The price needs a loaded quote as well as the status record; if either is missing the field
    // is emptied, so no earlier price stays on show.
    if (status != nullptr && QuoteOf(view) != nullptr && global != nullptr)
        text = global->FormatPriceEx(status->ClearingPrice, view->Precision);
    SetField(IDC_L2_CLEAR_PRICE, text);
    DrawField(IDC_L2_CLEAR_PRICE);
}

void CL2ExQuoteBar::ClearFields()
{
    // Only the texts go; the two stored imbalance colours stay until the next imbalance is shown.
    for (UINT id : {IDC_L2_IMBALANCE, IDC_L2_REG_IMBALANCE, IDC_L2_CLEAR_PRICE, IDC_L2_OPEN_PRICE, IDC_L2_CLOSE_PRICE})
        SetField(id, CString());
    if (GetSafeHwnd() != nullptr)
        Invalidate();
}

// Restores just the text colours kept by ShowImbalance; the backgrounds are those AttachFields
// gave the fields.
void CL2ExQuoteBar::ApplyColourRules()
{
    if (CQelStatic* field = Field(IDC_L2_IMBALANCE))
        field->SetTextColor(ImbalanceText);
    if (CQelStatic* field = Field(IDC_L2_REG_IMBALANCE))
        field->SetTextColor(RegImbalanceText);
}

// --- Status bar

namespace {
// The values index both StatusIds and m_rects, so a new field needs its place in the enum and in
// the id table at the same position.
enum StatusField { LogField, MarketField, HaltField, SsrField, TppField, EtbField, MailField, PositionField,
                   StatusFieldCount };
constexpr UINT StatusIds[StatusFieldCount] = {IDC_L2_STATUS_TEXT, IDC_L2_STATUS_MARKET, IDC_L2_STATUS_HALT,
                                              IDC_L2_STATUS_SSR,  IDC_L2_STATUS_TPP,    IDC_L2_STATUS_ETB,
                                              IDC_L2_STATUS_MAIL, IDC_L2_STATUS_POSITION};
} // namespace

// Its own WM_PAINT entry takes the place of the base bar's, because most of these fields are
// visible windows that paint themselves.
BEGIN_MESSAGE_MAP(CL2StatusDlgBar, CL2FieldBar)
    ON_MESSAGE(WM_INITDIALOG, &CL2StatusDlgBar::OnInitDialog)
    ON_WM_SIZE()
    ON_WM_PAINT()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONDBLCLK()
    ON_UPDATE_COMMAND_UI(IDC_L2_STATUS_SSR, &CL2StatusDlgBar::OnUpdateSsr)
    ON_UPDATE_COMMAND_UI(IDC_L2_STATUS_HALT, &CL2StatusDlgBar::OnUpdateHalt)
END_MESSAGE_MAP()

LRESULT CL2StatusDlgBar::OnInitDialog(WPARAM, LPARAM)
{
    const LRESULT result = Default();
    // The client size and the field rectangles taken below record the layout as designed; OnSize
    // computes each later layout from them.
    GetClientRect(&m_clientRect);
    static constexpr FieldDef fields[] = {
        {IDC_L2_STATUS_TEXT, 0}, {IDC_L2_STATUS_MARKET, 1}, {IDC_L2_STATUS_HALT, 1}, {IDC_L2_STATUS_SSR, 1},
        {IDC_L2_STATUS_TPP, 1},  {IDC_L2_STATUS_ETB, 1},    {IDC_L2_STATUS_MAIL, 1}, {IDC_L2_STATUS_POSITION, 1}};
    AttachFields(fields, static_cast<int>(std::size(fields)), false);
    // The list has its full length only from here on, and OnSize uses that to tell whether the
    // layout has been recorded.
    m_rects.assign(StatusFieldCount, CRect());
    for (int i = 0; i < StatusFieldCount; ++i)
        if (CQelStatic* field = Field(StatusIds[i])) {
            field->m_bRightLine = true;
            field->GetWindowRect(&m_rects[static_cast<std::size_t>(i)]);
            ScreenToClient(&m_rects[static_cast<std::size_t>(i)]);
        }
    // A log colour set before the dialog existed was only remembered, so it is applied now.
    if (CQelStatic* log = Field(IDC_L2_STATUS_TEXT))
        log->SetTextColor(LogColour);
    for (UINT id : {IDC_L2_STATUS_HALT, IDC_L2_STATUS_SSR, IDC_L2_STATUS_TPP, IDC_L2_STATUS_ETB})
        SetField(id, CString());
    // Hidden from the start: drawn into the bar with its colours.
    if (CQelStatic* position = Field(IDC_L2_STATUS_POSITION))
        position->ShowWindow(SW_HIDE);
    ShowMail();
    return result;
}

CString CL2StatusDlgBar::ToolTipFor(UINT id) const
{
    switch (id) {
    case IDC_L2_STATUS_TEXT: return LoadResString(IDS_L2_TIP_LOG_MESSAGE);
    case IDC_L2_STATUS_MARKET: return LoadResString(IDS_L2_TIP_PRIMARY_MARKET);
    case IDC_L2_STATUS_HALT: return Text(L"Trading Halted");
    case IDC_L2_STATUS_SSR: return Text(L"Short Sale Restriction");
    case IDC_L2_STATUS_TPP: return Text(L"Tick Pilot Program");
    case IDC_L2_STATUS_ETB: return LoadResString(IDS_L2_TIP_EASY_TO_BORROW);
    case IDC_L2_STATUS_MAIL: return LoadResString(IDS_L2_TIP_MAIL);
    case IDC_L2_STATUS_POSITION: return LoadResString(IDS_L2_TIP_POSITION);
    default: return CString();
    }
}

void CL2StatusDlgBar::ClearFields()
{
    for (UINT id : {IDC_L2_STATUS_TEXT, IDC_L2_STATUS_MARKET, IDC_L2_STATUS_POSITION})
        SetField(id, CString());
    // The flags must be cleared before ShowEtb and ShowTpp, which build their text from them. Halt
    // and SSR are not touched here, since their command updates compare and correct them.
    if (Frame != nullptr)
        Frame->EasyToBorrow = Frame->TickPilot = false;
    ShowEtb();
    ShowTpp();
    if (GetSafeHwnd() != nullptr)
        Invalidate();
}

void CL2StatusDlgBar::SetLogMessage(const CString& text, COLORREF colour)
{
    // Stored even if the field does not exist yet, so that OnInitDialog can apply it.
    LogColour = colour;
    if (CQelStatic* log = Field(IDC_L2_STATUS_TEXT))
        log->SetTextColor(colour);
    SetField(IDC_L2_STATUS_TEXT, text);
    DrawField(IDC_L2_STATUS_TEXT);
}

// The text follows the frame's flag, so whoever changes EasyToBorrow has to call this for the
// change to show.
void CL2StatusDlgBar::ShowEtb()
{
    SetField(IDC_L2_STATUS_ETB, Frame != nullptr && Frame->EasyToBorrow ? Text(L"ETB") : CString());
    DrawField(IDC_L2_STATUS_ETB);
}

void CL2StatusDlgBar::ShowTpp()
{
    SetField(IDC_L2_STATUS_TPP, Frame != nullptr && Frame->TickPilot ? Text(L"TPP") : CString());
    DrawField(IDC_L2_STATUS_TPP);
}

// A long position gets the navy background, a short one the down colour's background and a flat
// one the default. Without a frame the position counts as 0.
void CL2StatusDlgBar::ShowPosition()
{
    const int position = Frame != nullptr ? Frame->OrderPosition : 0;
    const CString text = CLevelTwoFrame::PositionText(position);
    PositionColours = position > 0   ? CL2Colours{LongBack, White}
                      : position < 0 ? CL2Colours{l2bar::Down.Back, White}
                                     : l2bar::Default;
    SetField(IDC_L2_STATUS_POSITION, text);
    SetColours(IDC_L2_STATUS_POSITION, PositionColours);
    DrawField(IDC_L2_STATUS_POSITION);
}

// Shows the state of the global MailBlink flag at the moment of the call, so blinking needs
// repeated calls. The result is what ShowIndicator returns, or false when the field or the global
// object is missing.
bool CL2StatusDlgBar::ShowMail()
{
    const CGlobal* global = Global();
    CQelStatic* field = Field(IDC_L2_STATUS_MAIL);
    if (field == nullptr || global == nullptr)
        return false;
    const bool mail = global->MailBlink;
    const CL2Colours colours = mail ? CL2Colours{MailBack, White} : l2bar::Default;
    return field->ShowIndicator(global->Icons[mail ? CGlobal::MailAlternateIcon : CGlobal::MailNormalIcon],
                                colours.Back, colours.Text, mail ? Text(L"M") : CString());
}

void CL2StatusDlgBar::OnUpdateSsr(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(TRUE);
    const CLevelTwoView* view = View();
    const CMdxInfo* record = view != nullptr && view->QuoteRow != nullptr ? view->QuoteRow->Mdx : nullptr;
    const CString text = record != nullptr && record->IsShortSaleRestricted() ? Text(L"SSR") : CString();
    // The command update runs often; comparing with the text on show limits the drawing to real
    // changes and avoids flicker.
    if (FieldText(IDC_L2_STATUS_SSR) != text) {
        SetField(IDC_L2_STATUS_SSR, text);
        DrawField(IDC_L2_STATUS_SSR);
    }
}

void CL2StatusDlgBar::OnUpdateHalt(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(TRUE);
    const CLevelTwoView* view = View();
    // The halt state comes from QuoteItemQ, but a quote row must be loaded too; otherwise the
    // field is emptied.
    const bool halted = view != nullptr && view->QuoteRow != nullptr && view->QuoteItemQ != nullptr
                        && view->QuoteItemQ->IsHalted();
    const CString text = halted ? Text(L"HALT") : CString();
    if (FieldText(IDC_L2_STATUS_HALT) != text) {
        SetField(IDC_L2_STATUS_HALT, text);
        DrawField(IDC_L2_STATUS_HALT);
    }
}

void CL2StatusDlgBar::OnPaint()
{
    // The position is the one field hidden here, so it must be drawn again after each default
    // paint, which would cover it.
    Invalidate(FALSE);
    Default();
    ShowPosition();
}

void CL2StatusDlgBar::OnSize(UINT nType, int cx, int cy)
{
    CQelDlgBar::OnSize(nType, cx, cy);
    // WM_SIZE can arrive before WM_INITDIALOG has recorded the layout; nothing can be placed until
    // then.
    if (m_rects.size() != StatusFieldCount)
        return;
    for (UINT id : StatusIds)
        if (Field(id) == nullptr || Field(id)->GetSafeHwnd() == nullptr)
            return;
    // Measured against the designed width, not the last one, so repeated resizing adds up no
    // error. A bar designed 600 wide and now 700 gives 100: the log field grows by 100 and the
    // others move right by 100.
    const int d = cx - m_clientRect.Width();
    for (int i = 0; i < StatusFieldCount; ++i) {
        CRect rect = m_rects[static_cast<std::size_t>(i)];
        if (i == LogField) {
            // When the bar shrinks, the log field gives up the space but stops at zero width, so
            // its rectangle never turns inside out.
            rect.right = std::max(rect.left, rect.right + d);
        } else {
            rect.OffsetRect(d, 0);
            if (i == SsrField) {
                // Trims one pixel from the left and leaves the right edge in place: designed as
                // 200 to 240 with no shift, the field becomes 201 to 240.
                rect.left += 1;
                rect.right = rect.left + m_rects[static_cast<std::size_t>(i)].Width() - 1;
            }
        }
        Field(StatusIds[i])->MoveWindow(&rect, TRUE);
    }
}

bool CL2FieldBar::InField(UINT id, CPoint point)
{
    CQelStatic* field = Field(id);
    if (field == nullptr || field->GetSafeHwnd() == nullptr)
        return false;
    // Both the field and the point are compared in screen coordinates. A hidden window still has a
    // rectangle, so this works for fields that receive no clicks.
    CRect rect;
    field->GetWindowRect(&rect);
    CPoint screen = point;
    ClientToScreen(&screen);
    return rect.PtInRect(screen) != FALSE;
}

void CL2StatusDlgBar::OnLButtonDown(UINT nFlags, CPoint point)
{
    // Acts as the IDC_L2_POSITION command. It is sent, so the command has finished before the base
    // class sees the click.
    if (InField(IDC_L2_STATUS_POSITION, point) && Frame != nullptr)
        Frame->SendMessage(WM_COMMAND, IDC_L2_POSITION, 0);
    CQelDlgBar::OnLButtonDown(nFlags, point);
}

void CL2StatusDlgBar::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    const CGlobal* global = Global();
    // A double click on the mail field opens the messenger through the main frame; elsewhere only
    // default processing happens.
    if (InField(IDC_L2_STATUS_MAIL, point) && global != nullptr && global->MainFrame != nullptr)
        global->MainFrame->OnMessenger();
    Default();
}

// --- Today's close bar

BEGIN_MESSAGE_MAP(CL2TodayCloseBar, CL2FieldBar)
    ON_MESSAGE(WM_INITDIALOG, &CL2TodayCloseBar::OnInitDialog)
END_MESSAGE_MAP()

LRESULT CL2TodayCloseBar::OnInitDialog(WPARAM, LPARAM)
{
    const LRESULT result = Default();
    static constexpr FieldDef fields[] = {{IDC_L2_TODAY_CLOSE, 1}, {IDC_L2_TODAY_CHANGE, 1}, {IDC_L2_TODAY_PERCENT, 1}};
    AttachFields(fields, static_cast<int>(std::size(fields)), true);
    return result;
}

CString CL2TodayCloseBar::ToolTipFor(UINT id) const
{
    switch (id) {
    case IDC_L2_TODAY_CLOSE: return Text(L"Today Close");
    case IDC_L2_TODAY_CHANGE: return Text(L"Today Change");
    case IDC_L2_TODAY_PERCENT: return Text(L"Today %Change");
    default: return CString();
    }
}

void CL2TodayCloseBar::UpdateTodayColours()
{
    const CLevelTwoView* view = View();
    const char direction = view != nullptr && view->QuoteRow != nullptr ? view->QuoteRow->DirOpnChg : 0;
    ChangeColours = direction == 'U' ? l2bar::Up : direction == 'D' ? l2bar::Down : l2bar::Default;
    for (UINT id : {IDC_L2_TODAY_CHANGE, IDC_L2_TODAY_PERCENT}) {
        SetColours(id, ChangeColours);
        DrawField(id);
    }
}

void CL2TodayCloseBar::ClearFields()
{
    for (UINT id : {IDC_L2_TODAY_CLOSE, IDC_L2_TODAY_CHANGE, IDC_L2_TODAY_PERCENT})
        SetField(id, CString());
    if (GetSafeHwnd() != nullptr)
        Invalidate();
}

// --- Quote bar refresh (the view's)

namespace {
// A price the record does not hold (below 0) shows empty.
CString PriceText(const CGlobal& global, double price, int precision)
{
    return price < 0 ? CString() : global.FormatPriceEx(price, precision);
}
} // namespace

// Spreads the current quote record over all the bars. Without a quote nothing is touched, so the
// fields keep their last values until something clears them.
void CLevelTwoView::RefreshQuoteBars()
{
    CGlobal* global = Global();
    const CQuoteInfo* quote = QuoteOf(this);
    if (global == nullptr || Frame == nullptr || quote == nullptr)
        return;
    const CSettings& settings = global->Settings;
    CLevelOneDlgBar& levelOne = Frame->LevelOneBar;
    CBboDlgBar& bbo = Frame->BboBar;
    CL2ExQuoteBar& exQuote = Frame->ExQuoteBar;
    CL2TodayCloseBar& today = Frame->TodayCloseBar;
    // Two permissions gate the output separately: this one covers trades, changes and volume,
    // BidAskPermitted the bid and ask with their sizes. Fields without permission are left as they
    // are.
    if (QuoteRow->QuotesPermitted) {
        CString last = PriceText(*global, quote->LastPrice, Precision);
        // A last price of 12.35 on an up tick shows as "+ 12.35", and as "+ 12.35*" when AltLast
        // is above 0. An empty price gets no tick sign.
        if (settings.ShowLastTick && !last.IsEmpty() && (quote->LastTick == 'U' || quote->LastTick == 'D'))
            last = (quote->LastTick == 'U' ? CString(L"+ ") : CString(L"- ")) + last;
        if (quote->AltLast > 0)
            last += L"*";
        bbo.SetField(IDC_L2_LAST_PRICE, last);
        bbo.UpdateLastColour();

        // Stored in the row first, because UpdateTickArrow and UpdateChangeColour read the
        // direction from there. A change of exactly 0 gives '?', which shows no arrow and the
        // default colours.
        QuoteRow->DirChg = quote->Change > 0 ? 'U' : quote->Change < 0 ? 'D' : '?';
        CString change;
        if (settings.LevelTwoPctChange)
            change.Format(L"%.2lf%%", quote->PctChange);
        else
            change = QuoteToString(quote->Change, false, Precision, 0, false, settings.MinPrecision);
        levelOne.SetField(IDC_L2_CHANGE, change);
        levelOne.UpdateTickArrow();
        levelOne.UpdateChangeColour();
        levelOne.SetField(IDC_L2_HIGH, PriceText(*global, quote->HighPrice, Precision));
        levelOne.DrawField(IDC_L2_HIGH);
        levelOne.SetField(IDC_L2_LOW, PriceText(*global, quote->LowPrice, Precision));
        levelOne.DrawField(IDC_L2_LOW);
        levelOne.SetField(IDC_L2_VOLUME,
                          quote->CumVolume < 0 ? CString() : global->FormatVolume(static_cast<UINT>(quote->CumVolume)));
        levelOne.DrawField(IDC_L2_VOLUME);

        exQuote.SetField(IDC_L2_OPEN_PRICE, PriceText(*global, quote->OpenPrice, Precision));
        exQuote.DrawField(IDC_L2_OPEN_PRICE);
        exQuote.SetField(IDC_L2_CLOSE_PRICE, PriceText(*global, quote->ClosePrice, Precision));
        exQuote.DrawField(IDC_L2_CLOSE_PRICE);
        // Here 0 also counts as missing, unlike in PriceText, which blanks only prices below 0.
        today.SetField(IDC_L2_TODAY_CLOSE, quote->RefPrice > 0 ? global->FormatPriceEx(quote->RefPrice, Precision)
                                                               : CString());
        today.DrawField(IDC_L2_TODAY_CLOSE);

        // Must be set before UpdateTodayColours, which reads it from the row.
        QuoteRow->DirOpnChg = quote->RefChange > 0 ? 'U' : quote->RefChange < 0 ? 'D' : '?';
        CString percent;
        percent.Format(L"%.2lf%%", quote->RefPctChange);
        today.SetField(IDC_L2_TODAY_PERCENT, percent);
        today.SetField(IDC_L2_TODAY_CHANGE,
                       QuoteToString(quote->RefChange, false, Precision, 0, false, settings.MinPrecision));
        today.UpdateTodayColours();
        // This refresh does not change these three texts; it only draws them again.
        for (UINT id : {IDC_L2_IMBALANCE, IDC_L2_REG_IMBALANCE, IDC_L2_CLEAR_PRICE})
            exQuote.DrawField(id);
    }
    if (QuoteRow->BidAskPermitted) {
        // Before the open the shown indicative bid and ask stay in place.
        const bool opening = QuoteRow->OpenIndicator != 0;
        if (!(settings.LevelTwoDisplayOpenBidAsk && quote->OpenPrice == 0.0 && opening)) {
            bbo.SetField(IDC_L2_BID_PRICE, PriceText(*global, quote->BidPrice, Precision));
            bbo.UpdateBidColour();
            bbo.SetField(IDC_L2_ASK_PRICE, PriceText(*global, quote->AskPrice, Precision));
            bbo.UpdateAskColour();
        }
        // Negative sizes count as 0, both in the text and in the comparison with the previous
        // size.
        const int bidSize = std::max(0, quote->BidSize), askSize = std::max(0, quote->AskSize);
        bbo.SetField(IDC_L2_BID_SIZE, ConvertSize(bidSize, settings.LevelTwoSizeHundreds, false));
        bbo.SetField(IDC_L2_ASK_SIZE, ConvertSize(askSize, settings.LevelTwoSizeHundreds, false));
        // The change is measured from the last refresh: 500 before and 300 now gives -200 and the
        // down colours. An unchanged size gives 0, so the highlight ends with the next refresh.
        // The previous sizes may be replaced only after both comparisons.
        bbo.UpdateBidSizeColour(bidSize - PrevBidSize);
        bbo.UpdateAskSizeColour(askSize - PrevAskSize);
        PrevBidSize = bidSize;
        PrevAskSize = askSize;
    }
    // The quote overwrites the order price only when updating is on, prices are shown as numbers
    // and the price is not locked; RefreshDefaultPrice applies further conditions of its own.
    if (UpdatePrice && PriceAsNum && !PriceLock && Frame->OrderEntryBar.GetSafeHwnd() != nullptr)
        Frame->OrderEntryBar.RefreshDefaultPrice();
    // An open price other than 0 ends the indicative phase, and its rows are removed unless
    // EcnQuotesLoaded is set. DataChanged marks the frame's data as changed.
    if (settings.LevelTwoRmvWhenOpen && !EcnQuotesLoaded && quote->OpenPrice != 0.0) {
        RemoveIndicativeRows();
        Frame->DataChanged = true;
    }
    if (Frame->LevelOneQuoteFlag && quote->AltLast > 0) {
        Book.RepricePeggedRows();
        Frame->DataChanged = true;
    }
}

// Two separate mechanisms have to be switched: the tip control each field bar created for its
// fields, and MFC's own tool tips for the controls of every bar.
void CLevelTwoView::ApplyToolTips()
{
    if (Frame == nullptr)
        return;
    for (CL2FieldBar* bar : {static_cast<CL2FieldBar*>(&Frame->LevelOneBar), static_cast<CL2FieldBar*>(&Frame->BboBar),
                             static_cast<CL2FieldBar*>(&Frame->ExQuoteBar), static_cast<CL2FieldBar*>(&Frame->StatusBar),
                             static_cast<CL2FieldBar*>(&Frame->TodayCloseBar)})
        bar->ActivateToolTips(ToolTips);
    CWnd* windows[] = {&Frame->LevelOneBar, &Frame->OpenOrdersBar, &Frame->BboBar, &Frame->ExQuoteBar,
                       &Frame->TodayCloseBar, &Frame->StatusBar, &Frame->OrderEntryBar,
                       &Frame->OrderEntryBar.PriceControl, &Frame->DepthBar, &Frame->DeskBar, &Frame->CanadianBar};
    for (CWnd* wnd : windows)
        wnd->EnableToolTips(ToolTips ? TRUE : FALSE);
}

// --- Depth bar

std::vector<CDepthBlock> DepthPicture(const CRect& client, const int (&bids)[6], const int (&asks)[6])
{
    // Each side's sizes share half the bar. Bids run from the middle to the left and asks from the
    // middle to the right, level 0 innermost. For a client 204 wide, bids 500, 300, 200, 0, 0, 0
    // give blocks 52 to 101, 23 to 52 and 4 to 23, two of no width at 4, and the last from 2 to 4.
    std::vector<CDepthBlock> blocks;
    const CRect r(client.left + 2, client.top, client.right - 2, client.bottom);
    // `half` is used both as a width and as the x position of the middle, which relies on the
    // client rectangle starting at 0.
    const int half = (r.right - r.left) / 2;
    const int m = half - 1;
    // Dividing by a double keeps the fraction; the result is cut to whole pixels, so the shares
    // together never exceed the half: 500 of 1000 over 99 pixels gives 49.
    const auto share = [m](int size, double sum) { return static_cast<int>(size / sum * m); };
    double bidSum = 0, askSum = 0;
    for (int k = 0; k < 6; ++k) {
        bidSum += std::max(0, bids[k]);
        askSum += std::max(0, asks[k]);
    }
    // A side with no size gets no blocks, which also keeps share from dividing by 0.
    if (bidSum > 0) {
        int right = half + 1;
        int left = half - share(std::max(0, bids[0]), bidSum) + 1;
        blocks.push_back({CRect(left, r.top, right, r.bottom), 0});
        for (int k = 1; k < 5; ++k) {
            right = left;
            left = right - share(std::max(0, bids[k]), bidSum);
            blocks.push_back({CRect(left, r.top, right, r.bottom), k});
        }
        // The last level is not measured but takes all that remains to the edge, including the
        // pixels lost to rounding, so the side is filled without a gap.
        blocks.push_back({CRect(r.left, r.top, left, r.bottom), 5});
    }
    if (askSum > 0) {
        // Starting at half + 3 while the bids end at half + 1 leaves a gap of two pixels between
        // the sides.
        int left = half + 3;
        for (int k = 0; k < 5; ++k) {
            const int right = left + share(std::max(0, asks[k]), askSum);
            blocks.push_back({CRect(left, r.top, right, r.bottom), k});
            left = right;
        }
        blocks.push_back({CRect(left, r.top, r.right, r.bottom), 5});
    }
    return blocks;
}

// The bar has no field windows; its picture is painted while the background is erased, so there is
// no WM_PAINT entry.
BEGIN_MESSAGE_MAP(CL2DepthBar, CQelDlgBar)
    ON_WM_ERASEBKGND()
    ON_WM_RBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_RBUTTONUP()
END_MESSAGE_MAP()

void CL2DepthBar::OnRButtonDown(UINT, CPoint point)
{
    if (Frame != nullptr && Frame->View != nullptr && Frame->View->GetSafeHwnd() != nullptr)
        Frame->View->BeginRightDrag(ToViewPoint(point));
    Default();
}

void CL2DepthBar::OnMouseMove(UINT, CPoint point)
{
    // Each mouse move is passed on, dragging or not; the view has to decide whether a drag is
    // under way.
    if (Frame != nullptr && Frame->View != nullptr && Frame->View->GetSafeHwnd() != nullptr)
        Frame->View->DragWindow(ToViewPoint(point));
    Default();
}

void CL2DepthBar::OnRButtonUp(UINT, CPoint point)
{
    if (Frame != nullptr && Frame->View != nullptr && Frame->View->GetSafeHwnd() != nullptr)
        Frame->View->EndRightDrag(ToViewPoint(point));
    Default();
}

BOOL CL2DepthBar::OnEraseBkgnd(CDC* pDC)
{
    Default();
    CLevelTwoView* view = Frame != nullptr ? Frame->View : nullptr;
    // Without a view only the default background remains; TRUE still reports the background as
    // erased.
    if (view == nullptr || pDC == nullptr)
        return TRUE;
    // FillSolidRect changes the device context's background colour, so the old one is saved here
    // and put back after the blocks are drawn.
    const COLORREF background = pDC->GetBkColor();
    int bids[6], asks[6];
    for (int k = 0; k < 6; ++k) {
        bids[k] = view->GetSizeAtLevel(k, true);
        asks[k] = view->GetSizeAtLevel(k, false);
    }
    CRect client;
    GetClientRect(&client);
    // Both tables are indexed by the block's level, 0 to 5; the flip option swaps the book's
    // background colours for its text colours.
    const COLORREF* colours = view->FlipColors ? view->Book.LevelTextColors : view->Book.LevelBackColors;
    for (const CDepthBlock& block : DepthPicture(client, bids, asks))
        if (block.Rect.Width() > 0)
            pDC->FillSolidRect(&block.Rect, colours[block.Level]);
    pDC->SetBkColor(background);
    return TRUE;
}

// --- Canadian order entry bar

BEGIN_MESSAGE_MAP(CL2CanadianBar, CL2DialogBar)
    ON_MESSAGE(WM_INITDIALOG, &CL2CanadianBar::OnInitDialog)
    ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTW, 0, 0xFFFFFFFF, &CL2CanadianBar::OnToolTipText)
END_MESSAGE_MAP()

LRESULT CL2CanadianBar::OnInitDialog(WPARAM, LPARAM)
{
    const LRESULT result = Default();
    // The controls take the bar's data (and the user field its skin).
    UpdateData(FALSE);
    return result;
}

CString CL2CanadianBar::ToolTipFor(UINT id) { return id == IDC_L2_CANADIAN_USER ? CString(L"User") : CString(); }

BOOL CL2CanadianBar::OnToolTipText(UINT, NMHDR* header, LRESULT* result)
{
    return FillControlToolTip(m_hWnd, header, result, [](int id) { return ToolTipFor(static_cast<UINT>(id)); });
}

void CL2CanadianBar::ClearFields()
{
    // Changes the controls only. Insider, Significant and User keep their values until the next
    // data exchange reads the controls.
    if (GetSafeHwnd() == nullptr)
        return;
    SetDlgItemText(IDC_L2_CANADIAN_USER, CString());
    CheckDlgButton(IDC_L2_CANADIAN_A, BST_UNCHECKED);
    CheckDlgButton(IDC_L2_CANADIAN_B, BST_UNCHECKED);
}

void CL2CanadianBar::DoDataExchange(CDataExchange* pDX)
{
    CL2DialogBar::DoDataExchange(pDX);
    DDX_Check(pDX, IDC_L2_CANADIAN_A, Insider);
    DDX_Check(pDX, IDC_L2_CANADIAN_B, Significant);
    // The first exchange attaches UserBox to its control, so this comes before DDX_Text, which
    // then works on the attached edit.
    DDX_Control(pDX, IDC_L2_CANADIAN_USER, UserBox);
    DDX_Text(pDX, IDC_L2_CANADIAN_USER, User);
}
