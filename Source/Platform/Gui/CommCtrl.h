// The Windows common controls' interface: class names, styles, messages,
// notifications and the structures that travel with them, for the list view
// and its header, the tree view, the tab control, the up-down control, the
// progress bar, the track bar (slider), the date-time picker, the IP address
// field, tool tips, the scroll bar control, and image lists.
//
// The controls are the platform's own windows: each paints itself through
// the platform's DCs, so that a wrapper's WM_PAINT, NM_CUSTOMDRAW or owner
// drawing can replace any part of it, exactly as on Windows. Text is wide
// only; every message and notification with a character-set variant uses the
// wide one under the plain name.
//
// The classes are registered by InitCommonControls / InitCommonControlsEx
// (or by the first wrapper that creates one); a program that builds its
// dialogs from templates naming these classes calls one of them first, as
// on Windows.
#pragma once

#include "Platform/Core/Time.h"
#include "Platform/Core/WinTypes.h"
#include "Platform/Gui/Geometry.h"
#include "Platform/Gui/Resource.h"
#include "Platform/Gui/WinGdi.h"
#include "Platform/Gui/WinUser.h"

// Declares an image list handle type of its own, so that the functions below take an HIMAGELIST
// and not just any handle.
QEL_DECLARE_HANDLE(HIMAGELIST);
// Incomplete type: HTREEITEM can be passed, stored and compared, but code that sees just this
// header cannot look inside a tree item. Its properties are read and written through TVITEM and
// the TVM_ messages.
struct _TREEITEM;
using HTREEITEM = _TREEITEM*;

// ------------------------------------------------------------ class names
#define WC_LISTVIEW L"SysListView32"
#define WC_HEADER L"SysHeader32"
#define WC_TREEVIEW L"SysTreeView32"
#define WC_TABCONTROL L"SysTabControl32"
#define UPDOWN_CLASS L"msctls_updown32"
#define PROGRESS_CLASS L"msctls_progress32"
#define TRACKBAR_CLASS L"msctls_trackbar32"
#define DATETIMEPICK_CLASS L"SysDateTimePick32"
#define WC_IPADDRESS L"SysIPAddress32"
#define TOOLTIPS_CLASS L"tooltips_class32"
#define WC_SCROLLBAR L"ScrollBar"

// One bit per family of classes for dwICC. ICC_WIN95_CLASSES (0xFF) is the union of the eight bits
// from 0x01 to 0x80. Because registration takes in all the classes regardless of these flags,
// choosing too few does not leave a control unregistered.
#define ICC_LISTVIEW_CLASSES 0x00000001
#define ICC_TREEVIEW_CLASSES 0x00000002
#define ICC_BAR_CLASSES 0x00000004
#define ICC_TAB_CLASSES 0x00000008
#define ICC_UPDOWN_CLASS 0x00000010
#define ICC_PROGRESS_CLASS 0x00000020
#define ICC_HOTKEY_CLASS 0x00000040
#define ICC_ANIMATE_CLASS 0x00000080
#define ICC_WIN95_CLASSES 0x000000FF
#define ICC_DATE_CLASSES 0x00000100
#define ICC_USEREX_CLASSES 0x00000200
#define ICC_COOL_CLASSES 0x00000400
#define ICC_INTERNET_CLASSES 0x00000800
#define ICC_PAGESCROLLER_CLASS 0x00001000
#define ICC_NATIVEFNTCTL_CLASS 0x00002000
#define ICC_STANDARD_CLASSES 0x00004000
#define ICC_LINK_CLASS 0x00008000

struct INITCOMMONCONTROLSEX {
    // By the Windows convention the caller sets this to sizeof(INITCOMMONCONTROLSEX) before the
    // call.
    DWORD dwSize;
    DWORD dwICC;
};
using LPINITCOMMONCONTROLSEX = INITCOMMONCONTROLSEX*;

// Registers the control classes above (all of them, whatever the flags);
// idempotent.
void InitCommonControls();
BOOL InitCommonControlsEx(const INITCOMMONCONTROLSEX* picce);

// ----------------------------------------------------------- common parts
#define CCS_TOP 0x00000001L
#define CCS_NOMOVEY 0x00000002L
#define CCS_BOTTOM 0x00000003L
#define CCS_NORESIZE 0x00000004L
#define CCS_NOPARENTALIGN 0x00000008L
#define CCS_ADJUSTABLE 0x00000020L
#define CCS_NODIVIDER 0x00000040L
#define CCS_VERT 0x00000080L

// Messages shared between control classes start here, well away from the per-class ranges below.
// PBM_SETBKCOLOR, for instance, is CCM_SETBKCOLOR, 0x2001.
#define CCM_FIRST 0x2000
#define CCM_SETBKCOLOR (CCM_FIRST + 1)
#define CCM_SETUNICODEFORMAT (CCM_FIRST + 5)
#define CCM_GETUNICODEFORMAT (CCM_FIRST + 6)

// Both have a non-zero top byte, which a colour made by RGB() never has (0x00bbggrr), so neither
// can be mistaken for a real colour. CLR_NONE stands for no colour, CLR_DEFAULT for the default
// one.
#define CLR_NONE 0xFFFFFFFFu
#define CLR_DEFAULT 0xFF000000u

// Each class has its own block of 0x100 numbers here. Other classes reuse numbers: DTM_FIRST and
// MCM_FIRST are also 0x1000, and the up-down, progress, track bar, IP address and tool tip
// messages all count from WM_USER. A message number therefore means something only together with
// the class of the window it is sent to.
#define LVM_FIRST 0x1000
#define TV_FIRST 0x1100
#define HDM_FIRST 0x1200
#define TCM_FIRST 0x1300

// Notification codes are negative numbers carried in NMHDR::code (a UINT).
#define QEL_NM(n) (static_cast<UINT>(n))

// The cast makes each code a large unsigned number: NM_CUSTOMDRAW, -12, becomes 0xFFFFFFF4 with a
// 32-bit UINT. It matches NMHDR::code directly and can be a case label, but a test such as code <
// 0 never holds, and a more negative code compares as the smaller one.
#define NM_FIRST QEL_NM(0)
#define NM_OUTOFMEMORY QEL_NM(-1)
#define NM_CLICK QEL_NM(-2)
#define NM_DBLCLK QEL_NM(-3)
#define NM_RETURN QEL_NM(-4)
#define NM_RCLICK QEL_NM(-5)
#define NM_RDBLCLK QEL_NM(-6)
#define NM_SETFOCUS QEL_NM(-7)
#define NM_KILLFOCUS QEL_NM(-8)
#define NM_CUSTOMDRAW QEL_NM(-12)
#define NM_HOVER QEL_NM(-13)
#define NM_NCHITTEST QEL_NM(-14)
#define NM_KEYDOWN QEL_NM(-15)
#define NM_RELEASEDCAPTURE QEL_NM(-16)
#define NM_SETCURSOR QEL_NM(-17)
#define NM_CHAR QEL_NM(-18)
#define NM_TOOLTIPSCREATED QEL_NM(-19)
#define NM_LDOWN QEL_NM(-20)
#define NM_RDOWN QEL_NM(-21)

// The click notifications of the list view carry this (NM_CLICK, NM_DBLCLK,
// NM_RCLICK, LVN_ITEMACTIVATE).
struct NMITEMACTIVATE {
    // The header comes first in this and the other notification structures, so the NMHDR pointer
    // that arrives with WM_NOTIFY can be cast to the full type once code, and where needed the
    // sender, has been checked.
    NMHDR hdr;
    // On Windows this is -1 when the click hit no item, so test it before using it as an index.
    int iItem;
    int iSubItem;
    UINT uNewState;
    UINT uOldState;
    UINT uChanged;
    POINT ptAction;
    // The fields up to this one match NMLISTVIEW in type and order; uKeyFlags is the one addition.
    // Keep the two in step, since handlers commonly read either notification through the shorter
    // structure.
    LPARAM lParam;
    UINT uKeyFlags;
};
using LPNMITEMACTIVATE = NMITEMACTIVATE*;
// Bits of NMITEMACTIVATE::uKeyFlags, telling which modifier keys were down.
#define LVKF_ALT 0x0001
#define LVKF_CONTROL 0x0002
#define LVKF_SHIFT 0x0004

// --------------------------------------------------------------- custom draw
#define CDRF_DODEFAULT 0x00000000
#define CDRF_NEWFONT 0x00000002
#define CDRF_SKIPDEFAULT 0x00000004
#define CDRF_DOERASE 0x00000008
#define CDRF_SKIPPOSTPAINT 0x00000100
#define CDRF_NOTIFYPOSTPAINT 0x00000010
#define CDRF_NOTIFYITEMDRAW 0x00000020
// The same bit as CDRF_NOTIFYITEMDRAW; the stage it answers tells them apart. Returned from
// CDDS_PREPAINT it asks for items, returned from CDDS_ITEMPREPAINT it asks for subitems.
#define CDRF_NOTIFYSUBITEMDRAW 0x00000020
#define CDRF_NOTIFYPOSTERASE 0x00000040

// The low values are an enumeration, not bits: CDDS_PREERASE (3) equals CDDS_PREPAINT |
// CDDS_POSTPAINT. Compare the whole dwDrawStage. CDDS_ITEM and CDDS_SUBITEM are real bits added on
// top: the stage before a list view cell is painted is CDDS_ITEMPREPAINT | CDDS_SUBITEM,
// 0x00030001.
#define CDDS_PREPAINT 0x00000001
#define CDDS_POSTPAINT 0x00000002
#define CDDS_PREERASE 0x00000003
#define CDDS_POSTERASE 0x00000004
#define CDDS_ITEM 0x00010000
#define CDDS_ITEMPREPAINT (CDDS_ITEM | CDDS_PREPAINT)
#define CDDS_ITEMPOSTPAINT (CDDS_ITEM | CDDS_POSTPAINT)
#define CDDS_ITEMPREERASE (CDDS_ITEM | CDDS_PREERASE)
#define CDDS_ITEMPOSTERASE (CDDS_ITEM | CDDS_POSTERASE)
#define CDDS_SUBITEM 0x00020000

// Bits of uItemState. They are numbered differently from the controls' own item states: selected
// is 0x0001 here but 0x0002 in LVIS_SELECTED and TVIS_SELECTED, so the two sets must not be mixed.
#define CDIS_SELECTED 0x0001
#define CDIS_GRAYED 0x0002
#define CDIS_DISABLED 0x0004
#define CDIS_CHECKED 0x0008
#define CDIS_FOCUS 0x0010
#define CDIS_DEFAULT 0x0020
#define CDIS_HOT 0x0040
#define CDIS_MARKED 0x0080
#define CDIS_INDETERMINATE 0x0100
#define CDIS_SHOWKEYBOARDCUES 0x0200
#define CDIS_NEARHOT 0x0400
#define CDIS_OTHERSIDEHOT 0x0800
#define CDIS_DROPHILITED 0x1000

// The part common to every control's custom draw. The list view and tree view versions below embed
// it as their first member, so a handler can read dwDrawStage through this type before it knows
// which control is asking.
struct NMCUSTOMDRAW {
    NMHDR hdr;
    DWORD dwDrawStage;
    HDC hdc;
    RECT rc;
    // What identifies the item depends on the control: the index in a list view, the HTREEITEM in
    // a tree view. It says nothing useful in the stages for the whole control, which lack the
    // CDDS_ITEM bit.
    DWORD_PTR dwItemSpec;
    UINT uItemState;
    LPARAM lItemlParam;
};
using LPNMCUSTOMDRAW = NMCUSTOMDRAW*;

// Here the handler also writes: colours put in clrText and clrTextBk during an item or subitem
// prepaint stage are the ones the control then draws with. That lets a handler recolour a row
// without painting it itself.
struct NMLVCUSTOMDRAW {
    NMCUSTOMDRAW nmcd;
    COLORREF clrText;
    COLORREF clrTextBk;
    // Meaningful in the stages that carry CDDS_SUBITEM. A colour set for one cell should be set
    // back for the next, because it may carry over along the row.
    int iSubItem;
    DWORD dwItemType;
    COLORREF clrFace;
    int iIconEffect;
    int iIconPhase;
    int iPartId;
    int iStateId;
    RECT rcText;
    UINT uAlign;
};
using LPNMLVCUSTOMDRAW = NMLVCUSTOMDRAW*;

struct NMTVCUSTOMDRAW {
    NMCUSTOMDRAW nmcd;
    COLORREF clrText;
    COLORREF clrTextBk;
    // Depth of the item, with 0 for an item at the root.
    int iLevel;
};
using LPNMTVCUSTOMDRAW = NMTVCUSTOMDRAW*;

// Owner-draw control types of the common controls (WM_DRAWITEM).
#define ODT_HEADER 100
#define ODT_TAB 101
#define ODT_LISTVIEW 102

