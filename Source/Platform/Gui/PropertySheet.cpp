// Property sheets: the sheet's dialog procedure over its page records, and
// the class library's CPropertySheet and CPropertyPage.
#include "Platform/Gui/PropertySheet.h"

#include "Platform/Gui/detail/CommonControlHost.h"
#include "Platform/Gui/detail/DialogHost.h"
#include "Platform/Gui/GdiObject.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/PartObject.h"
#include "Platform/Gui/TabCtrl.h"
#include "Platform/Gui/WinApp.h"

#include <algorithm>
#include <memory>
#include <unordered_map>

using namespace qel::gui;
using namespace qel::gui::detail;

// Runs a tabbed property sheet as one dialog window and offers it through CPropertySheet and
// CPropertyPage. BuildSheet turns the class's page list into page records inside a Sheet, parks
// that Sheet in PendingSheet, and creates the dialog, whose WM_INITDIALOG moves it into the Sheets
// map under the window handle. From then on the class methods mostly send PSM_* messages to the
// window, SheetDlgProc looks up the Sheet and acts on it, and pages are asked or told things
// through PSN_* notifications that CPropertyPage::OnNotify turns into virtual calls. Page windows
// are made when first shown, so a page that was never shown takes no part in Apply or Cancel.
// WM_NCDESTROY ends the Sheet together with its page records, so code that has notified a page
// must check that the window still exists before touching either.
struct _PSP {
    PROPSHEETPAGE psp{};
    CString title;                  // the tab's text
    CPropertyPage* owner = nullptr; // the class-library page that takes the window
    HWND hwnd = nullptr;            // made the first time the page is shown
};

namespace {

// State of one sheet window, separate from the CPropertySheet object. It lives from BuildSheet
// until WM_NCDESTROY, and a Sheet reference is dead once the window is gone.
struct Sheet {
    DWORD flags = 0;
    CString caption;
    // Taken as it comes from the header; InitSheet falls back to page 0 when it is out of range.
    UINT startPage = 0;
    // Owned records in tab order: the index here is also the tab's index, so inserting and
    // removing must change both together.
    std::vector<HPROPSHEETPAGE> pages;
    // Index into pages, or -1 while no page is active. Inserting or removing before it must shift
    // it.
    int current = -1;
    HWND tab = nullptr;
    RECT pageRect{};                // the pages' place, sheet client coordinates
    POINT tabOrigin{};              // the tab control's place when pageRect was taken
    std::vector<HWND> changed;      // pages that asked for Apply (PSM_CHANGED)
    bool stacked = true;            // rows of tabs rather than one scrolling row
    HIMAGELIST images = nullptr;    // the pages' icons on their tabs
    // Set by Close. From then on CurrentPage reports no page, which is how ContinueModal learns
    // that the modal loop is over.
    bool closed = false;
    // Means something once closed is set; PSM_GETRESULT answers 0 before that.
    int result = 0;
};

std::unordered_map<HWND, std::unique_ptr<Sheet>>& Sheets()
{
    // Allocated once and not deleted, so a window destroyed during static teardown still finds a
    // live map.
    static auto* sheets = new std::unordered_map<HWND, std::unique_ptr<Sheet>>;
    return *sheets;
}

// The sheet being created, until its WM_INITDIALOG takes it.
std::unique_ptr<Sheet>& PendingSheet()
{
    // One slot for the whole process: it has to be filled right before the dialog is created and
    // is emptied by WM_INITDIALOG, or by BuildSheet when that message never took it.
    static std::unique_ptr<Sheet> pending;
    return pending;
}

// Null for a window that is not a sheet, for one already past WM_NCDESTROY, and for a handle that
// no longer names a window.
Sheet* FindSheet(HWND hDlg)
{
    auto it = Sheets().find(hDlg);
    return it == Sheets().end() || !IsWindow(hDlg) ? nullptr : it->second.get();
}

// Copies the description into a new record, which the caller owns until a sheet accepts it or
// DestroyPropertySheetPage frees it. A title given as a resource number is loaded now, one given
// as text is copied.
HPROPSHEETPAGE MakePage(const PROPSHEETPAGE& psp, CPropertyPage* owner)
{
    auto* page = new _PSP;
    page->psp = psp;
    page->owner = owner;
    if ((psp.dwFlags & PSP_USETITLE) && psp.pszTitle != nullptr) {
        page->title = IS_INTRESOURCE(psp.pszTitle)
            ? LoadResourceString(static_cast<UINT>(reinterpret_cast<ULONG_PTR>(psp.pszTitle)))
            : CString(psp.pszTitle);
    }
    page->psp.pszTitle = nullptr;   // the caller's text may not outlive the call
    return page;
}

// Finds the page's dialog template: the one in memory for PSP_DLGINDIRECT, otherwise a resource
// looked up by name or number in the page's module, or in the default resource module if it names
// none. The result may be null, and callers check for that.
const res::Dialog* TemplateOf(const _PSP& page)
{
    if (page.psp.dwFlags & PSP_DLGINDIRECT)
        return page.psp.pResource;
    if (page.psp.pszTemplate == nullptr)
        return nullptr;
    return res::FindDialog(page.psp.hInstance ? page.psp.hInstance : AfxGetResourceHandle(), page.psp.pszTemplate);
}

// The explicit title wins; without one the tab shows the caption of the page's template, and
// without that it stays empty.
CString TabTextOf(const _PSP& page)
{
    if (!page.title.IsEmpty())
        return page.title;
    const res::Dialog* t = TemplateOf(page);
    return t && t->caption ? CString(t->caption) : CString();
}

// A page template's size in pixels, in the units of its own font.
SIZE PagePixels(const res::Dialog& t)
{
    bool owns = false;
    const HFONT font = DialogFont(t, owns);
    const SIZE base = GetFontDialogBaseUnits(font);
    if (owns)
        DeleteObject(font);
    // Template units are a quarter of the base width and an eighth of the base height. With base
    // units of 6 by 13, a template of 212 by 100 becomes 318 by 163 pixels, as MulDiv rounds 162.5
    // up.
    return SIZE{MulDiv(t.cx, base.cx, 4), MulDiv(t.cy, base.cy, 8)};
}

INT_PTR Answer(HWND hDlg, LRESULT value)
{
    // A dialog procedure's return value says just whether the message was handled. The value the
    // sender sees has to be stored in DWLP_MSGRESULT, and TRUE makes the dialog manager return it.
    SetWindowLongPtr(hDlg, DWLP_MSGRESULT, value);
    return TRUE;
}

// A PSN_* notification to a page; a dialog procedure answers through
// DWLP_MSGRESULT, which DefDlgProc returns.
LRESULT SendPageNotify(HWND hDlg, HWND page, UINT code, LPARAM lParam = 0)
{
    // No page answers 0, which each notification sent here reads as consent, so a sheet without an
    // active page can still change page, apply or close.
    if (page == nullptr || !IsWindow(page))
        return 0;
    PSHNOTIFY n{};
    // CPropertyPage::OnNotify compares hwndFrom with its parent to tell the sheet's notifications
    // from those of its own controls, so this must be the sheet's handle.
    n.hdr.hwndFrom = hDlg;
    n.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(hDlg));
    n.hdr.code = code;
    n.lParam = lParam;
    return SendMessage(page, WM_NOTIFY, n.hdr.idFrom, reinterpret_cast<LPARAM>(&n));
}

// The active page's window, or null when the sheet is closed, has no active page, or has one whose
// window was not made.
HWND CurrentPage(const Sheet& s)
{
    if (s.closed || s.current < 0 || s.current >= static_cast<int>(s.pages.size()))
        return nullptr;
    return s.pages[static_cast<std::size_t>(s.current)]->hwnd;
}

