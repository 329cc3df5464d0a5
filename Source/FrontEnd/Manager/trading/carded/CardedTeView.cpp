// The carded trade entry view's set-up, saved state and drawing.
#include "FrontEnd/Manager/trading/carded/CardedTeFrame.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/trading/carded/CardedTeIds.h"
#include "Platform/Core/Profile.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/DataExchange.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/WinUser.h"

#include <algorithm>

namespace {

// The ids go to m_Keys by position. One id too many does not compile, but one too few leaves a 0
// at the end, for which DDX_Control finds no button.
constexpr int KeyIds[CCardedTeView::KeyCount] = {
    IDC_CTE_QTY_1,   IDC_CTE_QTY_2,     IDC_CTE_QTY_3,    IDC_CTE_QTY_4,     IDC_CTE_QTY_5,   IDC_CTE_QTY_6,
    IDC_CTE_QTY_7,   IDC_CTE_QTY_8,     IDC_CTE_QTY_9,    IDC_CTE_QTY_0,     IDC_CTE_QTY_00,  IDC_CTE_QTY_000,
    IDC_CTE_QTY_BACK, IDC_CTE_QTY_CLEAR, IDC_CTE_PRICE_1, IDC_CTE_PRICE_2,  IDC_CTE_PRICE_3, IDC_CTE_PRICE_4,
    IDC_CTE_PRICE_5, IDC_CTE_PRICE_6,   IDC_CTE_PRICE_7,  IDC_CTE_PRICE_8,   IDC_CTE_PRICE_9, IDC_CTE_PRICE_0,
    IDC_CTE_PRICE_POINT, IDC_CTE_PRICE_BACK, IDC_CTE_PRICE_CLEAR,
};
constexpr UINT IdsTradeSent = 4910;
// Both lengths are used less one: a default keeps at most 255 characters, the list of acronyms
// 1023.
constexpr int DefaultLength = 256;
constexpr int AcronymLength = 1024;

// A combo's text both ways: its edit text (a drop-down list selects the
// entry of that text exactly, or none), never a prefix's entry.
void ExchangeComboText(CDataExchange* pDX, CComboBox& combo, CString& value)
{
    if (combo.GetSafeHwnd() == nullptr)
        return;
    if (pDX->m_bSaveAndValidate) {
        combo.GetWindowText(value);
        // A selected entry stands in when the combo reports no text of its own.
        if (value.IsEmpty() && combo.GetCurSel() >= 0)
            combo.GetLBText(combo.GetCurSel(), value);
        return;
    }
    const int index = value.IsEmpty() ? CB_ERR : combo.FindStringExact(-1, value);
    // Selecting CB_ERR clears the selection and the edit box with it, so a text that is not in the
    // list can only be set after this call.
    combo.SetCurSel(index);
    if (index == CB_ERR)
        combo.SetWindowText(value);
}

} // namespace

void FillAccountCombo(CComboBox& combo, const CGlobal* global)
{
    if (combo.GetSafeHwnd() == nullptr)
        return;
    combo.ResetContent();
    if (global == nullptr)
        return;
    // The names are measured in the combo's own font. The device context's former font is put back
    // below, before the context is destroyed.
    CClientDC dc(&combo);
    CFont* old = dc.SelectObject(combo.GetFont());
    int widest = 0;
    const auto& accounts = global->Cache.m_mapAccounts;
    for (POSITION pos = accounts.GetStartPosition(); pos != nullptr;) {
        CString name;
        CAcctItem* account = nullptr;
        accounts.GetNextAssoc(pos, name, account);
        if (name.IsEmpty())
            continue;
        combo.AddString(name);
        widest = std::max(widest, static_cast<int>(dc.GetTextExtent(name).cx));
    }
    dc.SelectObject(old);
    // The list is widened but never narrowed: a longest name of 180 and a scroll bar of 17 need
    // 197, which replaces a width of 120 and leaves one of 250 alone.
    const int width = widest + ::GetSystemMetrics(SM_CXVSCROLL);
    if (width > combo.GetDroppedWidth())
        combo.SetDroppedWidth(static_cast<UINT>(width));
}