// --------------------------------------------------------------- image lists
#define ILC_MASK 0x00000001
#define ILC_COLOR 0x00000000
#define ILC_COLORDDB 0x000000FE
#define ILC_COLOR4 0x00000004
#define ILC_COLOR8 0x00000008
#define ILC_COLOR16 0x00000010
#define ILC_COLOR24 0x00000018
#define ILC_COLOR32 0x00000020

#define ILD_NORMAL 0x00000000
#define ILD_TRANSPARENT 0x00000001
#define ILD_MASK 0x00000010
#define ILD_IMAGE 0x00000020
#define ILD_BLEND25 0x00000002
#define ILD_BLEND50 0x00000004
// Four bits that hold an overlay number, not flags; 0 means no overlay.
#define ILD_OVERLAYMASK 0x00000F00
#define ILD_FOCUS ILD_BLEND25
#define ILD_BLEND ILD_BLEND50
#define ILD_SELECTED ILD_BLEND50
// Shifts an overlay number into ILD_OVERLAYMASK: 2 becomes 0x200. The field holds up to 15; 16
// would give 0x1000, outside the mask. The same position is used by LVIS_OVERLAYMASK and
// TVIS_OVERLAYMASK, so the result serves as an item state too.
#define INDEXTOOVERLAYMASK(i) ((i) << 8)

// For ImageList_Copy: move overwrites the target image with the source image, swap exchanges the
// two.
#define ILCF_MOVE 0x00000000
#define ILCF_SWAP 0x00000001

// Where one image lies inside the list's bitmaps. As a list keeps many images in one bitmap,
// rcImage has to be used to pick out the one asked for.
struct IMAGEINFO {
    HBITMAP hbmImage;
    HBITMAP hbmMask;
    int Unused1;
    int Unused2;
    RECT rcImage;
};

// cInitial and cGrow are about room, not content: the new list has no images, and cGrow is how
// many it makes space for when it must be enlarged. The caller owns the list and ends it with
// ImageList_Destroy.
HIMAGELIST ImageList_Create(int cx, int cy, UINT flags, int cInitial, int cGrow);
BOOL ImageList_Destroy(HIMAGELIST himl);
int ImageList_GetImageCount(HIMAGELIST himl);
// Raising the count makes room for images without giving them content; fill the new places with
// ImageList_Replace before drawing them.
BOOL ImageList_SetImageCount(HIMAGELIST himl, UINT uNewCount);
// Adds the bitmap cut into images of the list's width; answers the index of
// the first, -1 on failure. With a mask, its set (white) pixels are
// transparent.
int ImageList_Add(HIMAGELIST himl, HBITMAP hbmImage, HBITMAP hbmMask);
// As ImageList_Add with the pixels of crMask transparent.
int ImageList_AddMasked(HIMAGELIST himl, HBITMAP hbmImage, COLORREF crMask);
// i = -1 appends; answers the index, -1 on failure.
int ImageList_ReplaceIcon(HIMAGELIST himl, int i, HICON hicon);
// Relies on -1 meaning append in ImageList_ReplaceIcon, so the answer is the new image's index, or
// -1 on failure.
inline int ImageList_AddIcon(HIMAGELIST himl, HICON hicon) { return ImageList_ReplaceIcon(himl, -1, hicon); }
BOOL ImageList_Replace(HIMAGELIST himl, int i, HBITMAP hbmImage, HBITMAP hbmMask);
// i = -1 removes every image.
BOOL ImageList_Remove(HIMAGELIST himl, int i);
// Relies on -1 meaning every image in ImageList_Remove. The list itself lives on and still has to
// be destroyed.
inline BOOL ImageList_RemoveAll(HIMAGELIST himl) { return ImageList_Remove(himl, -1); }
// fStyle takes the ILD_ values, with an overlay added through INDEXTOOVERLAYMASK. For example
// ILD_TRANSPARENT | INDEXTOOVERLAYMASK(1), 0x101, draws the image with overlay 1 on top.
BOOL ImageList_Draw(HIMAGELIST himl, int i, HDC hdcDst, int x, int y, UINT fStyle);
// Zero for dx or dy stands for the full width or height of the image. rgbBk and rgbFg also take
// CLR_NONE and CLR_DEFAULT; rgbFg matters with the blending styles ILD_BLEND25 and ILD_BLEND50.
BOOL ImageList_DrawEx(HIMAGELIST himl, int i, HDC hdcDst, int x, int y, int dx, int dy, COLORREF rgbBk,
    COLORREF rgbFg, UINT fStyle);
// Makes a new icon out of the image. It belongs to the caller, who releases it with DestroyIcon.
HICON ImageList_GetIcon(HIMAGELIST himl, int i, UINT flags);
BOOL ImageList_GetIconSize(HIMAGELIST himl, int* cx, int* cy);
// Changing the size removes every image.
BOOL ImageList_SetIconSize(HIMAGELIST himl, int cx, int cy);
BOOL ImageList_GetImageInfo(HIMAGELIST himl, int i, IMAGEINFO* pImageInfo);
// Answers the previous colour, so a caller can put it back. With CLR_NONE the images are drawn
// through their masks and what lies behind them stays visible.
COLORREF ImageList_SetBkColor(HIMAGELIST himl, COLORREF clrBk);
COLORREF ImageList_GetBkColor(HIMAGELIST himl);
// Makes image iImage available as overlay number iOverlay. Overlay numbers count from 1 because 0
// in the overlay field means none; pass the same number to INDEXTOOVERLAYMASK when drawing.
BOOL ImageList_SetOverlayImage(HIMAGELIST himl, int iImage, int iOverlay);
BOOL ImageList_Copy(HIMAGELIST himlDst, int iDst, HIMAGELIST himlSrc, int iSrc, UINT uFlags);
// Answers a separate list, which needs an ImageList_Destroy of its own.
HIMAGELIST ImageList_Duplicate(HIMAGELIST himl);
// A bitmap resource (or file with LR_LOADFROMFILE) cut into images cx wide.
HIMAGELIST ImageList_LoadImage(HINSTANCE hi, LPCTSTR lpbmp, int cx, int cGrow, COLORREF crMask, UINT uType,
    UINT uFlags);
// Fixes the type to IMAGE_BITMAP and passes no load flags, so lpbmp names a resource in hi and not
// a file. To load from a file, call ImageList_LoadImage with LR_LOADFROMFILE. The caller owns the
// resulting list.
inline HIMAGELIST ImageList_LoadBitmap(HINSTANCE hi, LPCTSTR lpbmp, int cx, int cGrow, COLORREF crMask)
{
    return ImageList_LoadImage(hi, lpbmp, cx, cGrow, crMask, IMAGE_BITMAP, 0);
}
// A new list of one image: image i1 of himl1 with image i2 of himl2 drawn
// over it at (dx, dy).
HIMAGELIST ImageList_Merge(HIMAGELIST himl1, int i1, HIMAGELIST himl2, int i2, int dx, int dy);

// --------------------------------------------------------------- list view
#define LVS_ICON 0x0000
#define LVS_REPORT 0x0001
#define LVS_SMALLICON 0x0002
#define LVS_LIST 0x0003
// The view is a two-bit number, so mask and compare: (style & LVS_TYPEMASK) == LVS_REPORT. Testing
// style & LVS_REPORT alone is also true for LVS_LIST, which is 3. LVS_ICON is 0 and can be
// recognised no other way.
#define LVS_TYPEMASK 0x0003
#define LVS_SINGLESEL 0x0004
#define LVS_SHOWSELALWAYS 0x0008
#define LVS_SORTASCENDING 0x0010
#define LVS_SORTDESCENDING 0x0020
// Decides who owns the image lists. Without this style the control destroys the lists assigned to
// it when it is destroyed itself; with it they stay the program's to destroy. One list shared by
// several controls needs it, or it is destroyed more than once.
#define LVS_SHAREIMAGELISTS 0x0040
#define LVS_NOLABELWRAP 0x0080
#define LVS_AUTOARRANGE 0x0100
#define LVS_EDITLABELS 0x0200
#define LVS_OWNERDRAWFIXED 0x0400
#define LVS_ALIGNTOP 0x0000
#define LVS_ALIGNLEFT 0x0800
#define LVS_ALIGNMASK 0x0C00
// The control keeps no item data in this mode. The program sets the number of items with
// LVM_SETITEMCOUNT and supplies their content on demand in answer to LVN_GETDISPINFO, with
// LVN_ODCACHEHINT announcing ranges and LVN_ODFINDITEM passing searches on.
#define LVS_OWNERDATA 0x1000
#define LVS_NOSCROLL 0x2000
#define LVS_NOCOLUMNHEADER 0x4000
#define LVS_NOSORTHEADER 0x8000
#define LVS_TYPESTYLEMASK 0xFC00

// Extended styles are set by LVM_SETEXTENDEDLISTVIEWSTYLE, not at window creation. Their numbers
// overlap the ordinary styles (LVS_EX_CHECKBOXES and LVS_SINGLESEL are both 0x4), so they must not
// go into the window style. The message's wParam is a mask of the bits to change; with a zero mask
// lParam replaces them all.
#define LVS_EX_GRIDLINES 0x00000001
#define LVS_EX_SUBITEMIMAGES 0x00000002
#define LVS_EX_CHECKBOXES 0x00000004
#define LVS_EX_TRACKSELECT 0x00000008
#define LVS_EX_HEADERDRAGDROP 0x00000010
#define LVS_EX_FULLROWSELECT 0x00000020
#define LVS_EX_ONECLICKACTIVATE 0x00000040
#define LVS_EX_TWOCLICKACTIVATE 0x00000080
#define LVS_EX_FLATSB 0x00000100
#define LVS_EX_REGIONAL 0x00000200
#define LVS_EX_INFOTIP 0x00000400
#define LVS_EX_UNDERLINEHOT 0x00000800
#define LVS_EX_UNDERLINECOLD 0x00001000
#define LVS_EX_MULTIWORKAREAS 0x00002000
#define LVS_EX_LABELTIP 0x00004000
#define LVS_EX_BORDERSELECT 0x00008000
#define LVS_EX_DOUBLEBUFFER 0x00010000
#define LVS_EX_HIDELABELS 0x00020000
#define LVS_EX_SINGLEROW 0x00040000
#define LVS_EX_SNAPTOGRID 0x00080000
#define LVS_EX_SIMPLESELECT 0x00100000

// The numbers match the LVS_ view types: details is 1 like LVS_REPORT, list is 3 like LVS_LIST.
// They are values for LVM_SETVIEW, not bits.
#define LV_VIEW_ICON 0x0000
#define LV_VIEW_DETAILS 0x0001
#define LV_VIEW_SMALLICON 0x0002
#define LV_VIEW_LIST 0x0003