bool CreatePageWindow(HWND hDlg, Sheet& s, _PSP& page)
{
    // A page already made keeps its window and is not placed again. If that window was destroyed
    // from outside, the page counts as impossible to show.
    if (page.hwnd != nullptr)
        return IsWindow(page.hwnd);
    // The page's callback may veto its creation by returning 0. The page then stays without a
    // window, and a later attempt asks it again.
    if ((page.psp.dwFlags & PSP_USECALLBACK) && page.psp.pfnCallback != nullptr &&
        page.psp.pfnCallback(nullptr, PSPCB_CREATE, &page.psp) == 0)
        return false;
    const res::Dialog* t = TemplateOf(page);
    if (t == nullptr)
        return false;
    // A page is a child of the sheet whatever its template says, and a
    // control parent, so that the sheet's keys walk into it.
    res::Dialog child = *t;
    // WS_POPUP has to go because it cannot be combined with WS_CHILD, and WS_VISIBLE because the
    // page must stay hidden until it has accepted PSN_SETACTIVE and SelectPage shows it.
    child.style = (child.style & ~(WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_DISABLED | WS_VISIBLE |
                                   DS_MODALFRAME | DS_CENTER | DS_ABSALIGN)) |
        WS_CHILD | DS_CONTROL | DS_3DLOOK;
    child.x = 0;
    child.y = 0;
    child.menu = res::Name{0, nullptr};
    const HINSTANCE inst = page.psp.hInstance ? page.psp.hInstance : AfxGetResourceHandle();
    const HWND hPage = CreateDialogFromTemplate(inst, child, hDlg, page.psp.pfnDlgProc,
        reinterpret_cast<LPARAM>(&page.psp), page.owner);
    // The page's own initialisation may have destroyed the sheet. Then s and page are freed
    // memory, so this returns before writing to either.
    if (hPage == nullptr || !IsWindow(hDlg))
        return false;
    page.hwnd = hPage;
    // A sheet that moved its tab control (a derived sheet's layout) places
    // later pages where it moved the page area with it.
    RECT place = s.pageRect;
    // Shifts the page area by the distance the tab control moved since InitSheet. With tabOrigin
    // at (11, 11) and the control now at (111, 11), the page goes 100 pixels further right, its
    // size unchanged.
    if (s.tab != nullptr) {
        RECT tabNow{};
        GetWindowRect(s.tab, &tabNow);
        MapWindowPoints(nullptr, hDlg, reinterpret_cast<POINT*>(&tabNow), 2);
        OffsetRect(&place, tabNow.left - s.tabOrigin.x, tabNow.top - s.tabOrigin.y);
    }
    SetWindowPos(hPage, HWND_TOP, place.left, place.top, place.right - place.left, place.bottom - place.top,
        SWP_NOACTIVATE);
    return true;
}

// Asks the active page to let go: false when it refuses (PSN_KILLACTIVE
// answered non-zero).
bool KillActive(HWND hDlg, Sheet& s)
{
    // A missing page cannot refuse. For a CPropertyPage the refusal comes from OnKillActive
    // returning FALSE, which by default means that UpdateData(TRUE) failed.
    const HWND page = CurrentPage(s);
    return page == nullptr || SendPageNotify(hDlg, page, PSN_KILLACTIVE) == 0;
}

// Shows page index; askCurrent first asks the active page to let go.
bool SelectPage(HWND hDlg, Sheet& s, int index, bool askCurrent)
{
    // Returns true when the page at index ends up active and shown. The order is: the old page
    // agrees to go, the new window is made, the new page accepts, and just then s.current changes;
    // a failure at any of these steps leaves the old page active.
    if (index < 0 || index >= static_cast<int>(s.pages.size()))
        return false;
    if (index == s.current && CurrentPage(s) != nullptr) {
        // A derived sheet may have hidden the active page (a page tree's
        // node without a page): choosing it again shows it again.
        const HWND current = CurrentPage(s);
        // Reads the page's own style bit. IsWindowVisible would also be false while the sheet
        // itself is still hidden, and the page would then be taken for hidden.
        const auto shown = [current] { return (GetWindowLongPtr(current, GWL_STYLE) & WS_VISIBLE) != 0; };
        if (!shown() && SendPageNotify(hDlg, current, PSN_SETACTIVE) != -1)
            ShowWindow(current, SW_SHOW);
        return shown();
    }
    // Callers pass false when the active page has already been asked, as after TCN_SELCHANGING, or
    // when its answer must not matter, as when it is being removed.
    if (askCurrent && !KillActive(hDlg, s))
        return false;
    _PSP& next = *s.pages[static_cast<std::size_t>(index)];
    // Remembered before CreatePageWindow fills in hwnd, since the refusal case below needs to know
    // whether this is the page's first showing.
    const bool first = next.hwnd == nullptr;
    if (!CreatePageWindow(hDlg, s, next))
        return false;
    if (SendPageNotify(hDlg, next.hwnd, PSN_SETACTIVE) == -1) {
        // The page would not be shown; the one before stays.
        if (first && CurrentPage(s) == nullptr)
            ShowWindow(next.hwnd, SW_SHOW);
        else {
            // The tab control may already have moved its selection to the refused page after a
            // click, so it is put back on the page that stays.
            if (s.tab)
                SendMessage(s.tab, TCM_SETCURSEL, static_cast<WPARAM>(std::max(s.current, 0)), 0);
            return false;
        }
    }
    // Both are read before anything changes: CurrentPage depends on s.current, and hiding a window
    // can move the focus.
    const HWND old = CurrentPage(s);
    const HWND focus = GetFocus();
    s.current = index;
    // TCM_SETCURSEL sends no TCN_SELCHANGING or TCN_SELCHANGE, so setting the tab from here does
    // not come back into SelectPage.
    if (s.tab && SendMessage(s.tab, TCM_GETCURSEL, 0, 0) != index)
        SendMessage(s.tab, TCM_SETCURSEL, static_cast<WPARAM>(index), 0);
    ShowWindow(next.hwnd, SW_SHOW);
    if (old != nullptr && old != next.hwnd) {
        ShowWindow(old, SW_HIDE);
        // The focus does not stay in a hidden page.
        if (focus != nullptr && (focus == old || IsChild(old, focus)))
            SendMessage(hDlg, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(s.tab ? s.tab : hDlg), TRUE);
    }
    return true;
}

void SetButtonEnabled(HWND hDlg, int id, bool enabled)
{
    if (const HWND button = GetDlgItem(hDlg, id))
        EnableWindow(button, enabled ? TRUE : FALSE);
}

// OK (closing) or Apply: the active page lets go, then every page made so
// far applies; false keeps the sheet open.
bool Apply(HWND hDlg, Sheet& s, bool closing)
{
    // The active page goes first because PSN_KILLACTIVE is where it validates and stores its
    // controls; a refusal here means no page has applied anything yet.
    if (!KillActive(hDlg, s))
        return false;
    for (std::size_t i = 0; i < s.pages.size(); ++i) {
        const HWND page = s.pages[i]->hwnd;
        if (page == nullptr)
            continue;
        // The lParam tells the page whether the sheet is closing, TRUE for OK and FALSE for Apply.
        const LRESULT r = SendPageNotify(hDlg, page, PSN_APPLY, closing ? TRUE : FALSE);
        // A page may destroy the sheet while applying. The records went with it, so the loop must
        // not read s again.
        if (!IsWindow(hDlg))
            return false;
        // The refusing page is brought to the front without asking the active one, which already
        // agreed above. Pages before it in the order have applied and are not rolled back; with
        // three pages and the second refusing, the first has applied and the third was not asked.
        if (r == PSNRET_INVALID) {
            SelectPage(hDlg, s, static_cast<int>(i), false);
            return false;
        }
        if (r == PSNRET_INVALID_NOCHANGEPAGE)
            return false;
    }
    // Reached when every page made so far has accepted, so none has pending changes and Apply goes
    // off until the next PSM_CHANGED.
    s.changed.clear();
    SetButtonEnabled(hDlg, ID_APPLY_NOW, false);
    return true;
}

// Marks the sheet ended before the window reacts, so that messages arriving during the call
// already see it closed. The window and the Sheet live on, which lets DoModal still ask for the
// result.
void Close(HWND hDlg, Sheet& s, int result)
{
    s.closed = true;
    s.result = result;
    ::EndDialog(hDlg, result);
}

