// The mini order entry form's state: construction, data exchange, start-up,
// the window's settings in its section, the loading of a symbol and the
// level 1 quote display.
#include "FrontEnd/Manager/trading/minioe/MiniOeFrame.h"

#include "FrontEnd/Manager/core/base/QuoteInfo.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/framework/controls/GuiFormat.h"
#include "FrontEnd/Manager/framework/controls/GuiSystem.h"
#include "FrontEnd/Manager/core/app/marketdata/SwRow.h"
#include "FrontEnd/Manager/trading/orders/FieldScan.h"
#include "FrontEnd/Manager/trading/minioe/MiniOeIds.h"
#include "FrontEnd/Messages/QuoteMsgs.h"
#include "Platform/Core/Convert.h"
#include "Platform/Core/Profile.h"
#include "Platform/Gui/DataExchange.h"
#include "Platform/Gui/Document.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/WinUser.h"

using qel::trading::CFieldScan;
using qel::trading::SixDecimals;

namespace {

// Holds the settings that are not tied to one window. SaveSettings writes it only from the window
// whose section is FirstLayoutSection.
constexpr LPCTSTR TemplateSection = _T("MiniOe-0");
constexpr LPCTSTR FirstLayoutSection = _T("MiniOe-1");
constexpr int TextLength = 255;
constexpr LPCTSTR DefaultSymColours = _T("24,24,24,230,230,230");
constexpr LPCTSTR DefaultQuoteColours = _T("45,45,45,230,230,230");

// Looks for "-0" anywhere in the name: "MiniOe-0" is the template, while "MiniOe-1" and
// "MiniOe-10" are window sections.
bool IsTemplate(const CString& section)
{
    return section.Find(_T("-0")) >= 0;
}

CString ReadText(LPCTSTR section, LPCTSTR key, LPCTSTR defaultText, LPCTSTR ini)
{
    return GetPrivateProfileString(section, key, defaultText, ini).Left(TextLength);
}

int ReadInt(LPCTSTR section, LPCTSTR key, int defaultValue, LPCTSTR ini)
{
    return static_cast<int>(GetPrivateProfileInt(section, key, defaultValue, ini));
}

void WriteInt(LPCTSTR section, LPCTSTR key, int value, LPCTSTR ini)
{
    CString text;
    text.Format(_T("%d"), value);
    WritePrivateProfileString(section, key, text, ini);
}

// "%d,%d,%d,%d,%d,%d" of a background and a text colour. An empty value
// gives 0 for all six and missing numbers are 0; a value holding anything
// but numbers, commas and blanks is no colour pair and gives the default.
void ReadColourPair(LPCTSTR section, LPCTSTR key, LPCTSTR defaultText, LPCTSTR ini, COLORREF& back, COLORREF& text)
{
    CString value = ReadText(section, key, defaultText, ini);
    const CString allowed = _T("0123456789+-, \t");
    // SpanIncluding returns the leading run of allowed characters, so a shorter result means there
    // is a foreign one: "24,x" gives "24,", 3 characters against 4, and the default is used.
    if (value.SpanIncluding(allowed).GetLength() != value.GetLength())
        value = defaultText;
    int rgb[6] = {};
    CFieldScan scan(value);
    for (int i = 0; i < 6; ++i) {
        if (i > 0)
            scan.Blanks().Literal(_T(','));
        scan.Int(rgb[i]);
    }
    // Only the low byte of each number is kept, so any integer gives a valid colour part: 256
    // becomes 0, 300 becomes 44 and -1 becomes 255.
    back = RGB(rgb[0] & 0xff, rgb[1] & 0xff, rgb[2] & 0xff);
    text = RGB(rgb[3] & 0xff, rgb[4] & 0xff, rgb[5] & 0xff);
}

} // namespace

// Lets the framework create the view from its run-time class, which requires a constructor without
// arguments.
IMPLEMENT_DYNCREATE(CMiniOeView, CFormView)