#define LVM_GETBKCOLOR (LVM_FIRST + 0)
#define LVM_SETBKCOLOR (LVM_FIRST + 1)
#define LVM_GETIMAGELIST (LVM_FIRST + 2)
#define LVM_SETIMAGELIST (LVM_FIRST + 3)
#define LVM_GETITEMCOUNT (LVM_FIRST + 4)
#define LVM_DELETEITEM (LVM_FIRST + 8)
#define LVM_DELETEALLITEMS (LVM_FIRST + 9)
#define LVM_GETCALLBACKMASK (LVM_FIRST + 10)
#define LVM_SETCALLBACKMASK (LVM_FIRST + 11)
#define LVM_GETNEXTITEM (LVM_FIRST + 12)
#define LVM_GETITEMRECT (LVM_FIRST + 14)
#define LVM_SETITEMPOSITION (LVM_FIRST + 15)
#define LVM_GETITEMPOSITION (LVM_FIRST + 16)
#define LVM_HITTEST (LVM_FIRST + 18)
#define LVM_ENSUREVISIBLE (LVM_FIRST + 19)
#define LVM_SCROLL (LVM_FIRST + 20)
#define LVM_REDRAWITEMS (LVM_FIRST + 21)
#define LVM_ARRANGE (LVM_FIRST + 22)
#define LVM_GETEDITCONTROL (LVM_FIRST + 24)
#define LVM_DELETECOLUMN (LVM_FIRST + 28)
#define LVM_GETCOLUMNWIDTH (LVM_FIRST + 29)
#define LVM_SETCOLUMNWIDTH (LVM_FIRST + 30)
#define LVM_GETHEADER (LVM_FIRST + 31)
#define LVM_CREATEDRAGIMAGE (LVM_FIRST + 33)
#define LVM_GETVIEWRECT (LVM_FIRST + 34)
#define LVM_GETTEXTCOLOR (LVM_FIRST + 35)
#define LVM_SETTEXTCOLOR (LVM_FIRST + 36)
#define LVM_GETTEXTBKCOLOR (LVM_FIRST + 37)
#define LVM_SETTEXTBKCOLOR (LVM_FIRST + 38)
#define LVM_GETTOPINDEX (LVM_FIRST + 39)
#define LVM_GETCOUNTPERPAGE (LVM_FIRST + 40)
#define LVM_GETORIGIN (LVM_FIRST + 41)
#define LVM_UPDATE (LVM_FIRST + 42)
#define LVM_SETITEMSTATE (LVM_FIRST + 43)
#define LVM_GETITEMSTATE (LVM_FIRST + 44)
#define LVM_SETITEMCOUNT (LVM_FIRST + 47)
#define LVM_SORTITEMS (LVM_FIRST + 48)
// Takes a pointer to a POINT. LVM_SETITEMPOSITION packs both coordinates into 16-bit halves of
// lParam, which is too small for positions beyond that range.
#define LVM_SETITEMPOSITION32 (LVM_FIRST + 49)
#define LVM_GETSELECTEDCOUNT (LVM_FIRST + 50)
#define LVM_GETITEMSPACING (LVM_FIRST + 51)
#define LVM_SETICONSPACING (LVM_FIRST + 53)
#define LVM_SETEXTENDEDLISTVIEWSTYLE (LVM_FIRST + 54)
#define LVM_GETEXTENDEDLISTVIEWSTYLE (LVM_FIRST + 55)
#define LVM_GETSUBITEMRECT (LVM_FIRST + 56)
#define LVM_SUBITEMHITTEST (LVM_FIRST + 57)
#define LVM_SETCOLUMNORDERARRAY (LVM_FIRST + 58)
#define LVM_GETCOLUMNORDERARRAY (LVM_FIRST + 59)
#define LVM_SETHOTITEM (LVM_FIRST + 60)
#define LVM_GETHOTITEM (LVM_FIRST + 61)
#define LVM_APPROXIMATEVIEWRECT (LVM_FIRST + 64)
#define LVM_GETSELECTIONMARK (LVM_FIRST + 66)
#define LVM_SETSELECTIONMARK (LVM_FIRST + 67)
#define LVM_SETHOVERTIME (LVM_FIRST + 71)
#define LVM_GETHOVERTIME (LVM_FIRST + 72)
#define LVM_SETTOOLTIPS (LVM_FIRST + 74)
#define LVM_GETTOOLTIPS (LVM_FIRST + 78)
#define LVM_SORTITEMSEX (LVM_FIRST + 81)
#define LVM_SETVIEW (LVM_FIRST + 142)
#define LVM_GETVIEW (LVM_FIRST + 143)
#define LVM_CANCELEDITLABEL (LVM_FIRST + 179)
#define LVM_ISITEMVISIBLE (LVM_FIRST + 182)

// Messages that carry text exist as an A and a W number, and the plain name means the W one. The
// distance between the two is not constant: LVM_GETITEM goes from 5 to 75, but LVM_EDITLABEL from
// 23 to 118. Take each number from the platform's definition and never work it out from its
// partner.
#define LVM_GETITEMA (LVM_FIRST + 5)
#define LVM_GETITEMW (LVM_FIRST + 75)
#define LVM_SETITEMA (LVM_FIRST + 6)
#define LVM_SETITEMW (LVM_FIRST + 76)
#define LVM_INSERTITEMA (LVM_FIRST + 7)
#define LVM_INSERTITEMW (LVM_FIRST + 77)
#define LVM_FINDITEMA (LVM_FIRST + 13)
#define LVM_FINDITEMW (LVM_FIRST + 83)
#define LVM_GETSTRINGWIDTHA (LVM_FIRST + 17)
#define LVM_GETSTRINGWIDTHW (LVM_FIRST + 87)
#define LVM_EDITLABELA (LVM_FIRST + 23)
#define LVM_EDITLABELW (LVM_FIRST + 118)
#define LVM_GETCOLUMNA (LVM_FIRST + 25)
#define LVM_GETCOLUMNW (LVM_FIRST + 95)
#define LVM_SETCOLUMNA (LVM_FIRST + 26)
#define LVM_SETCOLUMNW (LVM_FIRST + 96)
#define LVM_INSERTCOLUMNA (LVM_FIRST + 27)
#define LVM_INSERTCOLUMNW (LVM_FIRST + 97)
#define LVM_GETITEMTEXTA (LVM_FIRST + 45)
#define LVM_GETITEMTEXTW (LVM_FIRST + 115)
#define LVM_SETITEMTEXTA (LVM_FIRST + 46)
#define LVM_SETITEMTEXTW (LVM_FIRST + 116)
#define LVM_GETISEARCHSTRINGW (LVM_FIRST + 117)
#define LVM_GETITEM LVM_GETITEMW
#define LVM_SETITEM LVM_SETITEMW
#define LVM_INSERTITEM LVM_INSERTITEMW
#define LVM_FINDITEM LVM_FINDITEMW
#define LVM_GETSTRINGWIDTH LVM_GETSTRINGWIDTHW
#define LVM_EDITLABEL LVM_EDITLABELW
#define LVM_GETCOLUMN LVM_GETCOLUMNW
#define LVM_SETCOLUMN LVM_SETCOLUMNW
#define LVM_INSERTCOLUMN LVM_INSERTCOLUMNW
#define LVM_GETITEMTEXT LVM_GETITEMTEXTW
#define LVM_SETITEMTEXT LVM_SETITEMTEXTW
#define LVM_GETISEARCHSTRING LVM_GETISEARCHSTRINGW

#define LVSIL_NORMAL 0
#define LVSIL_SMALL 1
#define LVSIL_STATE 2

#define LVIF_TEXT 0x00000001
#define LVIF_IMAGE 0x00000002
#define LVIF_PARAM 0x00000004
#define LVIF_STATE 0x00000008
#define LVIF_INDENT 0x00000010
#define LVIF_NORECOMPUTE 0x00000800
#define LVIF_GROUPID 0x00000100
#define LVIF_COLUMNS 0x00000200
#define LVIF_DI_SETITEM 0x00001000

#define LVIS_FOCUSED 0x0001
#define LVIS_SELECTED 0x0002
#define LVIS_CUT 0x0004
#define LVIS_DROPHILITED 0x0008
#define LVIS_GLOW 0x0010
#define LVIS_ACTIVATING 0x0020
#define LVIS_OVERLAYMASK 0x0F00
// Four bits holding the one-based index of the state image, 0 for none.
#define LVIS_STATEIMAGEMASK 0xF000
// Shifts a state image index into LVIS_STATEIMAGEMASK. With check boxes, image 1 is unchecked and
// 2 is checked, so setting the state to 0x2000 under the mask LVIS_STATEIMAGEMASK checks an item.
// The field holds up to 15.
#define INDEXTOSTATEIMAGEMASK(i) ((i) << 12)

// A marker in place of a text pointer: every bit is set, and there is no string behind it. The
// control asks the parent for the text when it needs it (LVN_GETDISPINFO, TVN_GETDISPINFO). Code
// that reads pszText has to compare with this value before following the pointer.
#define LPSTR_TEXTCALLBACKW (reinterpret_cast<LPWSTR>(static_cast<LONG_PTR>(-1)))
#define LPSTR_TEXTCALLBACK LPSTR_TEXTCALLBACKW
// For iImage, -1 asks the parent for the image when it is needed and -2 means no image. A plain
// test for a negative index would mix the two.
#define I_IMAGECALLBACK (-1)
#define I_IMAGENONE (-2)
#define I_INDENTCALLBACK (-1)

// Search terms of LVM_GETNEXTITEM, combined from a state (low byte) and a direction (high byte).
// The search begins after the given item, so start with -1 to include item 0 and pass each answer
// back in until it is -1.
#define LVNI_ALL 0x0000
#define LVNI_FOCUSED 0x0001
#define LVNI_SELECTED 0x0002
#define LVNI_CUT 0x0004
#define LVNI_DROPHILITED 0x0008
#define LVNI_ABOVE 0x0100
#define LVNI_BELOW 0x0200
#define LVNI_TOLEFT 0x0400
#define LVNI_TORIGHT 0x0800

// LVFI_PARAM matches lParam, LVFI_STRING the whole text, and LVFI_PARTIAL accepts an item whose
// text merely begins with the string. LVFI_WRAP goes on from the first item once the end is
// reached.
#define LVFI_PARAM 0x0001
#define LVFI_STRING 0x0002
#define LVFI_SUBSTRING 0x0004
#define LVFI_PARTIAL 0x0008
#define LVFI_WRAP 0x0020
#define LVFI_NEARESTXY 0x0040

#define LVIR_BOUNDS 0
#define LVIR_ICON 1
#define LVIR_LABEL 2
#define LVIR_SELECTBOUNDS 3

#define LVHT_NOWHERE 0x0001
#define LVHT_ONITEMICON 0x0002
#define LVHT_ONITEMLABEL 0x0004
#define LVHT_ONITEMSTATEICON 0x0008
#define LVHT_ONITEM (LVHT_ONITEMICON | LVHT_ONITEMLABEL | LVHT_ONITEMSTATEICON)
// The same bit as LVHT_ONITEMSTATEICON, and so also part of LVHT_ONITEM. A point above the items
// can thus pass a test of flags & LVHT_ONITEM; check iItem, which is -1 when no item was hit, to
// tell the cases apart.
#define LVHT_ABOVE 0x0008
#define LVHT_BELOW 0x0010
#define LVHT_TORIGHT 0x0020
#define LVHT_TOLEFT 0x0040

#define LVCF_FMT 0x0001
#define LVCF_WIDTH 0x0002
#define LVCF_TEXT 0x0004
#define LVCF_SUBITEM 0x0008
#define LVCF_IMAGE 0x0010
#define LVCF_ORDER 0x0020
#define LVCF_MINWIDTH 0x0040

#define LVCFMT_LEFT 0x0000
#define LVCFMT_RIGHT 0x0001
#define LVCFMT_CENTER 0x0002
// Alignment is a two-bit number: mask before comparing, and clear the mask before setting another
// alignment.
#define LVCFMT_JUSTIFYMASK 0x0003
#define LVCFMT_IMAGE 0x0800
#define LVCFMT_BITMAP_ON_RIGHT 0x1000
#define LVCFMT_COL_HAS_IMAGES 0x8000
#define LVCFMT_FIXED_WIDTH 0x0100

// Negative widths are requests to LVM_SETCOLUMNWIDTH: -1 fits the items' text, -2 fits the header
// text too, and for the last column takes up the remaining width.
#define LVSCW_AUTOSIZE (-1)
#define LVSCW_AUTOSIZE_USEHEADER (-2)

// Used with LVM_SETITEMCOUNT on LVS_OWNERDATA lists, to keep a change of the count from repainting
// everything or moving the scroll position.
#define LVSICF_NOINVALIDATEALL 0x00000001
#define LVSICF_NOSCROLL 0x00000002

#define LVA_DEFAULT 0x0000
#define LVA_ALIGNLEFT 0x0001
#define LVA_ALIGNTOP 0x0002
#define LVA_SNAPTOGRID 0x0005

// Used for setting, reading and inserting. mask says which members take part; the others are
// ignored when setting and left alone when reading, so a member that is filled in without its
// LVIF_ bit has no effect.
struct LVITEM {
    UINT mask;
    int iItem;
    // 0 is the item itself and 1 upwards the further columns. State and lParam belong to the item
    // as a whole, so they are set with 0 here.
    int iSubItem;
    UINT state;
    // Limits a state change to these bits. To deselect an item without touching its focus, use
    // state 0 with stateMask LVIS_SELECTED.
    UINT stateMask;
    // When reading, the caller supplies a buffer here and its size in characters in cchTextMax.
    // The control may answer by pointing pszText at other memory, so read the text through this
    // member afterwards and not through the original buffer.
    LPTSTR pszText;
    int cchTextMax;
    int iImage;
    // The program's own value for the item. LVM_SORTITEMS hands it to the comparator, so items
    // need distinct, meaningful values here for that message to order them.
    LPARAM lParam;
    int iIndent;
    int iGroupId;
    UINT cColumns;
    UINT* puColumns;
    int* piColFmt;
    int iGroup;
};
using LPLVITEM = LVITEM*;
using LVITEMW = LVITEM;
using LV_ITEM = LVITEM;

// mask picks the valid members through the LVCF_ bits, as in LVITEM. The column's index, its
// iSubItem and its place on screen (iOrder) are three separate things: dragging a header changes
// the order and leaves the indexes alone.
struct LVCOLUMN {
    UINT mask;
    int fmt;
    int cx;
    LPTSTR pszText;
    int cchTextMax;
    int iSubItem;
    int iImage;
    int iOrder;
    int cxMin;
    int cxDefault;
    int cxIdeal;
};
using LPLVCOLUMN = LVCOLUMN*;
using LVCOLUMNW = LVCOLUMN;
using LV_COLUMN = LVCOLUMN;

