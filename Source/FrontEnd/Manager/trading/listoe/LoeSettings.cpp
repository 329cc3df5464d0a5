// The list order entry window's section: its keys, the saved form and the
// saved orders ("Order%d": the staged order's text with "|" for "=").
#include "FrontEnd/Manager/trading/listoe/LoeSettings.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/framework/controls/GuiServices.h"
#include "FrontEnd/Manager/core/cache/StagedOrder.h"
#include "FrontEnd/Manager/framework/controls/GuiFormat.h"
#include "FrontEnd/Manager/framework/controls/ProfileValues.h"
#include "FrontEnd/Manager/framework/controls/UserLocale.h"
#include "FrontEnd/Manager/trading/orders/FieldScan.h"
#include "FrontEnd/Manager/trading/listoe/LoeFrame.h"
#include "FrontEnd/Manager/trading/listoe/LoeIds.h"
#include "FrontEnd/Manager/trading/listoe/LoePriceCell.h"
#include "FrontEnd/Manager/trading/listoe/LoeSettingsDlg.h"
#include "FrontEnd/Messages/QuoteMsgs.h"
#include "Platform/Core/Convert.h"
#include "Platform/Core/Profile.h"
#include "Platform/Gui/WinUser.h"

using qel::trading::CFieldScan;

namespace {

constexpr LPCTSTR TemplateSection = _T("Loe-0");

bool IsTemplate(const CString& section)
{
    return section.Find(_T("-0")) >= 0;
}

void WriteInt(const CString& section, LPCTSTR key, int value, const CString& ini)
{
    CString text;
    text.Format(_T("%d"), value);
    WritePrivateProfileString(section, key, text, ini);
}

CString TextOf(const CWnd& control)
{
    CString text;
    if (control.GetSafeHwnd() != nullptr)
        control.GetWindowText(text);
    return text;
}

// "Fields" holds its numbers in the "C" form: a price text's decimal
// separator is "." there and the user's own in the form.
CString FieldsPriceText(const CString& price, const CString& from, const CString& to)
{
    CString text(price);
    if (!from.IsEmpty() && from != to)
        text.Replace(from, to);
    return text;
}

} // namespace

bool IsLoeStorableText(const CString& text)
{
    // The user's decimal separator is stored as "." (FieldsPriceText).
    CString plain(text);
    const CString decimal = UserNumberFormat().Decimal;
    if (!decimal.IsEmpty())
        plain.Replace(decimal, _T("."));
    for (int i = 0; i < plain.GetLength(); ++i) {
        const TCHAR c = plain[i];
        if (c == _T(',') || c == _T('|') || c == _T('~') || c == _T('=') || c < 0x20 || c == 0x7F)
            return false;
    }
    return true;
}

CString LoeFieldsText(const LoeFormFields& f)
{
    CString text;
    const CString price = FieldsPriceText(f.Price, UserNumberFormat().Decimal, _T("."));
    text.Format(_T(" %s,%d, %s, %s, %s,%s, %s, ,%d"), f.Side.GetString(), f.Qty, price.GetString(),
                f.Tif.GetString(), f.StopType.GetString(), DoubleToIniString(f.StopPrice).GetString(),
                f.Dest.GetString(), f.Active ? 1 : 0);
    return text;
}

bool LoeReadFields(const CString& text, LoeFormFields& fields)
{
    if (text.GetLength() > LoeFieldsValueMax)
        return false;
    LoeFormFields read = fields;
    CString ignored;
    int active = 0;
    // One more character than a field may hold shows a text that is too long.
    constexpr int Room = LoeFieldTextMax + 1;
    CFieldScan scan(text);
    scan.Text(read.Side, _T(','), Room).Literal(_T(',')).Int(read.Qty).Literal(_T(','));
    scan.Text(read.Price, _T(','), Room).Literal(_T(',')).Text(read.Tif, _T(','), Room).Literal(_T(','));
    scan.Text(read.StopType, _T(','), Room).Literal(_T(',')).Double(read.StopPrice).Literal(_T(','));
    scan.Text(read.Dest, _T(','), Room).Literal(_T(',')).Text(ignored, _T(','), Room).Literal(_T(','));
    scan.Int(active);
    if (!scan.Complete())
        return false;
    for (CString* field : {&read.Side, &read.Price, &read.Tif, &read.StopType, &read.Dest}) {
        if (field->GetLength() > LoeFieldTextMax)
            return false;
        field->Trim();
    }
    read.Price = FieldsPriceText(read.Price, _T("."), UserNumberFormat().Decimal);
    read.Active = active == 1;
    fields = read;
    return true;
}