CMiniOeView::CMiniOeView()
    : CFormView(IDD_MINIOE_FORM), m_pbrSide(std::make_unique<CBrush>()), m_pbrSymbol(std::make_unique<CBrush>()),
      m_pbrQuotes(std::make_unique<CBrush>()), m_pbrAcctDest(std::make_unique<CBrush>()),
      m_pQuoteRow(std::make_unique<CSwRow>())
{
    // The brushes start out black so that each object holds a real brush before the section's
    // colours are read and LoadSettings calls RebuildBrushes.
    for (CBrush* brush : {m_pbrSide.get(), m_pbrSymbol.get(), m_pbrQuotes.get(), m_pbrAcctDest.get()})
        brush->CreateSolidBrush(0);
}

// The frame's pointer is cleared only if it still refers to this view, so a view that has taken
// its place stays linked.
CMiniOeView::~CMiniOeView()
{
    if (m_pFrame != nullptr && m_pFrame->m_pView == this)
        m_pFrame->m_pView = nullptr;
}

// Falls back to the global instance while no frame is linked, which is the case until
// OnInitialUpdate has found the parent. The result can be null, and callers check for it.
CGlobal* CMiniOeView::Global() const
{
    return m_pFrame != nullptr ? m_pFrame->Global() : CGlobal::Instance();
}

void CMiniOeView::DoDataExchange(CDataExchange* pDX)
{
    CFormView::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_MOE_BID_SIZE, m_stBidSize);
    DDX_Control(pDX, IDC_MOE_BID_PRICE, m_stBidPrice);
    DDX_Control(pDX, IDC_MOE_ASK_SIZE, m_stAskSize);
    DDX_Control(pDX, IDC_MOE_ASK_PRICE, m_stAskPrice);
    DDX_Control(pDX, IDC_MOE_DEST, m_edDest);
    DDX_Control(pDX, IDC_MOE_SYMBOL, m_edSymbol);
    DDX_Control(pDX, IDC_MOE_QTY, m_edQty);
    DDX_Control(pDX, IDC_MOE_PRICE, m_edPrice);
    DDX_Control(pDX, IDC_MOE_ACCOUNT, m_edAccount);
    DDX_Control(pDX, IDC_MOE_SIDE, m_edSide);
    // Each length check has to follow the transfer of its own field directly, because a failed
    // check puts the focus on the control exchanged last. The quantity is exchanged as text since
    // it may hold commas, which QtyOf removes.
    DDX_Text(pDX, IDC_MOE_ACCOUNT, m_strAccount);
    DDV_MaxChars(pDX, m_strAccount, 50);
    DDX_Text(pDX, IDC_MOE_DEST, m_strDest);
    DDV_MaxChars(pDX, m_strDest, 50);
    DDX_Text(pDX, IDC_MOE_PRICE, m_strPrice);
    DDV_MaxChars(pDX, m_strPrice, 50);
    DDX_Text(pDX, IDC_MOE_SIDE, m_strSide);
    DDV_MaxChars(pDX, m_strSide, 2);
    DDX_Text(pDX, IDC_MOE_SYMBOL, m_strSymbol);
    DDV_MaxChars(pDX, m_strSymbol, 50);
    DDX_Text(pDX, IDC_MOE_QTY, m_strQty);
    DDV_MaxChars(pDX, m_strQty, 15);
}

// The base class call comes first because its data exchange attaches the control members to their
// windows, and the limits below need those windows. The form is cleared before the settings are
// loaded, and the frame is fitted last.
void CMiniOeView::OnInitialUpdate()
{
    CFormView::OnInitialUpdate();
    if (CDocument* document = GetDocument())
        document->SetTitle(CString());
    // The cast gives null under any other kind of parent, so the other methods test m_pFrame
    // before they use it.
    m_pFrame = dynamic_cast<CMiniOeFrame*>(GetParentFrame());
    if (m_pFrame != nullptr)
        m_pFrame->m_pView = this;
    m_dropTarget.Register(this);
    for (CEdit* edit : {static_cast<CEdit*>(&m_edSymbol), static_cast<CEdit*>(&m_edAccount),
                        static_cast<CEdit*>(&m_edDest), static_cast<CEdit*>(&m_edSide),
                        static_cast<CEdit*>(&m_edQty), static_cast<CEdit*>(&m_edPrice)})
        edit->SetLimitText(50);
    // These two replace the general limit of 50 set in the loop and match the lengths checked in
    // DoDataExchange.
    m_edSide.SetLimitText(2);
    m_edQty.SetLimitText(15);
    ClearQuote();
    ClearForm(true);
    LoadSettings(true, ~0u);
    // Writes only the default quantities and prices, so a new window has its own copy in the ini
    // file from the start. A later LoadSettings that reads the section then prefers that copy to
    // the global settings.
    SaveSettings(false, false, true);
    UpdateSideColours();
    if (m_pFrame != nullptr) {
        m_pFrame->RecalcLayout();
        m_pFrame->FitToForm();
    }
}