struct LVFINDINFO {
    UINT flags;
    LPCTSTR psz;
    LPARAM lParam;
    POINT pt;
    UINT vkDirection;
};
using LPLVFINDINFO = LVFINDINFO*;
using LVFINDINFOW = LVFINDINFO;

// pt goes in, in client coordinates, and the rest comes back. iSubItem is filled by
// LVM_SUBITEMHITTEST; after LVM_HITTEST do not rely on it.
struct LVHITTESTINFO {
    POINT pt;
    UINT flags;
    int iItem;
    int iSubItem;
    int iGroup;
};
using LPLVHITTESTINFO = LVHITTESTINFO*;

// Comparators of LVM_SORTITEMS (item data) and LVM_SORTITEMSEX (indexes):
// negative, zero or positive as the first comes before, with or after the
// second.
using PFNLVCOMPARE = int (*)(LPARAM lParam1, LPARAM lParam2, LPARAM lParamSort);

// Equal to LVN_ITEMCHANGING, because the range begins with a real code. A non-zero answer to
// LVN_ITEMCHANGING refuses the change, while LVN_ITEMCHANGED comes after it.
#define LVN_FIRST QEL_NM(-100)
#define LVN_ITEMCHANGING QEL_NM(-100)
#define LVN_ITEMCHANGED QEL_NM(-101)
#define LVN_INSERTITEM QEL_NM(-102)
#define LVN_DELETEITEM QEL_NM(-103)
#define LVN_DELETEALLITEMS QEL_NM(-104)
// As with the messages, codes that carry text come in pairs and the plain name means the W code.
// The two numbers of a pair must stay distinct, or a handler would take one character set for the
// other.
#define LVN_BEGINLABELEDITA QEL_NM(-105)
#define LVN_BEGINLABELEDITW QEL_NM(-175)
#define LVN_ENDLABELEDITA QEL_NM(-106)
#define LVN_ENDLABELEDITW QEL_NM(-176)
#define LVN_COLUMNCLICK QEL_NM(-108)
#define LVN_BEGINDRAG QEL_NM(-109)
#define LVN_BEGINRDRAG QEL_NM(-111)
#define LVN_ODCACHEHINT QEL_NM(-113)
#define LVN_ITEMACTIVATE QEL_NM(-114)
#define LVN_ODSTATECHANGED QEL_NM(-115)
#define LVN_HOTTRACK QEL_NM(-121)
#define LVN_GETDISPINFOA QEL_NM(-150)
#define LVN_GETDISPINFOW QEL_NM(-177)
#define LVN_SETDISPINFOA QEL_NM(-151)
#define LVN_SETDISPINFOW QEL_NM(-178)
#define LVN_ODFINDITEMA QEL_NM(-152)
#define LVN_ODFINDITEMW QEL_NM(-179)
#define LVN_KEYDOWN QEL_NM(-155)
#define LVN_MARQUEEBEGIN QEL_NM(-156)
#define LVN_GETINFOTIPA QEL_NM(-157)
#define LVN_GETINFOTIPW QEL_NM(-158)
#define LVN_BEGINSCROLL QEL_NM(-180)
#define LVN_ENDSCROLL QEL_NM(-181)
#define LVN_BEGINLABELEDIT LVN_BEGINLABELEDITW
#define LVN_ENDLABELEDIT LVN_ENDLABELEDITW
#define LVN_GETDISPINFO LVN_GETDISPINFOW
#define LVN_SETDISPINFO LVN_SETDISPINFOW
#define LVN_ODFINDITEM LVN_ODFINDITEMW
#define LVN_GETINFOTIP LVN_GETINFOTIPW

// Describes a change to an item. To find an item that has just become selected, look for uChanged
// with LVIF_STATE and LVIS_SELECTED in uNewState but not in uOldState. Going from 0 to 3 gains
// both focus and selection; going from 2 to 3 gains just the focus.
struct NMLISTVIEW {
    NMHDR hdr;
    // -1 means that the change applies to all items at once, so it must not be used as an index
    // unchecked.
    int iItem;
    int iSubItem;
    UINT uNewState;
    UINT uOldState;
    UINT uChanged;
    POINT ptAction;
    LPARAM lParam;
};
using LPNMLISTVIEW = NMLISTVIEW*;
using NM_LISTVIEW = NMLISTVIEW;

// For LVN_GETDISPINFO, item.mask lists what the parent has to fill in; adding LVIF_DI_SETITEM asks
// the control to keep the answer and not ask again. At the end of a label edit, item.pszText is
// the new text, or null when the edit was cancelled.
struct NMLVDISPINFO {
    NMHDR hdr;
    LVITEM item;
};
using LPNMLVDISPINFO = NMLVDISPINFO*;
using NMLVDISPINFOW = NMLVDISPINFO;
using LV_DISPINFO = NMLVDISPINFO;

// Announces the rows about to be needed, iFrom to iTo with both ends included, so that the parent
// can load them together: 10 to 19 is ten rows. It is a hint; requests for rows outside it can
// still come.
struct NMLVCACHEHINT {
    NMHDR hdr;
    int iFrom;
    int iTo;
};
using LPNMLVCACHEHINT = NMLVCACHEHINT*;

struct NMLVFINDITEM {
    NMHDR hdr;
    // The item at which the search starts. The answer to the notification is the index found, or
    // -1.
    int iStart;
    LVFINDINFO lvfi;
};
using LPNMLVFINDITEM = NMLVFINDITEM*;
using NMLVFINDITEMW = NMLVFINDITEM;

// One notification for a whole run of items, iFrom to iTo inclusive, in an LVS_OWNERDATA list.
struct NMLVODSTATECHANGE {
    NMHDR hdr;
    int iFrom;
    int iTo;
    UINT uNewState;
    UINT uOldState;
};
using LPNMLVODSTATECHANGE = NMLVODSTATECHANGE*;

struct NMLVKEYDOWN {
    NMHDR hdr;
    WORD wVKey;
    UINT flags;
};
using LPNMLVKEYDOWN = NMLVKEYDOWN*;
using LV_KEYDOWN = NMLVKEYDOWN;

struct NMLVGETINFOTIP {
    NMHDR hdr;
    DWORD dwFlags;
    // A buffer of cchTextMax characters for the tip's text, terminator included; copy the text in
    // and cut it to fit.
    LPTSTR pszText;
    int cchTextMax;
    int iItem;
    int iSubItem;
    LPARAM lParam;
};
using LPNMLVGETINFOTIP = NMLVGETINFOTIP*;

// ------------------------------------------------------------------ header
#define HDS_HORZ 0x0000
#define HDS_BUTTONS 0x0002
#define HDS_HOTTRACK 0x0004
#define HDS_HIDDEN 0x0008
#define HDS_DRAGDROP 0x0040
#define HDS_FULLDRAG 0x0080
#define HDS_FILTERBAR 0x0100
#define HDS_FLAT 0x0200
#define HDS_CHECKBOXES 0x0400
#define HDS_NOSIZING 0x0800
#define HDS_OVERFLOW 0x1000

#define HDI_WIDTH 0x0001
// Shares its bit with HDI_WIDTH because both refer to the one member cxy.
#define HDI_HEIGHT HDI_WIDTH
#define HDI_TEXT 0x0002
#define HDI_FORMAT 0x0004
#define HDI_LPARAM 0x0008
#define HDI_BITMAP 0x0010
#define HDI_IMAGE 0x0020
#define HDI_DI_SETITEM 0x0040
#define HDI_ORDER 0x0080
#define HDI_FILTER 0x0100
#define HDI_STATE 0x0200

#define HDF_LEFT 0x0000
#define HDF_RIGHT 0x0001
#define HDF_CENTER 0x0002
// Alignment is a number in the low two bits. The rest are separate bits, so when adding HDF_SORTUP
// or HDF_SORTDOWN, read fmt first, clear the opposite arrow, and write the whole value back, or
// the text and alignment bits are lost.
#define HDF_JUSTIFYMASK 0x0003
#define HDF_RTLREADING 0x0004
#define HDF_CHECKBOX 0x0040
#define HDF_CHECKED 0x0080
#define HDF_FIXEDWIDTH 0x0100
#define HDF_SORTDOWN 0x0200
#define HDF_SORTUP 0x0400
#define HDF_IMAGE 0x0800
#define HDF_BITMAP_ON_RIGHT 0x1000
#define HDF_BITMAP 0x2000
#define HDF_STRING 0x4000
#define HDF_OWNERDRAW 0x8000

#define HHT_NOWHERE 0x0001
#define HHT_ONHEADER 0x0002
#define HHT_ONDIVIDER 0x0004
#define HHT_ONDIVOPEN 0x0008
#define HHT_ONFILTER 0x0010
#define HHT_ONFILTERBUTTON 0x0020
#define HHT_ABOVE 0x0100
#define HHT_BELOW 0x0200
#define HHT_TORIGHT 0x0400
#define HHT_TOLEFT 0x0800

#define HDM_GETITEMCOUNT (HDM_FIRST + 0)
#define HDM_INSERTITEMA (HDM_FIRST + 1)
#define HDM_INSERTITEMW (HDM_FIRST + 10)
#define HDM_DELETEITEM (HDM_FIRST + 2)
#define HDM_GETITEMA (HDM_FIRST + 3)
#define HDM_GETITEMW (HDM_FIRST + 11)
#define HDM_SETITEMA (HDM_FIRST + 4)
#define HDM_SETITEMW (HDM_FIRST + 12)
#define HDM_LAYOUT (HDM_FIRST + 5)
#define HDM_HITTEST (HDM_FIRST + 6)
#define HDM_GETITEMRECT (HDM_FIRST + 7)
#define HDM_SETIMAGELIST (HDM_FIRST + 8)
#define HDM_GETIMAGELIST (HDM_FIRST + 9)
// Items have a fixed index and a separate position on screen. This turns a position counted from
// the left into an index, which differs once a column has been dragged.
#define HDM_ORDERTOINDEX (HDM_FIRST + 15)
#define HDM_CREATEDRAGIMAGE (HDM_FIRST + 16)
#define HDM_GETORDERARRAY (HDM_FIRST + 17)
#define HDM_SETORDERARRAY (HDM_FIRST + 18)
#define HDM_SETHOTDIVIDER (HDM_FIRST + 19)
#define HDM_SETBITMAPMARGIN (HDM_FIRST + 20)
#define HDM_GETBITMAPMARGIN (HDM_FIRST + 21)
#define HDM_INSERTITEM HDM_INSERTITEMW
#define HDM_GETITEM HDM_GETITEMW
#define HDM_SETITEM HDM_SETITEMW

// These go to the header's parent. For the header inside a list view that is the list view itself,
// not the dialog around it.
#define HDN_FIRST QEL_NM(-300)
#define HDN_ITEMCHANGINGA QEL_NM(-300)
#define HDN_ITEMCHANGINGW QEL_NM(-320)
#define HDN_ITEMCHANGEDA QEL_NM(-301)
#define HDN_ITEMCHANGEDW QEL_NM(-321)
#define HDN_ITEMCLICKA QEL_NM(-302)
#define HDN_ITEMCLICKW QEL_NM(-322)
#define HDN_ITEMDBLCLICKA QEL_NM(-303)
#define HDN_ITEMDBLCLICKW QEL_NM(-323)
#define HDN_DIVIDERDBLCLICKA QEL_NM(-305)
#define HDN_DIVIDERDBLCLICKW QEL_NM(-325)
#define HDN_BEGINTRACKA QEL_NM(-306)
#define HDN_BEGINTRACKW QEL_NM(-326)
#define HDN_ENDTRACKA QEL_NM(-307)
#define HDN_ENDTRACKW QEL_NM(-327)
#define HDN_TRACKA QEL_NM(-308)
#define HDN_TRACKW QEL_NM(-328)
#define HDN_GETDISPINFOA QEL_NM(-309)
#define HDN_GETDISPINFOW QEL_NM(-329)
#define HDN_BEGINDRAG QEL_NM(-310)
#define HDN_ENDDRAG QEL_NM(-311)
#define HDN_FILTERCHANGE QEL_NM(-312)
#define HDN_FILTERBTNCLICK QEL_NM(-313)
#define HDN_ITEMCHANGING HDN_ITEMCHANGINGW
#define HDN_ITEMCHANGED HDN_ITEMCHANGEDW
#define HDN_ITEMCLICK HDN_ITEMCLICKW
#define HDN_ITEMDBLCLICK HDN_ITEMDBLCLICKW
#define HDN_DIVIDERDBLCLICK HDN_DIVIDERDBLCLICKW
#define HDN_BEGINTRACK HDN_BEGINTRACKW
#define HDN_ENDTRACK HDN_ENDTRACKW
#define HDN_TRACK HDN_TRACKW
#define HDN_GETDISPINFO HDN_GETDISPINFOW

