// CStatusBar: panes laid out from the right (the stretchy one takes what is
// left), painted in the skin's colours.
#include "Platform/Gui/StatusBar.h"

#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/Dc.h"
#include "Platform/Gui/FrameWnd.h"
#include "Platform/Gui/GdiObject.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/Resource.h"

#include <cwchar>

namespace {

// Keeps a row of text panes in two parallel vectors, one for the panes' content and one for their
// rectangles. SetIndicators builds the panes, Layout turns their widths and styles into
// rectangles, and OnPaint draws from both. Changes to styles, widths or the bar's size run Layout
// again, while a change of text only invalidates that pane's rectangle. On update, each indicator
// pane is offered to the command handlers through a small CCmdUI adapter that writes back through
// the pane setters. The window text messages are redirected to the first separator pane.
constexpr int kGap = 2;     // between panes
// Counted on both sides, so a pane's outer width is its cx plus 8.
constexpr int kPadding = 4; // text inside a pane

// The update handlers' view of a pane.
class CStatusCmdUI : public CCmdUI {
public:
    // Not owned. OnUpdateCmdUI sets it before the first DoUpdate, and the overrides below use it
    // without a check.
    CStatusBar* bar = nullptr;
    void Enable(BOOL bOn) override
    {
        // Records that a handler has decided the state, which MFC's DoUpdate looks at before
        // disabling an item by itself.
        m_bEnableChanged = TRUE;
        const UINT style = bar->GetPaneStyle(static_cast<int>(m_nIndex));
        bar->SetPaneStyle(static_cast<int>(m_nIndex), bOn ? (style & ~SBPS_DISABLED) : (style | SBPS_DISABLED));
    }
    void SetCheck(int nCheck) override
    {
        const UINT style = bar->GetPaneStyle(static_cast<int>(m_nIndex));
        bar->SetPaneStyle(static_cast<int>(m_nIndex), nCheck ? (style | SBPS_POPOUT) : (style & ~SBPS_POPOUT));
    }
    void SetText(LPCTSTR lpszText) override { bar->SetPaneText(static_cast<int>(m_nIndex), lpszText); }
};

} // namespace

IMPLEMENT_DYNAMIC(CStatusBar, CControlBar)

BEGIN_MESSAGE_MAP(CStatusBar, CControlBar)
    ON_WM_PAINT()
    ON_WM_SIZE()
    ON_MESSAGE(WM_SETTEXT, &CStatusBar::OnSetText)
    ON_MESSAGE(WM_GETTEXT, &CStatusBar::OnGetText)
    ON_MESSAGE(WM_GETTEXTLENGTH, &CStatusBar::OnGetTextLength)
    ON_MESSAGE(WM_SETFONT, &CStatusBar::OnSetFont)
    ON_MESSAGE(SB_GETPARTS, &CStatusBar::OnGetParts)
    ON_MESSAGE(SB_GETRECT, &CStatusBar::OnGetRect)
END_MESSAGE_MAP()

CStatusBar::CStatusBar() : m_hFont(nullptr) { m_cyTopBorder = 2; }

// Destroys the window while the object is still a CStatusBar; in a base class destructor the
// overrides of this class would no longer be reached.
CStatusBar::~CStatusBar()
{
    if (m_hWnd != nullptr)
        DestroyWindow();
}

BOOL CStatusBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID) { return CreateEx(pParentWnd, 0, dwStyle, nID); }

// The control style parameter is ignored. Fails for a null parent or when the bar already has a
// window.
BOOL CStatusBar::CreateEx(CWnd* pParentWnd, DWORD, DWORD dwStyle, UINT nID)
{
    if (pParentWnd == nullptr || m_hWnd != nullptr)
        return FALSE;
    // dwStyle mixes two sets of bits: the CBRS_ ones are kept in m_dwStyle, and the rest become
    // the window's style below. A bar given no side is docked at the bottom.
    m_dwStyle = dwStyle & CBRS_ALL;
    if ((m_dwStyle & CBRS_ALIGN_ANY) == 0)
        m_dwStyle |= CBRS_ALIGN_BOTTOM;
    const RECT empty{0, 0, 0, 0};
    const DWORD style = (dwStyle & ~CBRS_ALL) | WS_CHILD | WS_CLIPSIBLINGS;
    if (!CWnd::Create(L"AfxWnd", nullptr, style, empty, pParentWnd, nID))
        return FALSE;
    // A stock object, so it need not be deleted.
    m_hFont = reinterpret_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
    return TRUE;
}

