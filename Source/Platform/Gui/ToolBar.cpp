// CToolBar: buttons laid out left to right, drawn from the bar's bitmap.
#include "Platform/Gui/ToolBar.h"

#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/Dc.h"
#include "Platform/Gui/FrameWnd.h"
#include "Platform/Gui/GdiObject.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/Resource.h"
#include "Platform/Gui/WinApp.h"

namespace {

constexpr int kSeparator = 8;
constexpr int kMargin = 2;

class CToolCmdUI : public CCmdUI {
public:
    CToolBar* bar = nullptr;
    void Enable(BOOL bOn) override
    {
        m_bEnableChanged = TRUE;
        const UINT style = bar->GetButtonStyle(static_cast<int>(m_nIndex));
        bar->SetButtonStyle(static_cast<int>(m_nIndex), bOn ? (style & ~TBBS_DISABLED) : (style | TBBS_DISABLED));
    }
    void SetCheck(int nCheck) override
    {
        UINT style = bar->GetButtonStyle(static_cast<int>(m_nIndex)) & ~(TBBS_CHECKED | TBBS_INDETERMINATE);
        if (nCheck == 1)
            style |= TBBS_CHECKED;
        else if (nCheck == 2)
            style |= TBBS_INDETERMINATE;
        bar->SetButtonStyle(static_cast<int>(m_nIndex), style | TBBS_CHECKBOX);
    }
    void SetText(LPCTSTR) override {}
};

} // namespace

IMPLEMENT_DYNAMIC(CToolBar, CControlBar)

BEGIN_MESSAGE_MAP(CToolBar, CControlBar)
    ON_WM_PAINT()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_MOUSELEAVE()
    ON_MESSAGE(TB_HIDEBUTTON, &CToolBar::OnHideButton)
END_MESSAGE_MAP()

CToolBar::CToolBar() : m_sizeButton(23, 22), m_sizeImage(16, 15), m_hBitmap(nullptr), m_pressed(-1)
{
    m_cyTopBorder = m_cyBottomBorder = kMargin;
    m_cxLeftBorder = m_cxRightBorder = kMargin;
}

CToolBar::~CToolBar()
{
    if (m_hWnd != nullptr)
        DestroyWindow();
    if (m_hBitmap != nullptr)
        ::DeleteObject(m_hBitmap);
}

BOOL CToolBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID) { return CreateEx(pParentWnd, 0, dwStyle, CRect(0, 0, 0, 0), nID); }

BOOL CToolBar::CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle, DWORD dwStyle, CRect rcBorders, UINT nID)
{
    if (pParentWnd == nullptr || m_hWnd != nullptr)
        return FALSE;
    m_dwStyle = dwStyle & CBRS_ALL;
    if ((m_dwStyle & CBRS_ALIGN_ANY) == 0)
        m_dwStyle |= CBRS_ALIGN_TOP;
    m_cxLeftBorder += rcBorders.left;
    m_cxRightBorder += rcBorders.right;
    m_cyTopBorder += rcBorders.top;
    m_cyBottomBorder += rcBorders.bottom;
    const RECT empty{0, 0, 0, 0};
    const DWORD ctrl = dwCtrlStyle & (TBSTYLE_FLAT | TBSTYLE_CUSTOMERASE);
    return CWnd::Create(L"AfxWnd", nullptr, (dwStyle & ~CBRS_ALL) | ctrl | WS_CHILD | WS_CLIPSIBLINGS, empty, pParentWnd, nID);
}

BOOL CToolBar::LoadToolBar(LPCTSTR lpszResourceName)
{
    const qel::gui::res::Toolbar* bar = qel::gui::res::FindToolbar(AfxGetResourceHandle(), lpszResourceName);
    if (bar == nullptr)
        return FALSE;
    SetSizes(CSize(bar->cx + 7, bar->cy + 7), CSize(bar->cx, bar->cy));
    if (!SetButtons(bar->ids, bar->count))
        return FALSE;
    return LoadBitmap(lpszResourceName);
}

BOOL CToolBar::LoadToolBar(UINT nIDResource) { return LoadToolBar(MAKEINTRESOURCE(nIDResource)); }

BOOL CToolBar::LoadBitmap(LPCTSTR lpszResourceName)
{
    HBITMAP bitmap = ::LoadBitmap(AfxGetResourceHandle(), lpszResourceName);
    if (bitmap == nullptr)
        return FALSE;
    if (m_hBitmap != nullptr)
        ::DeleteObject(m_hBitmap);
    m_hBitmap = bitmap;
    Invalidate();
    return TRUE;
}

BOOL CToolBar::LoadBitmap(UINT nIDResource) { return LoadBitmap(MAKEINTRESOURCE(nIDResource)); }

