// The Level I window's two forms and its quote and status bars, as far as
// the frame uses them: the fields it reads and fills, the row it shows and
// the status line.
#include "FrontEnd/Manager/trading/levelone/LevelOneFrame.h"

#include "FrontEnd/Manager/core/QuoteInfo.h"
#include "FrontEnd/Manager/trading/levelone/LevelOneIds.h"
#include "Platform/Core/Convert.h"
#include "Platform/Gui/DataExchange.h"
#include "Platform/Gui/MessageMap.h"

#include <cstdio>

namespace {

constexpr UINT CommandQuick = 32778;
constexpr UINT CommandExpanded = 32789;

CString PriceText(double price)
{
    if (price < 0)
        return _T("-");
    CString text;
    text.Format(_T("%.2f"), price);
    return text;
}

} // namespace

// --------------------------------------------------------------- the forms

BEGIN_MESSAGE_MAP(CLevelOneForm, CFormView)
    ON_CONTROL(CBN_EDITCHANGE, IDC_L1_SYMBOL, &CLevelOneForm::OnSymbolEditChange)
    ON_CONTROL(CBN_SELCHANGE, IDC_L1_SIDE, &CLevelOneForm::OnSideChange)
END_MESSAGE_MAP()

CLevelOneFrame* CLevelOneForm::Frame() const
{
    return dynamic_cast<CLevelOneFrame*>(GetParentFrame());
}

void CLevelOneForm::DoDataExchange(CDataExchange* pDX)
{
    CFormView::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_L1_SIDE, m_side);
    DDX_Control(pDX, IDC_L1_QTY, m_qty);
    DDX_Control(pDX, IDC_L1_SYMBOL, m_symbol);
    DDX_Control(pDX, IDC_L1_SEND, m_send);
}

void CLevelOneForm::OnInitialUpdate()
{
    const bool first = m_side.GetSafeHwnd() == nullptr;
    CFormView::OnInitialUpdate();
    if (!first)
        return;
    m_side.Fill(false, false, false);
    // The price field sits over its placeholder.
    if (CWnd* placeholder = GetDlgItem(IDC_L1_PRICE)) {
        CRect place;
        placeholder->GetWindowRect(&place);
        ScreenToClient(&place);
        placeholder->ShowWindow(SW_HIDE);
        m_price.CreateEx(0, nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_TABSTOP, place, this, IDC_L1_PRICE + 100);
    }
}

CString CLevelOneForm::GetSymbolText() const
{
    CString text;
    if (m_symbol.GetSafeHwnd() != nullptr)
        m_symbol.GetWindowText(text);
    return text;
}

void CLevelOneForm::SetSymbolText(const CString& text, bool selectAll)
{
    if (m_symbol.GetSafeHwnd() == nullptr)
        return;
    m_symbol.SetWindowText(text);
    if (selectAll)
        m_symbol.SetEditSel(0, -1);
}

CString CLevelOneForm::GetSideText() const
{
    CString text;
    if (m_side.GetSafeHwnd() != nullptr && m_side.GetCurSel() >= 0)
        m_side.GetLBText(m_side.GetCurSel(), text);
    return text;
}

void CLevelOneForm::SetSideText(const CString& text)
{
    if (m_side.GetSafeHwnd() == nullptr)
        return;
    m_side.SetCurSel(text.IsEmpty() ? -1 : m_side.FindStringExact(-1, text));
}

CString CLevelOneForm::GetQtyText() const
{
    CString text;
    if (m_qty.GetSafeHwnd() != nullptr)
        m_qty.GetWindowText(text);
    return text;
}

void CLevelOneForm::SetQtyText(const CString& text)
{
    if (m_qty.GetSafeHwnd() != nullptr)
        m_qty.SetWindowText(text);
}

CString CLevelOneForm::GetPriceText() const
{
    CString text;
    if (m_price.m_combo.GetSafeHwnd() != nullptr)
        m_price.m_combo.GetWindowText(text);
    return text;
}

void CLevelOneForm::SetPriceText(const CString& text)
{
    if (m_price.m_combo.GetSafeHwnd() != nullptr)
        m_price.m_combo.SetWindowText(text);
}

void CLevelOneForm::ResetOrderFields()
{
    SetSideText(CString());
    SetQtyText(CString());
    SetPriceText(CString());
}

CRect CLevelOneForm::SendButtonScreenRect() const
{
    CRect rect;
    if (m_send.GetSafeHwnd() != nullptr)
        m_send.GetWindowRect(&rect);
    return rect;
}

void CLevelOneForm::OnSymbolEditChange()
{
    if (CLevelOneFrame* frame = Frame())
        frame->ColorSymbolBox();
}

void CLevelOneForm::OnSideChange()
{
    if (CLevelOneFrame* frame = Frame())
        frame->ColorSideControls();
}

IMPLEMENT_DYNCREATE(CLevelOneView, CLevelOneForm)