// Replaces all panes and lays them out anew. It measures text on the bar's own DC, so the window
// should exist first. With a null array each pane gets id 0, which is ID_SEPARATOR in MFC.
BOOL CStatusBar::SetIndicators(const UINT* lpIDArray, int nIDCount)
{
    m_panes.clear();
    CClientDC dc(this);
    CFont* old = dc.SelectObject(CFont::FromHandle(m_hFont));
    for (int i = 0; i < nIDCount; ++i) {
        Pane pane;
        pane.id = lpIDArray ? lpIDArray[i] : 0;
        if (pane.id != ID_SEPARATOR) {
            pane.text = qel::gui::LoadResourceString(pane.id);
            // The width is fixed by the resource text. SetPaneText leaves it alone, and longer
            // text is later cut with an ellipsis.
            pane.cx = dc.GetTextExtent(pane.text).cx;
        } else {
            // The message pane: a quarter of the screen, the first one stretching.
            pane.cx = GetSystemMetrics(SM_CXSCREEN) / 4;
            // Separators after the first position keep their fixed width and their border.
            if (i == 0)
                pane.style |= SBPS_STRETCH | SBPS_NOBORDERS;
        }
        m_panes.push_back(pane);
    }
    dc.SelectObject(old);
    Layout();
    Invalidate();
    return TRUE;
}

// Gives the first match, or -1, which the index-taking methods here treat as out of range.
int CStatusBar::CommandToIndex(UINT nIDFind) const
{
    for (std::size_t i = 0; i < m_panes.size(); ++i) {
        if (m_panes[i].id == nIDFind)
            return static_cast<int>(i);
    }
    return -1;
}

// The 0 for a bad index equals ID_SEPARATOR in MFC, so it can't be told from a separator pane's
// id.
UINT CStatusBar::GetItemID(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetCount() ? m_panes[static_cast<std::size_t>(nIndex)].id : 0;
}

void CStatusBar::GetItemRect(int nIndex, LPRECT lpRect) const
{
    if (lpRect == nullptr)
        return;
    *lpRect = nIndex >= 0 && static_cast<std::size_t>(nIndex) < m_rects.size() ? m_rects[static_cast<std::size_t>(nIndex)]
                                                                              : RECT{0, 0, 0, 0};
}

void CStatusBar::GetPaneText(int nIndex, CString& rString) const { rString = GetPaneText(nIndex); }

CString CStatusBar::GetPaneText(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetCount() ? m_panes[static_cast<std::size_t>(nIndex)].text : CString();
}

// A null text empties the pane. Unchanged text returns TRUE without repainting, which spares
// needless redraws when update handlers set the same text again and again. With bUpdate off, the
// text appears at the next paint.
BOOL CStatusBar::SetPaneText(int nIndex, LPCTSTR lpszNewText, BOOL bUpdate)
{
    if (nIndex < 0 || nIndex >= GetCount())
        return FALSE;
    Pane& pane = m_panes[static_cast<std::size_t>(nIndex)];
    const CString text = lpszNewText ? lpszNewText : L"";
    if (pane.text == text)
        return TRUE;
    pane.text = text;
    if (bUpdate && static_cast<std::size_t>(nIndex) < m_rects.size())
        InvalidateRect(&m_rects[static_cast<std::size_t>(nIndex)]);
    return TRUE;
}

void CStatusBar::GetPaneInfo(int nIndex, UINT& nID, UINT& nStyle, int& cxWidth) const
{
    // On a bad index the caller's variables stay untouched.
    if (nIndex < 0 || nIndex >= GetCount())
        return;
    const Pane& pane = m_panes[static_cast<std::size_t>(nIndex)];
    nID = pane.id;
    nStyle = pane.style;
    cxWidth = pane.cx;
}