void Cancel(HWND hDlg, Sheet& s)
{
    // PSM_CANCELTOCLOSE disables this button; Escape also arrives as IDCANCEL, and must do nothing
    // in that state.
    const HWND cancel = GetDlgItem(hDlg, IDCANCEL);
    if (cancel != nullptr && !IsWindowEnabled(cancel))
        return;
    // The active page alone is asked whether cancelling is allowed, then every page that has a
    // window is told to reset. Asking first matters, as a reset cannot be taken back.
    if (const HWND page = CurrentPage(s); page != nullptr && SendPageNotify(hDlg, page, PSN_QUERYCANCEL) != 0)
        return;
    for (HPROPSHEETPAGE p : s.pages) {
        if (p->hwnd)
            SendPageNotify(hDlg, p->hwnd, PSN_RESET);
        // Handling PSN_RESET may destroy the sheet and with it the list being walked.
        if (!IsWindow(hDlg))
            return;
    }
    Close(hDlg, s, IDCANCEL);
}

void SetTitle(HWND hDlg, DWORD style, LPCTSTR text)
{
    // The text may be null, a string resource number or a real string; a null one gives an empty
    // title.
    CString title = text == nullptr ? CString()
        : IS_INTRESOURCE(text) ? LoadResourceString(static_cast<UINT>(reinterpret_cast<ULONG_PTR>(text)))
                               : CString(text);
    if (style & PSH_PROPTITLE)
        title += L" Properties";
    SetWindowText(hDlg, title.GetString());
}

int IndexOfPage(const Sheet& s, HPROPSHEETPAGE page)
{
    const auto it = std::find(s.pages.begin(), s.pages.end(), page);
    return it == s.pages.end() ? -1 : static_cast<int>(it - s.pages.begin());
}

int IndexOfWindow(const Sheet& s, HWND hPage)
{
    // A null handle matches nothing, although pages not yet shown hold null as their window.
    for (std::size_t i = 0; i < s.pages.size(); ++i) {
        if (hPage != nullptr && s.pages[i]->hwnd == hPage)
            return static_cast<int>(i);
    }
    return -1;
}

// The icon a page's description gives its tab, or null.
HICON PageIcon(const _PSP& page)
{
    // A ready icon handle comes before an icon resource. Each counts just when its flag is set and
    // its value is not null.
    if ((page.psp.dwFlags & PSP_USEHICON) && page.psp.hIcon != nullptr)
        return page.psp.hIcon;
    if ((page.psp.dwFlags & PSP_USEICONID) && page.psp.pszIcon != nullptr)
        return LoadIcon(page.psp.hInstance ? page.psp.hInstance : AfxGetResourceHandle(), page.psp.pszIcon);
    return nullptr;
}

