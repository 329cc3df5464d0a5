/*
 * Serves windows with free functions for measuring, parsing, painting, sizing, saving positions,
 * scrolling and key handling. The functions keep no state between calls and do not call one
 * another, so each can be changed alone. Several first test for a live window handle and quietly
 * do nothing without one. Lasting effects land in what the caller passes in: the window or device
 * context, the settings file, the registration message, or the services behind CGlobal.
 */
#include "FrontEnd/Manager/core/app/windows/WindowHelpers.h"

#include "FrontEnd/Messages/BookMsgs.h"
#include "FrontEnd/Messages/RegistrationMsgs.h"
#include "Platform/Core/Convert.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/framework/BaseFrame.h"
#include "FrontEnd/Manager/framework/grid/GridCtrl.h"
#include "Platform/Core/Profile.h"
#include "FrontEnd/Messages/OrderUpdateMsgs.h"
#include "Platform/Gui/FrameWnd.h"
#include "Platform/Gui/Resource.h"
#include "Platform/Gui/WinApp.h"
#include "Platform/Gui/WinUser.h"
#include "Platform/Gui/Dc.h"
#include "Platform/Gui/StdCtrl.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

void UpdateListBoxHorzExtent(CListBox& box)
{
    const int count = box.GetCount();
    if (count <= 0) {
        box.SetHorizontalExtent(0);
        return;
    }
    // A fresh device context holds the system font, so the box's own font has to be selected or
    // the widths would be measured in the wrong one.
    CClientDC dc(&box);
    CFont* old = dc.SelectObject(box.GetFont());
    TEXTMETRIC metrics{};
    dc.GetTextMetrics(&metrics);
    int widest = 0;
    for (int i = 0; i < count; ++i) {
        CString text;
        box.GetText(i, text);
        widest = std::max(widest, static_cast<int>(dc.GetTextExtent(text).cx));
    }
    // The old font goes back before the context is destroyed, so that it does not hold the box's
    // font at that point.
    dc.SelectObject(old);
    box.SetHorizontalExtent(widest + metrics.tmAveCharWidth);
}

CTime ParseYyyymmdd(const CString& text)
{
    if (text.GetLength() <= 7)
        return CTime(0);
    int year = 0, month = 0, day = 0;
    // Fields that cannot be read stay 0 and so fall to the defaults below. "20251399" reads as
    // 2025, 13 and 99 and ends as 1 January 2025.
    swscanf(text.GetString(), L"%4d%2d%2d", &year, &month, &day);
    // Times are 64-bit: expiries from 2038 on keep their year.
    if (year < 1970)
        year = CTime::GetCurrentTime().GetYear();
    if (month < 1 || month > 12)
        month = 1;
    if (day < 1 || day > 31)
        day = 1;
    // The final -1 leaves it to the runtime whether daylight saving applies on that date.
    return CTime(year, month, day, 0, 0, 0, -1);
}

// Works in rounds, because a channel that reaches 0 leaves part of its share to the others. With
// 60 on (10, 100, 200) the first share is 20 and takes 10, 20 and 20; the remaining 10 is split 5
// and 5, giving (0, 75, 175).
COLORREF DarkenColor(COLORREF colour, int amount)
{
    int channels[3] = {GetRValue(colour), GetGValue(colour), GetBValue(colour)};
    int left = amount;
    for (;;) {
        const int lit = static_cast<int>(std::count_if(std::begin(channels), std::end(channels), [](int c) { return c > 0; }));
        if (lit == 0 || left <= 0)
            break;
        const int share = left / lit;
        // Fewer units than lit channels are left, so the share rounds to 0. Without this exit the
        // loop would spin forever; the one or two units are dropped.
        if (share == 0)
            break;
        for (int& c : channels) {
            if (c > 0) {
                const int taken = std::min(c, share);
                c -= taken;
                left -= taken;
            }
        }
    }
    return RGB(channels[0], channels[1], channels[2]);
}

bool HasOrderFlags2Bit4(const COrderUpdateItem* order)
{
    // Bits count from 0 at the low end, so 0x10 is bit 4. The null test must come first, here and
    // in the tests below, since the right side reads the order.
    return order != nullptr && (order->OrderFlags2 & 0x10) != 0;
}

bool IsOptionWithOrderFlags2Bit3(const COrderUpdateItem* order)
{
    return order != nullptr && order->Instrument == 'O' && (order->OrderFlags2 & 0x08) != 0;
}