void CStatusBar::SetPaneInfo(int nIndex, UINT nID, UINT nStyle, int cxWidth)
{
    if (nIndex < 0 || nIndex >= GetCount())
        return;
    Pane& pane = m_panes[static_cast<std::size_t>(nIndex)];
    pane.id = nID;
    pane.style = nStyle;
    pane.cx = cxWidth;
    Layout();
    Invalidate();
}

UINT CStatusBar::GetPaneStyle(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetCount() ? m_panes[static_cast<std::size_t>(nIndex)].style : 0;
}

void CStatusBar::SetPaneStyle(int nIndex, UINT nStyle)
{
    // Skipping an unchanged style matters because the update handlers come through here
    // repeatedly, and each real change lays out and repaints the whole bar.
    if (nIndex < 0 || nIndex >= GetCount() || m_panes[static_cast<std::size_t>(nIndex)].style == nStyle)
        return;
    m_panes[static_cast<std::size_t>(nIndex)].style = nStyle;
    Layout();
    Invalidate();
}

void CStatusBar::Layout()
{
    // Sized even without a window, so that both vectors stay the same length.
    m_rects.assign(m_panes.size(), RECT{0, 0, 0, 0});
    if (m_hWnd == nullptr)
        return;
    RECT client;
    GetClientRect(&client);
    // Fixed panes from the right; the stretchy one takes the rest.
    int right = client.right - kGap;
    int stretch = -1;
    for (int i = static_cast<int>(m_panes.size()) - 1; i >= 0; --i) {
        const Pane& pane = m_panes[static_cast<std::size_t>(i)];
        // The rightmost stretchy pane wins. A stretchy pane further left is laid out with its
        // fixed width by the second loop.
        if ((pane.style & SBPS_STRETCH) && stretch < 0) {
            stretch = i;
            break;
        }
        const int width = pane.cx + 2 * kPadding;
        // For a client 500 wide with a stretchy pane, then cx 40 and cx 30: the last pane spans
        // 460 to 498, the middle one 410 to 458, and the stretchy one is left with 0 to 408. In a
        // narrow bar the left edge stops at the client's.
        m_rects[static_cast<std::size_t>(i)] = RECT{std::max<LONG>(client.left, right - width), client.top, right, client.bottom};
        right -= width + kGap;
    }
    int left = client.left;
    // Without a stretchy pane, stretch is -1 and this loop does nothing; the panes then sit at the
    // right.
    for (int i = 0; i <= stretch; ++i) {
        const Pane& pane = m_panes[static_cast<std::size_t>(i)];
        const int width = i == stretch ? std::max(0, right - left) : pane.cx + 2 * kPadding;
        m_rects[static_cast<std::size_t>(i)] = RECT{left, client.top, left + width, client.bottom};
        left += width + kGap;
    }
}

CSize CStatusBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz)
{
    CSize size = CControlBar::CalcFixedLayout(bStretch, bHorz);
    TEXTMETRIC tm{};
    {
        CClientDC dc(this);
        CFont* old = dc.SelectObject(CFont::FromHandle(m_hFont));
        dc.GetTextMetrics(&tm);
        dc.SelectObject(old);
    }
    // Adds the text height and 6 more to the base class's height: 22 for text 16 high.
    size.cy += tm.tmHeight + 2 * kGap + 2;
    return size;
}

void CStatusBar::OnSize(UINT nType, int cx, int cy)
{
    CControlBar::OnSize(nType, cx, cy);
    Layout();
    Invalidate();
}

void CStatusBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler)
{
    CStatusCmdUI state;
    state.bar = this;
    state.m_pOther = this;
    state.m_nIndexMax = static_cast<UINT>(GetCount());
    for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; ++state.m_nIndex) {
        state.m_nID = m_panes[state.m_nIndex].id;
        // The message pane belongs to the frame.
        if (state.m_nID != ID_SEPARATOR)
            state.DoUpdate(pTarget, bDisableIfNoHndler);
        // A handler may have rebuilt the panes. The limit taken before the loop would then be
        // stale and could index past the vector, so the round ends.
        if (state.m_nIndexMax != static_cast<UINT>(GetCount()))
            break;
    }
}

void CStatusBar::DrawItem(LPDRAWITEMSTRUCT) {}