// ------------------------------------------------------------ the view

void CLoeView::LoadSettings(bool initial)
{
    CGlobal* global = Global();
    if (global == nullptr)
        return;
    const CString& ini = global->LastStateIni;
    const CString section = m_pFrame != nullptr ? m_pFrame->SectionName : CString(TemplateSection);
    if (initial) {
        m_bNotSentBox = GetPrivateProfileInt(section, _T("NotSentBox"), 0, ini) != 0;
        CLoeColumn columns[ColumnCount] = {{0, 70}, {1, 70}, {2, 121}, {3, 0}};
        CLoeColumn read[ColumnCount] = {{0, 70}, {1, 70}, {2, 121}, {3, 0}};
        ReadProfileColumnIds(section, _T("Cols"), _T(""), ini, read, ColumnCount);
        ReadProfileColumnWidths(section, _T("Widths"), ini, read, ColumnCount);
        // Each column type once, else the default columns.
        bool seen[ColumnCount] = {};
        bool whole = true;
        for (const CLoeColumn& column : read) {
            if (column.Id < 0 || column.Id >= ColumnCount || seen[column.Id])
                whole = false;
            else
                seen[column.Id] = true;
        }
        ApplyColumns(whole ? read : columns);
        if (!IsTemplate(section) && m_pFrame != nullptr) {
            m_pFrame->FocusWindow = GetPrivateProfileInt(section, _T("FocusWnd"), 0, ini) != 0;
            m_pFrame->Topmost = GetPrivateProfileInt(section, _T("Topmost"), 0, ini) != 0;
            m_pFrame->TabStop = GetPrivateProfileInt(section, _T("Tabstop"), 0, ini) != 0;
            if (m_pFrame->GetSafeHwnd() != nullptr) {
                m_pFrame->UpdateIcon();
                m_pFrame->ApplyTopmost();
            }
        }
    }
    const CSettings& s = global->Settings;
    m_edQty.SetMinAmt(s.QtyInc);
    for (CPriceEdit* edit : {&m_edStopPrice, &m_cbPrice.m_combo.GetEdit()}) {
        edit->SetIncAmt(s.PriceInc);
        edit->SetIncAmtLR(s.PriceIncLR);
        edit->SetShiftIncAmt(s.PriceIncShift);
        edit->SetShiftIncAmtLR(s.PriceIncLRShift);
    }
    RefreshAllPrices();
}