// --------------------------------------------------------------- settings

void CMiniOeView::LoadSettings(bool readSection, unsigned int changeMask)
{
    // Works in two layers: changeMask picks which global settings are copied into the view, then,
    // with readSection, the window's section overrides them. A mask of 0x1 without readSection
    // changes only m_nQtyToOpen among the defaults; ~0u takes all groups.
    CGlobal* global = Global();
    if (global == nullptr)
        return;
    const CSettings& s = global->Settings;
    if (changeMask & 0x1)
        m_nQtyToOpen = s.QtyToOpen;
    if (changeMask & 0x2)
        m_strFlatSide = s.FlatPrice;
    if (changeMask & 0x4)
        m_nQtyToInc = s.QtyToInc;
    if (changeMask & 0x8)
        m_nQtyToClose = s.QtyToClose;
    if (changeMask & 0x10)
        m_bQtyIsClose = s.QtyIsClose;
    if (changeMask & 0x20) {
        m_strBuyPrice = s.BuyPrice;
        m_dBuyInc = s.BuyInc;
    }
    if (changeMask & 0x40) {
        m_strSellPrice = s.SellPrice;
        m_dSellInc = s.SellInc;
    }
    if (changeMask & 0x4000)
        m_bPriceDef = s.PriceDef;
    // The buy and sell values with the Pre suffix come from the global settings alone. DefPrices
    // has no fields for them, so the section cannot override them.
    if (changeMask & 0x8000) {
        m_strBuyPricePre = s.BuyPricePre;
        m_dBuyIncPre = s.BuyIncPre;
    }
    if (changeMask & 0x10000) {
        m_strSellPricePre = s.SellPricePre;
        m_dSellIncPre = s.SellIncPre;
    }
    const CString section = m_pFrame != nullptr ? m_pFrame->SectionName : CString(TemplateSection);
    const CString& ini = global->LastStateIni;
    if (readSection) {
        ReadColourPair(section, _T("SkinSymColor"), DefaultSymColours, ini, m_clrSkinSymBack, m_clrSkinSymText);
        ReadColourPair(section, _T("SkinAcctDestColor"), DefaultSymColours, ini, m_clrAcctDestBack, m_clrAcctDestText);
        ReadColourPair(section, _T("SkinQuotesColor"), DefaultQuoteColours, ini, m_clrQuotesBack, m_clrQuotesText);
        // The current symbol colours start from the skin pair but are kept apart from it.
        // SaveSettings writes the skin pair, so a change to the current colours does not reach the
        // ini file.
        m_clrSymBack = m_clrSkinSymBack;
        m_clrSymText = m_clrSkinSymText;
        RebuildBrushes();
        m_bToolTips = ReadInt(section, _T("ToolTips"), 0, ini) != 0;
        m_bCommas = ReadInt(section, _T("Commas"), 0, ini) != 0;
        m_edQty.SetCommas(m_bCommas);
        // These values belong to one window, so they are neither read from nor written to the
        // template section.
        if (!IsTemplate(section) && m_pFrame != nullptr) {
            m_pFrame->LinkGroup = ReadInt(section, _T("LinkGroup"), 0, ini);
            m_pFrame->FocusWindow = ReadInt(section, _T("FocusWnd"), 0, ini) != 0;
            m_pFrame->TabStop = ReadInt(section, _T("Tabstop"), 0, ini) != 0;
            m_pFrame->Topmost = ReadInt(section, _T("Topmost"), 0, ini) != 0;
            m_pFrame->ApplyTopmost();
            // The mode can only be toggled, so the call is made just when the section has it on
            // and the window has it off. A saved 0 does not switch off a mode that is already on.
            if (ReadInt(section, _T("QuickOeMode"), 0, ini) != 0 && !m_bQuickOeMode)
                ToggleQuickOeMode();
            const CString place = ReadText(section, _T("RqDlgPos"), _T(""), ini);
            int x = 0, y = 0;
            // Expects two numbers with a blank between them, as SaveSettings writes them, for
            // example "120 300". An empty or partial value leaves the position as it was.
            if (CFieldScan(place).Int(x).Int(y).Complete())
                m_ptRqDlg = POINT{x, y};
            CString current;
            // The current values, in the saved format, serve as the default text, so a missing key
            // reads back what the view already holds.
            current.Format(_T("%d,%d,%d,%d"), m_nQtyToOpen, m_nQtyToClose, m_nQtyToInc, m_bQtyIsClose ? 1 : 0);
            const CString quantities = ReadText(section, _T("DefQuantities"), current, ini);
            // The numbers are read into locals and taken over only if the whole value parses. A
            // value such as "100,50" changes none of the four. The order (open, close, step,
            // is-close flag) has to match the one in SaveSettings.
            int open = 0, close = 0, inc = 0, isClose = 0;
            if (CFieldScan(quantities)
                    .Int(open).Literal(_T(',')).Int(close).Literal(_T(',')).Int(inc).Literal(_T(',')).Int(isClose)
                    .Complete()) {
                m_nQtyToOpen = open;
                m_nQtyToClose = close;
                m_nQtyToInc = inc;
                m_bQtyIsClose = isClose != 0;
            }
            m_bPriceDef = ReadInt(section, _T("PriceDef"), m_bPriceDef ? 1 : 0, ini) != 0;
            CString currentPrices;
            // The order is flat, buy and sell price, then the buy and sell increments. The same
            // format is written by SaveSettings and parsed below, so the three places have to
            // change together.
            currentPrices.Format(_T(" %s, %s, %s,%s,%s"), m_strFlatSide.GetString(), m_strBuyPrice.GetString(),
                                 m_strSellPrice.GetString(), SixDecimals(m_dBuyInc).GetString(),
                                 SixDecimals(m_dSellInc).GetString());
            const CString prices = ReadText(section, _T("DefPrices"), currentPrices, ini);
            // Field by field and without the locale; a value that does not
            // read whole keeps the defaults.
            CString flat, buy, sell;
            double buyInc = 0, sellInc = 0;
            if (CFieldScan(prices)
                    .Blanks().Text(flat, _T(','), TextLength)
                    .Literal(_T(',')).Blanks().Text(buy, _T(','), TextLength)
                    .Literal(_T(',')).Blanks().Text(sell, _T(','), TextLength)
                    .Literal(_T(',')).Double(buyInc)
                    .Literal(_T(',')).Double(sellInc)
                    .Complete()) {
                m_strFlatSide = flat;
                m_strBuyPrice = buy;
                m_strSellPrice = sell;
                m_dBuyInc = buyInc;
                m_dSellInc = sellInc;
            }
        }
    }
    // From here on the steps run on each call, even when only some global settings changed and the
    // section was not read.
    m_edPrice.SetDecimal(true);
    if (m_pFrame != nullptr)
        m_pFrame->UpdateIcon();
    if (GetSafeHwnd() != nullptr)
        EnableToolTips(m_bToolTips ? TRUE : FALSE);
    // The steps are set last, when the quantities, prices and increments of both layers are in
    // place.
    SetPriceSteps(m_pQuoteRow->Symbol);
    SetQtySteps(m_pQuoteRow->Symbol);
}