BEGIN_MESSAGE_MAP(CLevelOneView, CLevelOneForm)
    ON_COMMAND(CommandExpanded, &CLevelOneView::OnExpanded)
END_MESSAGE_MAP()

void CLevelOneView::OnExpanded()
{
    if (CLevelOneFrame* frame = Frame())
        frame->SwitchForm(RUNTIME_CLASS(CLevelOneViewEx));
}

IMPLEMENT_DYNCREATE(CLevelOneViewEx, CLevelOneForm)

BEGIN_MESSAGE_MAP(CLevelOneViewEx, CLevelOneForm)
    ON_COMMAND(CommandQuick, &CLevelOneViewEx::OnQuick)
END_MESSAGE_MAP()

void CLevelOneViewEx::OnQuick()
{
    QuickMark = true;
    if (CLevelOneFrame* frame = Frame())
        frame->SwitchForm(RUNTIME_CLASS(CLevelOneView));
}

// ----------------------------------------------------------- the quote bar

void CL1QuoteDlgBar::Reset()
{
    if (CWnd* row = GetDlgItem(IDC_L1_QUOTE_ROW))
        row->SetWindowText(CString());
}

CString CL1QuoteDlgBar::RowText() const
{
    if (m_frame == nullptr)
        return CString();
    const CSwRow& row = m_frame->Row();
    const CQuoteInfo* quote = row.Quote;
    if (quote == nullptr)
        return row.Symbol;
    CString text;
    text.Format(_T("%s   Last %s   Bid %s x %d   Ask %s x %d"), m_frame->DisplaySymbol().GetString(),
                PriceText(quote->LastPrice).GetString(), PriceText(quote->BidPrice).GetString(),
                quote->BidSize < 0 ? 0 : quote->BidSize, PriceText(quote->AskPrice).GetString(),
                quote->AskSize < 0 ? 0 : quote->AskSize);
    return text;
}

void CL1QuoteDlgBar::RedrawRow()
{
    ++Redraws;
    if (CWnd* row = GetDlgItem(IDC_L1_QUOTE_ROW)) {
        row->SetWindowText(RowText());
        row->Invalidate();
        row->UpdateWindow();
    }
}

void CL1QuoteDlgBar::TickHighlights()
{
    if (m_frame == nullptr)
        return;
    bool changed = false;
    for (int& counter : m_frame->Row().Counters) {
        if (counter > 0) {
            --counter;
            changed = true;
        }
    }
    if (changed)
        m_frame->DataChanged = true;
}

void CL1QuoteDlgBar::OnAlertMsg(CBaseMsg*)
{
    if (m_frame != nullptr)
        m_frame->DataChanged = true;
}

void CL1QuoteDlgBar::OnAlertText(int)
{
    if (m_frame != nullptr)
        m_frame->DataChanged = true;
}

void CL1QuoteDlgBar::ReadColumnLayout() {}

// ---------------------------------------------------------- the status bar

BEGIN_MESSAGE_MAP(CL1StatusDlgBar, CQelDlgBar)
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

void CL1StatusDlgBar::SetField(UINT id, const CString& text)
{
    if (CWnd* field = GetDlgItem(id)) {
        field->SetWindowText(text);
        field->Invalidate();
        field->UpdateWindow();
    }
}

void CL1StatusDlgBar::Reset()
{
    MessageText.Empty();
    MessageColour = 0;
    SetField(IDC_L1_STATUS_MSG, CString());
    RefreshPosition();
    RefreshEtb();
    RefreshTpp();
}

void CL1StatusDlgBar::ShowMessage(const CString& text, COLORREF colour)
{
    MessageText = text;
    MessageColour = colour;
    SetField(IDC_L1_STATUS_MSG, text);
}

void CL1StatusDlgBar::RefreshPosition()
{
    CString text;
    if (m_frame != nullptr && m_frame->PositionQty != 0)
        text.Format(_T("Pos: %d"), m_frame->PositionQty);
    SetField(IDC_L1_STATUS_POS, text);
}

void CL1StatusDlgBar::RefreshEtb()
{
    SetField(IDC_L1_STATUS_ETB, m_frame != nullptr && m_frame->Etb ? CString(_T("ETB")) : CString());
}

void CL1StatusDlgBar::RefreshTpp()
{
    SetField(IDC_L1_STATUS_TPP, m_frame != nullptr && m_frame->Tpp ? CString(_T("TPP")) : CString());
}

void CL1StatusDlgBar::RefreshMessenger()
{
    SetField(IDC_L1_STATUS_MESSENGER, CString());
}

HBRUSH CL1StatusDlgBar::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    HBRUSH brush = CQelDlgBar::OnCtlColor(pDC, pWnd, nCtlColor);
    if (pWnd != nullptr && pWnd->GetDlgCtrlID() == IDC_L1_STATUS_MSG)
        pDC->SetTextColor(MessageColour);
    return brush;
}