void CStatusBar::OnPaint()
{
    CPaintDC dc(this);
    RECT client;
    GetClientRect(&client);
    dc.FillSolidRect(&client, ::GetSysColor(COLOR_3DFACE));
    CFont* old = dc.SelectObject(CFont::FromHandle(m_hFont));
    dc.SetBkMode(TRANSPARENT);
    for (std::size_t i = 0; i < m_panes.size() && i < m_rects.size(); ++i) {
        const Pane& pane = m_panes[i];
        RECT r = m_rects[i];
        if ((pane.style & SBPS_NOBORDERS) == 0)
            dc.Draw3dRect(&r, ::GetSysColor(COLOR_3DSHADOW), ::GetSysColor(COLOR_3DHILIGHT));
        if (pane.style & SBPS_OWNERDRAW) {
            // The pane's index travels as itemID, which is how a DrawItem override tells the panes
            // apart.
            DRAWITEMSTRUCT dis{ODT_STATIC, static_cast<UINT>(GetDlgCtrlID()), static_cast<UINT>(i), ODA_DRAWENTIRE, 0,
                m_hWnd, dc.m_hDC, r, 0};
            DrawItem(&dis);
            continue;
        }
        // A disabled pane keeps its border and loses only its text.
        if (pane.style & SBPS_DISABLED)
            continue;
        InflateRect(&r, -kPadding, 0);
        dc.SetTextColor(::GetSysColor(COLOR_BTNTEXT));
        dc.DrawText(pane.text, &r, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    }
    dc.SelectObject(old);
}

LRESULT CStatusBar::OnSetText(WPARAM, LPARAM lParam)
{
    // The window text is the message pane's.
    const int index = CommandToIndex(ID_SEPARATOR);
    // Without a separator pane the text is dropped, though the message still reports TRUE.
    if (index >= 0)
        SetPaneText(index, reinterpret_cast<LPCTSTR>(lParam));
    return TRUE;
}

LRESULT CStatusBar::OnGetText(WPARAM wParam, LPARAM lParam)
{
    const CString text = GetPaneText(CommandToIndex(ID_SEPARATOR));
    auto* buffer = reinterpret_cast<LPTSTR>(lParam);
    const int size = static_cast<int>(wParam);
    if (buffer == nullptr || size <= 0)
        return 0;
    // Leaves room for the terminator: a buffer of 5 given "Ready!" receives "Read" and the result
    // is 4.
    const int n = std::min(text.GetLength(), size - 1);
    std::wmemcpy(buffer, text.GetString(), static_cast<std::size_t>(n));
    buffer[n] = 0;
    return n;
}

LRESULT CStatusBar::OnGetTextLength(WPARAM, LPARAM) { return GetPaneText(CommandToIndex(ID_SEPARATOR)).GetLength(); }

LRESULT CStatusBar::OnSetFont(WPARAM wParam, LPARAM lParam)
{
    // A null font means going back to the default one. The bar keeps only the handle and never
    // deletes it.
    m_hFont = wParam ? reinterpret_cast<HFONT>(wParam) : reinterpret_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
    if (LOWORD(lParam))
        Invalidate();
    return Default();
}

LRESULT CStatusBar::OnGetParts(WPARAM wParam, LPARAM lParam)
{
    auto* rights = reinterpret_cast<int*>(lParam);
    const int wanted = static_cast<int>(wParam);
    // A null array or a count of 0 skips the loop, so a caller can ask for the number of panes
    // alone.
    for (int i = 0; rights != nullptr && i < wanted && i < GetCount(); ++i) {
        RECT r;
        GetItemRect(i, &r);
        // The last pane reaches the end of the bar, as -1 says.
        rights[i] = i == GetCount() - 1 ? -1 : r.right;
    }
    return GetCount();
}

LRESULT CStatusBar::OnGetRect(WPARAM wParam, LPARAM lParam)
{
    auto* rect = reinterpret_cast<RECT*>(lParam);
    const int index = static_cast<int>(wParam);
    if (rect == nullptr || index < 0 || index >= GetCount())
        return FALSE;
    GetItemRect(index, rect);
    return TRUE;
}