void InsertTab(Sheet& s, int index)
{
    // Without a tab control the sheet still works on its page list, so this is not an error.
    if (s.tab == nullptr)
        return;
    const _PSP& page = *s.pages[static_cast<std::size_t>(index)];
    CString text = TabTextOf(page);
    TCITEM item{};
    item.mask = TCIF_TEXT | TCIF_IMAGE;
    // An image index of -1 means no icon, so tabs with and without icons can stand side by side.
    item.iImage = -1;
    if (const HICON icon = PageIcon(page)) {
        // The image list is made when the first icon turns up, so a sheet without icons has none.
        if (s.images == nullptr) {
            s.images = ImageList_Create(16, 16, ILC_COLOR32 | ILC_MASK, 0, 1);
            SendMessage(s.tab, TCM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(s.images));
        }
        if (s.images != nullptr)
            item.iImage = ImageList_AddIcon(s.images, icon);
    }
    // TCITEM wants a writable pointer, hence GetBuffer; the buffer must stay until the message
    // returns, and is released right after.
    item.pszText = text.GetBuffer();
    SendMessage(s.tab, TCM_INSERTITEM, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
    text.ReleaseBuffer();
}

bool InsertPage(HWND hDlg, Sheet& s, int index, HPROPSHEETPAGE page)
{
    // On false the record still belongs to the caller, who must free it; on true the sheet owns
    // it. Taking the same record twice would free it twice at the end, so a known one is turned
    // away.
    if (page == nullptr || IndexOfPage(s, page) >= 0)
        return false;
    // Out-of-range positions are pulled in: with three pages, 9 becomes 3, the end, and -1 becomes
    // 0.
    index = std::clamp(index, 0, static_cast<int>(s.pages.size()));
    s.pages.insert(s.pages.begin() + index, page);
    // Keeps pointing at the same page: with page 1 active, an insertion at 0 makes it page 2.
    if (s.current >= index)
        ++s.current;
    InsertTab(s, index);
    // A page added to a sheet that shows none becomes the active page at once.
    if (CurrentPage(s) == nullptr)
        SelectPage(hDlg, s, index, false);
    return true;
}

bool RemovePage(HWND hDlg, Sheet& s, int index)
{
    if (index < 0 || index >= static_cast<int>(s.pages.size()))
        return false;
    if (index == s.current) {
        // Its neighbour takes over without being asked to, as the page goes anyway.
        const int count = static_cast<int>(s.pages.size());
        // The page after it, or the one before if it was last: of three pages, removing index 2
        // selects 1 and removing index 0 selects 1.
        const int next = index + 1 < count ? index + 1 : index - 1;
        if (next >= 0)
            SelectPage(hDlg, s, next, false);
    }
    HPROPSHEETPAGE page = s.pages[static_cast<std::size_t>(index)];
    // The record leaves the list before it is freed. After index 0 goes with neighbour 1 selected,
    // current drops to 0 and still means that neighbour; if no neighbour could be selected,
    // current equals index and becomes -1.
    s.pages.erase(s.pages.begin() + index);
    if (s.current > index)
        --s.current;
    else if (s.current == index)
        s.current = -1;
    // Deleting a tab shifts those after it, so the selection is set again from the corrected
    // current.
    if (s.tab) {
        SendMessage(s.tab, TCM_DELETEITEM, static_cast<WPARAM>(index), 0);
        if (s.current >= 0)
            SendMessage(s.tab, TCM_SETCURSEL, static_cast<WPARAM>(s.current), 0);
    }
    // Must come before the record is destroyed, because its hwnd is read here. Left in the list,
    // the dead handle would keep PSM_UNCHANGED from ever seeing it empty.
    s.changed.erase(std::remove(s.changed.begin(), s.changed.end(), page->hwnd), s.changed.end());
    DestroyPropertySheetPage(page);
    return true;
}

HWND MakeButton(HWND hDlg, int id, LPCTSTR text, DWORD style, const RECT& r, HFONT font)
{
    // For a child window the menu argument carries the control identifier, which is how GetDlgItem
    // finds these buttons later.
    const HWND h = CreateWindowEx(WS_EX_NOPARENTNOTIFY, L"BUTTON", text, WS_CHILD | WS_TABSTOP | style, r.left, r.top,
        r.right - r.left, r.bottom - r.top, hDlg, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
    if (h)
        SendMessage(h, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    return h;
}

// Builds the sheet's contents inside WM_INITDIALOG: measures the pages, makes the tab control and
// buttons, sizes the window around them and selects the first page. The template's own size does
// not matter, as the window is resized here.
void InitSheet(HWND hDlg, Sheet& s)
{
    EnsureCommonControls();
    HFONT font = reinterpret_cast<HFONT>(SendMessage(hDlg, WM_GETFONT, 0, 0));
    if (font == nullptr)
        font = reinterpret_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    const SIZE base = GetFontDialogBaseUnits(font);
    // Margins, buttons and gaps are dialog units turned into pixels of the sheet's font. With base
    // units of 6 by 13, the margins are 11 by 11, a button is 75 by 23 and the gap is 6.
    const int mx = MulDiv(7, base.cx, 4), my = MulDiv(7, base.cy, 8);
    const int bw = MulDiv(50, base.cx, 4), bh = MulDiv(14, base.cy, 8), gap = MulDiv(4, base.cx, 4);

    // The page area holds the largest page.
    SIZE page{MulDiv(212, base.cx, 4) / 2, MulDiv(100, base.cy, 8) / 2};
    for (HPROPSHEETPAGE p : s.pages) {
        if (const res::Dialog* t = TemplateOf(*p)) {
            const SIZE px = PagePixels(*t);
            page.cx = std::max(page.cx, px.cx);
            page.cy = std::max(page.cy, px.cy);
        }
    }
    const bool apply = (s.flags & PSH_NOAPPLYNOW) == 0;
    const bool help = (s.flags & PSH_HASHELP) != 0;
    const int buttons = 2 + (apply ? 1 : 0) + (help ? 1 : 0);
    // Widens the page area so that the button row fits. At 75 pixels a button and a gap of 6, OK,
    // Cancel, Apply and Help need 4 * 75 + 3 * 6 = 318 pixels.
    page.cx = std::max<LONG>(page.cx, buttons * bw + (buttons - 1) * gap);

    const DWORD tabStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_CLIPSIBLINGS | WS_GROUP | (s.stacked ? TCS_MULTILINE : 0);
    s.tab = CreateWindowEx(0, WC_TABCONTROL, L"", tabStyle, mx, my,
        page.cx, page.cy, hDlg, reinterpret_cast<HMENU>(static_cast<INT_PTR>(AFX_IDC_TAB_CONTROL)), nullptr, nullptr);
    RECT tabRect{mx, my, mx + page.cx, my + page.cy};
    RECT pageRect = tabRect;
    if (s.tab) {
        SendMessage(s.tab, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        // The tabs go in before TCM_ADJUSTRECT is sent, because the height it adds depends on how
        // many rows they take.
        for (int i = 0; i < static_cast<int>(s.pages.size()); ++i)
            InsertTab(s, i);
        // With TRUE the message grows a page area into the tab control's outer rectangle, which
        // then starts left of and above the margins. If it came back at (7, -13) for a page area
        // at (11, 11), both rectangles move by (4, 24): the control lands on the margins at (11,
        // 11) and the pages at (15, 35).
        SendMessage(s.tab, TCM_ADJUSTRECT, TRUE, reinterpret_cast<LPARAM>(&tabRect));
        OffsetRect(&pageRect, mx - tabRect.left, my - tabRect.top);
        OffsetRect(&tabRect, mx - tabRect.left, my - tabRect.top);
        MoveWindow(s.tab, tabRect.left, tabRect.top, tabRect.right - tabRect.left, tabRect.bottom - tabRect.top, FALSE);
    }
    // Kept for pages made later; CreatePageWindow compares tabOrigin with where the tab control
    // stands by then.
    s.pageRect = pageRect;
    s.tabOrigin = POINT{tabRect.left, tabRect.top};

    // OK, Cancel, Apply and Help from left to right, right-aligned under the tabs.
    const int clientW = tabRect.right + mx;
    const int y = tabRect.bottom + my;
    int x = clientW - mx - buttons * bw - (buttons - 1) * gap;
    // Hands out the next place in the button row and moves on. It is called for visible buttons
    // alone, so without Apply the Help button takes the third place and leaves no hole.
    auto next = [&]() {
        const RECT r{x, y, x + bw, y + bh};
        x += bw + gap;
        return r;
    };
    MakeButton(hDlg, IDOK, L"OK", BS_DEFPUSHBUTTON | WS_VISIBLE | WS_GROUP, next(), font);
    MakeButton(hDlg, IDCANCEL, L"Cancel", BS_PUSHBUTTON | WS_VISIBLE, next(), font);
    // Without Apply the button is there for code that asks for it, hidden and off.
    MakeButton(hDlg, ID_APPLY_NOW, L"&Apply", BS_PUSHBUTTON | WS_DISABLED | (apply ? WS_VISIBLE : 0),
        apply ? next() : RECT{0, 0, bw, bh}, font);
    if (help)
        MakeButton(hDlg, IDHELP, L"Help", BS_PUSHBUTTON | WS_VISIBLE, next(), font);

    // Turns the wanted client size into a window size by adding caption and borders for the styles
    // in use.
    RECT frame{0, 0, clientW, y + bh + my};
    AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongPtr(hDlg, GWL_STYLE)), FALSE,
        static_cast<DWORD>(GetWindowLongPtr(hDlg, GWL_EXSTYLE)));
    SetWindowPos(hDlg, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
        SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    SetTitle(hDlg, s.flags, s.caption.GetString());

    // If the requested page cannot be shown, the pages are tried from the first until one is
    // active. A sheet whose pages all fail opens with none.
    const int start = s.startPage < s.pages.size() ? static_cast<int>(s.startPage) : 0;
    if (!SelectPage(hDlg, s, start, false)) {
        for (int i = 0; i < static_cast<int>(s.pages.size()) && CurrentPage(s) == nullptr; ++i)
            SelectPage(hDlg, s, i, false);
    }
    HWND first = nullptr;
    if (const HWND current = CurrentPage(s))
        first = GetNextDlgTabItem(current, nullptr, FALSE);
    if (first == nullptr)
        first = s.tab;
    // WM_NEXTDLGCTL rather than SetFocus, since it also keeps the default button's look in step
    // with the focus. TRUE says that wParam is a window handle.
    if (first)
        SendMessage(hDlg, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(first), TRUE);
}

// Ctrl+Tab and Ctrl+Page Down go to the next page, with Shift or Page Up
// to the one before.
bool HandleSheetKeys(HWND hDlg, Sheet& s, const MSG& msg)
{
    // GetKeyState is negative while a key is down, so this lets through key presses made with Ctrl
    // held.
    if (msg.message != WM_KEYDOWN || GetKeyState(VK_CONTROL) >= 0)
        return false;
    int step = 0;
    if (msg.wParam == VK_TAB)
        step = GetKeyState(VK_SHIFT) < 0 ? -1 : 1;
    else if (msg.wParam == VK_NEXT)
        step = 1;
    else if (msg.wParam == VK_PRIOR)
        step = -1;
    if (step == 0 || s.pages.empty())
        return false;
    const int count = static_cast<int>(s.pages.size());
    // Wraps round at both ends: with 3 pages and page 0 active, a step of -1 gives (-1 % 3 + 3) %
    // 3 = 2. The added count is needed because % keeps the minus sign.
    SelectPage(hDlg, s, ((std::max(s.current, 0) + step) % count + count) % count, true);
    // The key counts as used even if the active page refused to let go, so it is not handled a
    // second time as an ordinary Tab.
    return true;
}

INT_PTR SheetDlgProc(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        if (PendingSheet() == nullptr)
            return TRUE;
        // The reference stays good after the move, as the pointer changes hands but the Sheet
        // itself stays where it is.
        Sheet& s = *PendingSheet();
        // Entered in the map before InitSheet runs, because pages made there may already send
        // PSM_* messages to the sheet, and those are answered through FindSheet.
        Sheets()[hDlg] = std::move(PendingSheet());
        InitSheet(hDlg, s);
        // FALSE because InitSheet has placed the focus itself; TRUE would let the dialog manager
        // move it.
        return FALSE;
    }
    if (message == WM_NCDESTROY) {
        auto it = Sheets().find(hDlg);
        if (it != Sheets().end()) {
            // Taken out of the map first, so that page callbacks running during the cleanup no
            // longer find a half-destroyed sheet.
            std::unique_ptr<Sheet> gone = std::move(it->second);
            Sheets().erase(it);
            for (HPROPSHEETPAGE p : gone->pages)
                DestroyPropertySheetPage(p);
            // A tab control does not destroy its image list, so the sheet does.
            if (gone->images)
                ImageList_Destroy(gone->images);
        }
        return FALSE;
    }
    Sheet* sheet = FindSheet(hDlg);
    if (sheet == nullptr)
        return FALSE;
    Sheet& s = *sheet;
    switch (message) {
    case WM_COMMAND:
        // Commands from the keyboard, such as Enter and Escape, carry a null lParam and pass; from
        // a real control just a click does.
        if (HIWORD(wParam) != BN_CLICKED && lParam != 0)
            return FALSE;
        switch (LOWORD(wParam)) {
        case IDOK:
            if (Apply(hDlg, s, true))
                Close(hDlg, s, IDOK);
            return TRUE;
        case IDCANCEL: Cancel(hDlg, s); return TRUE;
        case ID_APPLY_NOW:
            // The command can arrive without a press on the button, so its state is checked here
            // as well.
            if (const HWND apply = GetDlgItem(hDlg, ID_APPLY_NOW); apply && IsWindowEnabled(apply))
                Apply(hDlg, s, false);
            return TRUE;
        case IDHELP: SendPageNotify(hDlg, CurrentPage(s), PSN_HELP); return TRUE;
        default: return FALSE;
        }
    case WM_NOTIFY: {
        const auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
        if (hdr == nullptr || hdr->hwndFrom != s.tab || s.tab == nullptr)
            return FALSE;
        // TRUE stops the tab control from changing its selection, so the answer is the reverse of
        // KillActive's.
        if (hdr->code == TCN_SELCHANGING)
            return Answer(hDlg, KillActive(hDlg, s) ? FALSE : TRUE);
        if (hdr->code == TCN_SELCHANGE) {
            const int index = static_cast<int>(SendMessage(s.tab, TCM_GETCURSEL, 0, 0));
            // The active page agreed during TCN_SELCHANGING, so it is not asked twice. If the new
            // page fails, the control goes back to the tab of the page still shown.
            if (!SelectPage(hDlg, s, index, false) && s.current >= 0)
                SendMessage(s.tab, TCM_SETCURSEL, static_cast<WPARAM>(s.current), 0);
            return Answer(hDlg, 0);
        }
        return FALSE;
    }
    case WM_KICKIDLE: {
        // The modal loop's idle time reaches the active page's update handlers.
        const HWND page = CurrentPage(s);
        return Answer(hDlg, page ? SendMessage(page, WM_KICKIDLE, wParam, lParam) : 0);
    }
    case PSM_SETCURSEL: {
        int index = static_cast<int>(wParam);
        // A page handle, when given, wins over the index in wParam. An unknown one becomes -1,
        // which SelectPage turns down.
        if (lParam != 0)
            index = IndexOfPage(s, reinterpret_cast<HPROPSHEETPAGE>(lParam));
        return Answer(hDlg, SelectPage(hDlg, s, index, true) ? TRUE : FALSE);
    }
    case PSM_SETCURSELID: {
        for (std::size_t i = 0; i < s.pages.size(); ++i) {
            const LPCTSTR name = s.pages[i]->psp.pszTemplate;
            // pszTemplate shares its storage with pResource, so for a page made from a template in
            // memory the value is a pointer and no identifier.
            if ((s.pages[i]->psp.dwFlags & PSP_DLGINDIRECT) == 0 && IS_INTRESOURCE(name) &&
                reinterpret_cast<ULONG_PTR>(name) == static_cast<ULONG_PTR>(lParam))
                return Answer(hDlg, SelectPage(hDlg, s, static_cast<int>(i), true) ? TRUE : FALSE);
        }
        return Answer(hDlg, FALSE);
    }
    case PSM_ADDPAGE:
        return Answer(hDlg, InsertPage(hDlg, s, static_cast<int>(s.pages.size()), reinterpret_cast<HPROPSHEETPAGE>(lParam)));
    case PSM_INSERTPAGE: {
        // wParam: an index, or the page to insert after.
        int index = 0;
        // A value above 0xFFFF cannot be an index and is read as a page handle. An unknown page
        // gives -1 + 1 = 0, so the new one goes to the front.
        if (wParam > 0xFFFF)
            index = IndexOfPage(s, reinterpret_cast<HPROPSHEETPAGE>(wParam)) + 1;
        else
            index = static_cast<int>(wParam);
        return Answer(hDlg, InsertPage(hDlg, s, index, reinterpret_cast<HPROPSHEETPAGE>(lParam)));
    }
    case PSM_REMOVEPAGE: {
        int index = static_cast<int>(wParam);
        if (lParam != 0)
            index = IndexOfPage(s, reinterpret_cast<HPROPSHEETPAGE>(lParam));
        return Answer(hDlg, RemovePage(hDlg, s, index) ? TRUE : FALSE);
    }
    case PSM_CHANGED: {
        const HWND page = reinterpret_cast<HWND>(wParam);
        // Each page is listed once however often it reports a change, so a single PSM_UNCHANGED
        // takes it out again.
        if (std::find(s.changed.begin(), s.changed.end(), page) == s.changed.end())
            s.changed.push_back(page);
        SetButtonEnabled(hDlg, ID_APPLY_NOW, true);
        return Answer(hDlg, 0);
    }
    case PSM_UNCHANGED: {
        const HWND page = reinterpret_cast<HWND>(wParam);
        s.changed.erase(std::remove(s.changed.begin(), s.changed.end(), page), s.changed.end());
        // Apply stays on while another page still has changes: if two pages reported and one takes
        // it back, the button remains enabled.
        if (s.changed.empty())
            SetButtonEnabled(hDlg, ID_APPLY_NOW, false);
        return Answer(hDlg, 0);
    }
    case PSM_CANCELTOCLOSE:
        SetButtonEnabled(hDlg, IDCANCEL, false);
        if (const HWND ok = GetDlgItem(hDlg, IDOK))
            SetWindowText(ok, L"Close");
        return Answer(hDlg, 0);
    case PSM_QUERYSIBLINGS:
        for (HPROPSHEETPAGE p : s.pages) {
            if (p->hwnd == nullptr)
                continue;
            // Pages are asked in tab order, and the first answer other than zero ends the round
            // and goes back to the sender.
            if (const LRESULT r = SendMessage(p->hwnd, PSM_QUERYSIBLINGS, wParam, lParam))
                return Answer(hDlg, r);
        }
        return Answer(hDlg, 0);
    case PSM_APPLY: return Answer(hDlg, Apply(hDlg, s, false) ? TRUE : FALSE);
    case PSM_PRESSBUTTON: {
        int id = 0;
        switch (wParam) {
        case PSBTN_OK: id = IDOK; break;
        case PSBTN_CANCEL: id = IDCANCEL; break;
        case PSBTN_APPLYNOW: id = ID_APPLY_NOW; break;
        case PSBTN_HELP: id = IDHELP; break;
        default: return Answer(hDlg, FALSE);
        }
        // A disabled button cannot be pressed from code either, but a missing one, such as Help on
        // a sheet without it, does not stop its command.
        const HWND button = GetDlgItem(hDlg, id);
        if (button != nullptr && !IsWindowEnabled(button))
            return Answer(hDlg, FALSE);
        SendMessage(hDlg, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), BN_CLICKED), reinterpret_cast<LPARAM>(button));
        return Answer(hDlg, TRUE);
    }
    case PSM_SETTITLE: SetTitle(hDlg, static_cast<DWORD>(wParam), reinterpret_cast<LPCTSTR>(lParam)); return Answer(hDlg, 0);
    case PSM_GETTABCONTROL: return Answer(hDlg, reinterpret_cast<LRESULT>(s.tab));
    case PSM_GETCURRENTPAGEHWND: return Answer(hDlg, reinterpret_cast<LRESULT>(CurrentPage(s)));
    case PSM_ISDIALOGMESSAGE: {
        auto* msg = reinterpret_cast<MSG*>(lParam);
        if (msg == nullptr)
            return Answer(hDlg, FALSE);
        // Tried before IsDialogMessage, which would otherwise treat Tab as a move between
        // controls.
        if (HandleSheetKeys(hDlg, s, *msg))
            return Answer(hDlg, TRUE);
        return Answer(hDlg, IsDialogMessage(hDlg, msg));
    }
    case PSM_HWNDTOINDEX: return Answer(hDlg, IndexOfWindow(s, reinterpret_cast<HWND>(wParam)));
    case PSM_INDEXTOHWND:
        // Null also for a valid index whose page has not been shown yet.
        return Answer(hDlg, wParam < s.pages.size() ? reinterpret_cast<LRESULT>(s.pages[wParam]->hwnd) : 0);
    case PSM_PAGETOINDEX: return Answer(hDlg, IndexOfPage(s, reinterpret_cast<HPROPSHEETPAGE>(lParam)));
    case PSM_INDEXTOPAGE: return Answer(hDlg, wParam < s.pages.size() ? reinterpret_cast<LRESULT>(s.pages[wParam]) : 0);
    case PSM_IDTOINDEX:
        for (std::size_t i = 0; i < s.pages.size(); ++i) {
            if (reinterpret_cast<ULONG_PTR>(s.pages[i]->psp.pszTemplate) == static_cast<ULONG_PTR>(lParam))
                return Answer(hDlg, static_cast<LRESULT>(i));
        }
        return Answer(hDlg, -1);
    case PSM_INDEXTOID:
        return Answer(hDlg, wParam < s.pages.size() ? reinterpret_cast<LRESULT>(s.pages[wParam]->psp.pszTemplate) : 0);
    // 0 stands for a sheet that is still open, as it is not the value of IDOK or IDCANCEL; DoModal
    // relies on this.
    case PSM_GETRESULT: return Answer(hDlg, s.closed ? s.result : 0);
    default: return FALSE;
    }
}

} // namespace