void FillAcronymCombo(CComboBox& combo, const CString& section, const CString& ini)
{
    if (combo.GetSafeHwnd() == nullptr)
        return;
    combo.ResetContent();
    const CString items = GetPrivateProfileString(section, _T("Acronym"), _T(""), ini).Left(AcronymLength - 1);
    // Empty items are skipped, including the one after the closing comma that SaveAcronyms writes:
    // "AB,,CD," adds "AB" and "CD". A last item without a comma runs to the end of the text.
    for (int start = 0; start < items.GetLength();) {
        int comma = items.Find(_T(','), start);
        if (comma < 0)
            comma = items.GetLength();
        const CString item = items.Mid(start, comma - start);
        if (!item.IsEmpty())
            combo.AddString(item);
        start = comma + 1;
    }
}

IMPLEMENT_DYNCREATE(CCardedTeView, CFormView)

BEGIN_MESSAGE_MAP(CCardedTeView, CFormView)
    ON_WM_CTLCOLOR()
    ON_WM_SIZE()
    ON_COMMAND(ID_CTE_SYMBOL_LIST, &CCardedTeView::OnSymbolListCommand)
    ON_COMMAND(ID_CTE_CONTRA_LIST, &CCardedTeView::OnContraListCommand)
    ON_COMMAND(ID_CTE_SETTINGS, &CCardedTeView::OnSettingsCommand)
END_MESSAGE_MAP()

CCardedTeView::CCardedTeView() : CFormView(IDD_CARDED_TE_FORM), m_SideBrush(std::make_unique<CBrush>())
{
    // The form's spins are common controls.
    InitCommonControls();
    // Gives OnCtlColor a brush to return before the first call of UpdateSideColours.
    m_SideBrush->CreateSolidBrush(m_SideBackColour);
    m_SentPopup.SetTimeout(static_cast<int>(PopupMs));
}

CCardedTeView::~CCardedTeView()
{
    // The frame's pointer is cleared only while it still names this view, so another view that has
    // taken its place stays connected.
    if (m_Frame != nullptr && m_Frame->m_pView == this)
        m_Frame->m_pView = nullptr;
}

CGlobal* CCardedTeView::Global() const
{
    // Until OnInitialUpdate has found the frame, the program's instance is used directly.
    return m_Frame != nullptr ? m_Frame->Global() : CGlobal::Instance();
}

void CCardedTeView::DoDataExchange(CDataExchange* pDX)
{
    CFormView::DoDataExchange(pDX);
    // The controls come before the texts, because ExchangeComboText works on the combo windows and
    // skips one that is not attached. DDX_Control attaches a control on the first pass and leaves
    // it alone on later ones.
    DDX_Control(pDX, IDC_CTE_SIDE, m_SideEdit);
    DDX_Control(pDX, IDC_CTE_QTY, m_QtyEdit);
    DDX_Control(pDX, IDC_CTE_SYMBOL, m_SymbolCombo);
    DDX_Control(pDX, IDC_CTE_PRICE, m_PriceEdit);
    DDX_Control(pDX, IDC_CTE_CONTRA, m_ContraCombo);
    DDX_Control(pDX, IDC_CTE_ACRONYM, m_AcronymCombo);
    DDX_Control(pDX, IDC_CTE_ACCOUNT, m_AccountCombo);
    DDX_Control(pDX, IDC_CTE_SYMBOL_LIST, m_SymbolList);
    DDX_Control(pDX, IDC_CTE_CONTRA_LIST, m_ContraList);
    for (int i = 0; i < KeyCount; ++i)
        DDX_Control(pDX, KeyIds[i], m_Keys[i]);
    DDX_Control(pDX, IDC_CTE_QTY_SPIN, m_QtySpin);
    DDX_Control(pDX, IDC_CTE_PRICE_SPIN, m_PriceSpin);
    DDX_Control(pDX, IDC_CTE_SEND, m_SendButton);
    DDX_Text(pDX, IDC_CTE_SIDE, m_SideText);
    DDX_Text(pDX, IDC_CTE_QTY, m_QtyText);
    DDX_Text(pDX, IDC_CTE_PRICE, m_PriceText);
    ExchangeComboText(pDX, m_SymbolCombo, m_SymbolText);
    ExchangeComboText(pDX, m_ContraCombo, m_ContraText);
    ExchangeComboText(pDX, m_AcronymCombo, m_AcronymText);
    ExchangeComboText(pDX, m_AccountCombo, m_AccountText);
}

// ------------------------------------------------------------- set-up