void CLoeView::SaveSettings(bool templateMode)
{
    CGlobal* global = Global();
    if (global == nullptr || m_pFrame == nullptr)
        return;
    const CString& ini = global->LastStateIni;
    CString section = m_pFrame->SectionName;
    if (templateMode) {
        if (section != _T("Loe-1"))
            return;
        section = TemplateSection;
    }
    const bool keep = m_ckKeep.GetSafeHwnd() != nullptr && m_ckKeep.GetCheck() == BST_CHECKED;
    if (!IsTemplate(section) && !keep) {
        WritePrivateProfileString(section, _T("Keep"), nullptr, ini);
        return;
    }
    CString bars;
    bars.Format(_T("%d,%d,%d,%d"), (m_pFrame->GetStyle() & WS_CAPTION) == WS_CAPTION ? 1 : 0,
                ::GetMenu(m_pFrame->GetSafeHwnd()) != nullptr ? 1 : 0, 0, 0);
    WritePrivateProfileString(section, _T("ControlBars"), bars, ini);
    if (m_pFrame->GetSafeHwnd() != nullptr && !m_pFrame->IsIconic() && !m_pFrame->IsZoomed()) {
        const CString own = m_pFrame->SectionName;
        m_pFrame->SectionName = section;
        m_pFrame->SaveWindowPos();
        m_pFrame->SectionName = own;
    }
    WriteInt(section, _T("NotSentBox"), m_bNotSentBox ? 1 : 0, ini);
    if (!IsTemplate(section)) {
        WriteInt(section, _T("Keep"), keep ? 1 : 0, ini);
        WriteInt(section, _T("Tabstop"), m_pFrame->TabStop ? 1 : 0, ini);
        WriteInt(section, _T("Topmost"), m_pFrame->Topmost ? 1 : 0, ini);
        WriteInt(section, _T("FocusWnd"), m_pFrame->FocusWindow ? 1 : 0, ini);
        LoeFormFields fields;
        fields.Side = TextOf(m_cbSide);
        fields.Qty = static_cast<int>(std::wcstol(TextOf(m_edQty).GetString(), nullptr, 10));
        fields.Price = m_cbPrice.GetSafeHwnd() != nullptr ? TextOf(m_cbPrice.m_combo) : m_strPriceText;
        fields.Tif = TextOf(m_cbTif);
        fields.StopType = TextOf(m_cbStopType);
        fields.StopPrice = LeadingUserNumber(TextOf(m_edStopPrice));
        fields.Dest = TextOf(m_cbDest);
        fields.Active = m_bActive;
        WritePrivateProfileString(section, _T("Fields"), LoeFieldsText(fields), ini);
        WritePrivateProfileString(section, _T("Acct"), TextOf(m_cbAcct), ini);
        SaveOrders(section);
    }
    SaveColumns(section);
}

void CLoeView::SaveColumns(const CString& section)
{
    CGlobal* global = Global();
    if (global == nullptr)
        return;
    CLoeColumn columns[ColumnCount];
    GetColumns(columns);
    WriteProfileColumnIds(section, _T("Cols"), global->LastStateIni, columns, ColumnCount);
    WriteProfileColumnWidths(section, _T("Widths"), global->LastStateIni, columns, ColumnCount, true);
}

void CLoeView::SaveOrders(const CString& section)
{
    CGlobal* global = Global();
    if (global == nullptr)
        return;
    const CString& ini = global->LastStateIni;
    int count = 0;
    for (int row = 1; row < m_Grid.GetRowCount(); ++row) {
        CStagedOrder order;
        RowToStagedOrder(&order, row);
        CString text;
        order.ToText(text);
        text.Replace(_T('='), _T('|'));
        CString key;
        key.Format(_T("Order%d"), row);
        WritePrivateProfileString(section, key, text, ini);
        ++count;
    }
    WriteInt(section, _T("Orders"), count, ini);
}