// The three flags narrow or extend the save: releaseQuote also gives up the quote request,
// templateSection writes the template in place of the window's section, and defaultsOnly stops
// after the default quantities and prices.
void CMiniOeView::SaveSettings(bool releaseQuote, bool templateSection, bool defaultsOnly)
{
    CGlobal* global = Global();
    if (global == nullptr || m_pFrame == nullptr)
        return;
    CString section = m_pFrame->SectionName;
    if (templateSection) {
        // Only the first window may write the template, so other windows cannot overwrite it with
        // their own look. They return before anything is written or released.
        if (section != FirstLayoutSection)
            return;
        section = TemplateSection;
    }
    const CString& ini = global->LastStateIni;
    if (releaseQuote)
        m_pFrame->RequestQuote(m_pQuoteRow->Symbol, false, false);
    const bool windowSection = !IsTemplate(section);
    // The defaults are written for window sections only, so a call with both templateSection and
    // defaultsOnly writes nothing.
    if (windowSection) {
        CString quantities;
        quantities.Format(_T("%d,%d,%d,%d"), m_nQtyToOpen, m_nQtyToClose, m_nQtyToInc, m_bQtyIsClose ? 1 : 0);
        WritePrivateProfileString(section, _T("DefQuantities"), quantities, ini);
        CString prices;
        prices.Format(_T(" %s, %s, %s,%s,%s"), m_strFlatSide.GetString(), m_strBuyPrice.GetString(),
                      m_strSellPrice.GetString(), SixDecimals(m_dBuyInc).GetString(),
                      SixDecimals(m_dSellInc).GetString());
        WritePrivateProfileString(section, _T("DefPrices"), prices, ini);
        WriteInt(section, _T("PriceDef"), m_bPriceDef ? 1 : 0, ini);
    }
    if (defaultsOnly)
        return;
    // WS_CAPTION is made of two style bits, so the whole mask is compared: a window with only a
    // border would pass a plain non-zero test. If the window does not exist, the remembered flag
    // is saved.
    const bool caption = m_pFrame->GetSafeHwnd() != nullptr ? (m_pFrame->GetStyle() & WS_CAPTION) == WS_CAPTION
                                                            : m_pFrame->ShowTitle;
    const bool menu = m_pFrame->GetSafeHwnd() != nullptr ? ::GetMenu(m_pFrame->GetSafeHwnd()) != nullptr
                                                         : m_pFrame->ShowMenu;
    CString bars;
    // A caption without a menu is written as "1,0,0,0"; the last two fields are fixed.
    bars.Format(_T("%d,%d,0,0"), caption ? 1 : 0, menu ? 1 : 0);
    WritePrivateProfileString(section, _T("ControlBars"), bars, ini);
    WriteInt(section, _T("Commas"), m_bCommas ? 1 : 0, ini);
    WriteInt(section, _T("ToolTips"), m_bToolTips ? 1 : 0, ini);
    WritePrivateProfileColorPair(section, _T("SkinSymColor"), m_clrSkinSymBack, m_clrSkinSymText, ini);
    WritePrivateProfileColorPair(section, _T("SkinAcctDestColor"), m_clrAcctDestBack, m_clrAcctDestText, ini);
    WritePrivateProfileColorPair(section, _T("SkinQuotesColor"), m_clrQuotesBack, m_clrQuotesText, ini);
    if (windowSection) {
        // An empty symbol is not written, so the one saved before stays in the section and
        // LoadSavedSymbol can still find it.
        if (!m_pQuoteRow->Symbol.IsEmpty())
            WritePrivateProfileString(section, _T("Symbol"), m_pQuoteRow->Symbol, ini);
        WriteInt(section, _T("LinkGroup"), m_pFrame->LinkGroup, ini);
        WriteInt(section, _T("FocusWnd"), m_pFrame->FocusWindow ? 1 : 0, ini);
        WriteInt(section, _T("Tabstop"), m_pFrame->TabStop ? 1 : 0, ini);
        WriteInt(section, _T("Topmost"), m_pFrame->Topmost ? 1 : 0, ini);
        WriteInt(section, _T("QuickOeMode"), m_bQuickOeMode ? 1 : 0, ini);
        CString place;
        place.Format(_T("%d %d"), m_ptRqDlg.x, m_ptRqDlg.y);
        WritePrivateProfileString(section, _T("RqDlgPos"), place, ini);
    }
    // The rectangle of a minimised or maximised window is not its normal place, so the position
    // saved earlier is kept in those states.
    if (m_pFrame->GetSafeHwnd() != nullptr && !m_pFrame->IsIconic() && !m_pFrame->IsZoomed()) {
        CRect rect;
        m_pFrame->GetWindowRect(&rect);
        CString placement;
        // The value holds two corners, not a size. A window from 100,50 to 400,250 with a
        // WidthAdjust of 10 and a HeightAdjust of 0 gives "100 50 410 250".
        placement.Format(_T("%d %d %d %d"), rect.left, rect.top, rect.right + m_pFrame->WidthAdjust,
                         rect.bottom + m_pFrame->HeightAdjust);
        WritePrivateProfileString(section, _T("WindowPos"), placement, ini);
    }
    // A null value deletes the key from the section.
    WritePrivateProfileString(section, _T("InitValues"), nullptr, ini);
}