// mask names the valid members by HDI_ bits. cxy is the width of the item in a horizontal header.
struct HDITEM {
    UINT mask;
    int cxy;
    LPTSTR pszText;
    HBITMAP hbm;
    int cchTextMax;
    int fmt;
    LPARAM lParam;
    int iImage;
    int iOrder;
    UINT type;
    void* pvFilter;
    UINT state;
};
using LPHDITEM = HDITEM*;
using HDITEMW = HDITEM;
using HD_ITEM = HDITEM;

// Used by HDM_LAYOUT: prc points to the rectangle available to the header, and pwpos receives the
// position and size the header should take within it. Both structures belong to the caller.
struct HDLAYOUT {
    RECT* prc;
    WINDOWPOS* pwpos;
};
using LPHDLAYOUT = HDLAYOUT*;

struct HDHITTESTINFO {
    POINT pt;
    UINT flags;
    int iItem;
};
using LPHDHITTESTINFO = HDHITTESTINFO*;

// iButton: 0 left, 1 right, 2 middle. pitem is null for notifications about
// no particular change; for HDN_ENDDRAG it holds the new order (HDI_ORDER).
struct NMHEADER {
    NMHDR hdr;
    int iItem;
    int iButton;
    HDITEM* pitem;
};
using LPNMHEADER = NMHEADER*;
using HD_NOTIFY = NMHEADER;

// HDN_GETDISPINFO: the text (or image) of an item whose title is
// LPSTR_TEXTCALLBACK, asked of the parent when it is drawn or read.
struct NMHDDISPINFO {
    NMHDR hdr;
    int iItem;
    UINT mask;
    LPTSTR pszText;
    int cchTextMax;
    int iImage;
    LPARAM lParam;
};
using LPNMHDDISPINFO = NMHDDISPINFO*;
using NMHDDISPINFOW = NMHDDISPINFO;

// --------------------------------------------------------------- tree view
#define TVS_HASBUTTONS 0x0001
#define TVS_HASLINES 0x0002
#define TVS_LINESATROOT 0x0004
#define TVS_EDITLABELS 0x0008
#define TVS_DISABLEDRAGDROP 0x0010
#define TVS_SHOWSELALWAYS 0x0020
#define TVS_RTLREADING 0x0040
#define TVS_NOTOOLTIPS 0x0080
// Check boxes are state images, so the check is read from the bits of TVIS_STATEIMAGEMASK and not
// from a flag of its own.
#define TVS_CHECKBOXES 0x0100
#define TVS_TRACKSELECT 0x0200
#define TVS_SINGLEEXPAND 0x0400
#define TVS_INFOTIP 0x0800
#define TVS_FULLROWSELECT 0x1000
#define TVS_NOSCROLL 0x2000
#define TVS_NONEVENHEIGHT 0x4000
#define TVS_NOHSCROLL 0x8000

#define TVIF_TEXT 0x0001
#define TVIF_IMAGE 0x0002
#define TVIF_PARAM 0x0004
#define TVIF_STATE 0x0008
#define TVIF_HANDLE 0x0010
#define TVIF_SELECTEDIMAGE 0x0020
#define TVIF_CHILDREN 0x0040
#define TVIF_INTEGRAL 0x0080
#define TVIF_STATEEX 0x0100
#define TVIF_EXPANDEDIMAGE 0x0200
// Added to the mask in an answer to TVN_GETDISPINFO, it asks the control to store the information,
// which saves later requests for the same item.
#define TVIF_DI_SETITEM 0x1000

#define TVIS_SELECTED 0x0002
#define TVIS_CUT 0x0004
#define TVIS_DROPHILITED 0x0008
#define TVIS_BOLD 0x0010
#define TVIS_EXPANDED 0x0020
#define TVIS_EXPANDEDONCE 0x0040
#define TVIS_EXPANDPARTIAL 0x0080
#define TVIS_OVERLAYMASK 0x0F00
#define TVIS_STATEIMAGEMASK 0xF000
#define TVIS_USERMASK 0xF000

// A value for cChildren: the parent is asked whether the item has children when the expand button
// has to be drawn. This lets a program fill a branch when it is first opened.
#define I_CHILDRENCALLBACK (-1)

// Markers, not real items. The negative number is widened before it becomes unsigned, so the upper
// bits are set at any pointer size and the value lies at the very top of the address range (ending
// in FFFF0000 to FFFF0003). TVI_ROOT is for a parent, the other three for hInsertAfter; none may
// be followed as a pointer.
#define TVI_ROOT (reinterpret_cast<HTREEITEM>(static_cast<ULONG_PTR>(-0x10000)))
#define TVI_FIRST (reinterpret_cast<HTREEITEM>(static_cast<ULONG_PTR>(-0x0FFFF)))
#define TVI_LAST (reinterpret_cast<HTREEITEM>(static_cast<ULONG_PTR>(-0x0FFFE)))
#define TVI_SORT (reinterpret_cast<HTREEITEM>(static_cast<ULONG_PTR>(-0x0FFFD)))

#define TVE_COLLAPSE 0x0001
#define TVE_EXPAND 0x0002
// Toggle is 3, the same as TVE_COLLAPSE | TVE_EXPAND, so compare the low bits as a number. The
// last two values are added to an action: TVE_COLLAPSE | TVE_COLLAPSERESET, 0x8001, collapses the
// branch and removes its children.
#define TVE_TOGGLE 0x0003
#define TVE_EXPANDPARTIAL 0x4000
#define TVE_COLLAPSERESET 0x8000

#define TVGN_ROOT 0x0000
#define TVGN_NEXT 0x0001
#define TVGN_PREVIOUS 0x0002
#define TVGN_PARENT 0x0003
#define TVGN_CHILD 0x0004
#define TVGN_FIRSTVISIBLE 0x0005
#define TVGN_NEXTVISIBLE 0x0006
#define TVGN_PREVIOUSVISIBLE 0x0007
#define TVGN_DROPHILITE 0x0008
// The caret is the selected item. Besides TVM_GETNEXTITEM, this code, TVGN_DROPHILITE and
// TVGN_FIRSTVISIBLE are also used with TVM_SELECTITEM, where they choose what is done to the item.
#define TVGN_CARET 0x0009
#define TVGN_LASTVISIBLE 0x000A
#define TVSI_NOSINGLEEXPAND 0x8000

#define TVC_UNKNOWN 0x0000
#define TVC_BYMOUSE 0x0001
#define TVC_BYKEYBOARD 0x0002

#define TVHT_NOWHERE 0x0001
#define TVHT_ONITEMICON 0x0002
#define TVHT_ONITEMLABEL 0x0004
#define TVHT_ONITEMINDENT 0x0008
#define TVHT_ONITEMBUTTON 0x0010
#define TVHT_ONITEMRIGHT 0x0020
#define TVHT_ONITEMSTATEICON 0x0040
// Covers the icon, label and state icon, 0x46. The button, the indent and the space to the right
// of the label are left out, so a click there does not count as a hit on the item even though
// hItem may be set.
#define TVHT_ONITEM (TVHT_ONITEMICON | TVHT_ONITEMLABEL | TVHT_ONITEMSTATEICON)
#define TVHT_ABOVE 0x0100
#define TVHT_BELOW 0x0200
#define TVHT_TORIGHT 0x0400
#define TVHT_TOLEFT 0x0800

#define TVSIL_NORMAL 0
#define TVSIL_STATE 2

// Here too the A and W numbers have no fixed distance: TVM_SETITEM goes from 13 to 63,
// TVM_EDITLABEL from 14 to 65.
#define TVM_INSERTITEMA (TV_FIRST + 0)
#define TVM_INSERTITEMW (TV_FIRST + 50)
#define TVM_DELETEITEM (TV_FIRST + 1)
#define TVM_EXPAND (TV_FIRST + 2)
#define TVM_GETITEMRECT (TV_FIRST + 4)
#define TVM_GETCOUNT (TV_FIRST + 5)
#define TVM_GETINDENT (TV_FIRST + 6)
#define TVM_SETINDENT (TV_FIRST + 7)
#define TVM_GETIMAGELIST (TV_FIRST + 8)
#define TVM_SETIMAGELIST (TV_FIRST + 9)
#define TVM_GETNEXTITEM (TV_FIRST + 10)
#define TVM_SELECTITEM (TV_FIRST + 11)
#define TVM_GETITEMA (TV_FIRST + 12)
#define TVM_GETITEMW (TV_FIRST + 62)
#define TVM_SETITEMA (TV_FIRST + 13)
#define TVM_SETITEMW (TV_FIRST + 63)
#define TVM_EDITLABELA (TV_FIRST + 14)
#define TVM_EDITLABELW (TV_FIRST + 65)
#define TVM_GETEDITCONTROL (TV_FIRST + 15)
#define TVM_GETVISIBLECOUNT (TV_FIRST + 16)
#define TVM_HITTEST (TV_FIRST + 17)
#define TVM_CREATEDRAGIMAGE (TV_FIRST + 18)
#define TVM_SORTCHILDREN (TV_FIRST + 19)
#define TVM_ENSUREVISIBLE (TV_FIRST + 20)
#define TVM_SORTCHILDRENCB (TV_FIRST + 21)
#define TVM_ENDEDITLABELNOW (TV_FIRST + 22)
#define TVM_SETTOOLTIPS (TV_FIRST + 24)
#define TVM_GETTOOLTIPS (TV_FIRST + 25)
#define TVM_SETINSERTMARK (TV_FIRST + 26)
#define TVM_SETITEMHEIGHT (TV_FIRST + 27)
#define TVM_GETITEMHEIGHT (TV_FIRST + 28)
#define TVM_SETBKCOLOR (TV_FIRST + 29)
#define TVM_SETTEXTCOLOR (TV_FIRST + 30)
#define TVM_GETBKCOLOR (TV_FIRST + 31)
#define TVM_GETTEXTCOLOR (TV_FIRST + 32)
#define TVM_GETITEMSTATE (TV_FIRST + 39)
#define TVM_SETLINECOLOR (TV_FIRST + 40)
#define TVM_GETLINECOLOR (TV_FIRST + 41)
#define TVM_SETEXTENDEDSTYLE (TV_FIRST + 44)
#define TVM_GETEXTENDEDSTYLE (TV_FIRST + 45)
#define TVM_GETITEMPARTRECT (TV_FIRST + 72)
#define TVM_INSERTITEM TVM_INSERTITEMW
#define TVM_GETITEM TVM_GETITEMW
#define TVM_SETITEM TVM_SETITEMW
#define TVM_EDITLABEL TVM_EDITLABELW

#define TVN_FIRST QEL_NM(-400)
#define TVN_SELCHANGINGA QEL_NM(-401)
#define TVN_SELCHANGINGW QEL_NM(-450)
#define TVN_SELCHANGEDA QEL_NM(-402)
#define TVN_SELCHANGEDW QEL_NM(-451)
#define TVN_GETDISPINFOA QEL_NM(-403)
#define TVN_GETDISPINFOW QEL_NM(-452)
#define TVN_SETDISPINFOA QEL_NM(-404)
#define TVN_SETDISPINFOW QEL_NM(-453)
#define TVN_ITEMEXPANDINGA QEL_NM(-405)
#define TVN_ITEMEXPANDINGW QEL_NM(-454)
#define TVN_ITEMEXPANDEDA QEL_NM(-406)
#define TVN_ITEMEXPANDEDW QEL_NM(-455)
#define TVN_BEGINDRAGA QEL_NM(-407)
#define TVN_BEGINDRAGW QEL_NM(-456)
#define TVN_BEGINRDRAGA QEL_NM(-408)
#define TVN_BEGINRDRAGW QEL_NM(-457)
#define TVN_DELETEITEMA QEL_NM(-409)
// Sent as an item goes away, with the item described in itemOld. It is the place to release
// whatever lParam refers to, as the value cannot be asked for afterwards.
#define TVN_DELETEITEMW QEL_NM(-458)
#define TVN_BEGINLABELEDITA QEL_NM(-410)
#define TVN_BEGINLABELEDITW QEL_NM(-459)
#define TVN_ENDLABELEDITA QEL_NM(-411)
#define TVN_ENDLABELEDITW QEL_NM(-460)
#define TVN_KEYDOWN QEL_NM(-412)
#define TVN_GETINFOTIPA QEL_NM(-413)
#define TVN_GETINFOTIPW QEL_NM(-414)
#define TVN_SINGLEEXPAND QEL_NM(-415)
#define TVN_SELCHANGING TVN_SELCHANGINGW
#define TVN_SELCHANGED TVN_SELCHANGEDW
#define TVN_GETDISPINFO TVN_GETDISPINFOW
#define TVN_SETDISPINFO TVN_SETDISPINFOW
#define TVN_ITEMEXPANDING TVN_ITEMEXPANDINGW
#define TVN_ITEMEXPANDED TVN_ITEMEXPANDEDW
#define TVN_BEGINDRAG TVN_BEGINDRAGW
#define TVN_BEGINRDRAG TVN_BEGINRDRAGW
#define TVN_DELETEITEM TVN_DELETEITEMW
#define TVN_BEGINLABELEDIT TVN_BEGINLABELEDITW
#define TVN_ENDLABELEDIT TVN_ENDLABELEDITW
#define TVN_GETINFOTIP TVN_GETINFOTIPW