void CCardedTeView::OnInitialUpdate()
{
    // The base call runs the first data exchange, which attaches the controls that the steps below
    // work on.
    CFormView::OnInitialUpdate();
    m_Frame = dynamic_cast<CCardedTeFrame*>(GetParentFrame());
    if (m_Frame != nullptr)
        m_Frame->m_pView = this;
    // The order matters: m_Frame supplies the section to read, the defaults must be loaded before
    // ResetTicket shows them, and the combos must be filled before it looks for their entries.
    LoadSettings();
    InitControls();
    ResetTicket();
    FitFrameToForm();
    if (m_Frame != nullptr)
        m_Frame->RecalcLayout(TRUE);
}

void CCardedTeView::LoadSettings()
{
    CGlobal* global = Global();
    if (global == nullptr || m_Frame == nullptr)
        return;
    const CString& section = m_Frame->SectionName;
    const CString& ini = global->LastStateIni;
    const auto read = [&](LPCTSTR key) { return GetPrivateProfileString(section, key, _T(""), ini).Left(DefaultLength - 1); };
    m_DefQty = read(_T("DefQty"));
    m_DefSym = read(_T("DefSym"));
    m_DefContra = read(_T("DefContra"));
    m_DefAck = read(_T("DefAck"));
    m_DefAcct = read(_T("DefAcct"));
    // SaveSettings does not write these two flags to the "-0" section, so a window opened from a
    // template section keeps the values it has.
    if (!m_Frame->IsTemplateSection()) {
        m_Frame->TabStop = GetPrivateProfileInt(section, _T("Tabstop"), 0, ini) != 0;
        m_Frame->Topmost = GetPrivateProfileInt(section, _T("Topmost"), 0, ini) != 0;
        m_Frame->ApplyTopmost();
    }
}

void CCardedTeView::InitControls()
{
    CGlobal* global = Global();
    FillAccounts();
    FillAcronyms();
    LoadList(1);
    LoadList(2);
    for (CQelSpinButtonCtrl* spin : {&m_QtySpin, &m_PriceSpin}) {
        // The spins serve only for their up and down notifications, not for their position.
        // Starting at 16383, the middle of 0 to 32767, leaves room for steps both ways.
        spin->SetRange32(0, 0x7FFF);
        spin->SetPos32(0x3FFF);
    }
    if (global != nullptr) {
        const CSettings& settings = global->Settings;
        // Taken when the window is set up; the frame's OnSettingsChanged does nothing, so changed
        // increments reach windows opened later.
        m_QtyEdit.SetMinAmt(settings.QtyInc);
        m_PriceEdit.SetIncAmt(settings.PriceInc);
        m_PriceEdit.SetIncAmtLR(settings.PriceIncLR);
        m_PriceEdit.SetShiftIncAmt(settings.PriceIncShift);
        m_PriceEdit.SetShiftIncAmtLR(settings.PriceIncLRShift);
    }
    m_PriceEdit.SetDecimal(true);
    // The keys draw their texts.
    for (CThemedImageButton& key : m_Keys)
        if (key.GetSafeHwnd() != nullptr)
            key.ModifyStyle(BS_ICON, 0);
    // The test of the popup's window keeps it from being created twice. The place given here is
    // provisional, as ShowSentPopup sets it again each time.
    if (m_SendButton.GetSafeHwnd() != nullptr && m_SentPopup.GetSafeHwnd() == nullptr) {
        CRect send;
        m_SendButton.GetWindowRect(&send);
        m_SentPopup.Create(CPoint(send.left - 4, send.top + 4), this, CPopupText::kRightJustify);
        m_SentPopup.SetWindowText(LoadResString(IdsTradeSent));
        m_SentPopup.SetTimeout(static_cast<int>(PopupMs));
    }
}

void CCardedTeView::FillAccounts()
{
    FillAccountCombo(m_AccountCombo, Global());
}

void CCardedTeView::FillAcronyms()
{
    CGlobal* global = Global();
    if (global != nullptr && m_Frame != nullptr)
        FillAcronymCombo(m_AcronymCombo, m_Frame->SectionName, global->LastStateIni);
}