// ----------------------------------------------------------------- symbols

void CMiniOeView::LoadSymbol(CString symbol, bool force, bool broadcast)
{
    // Switches the window to another symbol: releases the old quote request, resets the row and
    // the display, asks for the new quote and tells the link group. The quote itself arrives
    // later, through ShowQuoteReply.
    CGlobal* global = Global();
    if (m_pFrame == nullptr || global == nullptr)
        return;
    m_pFrame->m_dLinkPrice = 0;
    // An empty argument means the text in the symbol box, so a caller that wants no symbol has to
    // empty the box first.
    if (symbol.IsEmpty())
        m_edSymbol.GetWindowText(symbol);
    // Nothing is done if both the row and the frame already show the symbol. Actions waiting for
    // it survive, because the check that drops them comes after this return. With force the reload
    // goes ahead.
    if (!force && symbol == m_pQuoteRow->Symbol && symbol == m_pFrame->GetDisplaySymbol())
        return;
    // A symbol change drops what waited for another symbol's quote.
    if (symbol.CompareNoCase(m_strPendingSymbol) != 0)
        DropPendingActions();
    // The old request is released before the row takes the new symbol. The same call with both
    // flags true asks for the new quote further down.
    m_pFrame->RequestQuote(m_pFrame->GetDisplaySymbol(), false, false);
    m_pQuoteRow->Reset();
    m_pQuoteRow->Symbol = symbol;
    m_pFrame->m_bApplyDefaults = true;
    ClearQuote();
    // With any other value of this setting the form keeps its entries over a change of symbol,
    // unless the load is forced.
    if (force || global->Settings.LevelTwoSymAcctChg == 0)
        ClearForm(force || m_bPriceDef);
    m_pFrame->m_nPosition = 0;
    m_pFrame->RequestQuote(symbol, true, true);
    UpdateSymbolColours();
    // Only windows with a link group above 0 pass the symbol on. The frame hands itself over as
    // the sender.
    if (broadcast && m_pFrame->LinkGroup > 0)
        global->Services.BroadcastLinkSymbol(symbol, CString(), m_pFrame->LinkGroup, nullptr, m_pFrame);
}