// mask chooses the valid members, and hItem says which item is meant when reading or setting. The
// rules for state with stateMask and for pszText with cchTextMax are those of LVITEM.
struct TVITEM {
    UINT mask;
    HTREEITEM hItem;
    UINT state;
    UINT stateMask;
    LPTSTR pszText;
    int cchTextMax;
    int iImage;
    int iSelectedImage;
    int cChildren;
    LPARAM lParam;
};
using LPTVITEM = TVITEM*;
using TVITEMW = TVITEM;
using TV_ITEM = TVITEM;

// The first ten members repeat TVITEM in the same order and must go on doing so: the union in
// TVINSERTSTRUCT relies on it. The members after lParam count when mask has the matching bit, such
// as TVIF_INTEGRAL for iIntegral.
struct TVITEMEX {
    UINT mask;
    HTREEITEM hItem;
    UINT state;
    UINT stateMask;
    LPTSTR pszText;
    int cchTextMax;
    int iImage;
    int iSelectedImage;
    int cChildren;
    LPARAM lParam;
    int iIntegral;
    UINT uStateEx;
    HWND hwnd;
    int iExpandedImage;
    int iReserved;
};
using LPTVITEMEX = TVITEMEX*;

// hParent may be TVI_ROOT, and hInsertAfter a sibling or TVI_FIRST, TVI_LAST or TVI_SORT.
struct TVINSERTSTRUCT {
    HTREEITEM hParent;
    HTREEITEM hInsertAfter;
    // The two views share the same memory, and their common beginning lets a caller fill either
    // one. Since mask is shared too, a caller that fills just item must not set bits for the extra
    // members of itemex, which would hold leftover values.
    union {
        TVITEMEX itemex;
        TVITEM item;
    };
};
using LPTVINSERTSTRUCT = TVINSERTSTRUCT*;
using TV_INSERTSTRUCT = TVINSERTSTRUCT;

struct NMTREEVIEW {
    NMHDR hdr;
    // Its meaning follows the notification: a TVC_ value for a change of selection, a TVE_ value
    // for expanding and collapsing.
    UINT action;
    // The item losing the selection, with itemNew the one gaining it. hItem can be null on either
    // side, as when nothing was selected before. Do not expect text in these; ask for it with
    // TVM_GETITEM.
    TVITEM itemOld;
    TVITEM itemNew;
    POINT ptDrag;
};
using LPNMTREEVIEW = NMTREEVIEW*;
using NM_TREEVIEW = NMTREEVIEW;

struct NMTVDISPINFO {
    NMHDR hdr;
    TVITEM item;
};
using LPNMTVDISPINFO = NMTVDISPINFO*;
using TV_DISPINFO = NMTVDISPINFO;

struct NMTVKEYDOWN {
    NMHDR hdr;
    WORD wVKey;
    UINT flags;
};
using LPNMTVKEYDOWN = NMTVKEYDOWN*;

struct TVHITTESTINFO {
    POINT pt;
    UINT flags;
    HTREEITEM hItem;
};
using LPTVHITTESTINFO = TVHITTESTINFO*;

using PFNTVCOMPARE = int (*)(LPARAM lParam1, LPARAM lParam2, LPARAM lParamSort);
// Sorts the direct children of hParent. The comparator gets the lParam values of two items, then
// the lParam given here as its third argument, so the items need usable values there.
struct TVSORTCB {
    HTREEITEM hParent;
    PFNTVCOMPARE lpfnCompare;
    LPARAM lParam;
};
using LPTVSORTCB = TVSORTCB*;

enum TVITEMPART { TVGIPR_BUTTON = 0x0001 };
struct TVGETITEMPARTRECTINFO {
    HTREEITEM hti;
    RECT* prc;
    TVITEMPART partID;
};

// -------------------------------------------------------------- tab control
#define TCS_SCROLLOPPOSITE 0x0001
#define TCS_BOTTOM 0x0002
// The same bit as TCS_BOTTOM; TCS_VERTICAL decides which is meant. Likewise TCS_TABS,
// TCS_SINGLELINE and TCS_RIGHTJUSTIFY are 0 and are recognised by the absence of TCS_BUTTONS,
// TCS_MULTILINE and TCS_RAGGEDRIGHT.
#define TCS_RIGHT 0x0002
#define TCS_MULTISELECT 0x0004
#define TCS_FLATBUTTONS 0x0008
#define TCS_FORCEICONLEFT 0x0010
#define TCS_FORCELABELLEFT 0x0020
#define TCS_HOTTRACK 0x0040
#define TCS_VERTICAL 0x0080
#define TCS_TABS 0x0000
#define TCS_BUTTONS 0x0100
#define TCS_SINGLELINE 0x0000
#define TCS_MULTILINE 0x0200
#define TCS_RIGHTJUSTIFY 0x0000
#define TCS_FIXEDWIDTH 0x0400
#define TCS_RAGGEDRIGHT 0x0800
#define TCS_FOCUSONBUTTONDOWN 0x1000
#define TCS_OWNERDRAWFIXED 0x2000
#define TCS_TOOLTIPS 0x4000
#define TCS_FOCUSNEVER 0x8000

#define TCIF_TEXT 0x0001
#define TCIF_IMAGE 0x0002
#define TCIF_RTLREADING 0x0004
#define TCIF_PARAM 0x0008
#define TCIF_STATE 0x0010

#define TCIS_BUTTONPRESSED 0x0001
#define TCIS_HIGHLIGHTED 0x0002

#define TCHT_NOWHERE 0x0001
#define TCHT_ONITEMICON 0x0002
#define TCHT_ONITEMLABEL 0x0004
#define TCHT_ONITEM (TCHT_ONITEMICON | TCHT_ONITEMLABEL)

#define TCM_GETIMAGELIST (TCM_FIRST + 2)
#define TCM_SETIMAGELIST (TCM_FIRST + 3)
#define TCM_GETITEMCOUNT (TCM_FIRST + 4)
#define TCM_GETITEMA (TCM_FIRST + 5)
#define TCM_GETITEMW (TCM_FIRST + 60)
#define TCM_SETITEMA (TCM_FIRST + 6)
#define TCM_SETITEMW (TCM_FIRST + 61)
#define TCM_INSERTITEMA (TCM_FIRST + 7)
#define TCM_INSERTITEMW (TCM_FIRST + 62)
#define TCM_DELETEITEM (TCM_FIRST + 8)
#define TCM_DELETEALLITEMS (TCM_FIRST + 9)
#define TCM_GETITEMRECT (TCM_FIRST + 10)
#define TCM_GETCURSEL (TCM_FIRST + 11)
// On Windows, selecting a tab by this message does not send TCN_SELCHANGING or TCN_SELCHANGE, so
// the caller has to switch the page itself.
#define TCM_SETCURSEL (TCM_FIRST + 12)
#define TCM_HITTEST (TCM_FIRST + 13)
#define TCM_SETITEMEXTRA (TCM_FIRST + 14)
// Converts between the control's whole rectangle and the display area below the tabs: wParam TRUE
// goes from display area to window, FALSE from window to display area. The rectangle is changed in
// place.
#define TCM_ADJUSTRECT (TCM_FIRST + 40)
#define TCM_SETITEMSIZE (TCM_FIRST + 41)
#define TCM_REMOVEIMAGE (TCM_FIRST + 42)
#define TCM_SETPADDING (TCM_FIRST + 43)
#define TCM_GETROWCOUNT (TCM_FIRST + 44)
#define TCM_GETTOOLTIPS (TCM_FIRST + 45)
#define TCM_SETTOOLTIPS (TCM_FIRST + 46)
#define TCM_GETCURFOCUS (TCM_FIRST + 47)
#define TCM_SETCURFOCUS (TCM_FIRST + 48)
#define TCM_SETMINTABWIDTH (TCM_FIRST + 49)
#define TCM_DESELECTALL (TCM_FIRST + 50)
#define TCM_HIGHLIGHTITEM (TCM_FIRST + 51)
#define TCM_SETEXTENDEDSTYLE (TCM_FIRST + 52)
#define TCM_GETEXTENDEDSTYLE (TCM_FIRST + 53)
#define TCM_GETITEM TCM_GETITEMW
#define TCM_SETITEM TCM_SETITEMW
#define TCM_INSERTITEM TCM_INSERTITEMW

#define TCN_FIRST QEL_NM(-550)
#define TCN_KEYDOWN QEL_NM(-550)
#define TCN_SELCHANGE QEL_NM(-551)
// Sent while the old tab is still current, which gives a chance to check or store its page; a
// non-zero answer keeps the selection where it is. TCN_SELCHANGE follows a change, when
// TCM_GETCURSEL already answers the new tab.
#define TCN_SELCHANGING QEL_NM(-552)
#define TCN_GETOBJECT QEL_NM(-553)
#define TCN_FOCUSCHANGE QEL_NM(-554)

struct TCITEM {
    UINT mask;
    DWORD dwState;
    DWORD dwStateMask;
    LPTSTR pszText;
    int cchTextMax;
    int iImage;
    LPARAM lParam;
};
using LPTCITEM = TCITEM*;
using TCITEMW = TCITEM;
using TC_ITEM = TCITEM;

// Has no member for the item: the index of the tab at pt is the answer of TCM_HITTEST itself, -1
// for none, and flags says which part was hit.
struct TCHITTESTINFO {
    POINT pt;
    UINT flags;
};
using LPTCHITTESTINFO = TCHITTESTINFO*;

struct NMTCKEYDOWN {
    NMHDR hdr;
    WORD wVKey;
    UINT flags;
};

// ---------------------------------------------------------------- up-down
#define UDS_WRAP 0x0001
// Makes the control write its position into the buddy's text. Without it the buddy is merely a
// neighbour, and the program has to update it.
#define UDS_SETBUDDYINT 0x0002
#define UDS_ALIGNRIGHT 0x0004
#define UDS_ALIGNLEFT 0x0008
#define UDS_AUTOBUDDY 0x0010
#define UDS_ARROWKEYS 0x0020
#define UDS_HORZ 0x0040
#define UDS_NOTHOUSANDS 0x0080
#define UDS_HOTTRACK 0x0100

// The bounds that fit the 16-bit messages. UDM_SETRANGE packs both limits into lParam, the upper
// one in the low word and the lower one in the high word; the messages ending in 32 take full
// integers. An upper limit below the lower one reverses the arrows' direction.
#define UD_MAXVAL 0x7fff
#define UD_MINVAL (-UD_MAXVAL)

#define UDM_SETRANGE (WM_USER + 101)
#define UDM_GETRANGE (WM_USER + 102)
#define UDM_SETPOS (WM_USER + 103)
#define UDM_GETPOS (WM_USER + 104)
#define UDM_SETBUDDY (WM_USER + 105)
#define UDM_GETBUDDY (WM_USER + 106)
#define UDM_SETACCEL (WM_USER + 107)
#define UDM_GETACCEL (WM_USER + 108)
#define UDM_SETBASE (WM_USER + 109)
#define UDM_GETBASE (WM_USER + 110)
#define UDM_SETRANGE32 (WM_USER + 111)
#define UDM_GETRANGE32 (WM_USER + 112)
#define UDM_SETPOS32 (WM_USER + 113)
#define UDM_GETPOS32 (WM_USER + 114)

#define UDN_FIRST QEL_NM(-721)
#define UDN_DELTAPOS QEL_NM(-722)

// One step of the acceleration table: once an arrow has been held for nSec seconds, the position
// moves by nInc. The table is given in ascending order of nSec, for example 0 s by 1, then 2 s by
// 5.
struct UDACCEL {
    UINT nSec;
    UINT nInc;
};
using LPUDACCEL = UDACCEL*;

// iDelta is the step the control is about to take (positive towards the
// upper end of the range); a non-zero answer cancels it.
struct NMUPDOWN {
    NMHDR hdr;
    // The position before the step. With iPos 10 and iDelta -1 the control is about to go to 9.
    // The handler may also change iDelta to alter the step.
    int iPos;
    int iDelta;
};
using LPNMUPDOWN = NMUPDOWN*;
using NM_UPDOWN = NMUPDOWN;