HPROPSHEETPAGE CreatePropertySheetPage(LPCPROPSHEETPAGE lppsp)
{
    return lppsp ? MakePage(*lppsp, nullptr) : nullptr;
}

BOOL DestroyPropertySheetPage(HPROPSHEETPAGE hPage)
{
    if (hPage == nullptr)
        return FALSE;
    // The order matters: the window goes first, as its messages may still use the record, then the
    // callback gets its release call with the description intact, and last the record is freed.
    // The release call comes even for a page that never had a window.
    if (hPage->hwnd != nullptr && IsWindow(hPage->hwnd))
        DestroyWindow(hPage->hwnd);
    if ((hPage->psp.dwFlags & PSP_USECALLBACK) && hPage->psp.pfnCallback != nullptr)
        hPage->psp.pfnCallback(nullptr, PSPCB_RELEASE, &hPage->psp);
    delete hPage;
    return TRUE;
}

// ------------------------------------------------------------ CPropertyPage
IMPLEMENT_DYNAMIC(CPropertyPage, CDialog)

BEGIN_MESSAGE_MAP(CPropertyPage, CDialog)
END_MESSAGE_MAP()

CPropertyPage::CPropertyPage() : m_psp{}, m_bFirstSetActive(TRUE) { CommonConstruct(nullptr, 0); }