bool HasOrderFlags2Bit23(const COrderUpdateItem* order)
{
    return order != nullptr && (order->OrderFlags2 & 0x800000) != 0;
}

bool HasOrderFlags2Bit22(const COrderUpdateItem* order)
{
    return order != nullptr && (order->OrderFlags2 & 0x400000) != 0;
}

void SortStringList(CStringList& list)
{
    // The linked list gives no random access, which std::sort needs, so the strings are sorted in
    // a vector and put back.
    std::vector<CString> items;
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;)
        items.push_back(list.GetNext(pos));
    std::sort(items.begin(), items.end(), [](const CString& a, const CString& b) { return a.Compare(b) < 0; });
    list.RemoveAll();
    for (const CString& item : items)
        list.AddTail(item);
}

void DrawStateFrame(CDC& dc, const RECT& rect, COLORREF fill, BYTE r, BYTE g, BYTE b)
{
    // The fill comes before the frame, which it would otherwise cover.
    dc.FillSolidRect(&rect, fill);
    COLORREF topLeft = 0x00FFFF;
    COLORREF bottomRight = RGB(r, g, b);
    // COLORREF values read 0xBBGGRR, so 0x0000FF is red. A listed fill gets one colour on all four
    // edges and ignores r, g and b; other fills keep yellow above and to the left.
    switch (fill) {
    case 0xC67200: topLeft = bottomRight = 0xF79000; break;
    case 0x0000FF: topLeft = bottomRight = 0x4848FF; break;
    case 0x00C0C0: topLeft = bottomRight = 0x00FFFF; break;
    default: break;
    }
    dc.Draw3dRect(&rect, topLeft, bottomRight);
}

void PushComboHistory(CComboBox& combo, const CString& text)
{
    if (text.IsEmpty())
        return;
    // The search ignores case, so "abc" gives way to a new "ABC". Deleting comes before inserting,
    // which would shift the index just found.
    const int existing = combo.FindStringExact(-1, text);
    if (existing >= 0)
        combo.DeleteString(static_cast<UINT>(existing));
    combo.InsertString(0, text);
    combo.SetCurSel(0);
}

void SaveFrameWindowPos(CBaseFrame& frame, const CString& file, LPCTSTR templateSection)
{
    if (frame.GetSafeHwnd() == nullptr)
        return;
    CRect rect;
    frame.GetWindowRect(&rect);
    CString placement;
    // Order is left, top, right, bottom in screen coordinates; the corrections move only the last
    // two. A rectangle 100, 50, 500, 350 with a WidthAdjust of 10 is written as "100 50 510 350".
    placement.Format(_T("%d %d %d %d"), rect.left, rect.top, rect.right + frame.WidthAdjust,
                     rect.bottom + frame.HeightAdjust);
    WritePrivateProfileString(frame.SectionName, _T("WindowPos"), placement, file);
    if (templateSection != nullptr)
        WritePrivateProfileString(templateSection, _T("WindowPos"), placement, file);
}