BOOL CToolBar::SetButtons(const UINT* lpIDArray, int nIDCount)
{
    m_buttons.clear();
    int image = 0;
    for (int i = 0; i < nIDCount; ++i) {
        Button b;
        b.id = lpIDArray ? lpIDArray[i] : 0;
        if (b.id == 0) {
            b.style = TBBS_SEPARATOR;
        } else {
            b.image = image++;
        }
        m_buttons.push_back(b);
    }
    if (CFrameWnd* frame = GetDockingFrame())
        frame->DelayRecalcLayout();
    Invalidate();
    return TRUE;
}

void CToolBar::SetSizes(SIZE sizeButton, SIZE sizeImage)
{
    m_sizeButton = sizeButton;
    m_sizeImage = sizeImage;
    Invalidate();
}

int CToolBar::CommandToIndex(UINT nIDFind) const
{
    for (std::size_t i = 0; i < m_buttons.size(); ++i) {
        if (m_buttons[i].id == nIDFind && (m_buttons[i].style & TBBS_SEPARATOR) == 0)
            return static_cast<int>(i);
    }
    return -1;
}

UINT CToolBar::GetItemID(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetCount() ? m_buttons[static_cast<std::size_t>(nIndex)].id : 0;
}

void CToolBar::GetItemRect(int nIndex, LPRECT lpRect) const
{
    if (lpRect == nullptr)
        return;
    *lpRect = RECT{0, 0, 0, 0};
    int x = 0;
    for (int i = 0; i < GetCount(); ++i) {
        const UINT style = m_buttons[static_cast<std::size_t>(i)].style;
        const bool separator = (style & TBBS_SEPARATOR) != 0;
        const int width = (style & TBBS_HIDDEN) ? 0 : ItemWidth(i, separator ? kSeparator : m_sizeButton.cx);
        if (i == nIndex) {
            *lpRect = RECT{x, 0, x + width, m_sizeButton.cy};
            return;
        }
        x += width;
    }
}

UINT CToolBar::GetButtonStyle(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetCount() ? m_buttons[static_cast<std::size_t>(nIndex)].style : 0;
}

void CToolBar::SetButtonStyle(int nIndex, UINT nStyle)
{
    if (nIndex < 0 || nIndex >= GetCount() || m_buttons[static_cast<std::size_t>(nIndex)].style == nStyle)
        return;
    m_buttons[static_cast<std::size_t>(nIndex)].style = nStyle;
    RECT r;
    GetItemRect(nIndex, &r);
    InvalidateRect(&r);
}

CSize CToolBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz)
{
    CSize size = CControlBar::CalcFixedLayout(bStretch, bHorz);
    RECT last{0, 0, 0, 0};
    GetItemRect(GetCount() - 1, &last);
    CRect inside(0, 0, 0, 0);
    CalcInsideRect(inside, bHorz);
    if (bHorz) {
        size.cy = m_sizeButton.cy + inside.top - inside.bottom;
        if (!bStretch)
            size.cx = last.right + inside.left - inside.right;
    }
    return size;
}

int CToolBar::HitTest(CPoint point) const
{
    for (int i = 0; i < GetCount(); ++i) {
        RECT r;
        GetItemRect(i, &r);
        if ((m_buttons[static_cast<std::size_t>(i)].style & TBBS_SEPARATOR) == 0 && PtInRect(&r, point))
            return i;
    }
    return -1;
}

void CToolBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler)
{
    CToolCmdUI state;
    state.bar = this;
    state.m_pOther = this;
    state.m_nIndexMax = static_cast<UINT>(GetCount());
    for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; ++state.m_nIndex) {
        const Button& b = m_buttons[state.m_nIndex];
        if (b.style & TBBS_SEPARATOR)
            continue;
        state.m_nID = b.id;
        state.DoUpdate(pTarget, bDisableIfNoHndler);
    }
}

LRESULT CToolBar::CustomDraw(HDC dc, DWORD stage, const RECT& rect)
{
    // The parent reflects custom draw back to the bar's object.
    CWnd* parent = GetParent();
    if (parent == nullptr)
        return CDRF_DODEFAULT;
    NMCUSTOMDRAW draw{};
    draw.hdr.hwndFrom = m_hWnd;
    draw.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID());
    draw.hdr.code = NM_CUSTOMDRAW;
    draw.dwDrawStage = stage;
    draw.hdc = dc;
    draw.rc = rect;
    return parent->SendMessage(WM_NOTIFY, draw.hdr.idFrom, reinterpret_cast<LPARAM>(&draw));
}

bool CToolBar::IsButtonPushed(int index) const
{
    if (index < 0 || index >= GetCount())
        return false;
    return (m_buttons[static_cast<std::size_t>(index)].style & (TBBS_CHECKED | TBBS_PRESSED)) != 0 || index == m_pressed;
}

void CToolBar::DrawButtonFrame(CDC& dc, int index, const RECT& r) const
{
    if (index < 0 || index >= GetCount())
        return;
    if (IsButtonPushed(index))
        dc.Draw3dRect(&r, ::GetSysColor(COLOR_3DSHADOW), ::GetSysColor(COLOR_3DHILIGHT));
    else if (IsButtonHot(index) && !(m_buttons[static_cast<std::size_t>(index)].style & TBBS_DISABLED))
        dc.Draw3dRect(&r, ::GetSysColor(COLOR_3DHILIGHT), ::GetSysColor(COLOR_3DSHADOW));
}