// Runs only for a window section without a loaded symbol, so it cannot replace one that is already
// there. The symbol goes through the box, where LoadSymbol picks it up, and is not broadcast, so
// restoring a window leaves its link group alone.
void CMiniOeView::LoadSavedSymbol()
{
    CGlobal* global = Global();
    if (global == nullptr || m_pFrame == nullptr || !m_pQuoteRow->Symbol.IsEmpty()
        || IsTemplate(m_pFrame->SectionName))
        return;
    const CString symbol = ReadText(m_pFrame->SectionName, _T("Symbol"), _T(""), global->LastStateIni);
    m_edSymbol.SetWindowText(symbol);
    LoadSymbol(CString(), false, false);
}

void CMiniOeView::LoadInitSymbol()
{
    CGlobal* global = Global();
    if (global == nullptr || m_pFrame == nullptr)
        return;
    m_edSymbol.SetWindowText(m_pFrame->m_strInitSymbol);
    // When quick mode is to start by itself, the toggle takes the place of the load and LoadSymbol
    // is not called from here. That needs the setting on, the mode still off and section number 0.
    if (global->Settings.QuickOEAutoEnable && !m_bQuickOeMode && m_pFrame->SectionNumber() == 0)
        ToggleQuickOeMode();
    else
        LoadSymbol(CString(), false, true);
}