// ------------------------------------------------------------- progress bar
#define PBS_SMOOTH 0x01
#define PBS_VERTICAL 0x04
#define PBS_MARQUEE 0x08
#define PBS_SMOOTHREVERSE 0x10

// Packs the range into lParam with the minimum in the low word and the maximum in the high word,
// the opposite of UDM_SETRANGE. PBM_SETRANGE32 takes them as wParam and lParam and is needed for
// limits beyond 16 bits.
#define PBM_SETRANGE (WM_USER + 1)
#define PBM_SETPOS (WM_USER + 2)
#define PBM_DELTAPOS (WM_USER + 3)
#define PBM_SETSTEP (WM_USER + 4)
#define PBM_STEPIT (WM_USER + 5)
#define PBM_SETRANGE32 (WM_USER + 6)
#define PBM_GETRANGE (WM_USER + 7)
#define PBM_GETPOS (WM_USER + 8)
#define PBM_SETBARCOLOR (WM_USER + 9)
#define PBM_SETBKCOLOR CCM_SETBKCOLOR
#define PBM_SETMARQUEE (WM_USER + 10)
#define PBM_GETSTEP (WM_USER + 13)
#define PBM_GETBKCOLOR (WM_USER + 14)
#define PBM_GETBARCOLOR (WM_USER + 15)
#define PBM_SETSTATE (WM_USER + 16)
#define PBM_GETSTATE (WM_USER + 17)

// Alternatives, not bits: PBST_PAUSED (3) equals PBST_NORMAL | PBST_ERROR.
#define PBST_NORMAL 0x0001
#define PBST_ERROR 0x0002
#define PBST_PAUSED 0x0003

// Receives both limits in full from PBM_GETRANGE, whose plain answer can give just one of them.
struct PBRANGE {
    int iLow;
    int iHigh;
};
using PPBRANGE = PBRANGE*;

// ------------------------------------------------------- track bar (slider)
#define TBS_AUTOTICKS 0x0001
#define TBS_VERT 0x0002
// Several styles are 0 and describe the default, so they cannot be tested with &. TBS_TOP and
// TBS_LEFT share 0x0004, and TBS_VERT decides which applies.
#define TBS_HORZ 0x0000
#define TBS_TOP 0x0004
#define TBS_BOTTOM 0x0000
#define TBS_LEFT 0x0004
#define TBS_RIGHT 0x0000
#define TBS_BOTH 0x0008
#define TBS_NOTICKS 0x0010
#define TBS_ENABLESELRANGE 0x0020
#define TBS_FIXEDLENGTH 0x0040
#define TBS_NOTHUMB 0x0080
#define TBS_TOOLTIPS 0x0100
#define TBS_REVERSED 0x0200
#define TBS_DOWNISLEFT 0x0400

#define TBM_GETPOS (WM_USER)
#define TBM_GETRANGEMIN (WM_USER + 1)
#define TBM_GETRANGEMAX (WM_USER + 2)
#define TBM_GETTIC (WM_USER + 3)
#define TBM_SETTIC (WM_USER + 4)
// wParam says whether to redraw and the position goes in lParam. A position passed in wParam by
// mistake would be taken for the redraw flag.
#define TBM_SETPOS (WM_USER + 5)
#define TBM_SETRANGE (WM_USER + 6)
#define TBM_SETRANGEMIN (WM_USER + 7)
#define TBM_SETRANGEMAX (WM_USER + 8)
#define TBM_CLEARTICS (WM_USER + 9)
#define TBM_SETSEL (WM_USER + 10)
#define TBM_SETSELSTART (WM_USER + 11)
#define TBM_SETSELEND (WM_USER + 12)
#define TBM_GETPTICS (WM_USER + 14)
#define TBM_GETTICPOS (WM_USER + 15)
#define TBM_GETNUMTICS (WM_USER + 16)
#define TBM_GETSELSTART (WM_USER + 17)
#define TBM_GETSELEND (WM_USER + 18)
#define TBM_CLEARSEL (WM_USER + 19)
#define TBM_SETTICFREQ (WM_USER + 20)
#define TBM_SETPAGESIZE (WM_USER + 21)
#define TBM_GETPAGESIZE (WM_USER + 22)
#define TBM_SETLINESIZE (WM_USER + 23)
#define TBM_GETLINESIZE (WM_USER + 24)
#define TBM_GETTHUMBRECT (WM_USER + 25)
#define TBM_GETCHANNELRECT (WM_USER + 26)
#define TBM_SETTHUMBLENGTH (WM_USER + 27)
#define TBM_GETTHUMBLENGTH (WM_USER + 28)
#define TBM_SETBUDDY (WM_USER + 32)
#define TBM_GETBUDDY (WM_USER + 33)

// The scroll codes of WM_HSCROLL / WM_VSCROLL from a track bar.
#define TB_LINEUP 0
#define TB_LINEDOWN 1
#define TB_PAGEUP 2
#define TB_PAGEDOWN 3
// This code and TB_THUMBTRACK bring the position in the high word of wParam. With the others, or
// for positions beyond 16 bits, ask the control with TBM_GETPOS.
#define TB_THUMBPOSITION 4
#define TB_THUMBTRACK 5
#define TB_TOP 6
#define TB_BOTTOM 7
#define TB_ENDTRACK 8

// -------------------------------------------------------- date-time picker
#define DTS_UPDOWN 0x0001
// Lets the user leave the date unset through a check box. Reading the control can then give
// GDT_NONE, so the answer has to be looked at before the time is used.
#define DTS_SHOWNONE 0x0002
#define DTS_SHORTDATEFORMAT 0x0000
#define DTS_LONGDATEFORMAT 0x0004
#define DTS_SHORTDATECENTURYFORMAT 0x000C
// The formats overlap other bits: this one contains DTS_UPDOWN (0x0009 = 0x0008 | 0x0001), and
// DTS_SHORTDATECENTURYFORMAT contains DTS_LONGDATEFORMAT (0x000C = 0x0008 | 0x0004). Compare under
// a mask and do not test single bits.
#define DTS_TIMEFORMAT 0x0009
#define DTS_APPCANPARSE 0x0010
#define DTS_RIGHTALIGN 0x0020

#define DTM_FIRST 0x1000
#define DTM_GETSYSTEMTIME (DTM_FIRST + 1)
#define DTM_SETSYSTEMTIME (DTM_FIRST + 2)
#define DTM_GETRANGE (DTM_FIRST + 3)
#define DTM_SETRANGE (DTM_FIRST + 4)
#define DTM_SETFORMATA (DTM_FIRST + 5)
#define DTM_SETFORMATW (DTM_FIRST + 50)
#define DTM_SETFORMAT DTM_SETFORMATW
#define DTM_SETMCCOLOR (DTM_FIRST + 6)
#define DTM_GETMCCOLOR (DTM_FIRST + 7)
#define DTM_GETMONTHCAL (DTM_FIRST + 8)
#define DTM_SETMCFONT (DTM_FIRST + 9)
#define DTM_GETMCFONT (DTM_FIRST + 10)
#define DTM_CLOSEMONTHCAL (DTM_FIRST + 13)

// Results of DTM_GETSYSTEMTIME and values for dwFlags. GDT_VALID is 0, so success must be tested
// by equality; a plain truth test would be the wrong way round.
#define GDT_ERROR (-1)
#define GDT_VALID 0
#define GDT_NONE 1
// Bits saying which ends of a range are set. The range is an array of two SYSTEMTIME, the minimum
// at index 0 and the maximum at index 1, and an end without its bit holds no usable time.
#define GDTR_MIN 0x0001
#define GDTR_MAX 0x0002

#define DTN_FIRST QEL_NM(-740)
// A second starting number for this control's codes: DTN_CLOSEUP is the same, DTN_DROPDOWN one
// below it and DTN_DATETIMECHANGE six below it. A range test from DTN_FIRST alone would also take
// in codes of the month calendar, such as MCN_SELECT at -746.
#define DTN_FIRST2 QEL_NM(-753)
#define DTN_DATETIMECHANGE QEL_NM(-759)
#define DTN_USERSTRINGW QEL_NM(-745)
#define DTN_WMKEYDOWNW QEL_NM(-744)
#define DTN_FORMATW QEL_NM(-743)
#define DTN_FORMATQUERYW QEL_NM(-742)
#define DTN_DROPDOWN QEL_NM(-754)
#define DTN_CLOSEUP QEL_NM(-753)
#define DTN_USERSTRING DTN_USERSTRINGW
#define DTN_WMKEYDOWN DTN_WMKEYDOWNW
#define DTN_FORMAT DTN_FORMATW
#define DTN_FORMATQUERY DTN_FORMATQUERYW

struct NMDATETIMECHANGE {
    NMHDR nmhdr;
    DWORD dwFlags;
    // Holds a date when dwFlags is GDT_VALID; with GDT_NONE its content must not be used.
    SYSTEMTIME st;
};
using LPNMDATETIMECHANGE = NMDATETIMECHANGE*;

// ----------------------------------------------------------- month calendar
#define MONTHCAL_CLASS L"SysMonthCal32"

#define MCS_DAYSTATE 0x0001
// Decides which messages apply: with it the selection is a range, read by MCM_GETSELRANGE and
// limited by MCM_SETMAXSELCOUNT; without it a single day, read by MCM_GETCURSEL.
#define MCS_MULTISELECT 0x0002
#define MCS_WEEKNUMBERS 0x0004
#define MCS_NOTODAYCIRCLE 0x0008
#define MCS_NOTODAY 0x0010

#define MCM_FIRST 0x1000
#define MCM_GETCURSEL (MCM_FIRST + 1)
#define MCM_SETCURSEL (MCM_FIRST + 2)
#define MCM_GETMAXSELCOUNT (MCM_FIRST + 3)
#define MCM_SETMAXSELCOUNT (MCM_FIRST + 4)
#define MCM_GETSELRANGE (MCM_FIRST + 5)
#define MCM_SETSELRANGE (MCM_FIRST + 6)
#define MCM_GETMONTHRANGE (MCM_FIRST + 7)
#define MCM_GETMINREQRECT (MCM_FIRST + 9)
#define MCM_SETCOLOR (MCM_FIRST + 10)
#define MCM_GETCOLOR (MCM_FIRST + 11)
#define MCM_SETTODAY (MCM_FIRST + 12)
#define MCM_GETTODAY (MCM_FIRST + 13)
#define MCM_HITTEST (MCM_FIRST + 14)
#define MCM_SETFIRSTDAYOFWEEK (MCM_FIRST + 15)
#define MCM_GETFIRSTDAYOFWEEK (MCM_FIRST + 16)
#define MCM_GETRANGE (MCM_FIRST + 17)
#define MCM_SETRANGE (MCM_FIRST + 18)
#define MCM_GETMONTHDELTA (MCM_FIRST + 19)
#define MCM_SETMONTHDELTA (MCM_FIRST + 20)

// Colours of MCM_SETCOLOR / DTM_SETMCCOLOR.
#define MCSC_BACKGROUND 0
#define MCSC_TEXT 1
#define MCSC_TITLEBK 2
#define MCSC_TITLETEXT 3
#define MCSC_MONTHBK 4
#define MCSC_TRAILINGTEXT 5

// For MCM_GETMONTHRANGE: GMR_VISIBLE counts months shown in full, GMR_DAYSTATE also those shown in
// part, such as the trailing days before and after.
#define GMR_VISIBLE 0
#define GMR_DAYSTATE 1

// MCM_HITTEST: what lies at pt (client coordinates); st is the day there.
struct MCHITTESTINFO {
    // Set to sizeof(MCHITTESTINFO) before sending the message.
    UINT cbSize;
    POINT pt;
    UINT uHit;
    SYSTEMTIME st;
};
using PMCHITTESTINFO = MCHITTESTINFO*;
// The areas in the upper half are numbers, not bits: MCHT_TODAYLINK (0x30000) equals MCHT_TITLE |
// MCHT_CALENDAR. MCHT_NEXT and MCHT_PREV are bits added on top, so a trailing day of the next
// month is 0x01020001. Compare uHit whole; an exact match with MCHT_CALENDARDATE leaves out the
// days of neighbouring months.
#define MCHT_NOWHERE 0x00000000
#define MCHT_TITLE 0x00010000
#define MCHT_CALENDAR 0x00020000
#define MCHT_TODAYLINK 0x00030000
#define MCHT_NEXT 0x01000000
#define MCHT_PREV 0x02000000
#define MCHT_TITLEBK MCHT_TITLE
#define MCHT_TITLEBTNNEXT (MCHT_TITLE | MCHT_NEXT | 0x0003)
#define MCHT_TITLEBTNPREV (MCHT_TITLE | MCHT_PREV | 0x0003)
#define MCHT_CALENDARBK MCHT_CALENDAR
#define MCHT_CALENDARDATE (MCHT_CALENDAR | 0x0001)
#define MCHT_CALENDARDATENEXT (MCHT_CALENDARDATE | MCHT_NEXT)
#define MCHT_CALENDARDATEPREV (MCHT_CALENDARDATE | MCHT_PREV)
#define MCHT_CALENDARDAY (MCHT_CALENDAR | 0x0002)