CPropertyPage::CPropertyPage(UINT nIDTemplate, UINT nIDCaption, DWORD)
    : CDialog(nIDTemplate), m_psp{}, m_bFirstSetActive(TRUE)
{
    CommonConstruct(MAKEINTRESOURCE(nIDTemplate), nIDCaption);
}

CPropertyPage::CPropertyPage(LPCTSTR lpszTemplateName, UINT nIDCaption, DWORD)
    : CDialog(lpszTemplateName), m_psp{}, m_bFirstSetActive(TRUE)
{
    CommonConstruct(lpszTemplateName, nIDCaption);
}

CPropertyPage::~CPropertyPage() = default;

// Fills the description that BuildSheet or AddPage later copies, so changes to m_psp made after
// that copy do not reach the sheet.
void CPropertyPage::CommonConstruct(LPCTSTR lpszTemplateName, UINT nIDCaption)
{
    m_psp = PROPSHEETPAGE{};
    m_psp.dwSize = sizeof(PROPSHEETPAGE);
    m_psp.dwFlags = PSP_DEFAULT;
    m_psp.pszTemplate = lpszTemplateName;
    m_psp.pfnDlgProc = &AfxDlgProc;
    m_psp.lParam = reinterpret_cast<LPARAM>(this);
    m_lpszTemplateName = lpszTemplateName;
    if (nIDCaption != 0) {
        // The caption is kept in m_strCaption and pszTitle stays null; whoever makes the page
        // record fills its empty title from here.
        m_strCaption = LoadResourceString(nIDCaption);
        m_psp.dwFlags |= PSP_USETITLE;
    }
    m_bFirstSetActive = TRUE;
}

void CPropertyPage::Construct(UINT nIDTemplate, UINT nIDCaption)
{
    Construct(MAKEINTRESOURCE(nIDTemplate), nIDCaption);
}

void CPropertyPage::Construct(LPCTSTR lpszTemplateName, UINT nIDCaption)
{
    // A template given by number also serves as the help identifier; one given by name leaves that
    // at 0.
    m_nIDHelp = IS_INTRESOURCE(lpszTemplateName) ? static_cast<UINT>(reinterpret_cast<ULONG_PTR>(lpszTemplateName)) : 0;
    CommonConstruct(lpszTemplateName, nIDCaption);
}

void CPropertyPage::SetModified(BOOL bChanged)
{
    // Does nothing until the page has its window, since the sheet keeps track of changes by window
    // handle.
    if (m_hWnd == nullptr)
        return;
    if (const HWND sheet = ::GetParent(m_hWnd))
        ::SendMessage(sheet, bChanged ? PSM_CHANGED : PSM_UNCHANGED, reinterpret_cast<WPARAM>(m_hWnd), 0);
}

void CPropertyPage::CancelToClose()
{
    if (m_hWnd != nullptr)
        if (const HWND sheet = ::GetParent(m_hWnd))
            ::SendMessage(sheet, PSM_CANCELTOCLOSE, 0, 0);
}

// Goes to the sheet, which passes it to every page made so far, this one included, until one
// answers other than zero. Without a window the answer is 0.
LRESULT CPropertyPage::QuerySiblings(WPARAM wParam, LPARAM lParam)
{
    const HWND sheet = m_hWnd ? ::GetParent(m_hWnd) : nullptr;
    return sheet ? ::SendMessage(sheet, PSM_QUERYSIBLINGS, wParam, lParam) : 0;
}

BOOL CPropertyPage::OnSetActive()
{
    // The first activation follows OnInitDialog, which filled the controls already.
    if (m_bFirstSetActive)
        m_bFirstSetActive = FALSE;
    else
        UpdateData(FALSE);
    return TRUE;
}

BOOL CPropertyPage::OnKillActive() { return UpdateData(TRUE); }

// By default it calls OnOK and accepts. An override that returns FALSE keeps the sheet open on the
// page then showing, as OnNotify answers PSNRET_INVALID_NOCHANGEPAGE.
BOOL CPropertyPage::OnApply()
{
    OnOK();
    return TRUE;
}

void CPropertyPage::OnOK() {}

void CPropertyPage::OnReset() { OnCancel(); }

void CPropertyPage::OnCancel() {}

BOOL CPropertyPage::OnQueryCancel() { return TRUE; }

BOOL CPropertyPage::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
    // Notifications from the page's own controls have another sender and go on to CDialog.
    if (hdr != nullptr && m_hWnd != nullptr && hdr->hwndFrom == ::GetParent(m_hWnd)) {
        LRESULT result = 0;
        bool handled = true;
        switch (hdr->code) {
        // The codes read their answers differently: -1 refuses PSN_SETACTIVE, while TRUE refuses
        // PSN_KILLACTIVE and PSN_QUERYCANCEL. The virtual methods all use TRUE for consent, so the
        // results are translated here.
        case PSN_SETACTIVE: result = OnSetActive() ? 0 : -1; break;
        case PSN_KILLACTIVE: result = OnKillActive() ? FALSE : TRUE; break;
        case PSN_APPLY: result = OnApply() ? PSNRET_NOERROR : PSNRET_INVALID_NOCHANGEPAGE; break;
        case PSN_RESET: OnReset(); break;
        case PSN_QUERYCANCEL: result = OnQueryCancel() ? FALSE : TRUE; break;
        default: handled = false; break;
        }
        if (handled) {
            if (pResult)
                *pResult = result;
            // The handler may have destroyed the page, so the handle is checked again. The result
            // is stored here too because SendMessage to a dialog returns DWLP_MSGRESULT.
            if (m_hWnd != nullptr)
                SetWindowLongPtr(m_hWnd, DWLP_MSGRESULT, result);
            return TRUE;
        }
    }
    return CDialog::OnNotify(wParam, lParam, pResult);
}