void CLoeView::RestoreFromSection()
{
    CGlobal* global = Global();
    if (global == nullptr || m_pFrame == nullptr)
        return;
    const CString& ini = global->LastStateIni;
    const CString& section = m_pFrame->SectionName;
    const CString account = GetPrivateProfileString(section, _T("Acct"), _T(""), ini);
    if (account.GetLength() <= LoeFieldsValueMax)
        m_strAcct = account;
    LoeFormFields fields;
    fields.Side = m_strSide;
    fields.Qty = m_nQty;
    fields.Tif = m_strTif;
    fields.StopType = m_strStopType;
    fields.StopPrice = m_dStopPrice;
    fields.Dest = m_strDest;
    fields.Active = m_bActive;
    if (LoeReadFields(GetPrivateProfileString(section, _T("Fields"), _T(""), ini), fields)) {
        m_strSide = fields.Side;
        m_nQty = fields.Qty;
        m_strTif = fields.Tif;
        m_strStopType = fields.StopType;
        m_dStopPrice = fields.StopPrice;
        m_strDest = fields.Dest;
        m_strPriceText = fields.Price;
    }
    m_bFilling = true;
    if (m_cbSide.GetSafeHwnd() != nullptr) {
        m_cbSide.SetCurSel(m_cbSide.FindStringExact(-1, m_strSide));
        CString qty;
        qty.Format(_T("%d"), m_nQty);
        m_edQty.SetWindowText(qty);
        m_cbTif.SetCurSel(m_cbTif.FindStringExact(-1, m_strTif));
        m_cbStopType.SetCurSel(m_strStopType.IsEmpty() ? -1 : m_cbStopType.FindStringExact(-1, m_strStopType));
        m_edStopPrice.SetWindowText(DoubleToString(m_dStopPrice, false));
        m_cbDest.SetCurSel(m_cbDest.FindStringExact(-1, m_strDest));
        m_cbAcct.SetCurSel(m_cbAcct.FindStringExact(-1, m_strAcct));
        if (m_cbPrice.GetSafeHwnd() != nullptr)
            m_cbPrice.m_combo.SetWindowText(m_strPriceText);
        m_ckKeep.SetCheck(BST_CHECKED);
        m_ckActive.SetCheck(fields.Active ? BST_CHECKED : BST_UNCHECKED);
    }
    m_bFilling = false;
    m_bActive = fields.Active;
    UpdateSideIcon();
    LoadOrders();
}

void CLoeView::LoadOrders()
{
    CGlobal* global = Global();
    if (global == nullptr || m_pFrame == nullptr)
        return;
    const CString& ini = global->LastStateIni;
    const CString& section = m_pFrame->SectionName;
    m_SymbolRows.clear();
    m_BaseSymbolRows.clear();
    m_MarkedRows.clear();
    m_Grid.SetRowCount(1);
    const int count = static_cast<int>(GetPrivateProfileInt(section, _T("Orders"), 0, ini));
    CQuoteRqstMsg request;
    for (int i = 1; i <= count && i <= 10000; ++i) {
        CString key;
        key.Format(_T("Order%d"), i);
        CString text = GetPrivateProfileString(section, key, _T(""), ini);
        if (text.IsEmpty() || text.GetLength() > LoeOrderValueMax)
            continue;
        text.Replace(_T('|'), _T('='));
        CStagedOrder order;
        order.Reset();
        // A record that does not read to its end is no order: no row.
        if (!order.FromText(text.GetString()) || order.Symbol.IsEmpty())
            continue;
        AddStagedOrderRow(order);
        CString base, exchange;
        if (!global->SplitSymbolExchange(order.Symbol, base, exchange))
            base = order.Symbol;
        request.AddSym(qel::WideToAnsi(base).GetString(), qel::WideToAnsi(exchange).GetString());
    }
    SendQuoteRequest(request);
    RebuildSymbolMaps();
    RecolourRows();
}

void CLoeView::OnSettings()
{
    CGlobal* global = Global();
    if (global == nullptr || m_pFrame == nullptr)
        return;
    CLoeSettingsDlg dialog(this, m_pFrame);
    const int token = m_pFrame->GetFrameId();
    if (global->DoModalDialog(&dialog, true) != IDOK || global->FindFrameById(token) == nullptr)
        return;
    m_bNotSentBox = dialog.m_bNotSentBox != 0;
    for (int i = 0; i < ColumnCount && i < m_Grid.GetColumnCount(); ++i) {
        if (dialog.m_Columns[i].Width < 0)
            continue;
        m_Grid.SetColumnWidth(i, dialog.m_Columns[i].Width);
        m_Grid.ResetScrollBars();
    }
    m_Grid.Invalidate();
    // The window's section keeps the choice at once.
    const CString& ini = global->LastStateIni;
    const CString& section = m_pFrame->SectionName;
    WriteInt(section, _T("NotSentBox"), m_bNotSentBox ? 1 : 0, ini);
    SaveColumns(section);
}