// Loads only on a real change from the row's symbol. The comparison is case sensitive, so the same
// letters in another case count as a change.
void CMiniOeView::LoadTypedSymbol(CString symbol)
{
    if (symbol.IsEmpty())
        m_edSymbol.GetWindowText(symbol);
    if (symbol != m_pQuoteRow->Symbol)
        LoadSymbol(symbol, false, true);
}

// ------------------------------------------------------------------ quotes

CString& CMiniOeView::ShownQuoteText(const CStatic& field)
{
    // The position in this array is the index into m_strShownQuote. FlushQuoteTexts lists the
    // fields in the same order; if only one of the two were changed, texts would land in the wrong
    // fields.
    const CStatic* fields[] = {&m_stBidPrice, &m_stBidSize, &m_stAskSize, &m_stAskPrice};
    for (int i = 0; i < 4; ++i)
        if (fields[i] == &field)
            return m_strShownQuote[i];
    // A control that is not one of the four gets the spare fifth slot, which FlushQuoteTexts does
    // not write out.
    return m_strShownQuote[4];
}

// Writes out the texts that were stored while the window was hidden. It does nothing until the bid
// price field is visible, and the pending flag stays set until then.
void CMiniOeView::FlushQuoteTexts()
{
    if (!m_bQuoteTextsPending || m_stBidPrice.GetSafeHwnd() == nullptr || !m_stBidPrice.IsWindowVisible())
        return;
    m_bQuoteTextsPending = false;
    CStatic* fields[] = {&m_stBidPrice, &m_stBidSize, &m_stAskSize, &m_stAskPrice};
    for (int i = 0; i < 4; ++i)
        if (fields[i]->GetSafeHwnd() != nullptr && !m_strShownQuote[i].IsEmpty())
            fields[i]->SetWindowText(m_strShownQuote[i]);
}

void CMiniOeView::SetQuoteText(CStatic& field, const CString& text)
{
    if (field.GetSafeHwnd() == nullptr)
        return;
    // The text last given to each quote static: an unchanged one is not set
    // again (reading it back would cost a message of its own).
    CString& shown = ShownQuoteText(field);
    if (shown == text)
        return;
    // The text is stored before the visibility test, so a hidden window remembers the latest value
    // of each field and the values in between are never drawn.
    shown = text;
    // A hidden window takes its quote texts when it is shown.
    if (!field.IsWindowVisible()) {
        m_bQuoteTextsPending = true;
        return;
    }
    // Texts left over from the hidden time go out first, so the other fields do not stay stale
    // beside this one.
    FlushQuoteTexts();
    field.SetWindowText(text);
    // A shown field is repainted at once, not at the next refresh.
    field.Invalidate(FALSE);
    // Invalidate alone would leave the painting to a later message; UpdateWindow has it done
    // before this call returns.
    field.UpdateWindow();
    ++QuoteRepaints;
}