BOOL CPropertyPage::PreTranslateMessage(MSG* pMsg)
{
    // The sheet is the dialog for the keys: Enter presses its OK, Escape its
    // Cancel, Tab walks from the page to the buttons.
    return CWnd::PreTranslateMessage(pMsg);
}

// ------------------------------------------------------------ CPropertySheet
IMPLEMENT_DYNAMIC(CPropertySheet, CWnd)

BEGIN_MESSAGE_MAP(CPropertySheet, CWnd)
    ON_MESSAGE(WM_INITDIALOG, &CPropertySheet::HandleInitDialog)
END_MESSAGE_MAP()

CPropertySheet::CPropertySheet() : m_psh{}, m_pParentWnd(nullptr), m_bStacked(TRUE), m_bModeless(FALSE)
{
    CommonConstruct(nullptr, 0);
}

CPropertySheet::CPropertySheet(UINT nIDCaption, CWnd* pParentWnd, UINT iSelectPage)
    : m_psh{}, m_pParentWnd(nullptr), m_bStacked(TRUE), m_bModeless(FALSE)
{
    Construct(nIDCaption, pParentWnd, iSelectPage);
}

CPropertySheet::CPropertySheet(LPCTSTR pszCaption, CWnd* pParentWnd, UINT iSelectPage)
    : m_psh{}, m_pParentWnd(nullptr), m_bStacked(TRUE), m_bModeless(FALSE)
{
    Construct(pszCaption, pParentWnd, iSelectPage);
}

CPropertySheet::~CPropertySheet()
{
    // Gives back the carrier object that GetTabControl may have set up for the tab control's
    // handle.
    ReleaseCarrier(m_tabCarrier);
    if (m_hWnd != nullptr)
        DestroyWindow();
}

void CPropertySheet::CommonConstruct(CWnd* pParentWnd, UINT iSelectPage)
{
    m_psh = PROPSHEETHEADER{};
    m_psh.dwSize = sizeof(PROPSHEETHEADER);
    // Resets the whole header, so flags set earlier are lost and have to be set after
    // construction.
    m_psh.dwFlags = PSH_PROPSHEETPAGE;
    m_psh.nStartPage = iSelectPage;
    m_pParentWnd = pParentWnd;
}

void CPropertySheet::Construct(UINT nIDCaption, CWnd* pParentWnd, UINT iSelectPage)
{
    CommonConstruct(pParentWnd, iSelectPage);
    m_strCaption = LoadResourceString(nIDCaption);
    // pszCaption points into m_strCaption, so it must be fetched again whenever that string is
    // assigned.
    m_psh.pszCaption = m_strCaption.GetString();
}

void CPropertySheet::Construct(LPCTSTR pszCaption, CWnd* pParentWnd, UINT iSelectPage)
{
    CommonConstruct(pParentWnd, iSelectPage);
    m_strCaption = pszCaption ? pszCaption : L"";
    m_psh.pszCaption = m_strCaption.GetString();
}

HWND CPropertySheet::BuildSheet(HWND hWndParent, DWORD dwStyle, DWORD dwExStyle, bool modeless)
{
    // One window per object: a second DoModal or Create while the sheet is open fails here.
    if (m_hWnd != nullptr)
        return nullptr;
    auto sheet = std::make_unique<Sheet>();
    sheet->flags = m_psh.dwFlags;
    sheet->caption = m_psh.pszCaption == nullptr ? CString()
        : IS_INTRESOURCE(m_psh.pszCaption)
            ? LoadResourceString(static_cast<UINT>(reinterpret_cast<ULONG_PTR>(m_psh.pszCaption)))
            : CString(m_psh.pszCaption);
    sheet->startPage = m_psh.nStartPage;
    sheet->stacked = m_bStacked != FALSE;
    for (CPropertyPage* page : m_pages) {
        // Makes a new record for each page at every opening. The CPropertyPage objects stay with
        // the caller, while the records belong to the sheet and end with its window.
        HPROPSHEETPAGE h = MakePage(page->m_psp, page);
        // Fills in the caption CPropertyPage kept apart from its description; a title set in m_psp
        // itself comes first.
        if (h->title.IsEmpty() && !page->m_strCaption.IsEmpty())
            h->title = page->m_strCaption;
        sheet->pages.push_back(h);
    }
    if ((m_psh.dwFlags & PSH_NOCONTEXTHELP) == 0)
        dwStyle |= DS_CONTEXTHELP;
    m_bModeless = modeless ? TRUE : FALSE;
    static const wchar_t face[] = L"MS Shell Dlg";
    // The 100 by 50 units are provisional, as InitSheet sizes the window to its pages.
    // WS_EX_CONTROLPARENT lets Tab walk from the sheet into the controls of a page.
    const res::Dialog templ{{0, nullptr}, static_cast<DWORD>(dwStyle | DS_SETFONT | DS_3DLOOK),
        static_cast<DWORD>(dwExStyle | WS_EX_CONTROLPARENT), 0, 0, 100, 50,
        sheet->caption.GetString(), {0, nullptr}, nullptr, 8, FW_NORMAL, 0, DEFAULT_CHARSET, face, nullptr, 0};
    // templ still points at the caption inside the Sheet. That holds because the move hands over
    // the pointer and does not relocate the Sheet.
    PendingSheet() = std::move(sheet);
    const HWND hWnd = CreateDialogFromTemplate(AfxGetResourceHandle(), templ, hWndParent, &SheetDlgProc, 0, this);
    // Not taken by a dialog that never initialised: its pages go with it.
    if (std::unique_ptr<Sheet> unused = std::move(PendingSheet()))
        for (HPROPSHEETPAGE p : unused->pages)
            DestroyPropertySheetPage(p);
    // Succeeds just when this object is attached to the new window, as every other method reaches
    // the sheet through m_hWnd.
    return hWnd != nullptr && hWnd == m_hWnd ? hWnd : nullptr;
}

// Returns the identifier that closed the sheet, or -1 if it was already open or could not be
// created.
INT_PTR CPropertySheet::DoModal()
{
    if (m_hWnd != nullptr)
        return -1;
    HWND hWndTop = nullptr;
    CWnd* pOwner = CWnd::GetSafeOwner(m_pParentWnd, &hWndTop);
    const HWND hWndParent = pOwner ? pOwner->m_hWnd : nullptr;
    bool enableParent = false;
    // A parent that was already disabled is left alone, and enableParent stays false so that
    // ReturnToOwner is told the difference.
    if (hWndParent != nullptr && ::IsWindowEnabled(hWndParent)) {
        ::EnableWindow(hWndParent, FALSE);
        enableParent = true;
    }
    INT_PTR result = -1;
    const DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER;
    if (BuildSheet(hWndParent, style, WS_EX_DLGMODALFRAME, false) != nullptr) {
        // Kept because m_hWnd may be cleared if the window is destroyed while the loop runs;
        // PopModal needs the same handle that PushModal got.
        const HWND self = m_hWnd;
        PushModal(self);
        RunModalLoop(MLF_SHOWONIDLE);
        PopModal(self);
        // The window normally outlives the loop, hidden, so that it can still report its result.
        // If it is gone, the sheet counts as cancelled.
        result = ::IsWindow(self) ? static_cast<INT_PTR>(::SendMessage(self, PSM_GETRESULT, 0, 0)) : IDCANCEL;
        // 0 means the loop ended without Close having run; a positive value given to EndDialog is
        // used then, otherwise IDCANCEL.
        if (result == 0)
            result = m_nModalResult > 0 ? m_nModalResult : IDCANCEL;
    }
    ReturnToOwner(m_hWnd, hWndParent, enableParent);
    // Comes after the owner is dealt with. If the sheet went first while its owner was still
    // disabled, Windows would activate some other window.
    if (m_hWnd != nullptr)
        DestroyWindow();
    return result;
}