void FitFrameToForm(CFrameWnd& frame, CWnd& form)
{
    if (form.GetSafeHwnd() == nullptr || frame.GetSafeHwnd() == nullptr || frame.IsIconic())
        return;
    CRect extent(0, 0, 0, 0);
    // Hidden controls count too, as visibility is not tested.
    for (CWnd* child = form.GetWindow(GW_CHILD); child != nullptr; child = child->GetWindow(GW_HWNDNEXT)) {
        CRect rect;
        child->GetWindowRect(&rect);
        form.ScreenToClient(&rect);
        extent.right = std::max(extent.right, rect.right);
        extent.bottom = std::max(extent.bottom, rect.bottom);
    }
    // A form without controls keeps the frame as it is instead of collapsing it.
    if (extent.right <= 0 || extent.bottom <= 0)
        return;
    CRect window, client;
    frame.GetWindowRect(&window);
    form.GetClientRect(&client);
    // Window less client width is what borders and bars take, and it is kept. A 400 wide window
    // with a 380 client and a control ending at 500 becomes 522, which leaves the client 502.
    const int width = window.Width() + extent.right + 2 - client.Width();
    const int height = window.Height() + extent.bottom + 2 - client.Height();
    frame.SetWindowPos(nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    frame.RecalcLayout();
}

bool ShowFrameMenuBar(CFrameWnd& frame, UINT menuId, bool show)
{
    if (frame.GetSafeHwnd() == nullptr)
        return false;
    HMENU current = ::GetMenu(frame.m_hWnd);
    // SetMenu only detaches a menu and does not free it, hence the separate DestroyMenu, which
    // must come second.
    if (!show && current != nullptr) {
        ::SetMenu(frame.m_hWnd, nullptr);
        ::DestroyMenu(current);
    } else if (show && current == nullptr) {
        if (HMENU menu = ::LoadMenu(AfxGetResourceHandle(), MAKEINTRESOURCE(menuId)))
            ::SetMenu(frame.m_hWnd, menu);
    }
    // Refreshed on every path, so that the frame does not hold on to the handle of a destroyed
    // menu.
    frame.m_hMenuDefault = ::GetMenu(frame.m_hWnd);
    return frame.m_hMenuDefault != nullptr;
}

void RegisterBrazilBook(CGlobal& global, CBaseFrame& frame, const char* object, const char* origin,
                        const CString& symbol, bool subscribe)
{
    CBookRqstMsg request;
    request.Object = object;
    request.Origin = origin;
    request.Sym = qel::WideToAnsi(symbol);
    // SnapQuote and Registering follow the same flag, so a release carries both cleared.
    request.SnapQuote = subscribe;
    request.Registering = subscribe ? 1 : 0;
    request.DisplayType = 4;
    request.SourceThreadId = frame.GetFrameId();
    global.Services.RegisterBook(&request, &frame);
}

void FillViewBackground(CWnd& view, CDC& dc, std::initializer_list<const CWnd*> grids, COLORREF colour)
{
    // Null, windowless and hidden grids are skipped, so a hidden grid's area is filled. The
    // exclusions stay in the caller's context after the return.
    for (const CWnd* grid : grids)
        if (grid != nullptr && grid->GetSafeHwnd() != nullptr && grid->IsWindowVisible()) {
            CRect rect;
            grid->GetWindowRect(&rect);
            view.ScreenToClient(&rect);
            dc.ExcludeClipRect(&rect);
        }
    CRect box;
    dc.GetClipBox(&box);
    dc.FillSolidRect(&box, colour);
}

void FollowGridScroll(CGridCtrl& follower, UINT leaderId, WPARAM wParam, LPARAM lParam)
{
    if (static_cast<UINT>(wParam) != leaderId || follower.GetSafeHwnd() == nullptr)
        return;
    const UINT code = LOWORD(lParam);
    // The cast restores the sign of the 16-bit position: 0xFFFF becomes -1.
    const int position = static_cast<short>(HIWORD(lParam));
    // Thumb codes carry a position, which is set directly; others, such as SB_LINEDOWN, are only
    // passed on by the message below.
    if (code == SB_THUMBTRACK || code == SB_THUMBPOSITION) {
        follower.SetScrollPos32(SB_VERT, position);
        follower.Invalidate();
    }
    follower.PostMessage(WM_VSCROLL, MAKEWPARAM(code, position), 0);
}

void AddAccountObjects(CRegisterMsg& msg, const CGlobal& global)
{
    const auto& accounts = global.Cache.m_mapAccounts;
    for (POSITION pos = accounts.GetStartPosition(); pos != nullptr;) {
        CString name;
        CAcctItem* account = nullptr;
        accounts.GetNextAssoc(pos, name, account);
        // Only the key matters here; the account item is not looked at.
        if (!name.IsEmpty())
            msg.AddObject(qel::WideToAnsi(name));
    }
}

bool SwitchWindowByKey(CGlobal& global, CBaseFrame* frame, const MSG& msg)
{
    if (msg.message != WM_KEYDOWN || !global.IsKeyHeld(VK_CONTROL))
        return false;
    // Shift is consulted for Tab alone, so Ctrl+Shift+Right still moves to the next window.
    switch (msg.wParam) {
    case VK_TAB:
        if (global.IsKeyHeld(VK_SHIFT))
            global.Services.FocusPrevWindow(nullptr, frame);
        else
            global.Services.FocusNextWindow(nullptr, frame, 0, false);
        return true;
    case VK_RIGHT: global.Services.FocusNextWindow(nullptr, frame, 0, false); return true;
    case VK_LEFT: global.Services.FocusPrevWindow(nullptr, frame); return true;
    default: return false;
    }
}