// Returns 1 if the reply cannot be used, otherwise the reply's level, even when the item is for
// another symbol. Whether it matched is told by m_bReplyMatched, which is reset on each call.
int CMiniOeView::ShowQuoteReply(CQuoteRplyMsg* reply)
{
    m_bReplyMatched = false;
    CGlobal* global = Global();
    if (reply == nullptr || global == nullptr || m_pFrame == nullptr)
        return 1;
    const CQuoteItem* item = reply->GetFirstQuoteItem();
    if (item == nullptr)
        return 1;
    CString base, exchange;
    global->SplitSymbolExchange(m_pQuoteRow->Symbol, base, exchange);
    const CString itemSymbol = qel::AnsiToWide(item->Sym);
    // The item answers the symbol asked for: the same base and the same
    // exchange ("*" for none).
    if (itemSymbol == base && exchange.GetLength() == 1 && exchange[0] == static_cast<TCHAR>(item->QuoteSource)) {
        m_bReplyMatched = true;
        bool quoteAccess = false, displayAccess = false;
        global->StationCfg.GetExchangeAccess(item->ExchangeId, quoteAccess, displayAccess);
        m_pQuoteRow->QuotesPermitted = quoteAccess;
        m_pQuoteRow->BidAskPermitted = displayAccess;
        // Setting the text loses the selection. If the trader is in the symbol box, all of it is
        // selected again, so the next key replaces the symbol.
        const bool focused = ::GetFocus() == m_edSymbol.GetSafeHwnd();
        m_edSymbol.SetWindowText(itemSymbol);
        if (focused)
            m_edSymbol.SetSel(0, -1);
        // The row's symbol is rebuilt from the reply, and that joined form is the key for the
        // quote cache.
        m_pQuoteRow->Symbol = global->JoinSymbolExchange(itemSymbol, exchange[0]);
        CQuoteInfo* record = nullptr;
        if (!global->Cache.m_mapQuoteInfo.Lookup(m_pQuoteRow->Symbol, record))
            record = nullptr;
        // The row points to the cache's record, not to a copy, so ShowQuoteUpdate sees its later
        // changes. Without a record the pointer is null, and updates are ignored.
        m_pQuoteRow->Quote = record;
        m_pFrame->UpdateTitle();
        // The defaults are held back while a hot key waits for this quote, so they do not change
        // the form under it.
        if (!m_bPendingHotKeyLoad && !m_bPendingHotKeySend && global->Settings.LevelTwoSymAcctChg == 0)
            ApplySymbolDefaults(true, false, CString());
        m_pFrame->m_dLinkPrice = 0;
        UpdateSymbolColours();
        if (record != nullptr) {
            // The two rights are separate: quote access allows the direction mark, display access
            // the bid and ask. A change of 0.25 gives 'U', -0.25 gives 'D' and 0 gives '?'.
            if (quoteAccess)
                m_pQuoteRow->DirChg = record->Change > 0 ? 'U' : record->Change < 0 ? 'D' : '?';
            if (displayAccess) {
                const bool lots = global->Settings.SizeHundreds;
                SetQuoteText(m_stBidPrice, global->FormatPrice(record->BidPrice));
                SetQuoteText(m_stAskPrice, global->FormatPrice(record->AskPrice));
                SetQuoteText(m_stBidSize, ConvertSize(record->BidSize, lots, false));
                SetQuoteText(m_stAskSize, ConvertSize(record->AskSize, lots, false));
            }
        }
        Invalidate(FALSE);
        SetPriceSteps(m_pQuoteRow->Symbol);
        SetQtySteps(m_pQuoteRow->Symbol);
    }
    return reply->Level;
}

// Handles the updates that follow a matched reply. Until ShowQuoteReply has set the row's record
// there is nothing to compare with, and the message is dropped.
void CMiniOeView::ShowQuoteUpdate(const CQuoteMsg* msg)
{
    CGlobal* global = Global();
    const CQuoteInfo* record = m_pQuoteRow->Quote;
    if (msg == nullptr || global == nullptr || record == nullptr)
        return;
    // Exchange id 127 passes without the access check; any other id needs the station's right.
    if (msg->ExchangeId != 127 && !global->StationCfg.GetExchangeAccess(msg->ExchangeId))
        return;
    // The source is compared as well as the symbol, because the same base symbol can be quoted by
    // more than one source.
    if (msg->Sym != record->Sym || msg->QuoteSource != record->QuoteSource)
        return;
    const bool lots = global->Settings.SizeHundreds;
    // Prices are taken from the cache record and the message only says which side is valid, so the
    // record has to be updated before this call. The sizes below come from the message itself.
    if ((msg->Valid1 & CQuoteMsg::BidValid) != 0)
        SetQuoteText(m_stBidPrice, global->FormatPrice(record->BidPrice));
    if ((msg->Valid1 & CQuoteMsg::AskValid) != 0)
        SetQuoteText(m_stAskPrice, global->FormatPrice(record->AskPrice));
    // A negative size means the message carries none and the shown one stays. A size of 0 is a
    // real value and is displayed.
    if (msg->BidSize >= 0)
        SetQuoteText(m_stBidSize, ConvertSize(msg->BidSize, lots, false));
    if (msg->AskSize >= 0)
        SetQuoteText(m_stAskSize, ConvertSize(msg->AskSize, lots, false));
}