BOOL CPropertySheet::Create(CWnd* pParentWnd, DWORD dwStyle, DWORD dwExStyle)
{
    // -1 asks for the standard frame. It has to be tested first, since as a bit mask it would
    // contain every style, WS_CHILD included.
    if (dwStyle == static_cast<DWORD>(-1))
        dwStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | WS_VISIBLE;
    if (pParentWnd == nullptr)
        pParentWnd = m_pParentWnd;
    // The main window stands in as owner for a top-level sheet, but not for a child sheet, which
    // needs a real parent.
    if (pParentWnd == nullptr && (dwStyle & WS_CHILD) == 0)
        pParentWnd = AfxGetMainWnd();
    return BuildSheet(pParentWnd->GetSafeHwnd(), dwStyle, dwExStyle, true) != nullptr;
}

BOOL CPropertySheet::ContinueModal()
{
    // The sheet's buttons close it by marking it ended.
    if (m_hWnd == nullptr || ::SendMessage(m_hWnd, PSM_GETCURRENTPAGEHWND, 0, 0) == 0)
        return FALSE;
    return CWnd::ContinueModal();
}

void CPropertySheet::EndDialog(int nEndID)
{
    // Stored before anything else, so that DoModal still has a value to fall back on when no Sheet
    // is found.
    m_nModalResult = nEndID;
    if (m_hWnd == nullptr)
        return;
    if (Sheet* s = FindSheet(m_hWnd))
        Close(m_hWnd, *s, nEndID);
    // Ends the loop of a modal sheet; a modeless one has none and is just closed.
    if (m_nFlags & (WF_MODALLOOP | WF_CONTINUEMODAL))
        EndModalLoop(nEndID);
}

LRESULT CPropertySheet::HandleInitDialog(WPARAM, LPARAM) { return OnInitDialog(); }

BOOL CPropertySheet::OnInitDialog()
{
    // Comes first because the tab control is made while the dialog procedure handles this message,
    // and EnableStackedTabs has nothing to change before that. The Sheet got its copy of the
    // setting in BuildSheet, so a later change to m_bStacked reaches the control through this
    // call.
    const BOOL result = static_cast<BOOL>(Default());
    // A derived sheet may turn the stacked rows off before calling here.
    if (!m_bStacked)
        EnableStackedTabs(FALSE);
    return result;
}

BOOL CPropertySheet::PreTranslateMessage(MSG* pMsg)
{
    // Key messages alone go to the sheet, which tries its page-switching keys and then the usual
    // dialog keys. What neither uses goes on to CWnd.
    if (m_hWnd != nullptr && pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST &&
        ::SendMessage(m_hWnd, PSM_ISDIALOGMESSAGE, 0, reinterpret_cast<LPARAM>(pMsg)))
        return TRUE;
    return CWnd::PreTranslateMessage(pMsg);
}

void CPropertySheet::AddPage(CPropertyPage* pPage)
{
    if (pPage == nullptr)
        return;
    // Added first, so that the page is already in the list if showing it leads to code that looks
    // it up; taken off again when the sheet refuses.
    m_pages.push_back(pPage);
    if (m_hWnd != nullptr) {
        HPROPSHEETPAGE h = MakePage(pPage->m_psp, pPage);
        if (h->title.IsEmpty() && !pPage->m_strCaption.IsEmpty())
            h->title = pPage->m_strCaption;
        // On refusal the record was not taken over, so it is freed here.
        if (!SendMessage(PSM_ADDPAGE, 0, reinterpret_cast<LPARAM>(h))) {
            DestroyPropertySheetPage(h);
            m_pages.pop_back();
        }
    }
}

// A page that is not in the list gives -1, which the other overload ignores.
void CPropertySheet::RemovePage(CPropertyPage* pPage) { RemovePage(GetPageIndex(pPage)); }

void CPropertySheet::RemovePage(int nPage)
{
    if (nPage < 0 || nPage >= static_cast<int>(m_pages.size()))
        return;
    // The same index is used for both lists, so m_pages and the sheet's records must stay in the
    // same order. The window goes first, while m_pages still holds the page it may ask about.
    if (m_hWnd != nullptr)
        SendMessage(PSM_REMOVEPAGE, static_cast<WPARAM>(nPage), 0);
    m_pages.erase(m_pages.begin() + nPage);
    // Keeps the start page valid for the next opening: with three pages and start page 2, removing
    // one leaves two and resets it to 0.
    if (m_hWnd == nullptr && m_psh.nStartPage >= m_pages.size())
        m_psh.nStartPage = 0;
}

int CPropertySheet::GetPageCount() const { return static_cast<int>(m_pages.size()); }

CPropertyPage* CPropertySheet::GetPage(int nPage) const
{
    return nPage >= 0 && nPage < static_cast<int>(m_pages.size()) ? m_pages[static_cast<std::size_t>(nPage)] : nullptr;
}

int CPropertySheet::GetPageIndex(CPropertyPage* pPage)
{
    const auto it = std::find(m_pages.begin(), m_pages.end(), pPage);
    return it == m_pages.end() ? -1 : static_cast<int>(it - m_pages.begin());
}

int CPropertySheet::GetActiveIndex() const
{
    // Before the window exists the active page is the one it would open with. Afterwards -1 means
    // that none is active, and GetActivePage turns that into null.
    if (m_hWnd == nullptr)
        return static_cast<int>(m_psh.nStartPage);
    const Sheet* s = FindSheet(m_hWnd);
    return s ? s->current : -1;
}

CPropertyPage* CPropertySheet::GetActivePage() const { return GetPage(GetActiveIndex()); }

BOOL CPropertySheet::SetActivePage(int nPage)
{
    if (nPage < 0 || nPage >= static_cast<int>(m_pages.size()))
        return FALSE;
    // Without a window this just chooses the start page. With one, the active page is asked to let
    // go and may refuse, which gives FALSE.
    if (m_hWnd == nullptr) {
        m_psh.nStartPage = static_cast<UINT>(nPage);
        return TRUE;
    }
    return SendMessage(PSM_SETCURSEL, static_cast<WPARAM>(nPage), 0) != 0;
}

BOOL CPropertySheet::SetActivePage(CPropertyPage* pPage) { return SetActivePage(GetPageIndex(pPage)); }

void CPropertySheet::SetTitle(LPCTSTR lpszText, UINT nStyle)
{
    // PSH_PROPTITLE alone is taken over from nStyle; other header flags stay as they were. The new
    // title also holds for the next opening.
    m_psh.dwFlags = (m_psh.dwFlags & ~PSH_PROPTITLE) | (nStyle & PSH_PROPTITLE);
    m_strCaption = lpszText ? lpszText : L"";
    m_psh.pszCaption = m_strCaption.GetString();
    if (m_hWnd != nullptr)
        SendMessage(PSM_SETTITLE, nStyle, reinterpret_cast<LPARAM>(m_strCaption.GetString()));
}

CTabCtrl* CPropertySheet::GetTabControl() const
{
    // Null until the window exists, as the tab control is made along with it.
    if (m_hWnd == nullptr)
        return nullptr;
    return OwnObjectOrCarrier(reinterpret_cast<HWND>(::SendMessage(m_hWnd, PSM_GETTABCONTROL, 0, 0)), m_tabCarrier);
}

void CPropertySheet::EnableStackedTabs(BOOL bStacked)
{
    // Remembered for the next BuildSheet; an open sheet also has its tab control switched between
    // several rows and a single scrolling one.
    m_bStacked = bStacked;
    if (const HWND tab = m_hWnd ? reinterpret_cast<HWND>(::SendMessage(m_hWnd, PSM_GETTABCONTROL, 0, 0)) : nullptr)
        CWnd::ModifyStyle(tab, bStacked ? 0 : TCS_MULTILINE, bStacked ? TCS_MULTILINE : 0, 0);
}

BOOL CPropertySheet::PressButton(int nButton)
{
    // Takes a PSBTN_* value and not a control identifier. FALSE means there is no window, the
    // value is unknown or the button is disabled; TRUE says the command was sent, not that the
    // pages agreed to it.
    return m_hWnd != nullptr && SendMessage(PSM_PRESSBUTTON, static_cast<WPARAM>(nButton), 0) != 0;
}