#define MCN_FIRST QEL_NM(-746)
#define MCN_SELCHANGE QEL_NM(-749)
#define MCN_GETDAYSTATE QEL_NM(-747)
#define MCN_SELECT QEL_NM(-746)

// The selection of MCN_SELCHANGE and MCN_SELECT: the first and last day
// (the same day without MCS_MULTISELECT), times at midnight.
struct NMSELCHANGE {
    NMHDR nmhdr;
    SYSTEMTIME stSelStart;
    SYSTEMTIME stSelEnd;
};
using LPNMSELCHANGE = NMSELCHANGE*;
using NMSELECT = NMSELCHANGE;
using LPNMSELECT = NMSELCHANGE*;

// ------------------------------------------------------------- IP address
#define IPM_CLEARADDRESS (WM_USER + 100)
#define IPM_SETADDRESS (WM_USER + 101)
// Writes the address through lParam and answers how many of the four fields are filled in. An
// answer below 4 means that the address is incomplete.
#define IPM_GETADDRESS (WM_USER + 102)
#define IPM_SETRANGE (WM_USER + 103)
#define IPM_SETFOCUS (WM_USER + 104)
#define IPM_ISBLANK (WM_USER + 105)

#define IPN_FIRST QEL_NM(-860)
#define IPN_FIELDCHANGED QEL_NM(-860)

// Packs one field's limits with the high one in the upper byte: 10 to 200 becomes 0xC80A. The
// casts cut each limit to a byte, so 256 turns into 0. The inner WORD cast keeps the result from
// being sign-extended.
#define MAKEIPRANGE(low, high) (static_cast<LPARAM>(static_cast<WORD>((static_cast<BYTE>(high) << 8) + static_cast<BYTE>(low))))
// The first field goes into the top byte: 1, 2, 3, 4 gives 0x01020304. The parts are added without
// being cut to a byte, so each must be within 0 to 255; 256 for b4 would raise the third field by
// one.
#define MAKEIPADDRESS(b1, b2, b3, b4)                                                                              \
    (static_cast<DWORD>((static_cast<DWORD>(b1) << 24) + (static_cast<DWORD>(b2) << 16) +                          \
        (static_cast<DWORD>(b3) << 8) + static_cast<DWORD>(b4)))
// These four undo MAKEIPADDRESS. Converting to DWORD before the shift keeps a negative signed
// value from spreading its sign bit.
#define FIRST_IPADDRESS(x) ((static_cast<DWORD>(x) >> 24) & 0xff)
#define SECOND_IPADDRESS(x) ((static_cast<DWORD>(x) >> 16) & 0xff)
#define THIRD_IPADDRESS(x) ((static_cast<DWORD>(x) >> 8) & 0xff)
#define FOURTH_IPADDRESS(x) (static_cast<DWORD>(x) & 0xff)

// Sent when the caret leaves a field or the field's text changes to a value
// out of range; the answer may change iValue.
struct NMIPADDRESS {
    NMHDR hdr;
    // Counts from 0 at the left.
    int iField;
    int iValue;
};
using LPNMIPADDRESS = NMIPADDRESS*;

// ---------------------------------------------------------------- tool tips
#define TTS_ALWAYSTIP 0x01
#define TTS_NOPREFIX 0x02
#define TTS_NOANIMATE 0x10
#define TTS_NOFADE 0x20
#define TTS_BALLOON 0x40
#define TTS_CLOSE 0x80

// Says that uId is a window handle, so the tool is that whole window and rect is not used. Without
// it uId is a number of the program's choosing and rect marks the tool's area within hwnd.
#define TTF_IDISHWND 0x0001
#define TTF_CENTERTIP 0x0002
#define TTF_RTLREADING 0x0004
// Lets the tip watch the tool's window for mouse messages itself. Without it, the program has to
// pass them on with TTM_RELAYEVENT or the tip never learns that the mouse is over the tool.
#define TTF_SUBCLASS 0x0010
// The program shows, moves and hides such a tip with TTM_TRACKACTIVATE and TTM_TRACKPOSITION; it
// does not come up by itself from hovering.
#define TTF_TRACK 0x0020
#define TTF_ABSOLUTE 0x0080
#define TTF_TRANSPARENT 0x0100
#define TTF_PARSELINKS 0x1000
#define TTF_DI_SETITEM 0x8000

#define TTDT_AUTOMATIC 0
#define TTDT_RESHOW 1
#define TTDT_AUTOPOP 2
#define TTDT_INITIAL 3

#define TTM_ACTIVATE (WM_USER + 1)
#define TTM_SETDELAYTIME (WM_USER + 3)
// The messages that carry a TOOLINFO or text have their wide numbers here, and the plain names
// further down refer to these. The others have no text and just one number.
#define TTM_ADDTOOLW (WM_USER + 50)
#define TTM_DELTOOLW (WM_USER + 51)
#define TTM_NEWTOOLRECTW (WM_USER + 52)
#define TTM_RELAYEVENT (WM_USER + 7)
#define TTM_GETTOOLINFOW (WM_USER + 53)
#define TTM_SETTOOLINFOW (WM_USER + 54)
#define TTM_HITTESTW (WM_USER + 55)
#define TTM_GETTEXTW (WM_USER + 56)
#define TTM_UPDATETIPTEXTW (WM_USER + 57)
#define TTM_GETTOOLCOUNT (WM_USER + 13)
#define TTM_ENUMTOOLSW (WM_USER + 58)
#define TTM_GETCURRENTTOOLW (WM_USER + 59)
#define TTM_WINDOWFROMPOINT (WM_USER + 16)
#define TTM_TRACKACTIVATE (WM_USER + 17)
#define TTM_TRACKPOSITION (WM_USER + 18)
#define TTM_SETTIPBKCOLOR (WM_USER + 19)
#define TTM_SETTIPTEXTCOLOR (WM_USER + 20)
#define TTM_GETDELAYTIME (WM_USER + 21)
#define TTM_GETTIPBKCOLOR (WM_USER + 22)
#define TTM_GETTIPTEXTCOLOR (WM_USER + 23)
// Setting a width also allows the text to take several lines; without one, a long tip stays a
// single line.
#define TTM_SETMAXTIPWIDTH (WM_USER + 24)
#define TTM_GETMAXTIPWIDTH (WM_USER + 25)
#define TTM_SETMARGIN (WM_USER + 26)
#define TTM_GETMARGIN (WM_USER + 27)
#define TTM_POP (WM_USER + 28)
#define TTM_UPDATE (WM_USER + 29)
#define TTM_POPUP (WM_USER + 34)
#define TTM_ADDTOOL TTM_ADDTOOLW
#define TTM_DELTOOL TTM_DELTOOLW
#define TTM_NEWTOOLRECT TTM_NEWTOOLRECTW
#define TTM_GETTOOLINFO TTM_GETTOOLINFOW
#define TTM_SETTOOLINFO TTM_SETTOOLINFOW
#define TTM_HITTEST TTM_HITTESTW
#define TTM_GETTEXT TTM_GETTEXTW
#define TTM_UPDATETIPTEXT TTM_UPDATETIPTEXTW
#define TTM_ENUMTOOLS TTM_ENUMTOOLSW
#define TTM_GETCURRENTTOOL TTM_GETCURRENTTOOLW

#define TTN_FIRST QEL_NM(-520)
#define TTN_GETDISPINFOA QEL_NM(-520)
#define TTN_GETDISPINFOW QEL_NM(-530)
#define TTN_SHOW QEL_NM(-521)
#define TTN_POP QEL_NM(-522)
#define TTN_LINKCLICK QEL_NM(-523)
#define TTN_NEEDTEXTA TTN_GETDISPINFOA
#define TTN_NEEDTEXTW TTN_GETDISPINFOW
#define TTN_GETDISPINFO TTN_GETDISPINFOW
#define TTN_NEEDTEXT TTN_NEEDTEXTW

// hwnd and uId together identify a tool. A later change, query or removal has to give the same
// pair, with cbSize set, or the tool is not found.
struct TOOLINFO {
    UINT cbSize;
    UINT uFlags;
    HWND hwnd;
    UINT_PTR uId;
    RECT rect;
    HINSTANCE hinst;
    // May be LPSTR_TEXTCALLBACK, in which case hwnd is asked through TTN_GETDISPINFO each time the
    // text is needed.
    LPTSTR lpszText;
    LPARAM lParam;
    void* lpReserved;
};
using LPTOOLINFO = TOOLINFO*;
using TOOLINFOW = TOOLINFO;
using TTTOOLINFO = TOOLINFO;

struct TTHITTESTINFO {
    HWND hwnd;
    POINT pt;
    TOOLINFO ti;
};
using LPTTHITTESTINFO = TTHITTESTINFO*;

// The text may be put in szText, pointed to by lpszText, or named as a
// string resource (hinst and MAKEINTRESOURCE in lpszText).
struct NMTTDISPINFO {
    NMHDR hdr;
    LPTSTR lpszText;
    // Room for 79 characters and the terminator. Use lpszText for longer text; the memory it
    // points to must outlive the handler, so a local buffer will not do.
    TCHAR szText[80];
    HINSTANCE hinst;
    UINT uFlags;
    LPARAM lParam;
};
using LPNMTTDISPINFO = NMTTDISPINFO*;
using NMTTDISPINFOW = NMTTDISPINFO;
using TOOLTIPTEXT = NMTTDISPINFO;
using TOOLTIPTEXTW = NMTTDISPINFO;
using LPTOOLTIPTEXT = NMTTDISPINFO*;

// -------------------------------------------------------- drag list boxes
// A list box made a drag list (MakeDragList) tells its parent of drags of
// its items with the registered message DRAGLISTMSGSTRING, wParam the list's
// id and lParam a DRAGLISTINFO: DL_BEGINDRAG on a press over an item (TRUE
// starts the drag), DL_DRAGGING per move (the answer picks the cursor),
// DL_DROPPED at the release, DL_CANCELDRAG when the drag is given up.
#define DRAGLISTMSGSTRING L"commctrl_DragListMsg"
#define DL_BEGINDRAG (WM_USER + 133)
#define DL_DRAGGING (WM_USER + 134)
#define DL_DROPPED (WM_USER + 135)
#define DL_CANCELDRAG (WM_USER + 136)
// The four possible answers to DL_DRAGGING. DL_CURSORSET says that the parent has set the cursor
// itself; the others name the one to show.
#define DL_CURSORSET 0
#define DL_STOPCURSOR 1
#define DL_COPYCURSOR 2
#define DL_MOVECURSOR 3

// hWnd is the list box, which tells several drag lists of one parent apart. ptCursor is in screen
// coordinates, as LBItemFromPt expects, so it can be passed on unchanged.
struct DRAGLISTINFO {
    UINT uNotification;
    HWND hWnd;
    POINT ptCursor;
};
using LPDRAGLISTINFO = DRAGLISTINFO*;

// The parent must also register DRAGLISTMSGSTRING with RegisterWindowMessage and compare incoming
// messages with that number, which is known at run time and so cannot be a case label. A typical
// DL_DRAGGING handler passes ptCursor to LBItemFromPt and the item to DrawInsert, then clears the
// arrow with -1 on DL_DROPPED or DL_CANCELDRAG.
BOOL MakeDragList(HWND hLB);
// The item of a list box under a screen point, -1 for none; with bAutoScroll
// a point just above or below the list scrolls it by an item.
int LBItemFromPt(HWND hLB, POINT pt, BOOL bAutoScroll);
// Draws the insertion arrow left of the list, in its parent, at nItem (-1: none).
void DrawInsert(HWND handParent, HWND hLB, int nItem);

// -------------------------------------------------------- scroll bar control
#define SBS_TOPALIGN 0x0002L
// Shares its value with SBS_TOPALIGN, as SBS_RIGHTALIGN does with SBS_BOTTOMALIGN. Whether the bar
// is horizontal or vertical decides which one is meant.
#define SBS_LEFTALIGN 0x0002L
#define SBS_BOTTOMALIGN 0x0004L
#define SBS_RIGHTALIGN 0x0004L
#define SBS_SIZEBOX 0x0008L
#define SBS_SIZEGRIP 0x0010L

// Status bar messages the class library's status bar answers.
#define SB_GETPARTS (WM_USER + 6)
#define SB_GETRECT (WM_USER + 10)