void CToolBar::OnPaint()
{
    CPaintDC dc(this);
    RECT client;
    GetClientRect(&client);
    const DWORD style = GetStyle();
    if (!(style & TBSTYLE_CUSTOMERASE) || !(CustomDraw(dc.m_hDC, CDDS_PREERASE, client) & CDRF_SKIPDEFAULT))
        dc.FillSolidRect(&client, ::GetSysColor(COLOR_3DFACE));
    // The pre-paint stage: a class may paint the background its own way.
    CustomDraw(dc.m_hDC, CDDS_PREPAINT, client);
    CDC images;
    images.CreateCompatibleDC(&dc);
    CBitmap* old = m_hBitmap ? images.SelectObject(CBitmap::FromHandle(m_hBitmap)) : nullptr;
    for (int i = 0; i < GetCount(); ++i) {
        const Button& b = m_buttons[static_cast<std::size_t>(i)];
        RECT r;
        GetItemRect(i, &r);
        if (b.style & TBBS_HIDDEN)
            continue;
        if (b.style & TBBS_SEPARATOR) {
            const int x = (r.left + r.right) / 2;
            dc.FillSolidRect(x, r.top + 2, 1, r.bottom - r.top - 4, ::GetSysColor(COLOR_3DSHADOW));
            continue;
        }
        DrawButtonFrame(dc, i, r);
        if ((m_hBitmap != nullptr || m_hImageList != nullptr) && b.image >= 0) {
            const int x = r.left + (r.right - r.left - m_sizeImage.cx) / 2;
            const int y = r.top + (r.bottom - r.top - m_sizeImage.cy) / 2;
            if (m_hImageList != nullptr)
                ImageList_Draw(m_hImageList, b.image, dc.m_hDC, x, y, ILD_TRANSPARENT);
            else
                dc.BitBlt(x, y, m_sizeImage.cx, m_sizeImage.cy, &images, b.image * m_sizeImage.cx, 0, SRCCOPY);
            if (b.style & TBBS_DISABLED) {
                // A disabled button is shown faded in the face colour.
                RECT area{x, y, x + m_sizeImage.cx, y + m_sizeImage.cy};
                for (int row = area.top; row < area.bottom; row += 2)
                    dc.FillSolidRect(area.left, row, m_sizeImage.cx, 1, ::GetSysColor(COLOR_3DFACE));
            }
        }
    }
    if (old != nullptr)
        images.SelectObject(old);
}

void CToolBar::OnLButtonDown(UINT, CPoint point)
{
    const int hit = HitTest(point);
    if (hit < 0 || (m_buttons[static_cast<std::size_t>(hit)].style & TBBS_DISABLED))
        return;
    m_pressed = hit;
    SetCapture();
    Invalidate();
}

void CToolBar::OnLButtonUp(UINT, CPoint point)
{
    const int pressed = m_pressed;
    m_pressed = -1;
    if (GetCapture() == this)
        ReleaseCapture();
    Invalidate();
    if (pressed < 0 || HitTest(point) != pressed)
        return;
    const UINT id = m_buttons[static_cast<std::size_t>(pressed)].id;
    // A button's command travels as a menu command does (and its update handler may stop it).
    if (CWnd* owner = GetOwner())
        owner->PostMessage(WM_COMMAND, MAKEWPARAM(id, 0), 0);
}

void CToolBar::OnMouseMove(UINT, CPoint point)
{
    if (!(GetStyle() & TBSTYLE_FLAT))
        return;
    const int hit = HitTest(point);
    if (hit == m_hot)
        return;
    if (m_hot < 0) {
        TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE, m_hWnd, 0};
        ::TrackMouseEvent(&track);
    }
    m_hot = hit;
    Invalidate();
}

void CToolBar::OnMouseLeave()
{
    if (m_hot < 0)
        return;
    m_hot = -1;
    Invalidate();
}

LRESULT CToolBar::OnHideButton(WPARAM wParam, LPARAM lParam)
{
    const int index = CommandToIndex(static_cast<UINT>(wParam));
    if (index < 0)
        return FALSE;
    Button& b = m_buttons[static_cast<std::size_t>(index)];
    b.style = LOWORD(lParam) ? (b.style | TBBS_HIDDEN) : (b.style & ~TBBS_HIDDEN);
    if (CFrameWnd* frame = GetDockingFrame())
        frame->DelayRecalcLayout();
    Invalidate();
    return TRUE;
}

HIMAGELIST CToolBar::SetImageList(HIMAGELIST list)
{
    const HIMAGELIST previous = m_hImageList;
    m_hImageList = list;
    Invalidate();
    return previous;
}