void CCardedTeView::SaveAcronyms(const CString& section)
{
    CGlobal* global = Global();
    if (global == nullptr || m_AcronymCombo.GetSafeHwnd() == nullptr)
        return;
    // Written in the order of the combo, each item with a comma after it, as in "AB,CD,". Acronyms
    // moved to the top by a send therefore come first when the list is loaded again.
    CString items;
    for (int i = 0; i < m_AcronymCombo.GetCount(); ++i) {
        CString item;
        m_AcronymCombo.GetLBText(i, item);
        items += item + _T(",");
    }
    WritePrivateProfileString(section, _T("Acronym"), items, global->LastStateIni);
}

void CCardedTeView::SaveSettings(bool templateMode)
{
    CGlobal* global = Global();
    if (global == nullptr || m_Frame == nullptr)
        return;
    CString section = m_Frame->SectionName;
    // In template mode only the window with the section "CardedTe-1" writes, and it writes to
    // "CardedTe-0"; for any other window the call ends without saving.
    if (templateMode) {
        if (section != _T("CardedTe-1"))
            return;
        section = _T("CardedTe-0");
    }
    const CString& ini = global->LastStateIni;
    const auto write = [&](LPCTSTR key, const CString& value) { WritePrivateProfileString(section, key, value, ini); };
    CString bars;
    // Title and menu are taken from the window as it stands, not from the flags read at creation.
    // A window with a title but no menu gives "1,0,0,0", which PreCreateWindow reads back.
    bars.Format(_T("%d,%d,%d,%d"), (m_Frame->GetStyle() & WS_CAPTION) != 0 ? 1 : 0,
                m_Frame->GetSafeHwnd() != nullptr && ::GetMenu(m_Frame->GetSafeHwnd()) != nullptr ? 1 : 0, 0, 0);
    write(_T("ControlBars"), bars);
    write(_T("DefQty"), m_DefQty);
    write(_T("DefSym"), m_DefSym);
    write(_T("DefContra"), m_DefContra);
    write(_T("DefAck"), m_DefAck);
    write(_T("DefAcct"), m_DefAcct);
    SaveAcronyms(section);
    if (section.Find(_T("-0")) < 0) {
        CString number;
        number.Format(_T("%d"), m_Frame->TabStop ? 1 : 0);
        write(_T("Tabstop"), number);
        number.Format(_T("%d"), m_Frame->Topmost ? 1 : 0);
        write(_T("Topmost"), number);
    }
    // A minimized or maximized window does not show its normal place, so the position saved
    // earlier is kept.
    if (m_Frame->GetSafeHwnd() != nullptr && !m_Frame->IsIconic() && !m_Frame->IsZoomed())
        m_Frame->SaveWindowPos();
}

void CCardedTeView::FitFrameToForm()
{
    if (m_Frame == nullptr || m_Frame->GetSafeHwnd() == nullptr || GetSafeHwnd() == nullptr)
        return;
    // The template's size in dialog units.
    CRect form(0, 0, FormWidth, FormHeight);
    // Turns dialog units into pixels by the form's font, so the result differs between systems and
    // needs the view's window to exist.
    MapDialogRect(&form);
    if (form.Width() <= 0 || form.Height() <= 0)
        return;
    CRect window, client;
    m_Frame->GetWindowRect(&window);
    GetClientRect(&client);
    // The frame grows by what the view's client area lacks, which leaves room for whatever title,
    // menu and borders it has: a frame 300 wide with a client area of 280 becomes 340 for a form
    // of 320.
    m_Frame->SetWindowPos(nullptr, 0, 0, window.Width() + form.Width() - client.Width(),
                          window.Height() + form.Height() - client.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// ------------------------------------------------------------- drawing

HBRUSH CCardedTeView::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    if (pWnd != nullptr && pWnd->GetDlgCtrlID() == IDC_CTE_SIDE) {
        // Both colours and the brush are needed: the back colour lies behind the letters, the
        // brush fills the rest of the box. The view goes on owning the brush, so it must outlive
        // the painting.
        pDC->SetTextColor(m_SideTextColour);
        pDC->SetBkColor(m_SideBackColour);
        return reinterpret_cast<HBRUSH>(m_SideBrush->GetSafeHandle());
    }
    return CFormView::OnCtlColor(pDC, pWnd, nCtlColor);
}

void CCardedTeView::OnSize(UINT nType, int cx, int cy)
{
    CFormView::OnSize(nType, cx, cy);
    // The base class can bring up scroll bars when the client area is smaller than the form, so
    // they are hidden after its call and not before.
    ShowScrollBar(SB_BOTH, FALSE);
}
