// Data objects and drag and drop in the class library's OLE shapes, over the
// toolkit's drag and drop (QDrag, QMimeData) and clipboard.
//
// A COleDataSource holds blocks by clipboard format; it goes on the clipboard
// (SetClipboard) or is dragged (DoDragDrop). A COleDataObject reads what a
// drop or the clipboard offers. A COleDropTarget registered for a window gets
// the drag's enter, over, leave and drop calls in the window's client
// coordinates; the base forwards them to the window when it is a CView.
// Data this program offers carries a marker of its own, so a drop can tell
// an internal drag (IsInternal) from one out of another program.
#pragma once

#include "Platform/Core/GlobalMemory.h"
#include "Platform/Gui/Clipboard.h"
#include "Platform/Gui/CmdTarget.h"
#include "Platform/Gui/Geometry.h"

#include <functional>
#include <map>
#include <memory>
#include <vector>

class CWnd;
class QMimeData;

using CLIPFORMAT = WORD;
using DROPEFFECT = DWORD;
using HRESULT = LONG;
using SCODE = LONG;

#define DROPEFFECT_NONE 0
#define DROPEFFECT_COPY 1
#define DROPEFFECT_MOVE 2
#define DROPEFFECT_LINK 4
#define DROPEFFECT_SCROLL 0x80000000

#ifndef S_OK
#define S_OK 0L
#define S_FALSE 1L
#endif
#define DRAGDROP_S_DROP 0x00040100L
#define DRAGDROP_S_CANCEL 0x00040101L
#define DRAGDROP_S_USEDEFAULTCURSORS 0x00040102L

struct FORMATETC {
    CLIPFORMAT cfFormat;
    void* ptd;
    DWORD dwAspect;
    LONG lindex;
    DWORD tymed;
};
using LPFORMATETC = FORMATETC*;

// Nothing to start here; TRUE, as on a system where OLE is available.
BOOL AfxOleInit();
HRESULT OleInitialize(void* pvReserved);
void OleUninitialize();

class COleDropSource : public CCmdTarget {
    DECLARE_DYNAMIC(COleDropSource)
public:
    COleDropSource() = default;
    // Asked while dragging; the base keeps the toolkit's own cursors.
    virtual SCODE GiveFeedback(DROPEFFECT dropEffect);
    virtual BOOL OnBeginDrag(CWnd* pWnd);
};

class COleDataSource : public CCmdTarget {
    DECLARE_DYNAMIC(COleDataSource)
public:
    COleDataSource() = default;
    ~COleDataSource() override;

    // The source takes the block (and frees it); a second block of the same
    // format replaces the first.
    void CacheGlobalData(CLIPFORMAT cfFormat, HGLOBAL hGlobal, LPFORMATETC lpFormatEtc = nullptr);
    void Empty();
    BOOL IsEmpty() const { return m_blocks.empty() ? TRUE : FALSE; }

    // Puts the data on the clipboard; the clipboard owns the source from then
    // on (it is deleted at once: the data has been copied).
    void SetClipboard();
    // The clipboard's data is the toolkit's copy already: nothing to flush.
    static void FlushClipboard();
    // The source last put on the clipboard is gone once SetClipboard returns.
    static COleDataSource* GetClipboardOwner();

    // Drags the data; the answer is the effect the target chose
    // (DROPEFFECT_NONE when the drag was cancelled or refused). The drag starts
    // at once (the start rectangle is not waited for); the window area under
    // the start rectangle (screen coordinates) is the drag's image.
    DROPEFFECT DoDragDrop(DWORD dwEffects = DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK,
        LPCRECT lpRectStartDrag = nullptr, COleDropSource* pDropSource = nullptr);

private:
    std::unique_ptr<QMimeData> MakeMime() const;
    std::map<CLIPFORMAT, HGLOBAL> m_blocks;
};

class COleDataObject {
public:
    // Out of line: code without the toolkit can make one too.
    COleDataObject();
    ~COleDataObject();
    COleDataObject(const COleDataObject&) = delete;
    COleDataObject& operator=(const COleDataObject&) = delete;

    // Reads the clipboard (a copy of what it holds now).
    BOOL AttachClipboard();
    void Release();
    BOOL IsDataAvailable(CLIPFORMAT cfFormat, LPFORMATETC lpFormatEtc = nullptr) const;
    // A new block the caller frees (GlobalFree); null without the format.
    HGLOBAL GetGlobalData(CLIPFORMAT cfFormat, LPFORMATETC lpFormatEtc = nullptr) const;
    void BeginEnumFormats();
    BOOL GetNextFormat(LPFORMATETC lpFormatEtc);
    // The data was offered by this program (its own drag or clipboard data).
    BOOL IsInternal() const;
    // The local files a drop offers (a file manager's list of file
    // addresses), in its order; empty when it offers none.
    std::vector<CString> GetFileList() const;

    // The platform's: reads the toolkit's data during a drop (not owned).
    void AttachMime(const QMimeData* mime);

private:
    const QMimeData* m_mime = nullptr;
    std::unique_ptr<QMimeData> m_owned;
    std::vector<UINT> m_enum;
    std::size_t m_enumNext = 0;
};

class COleDropTarget : public CCmdTarget {
    DECLARE_DYNAMIC(COleDropTarget)
public:
    COleDropTarget() = default;
    ~COleDropTarget() override;

    // FALSE when the window is gone or already has a target.
    BOOL Register(CWnd* pWnd);
    virtual void Revoke();

    // The effect the drop would have at point (client coordinates); the base
    // asks the window when it is a CView, else answers DROPEFFECT_NONE.
    virtual DROPEFFECT OnDragEnter(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point);
    virtual DROPEFFECT OnDragOver(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point);
    virtual void OnDragLeave(CWnd* pWnd);
    virtual BOOL OnDrop(CWnd* pWnd, COleDataObject* pDataObject, DROPEFFECT dropEffect, CPoint point);
    // (DROPEFFECT)-1 lets OnDrop handle the drop.
    virtual DROPEFFECT OnDropEx(CWnd* pWnd, COleDataObject* pDataObject, DROPEFFECT dropDefault,
        DROPEFFECT dropList, CPoint point);
    virtual DROPEFFECT OnDragScroll(CWnd* pWnd, DWORD dwKeyState, CPoint point);

    HWND GetRegisteredWindow() const { return m_hWnd; }

private:
    HWND m_hWnd = nullptr;
};

namespace qel::gui {
// Tests drive drags without a person: while a driver is set, DoDragDrop
// hands it the data and the allowed effects instead of starting a toolkit
// drag, and answers what the driver answers (typically DropOnWindow's).
using DragDriver = std::function<DROPEFFECT(const QMimeData& data, DROPEFFECT allowed)>;
void SetDragDriver(DragDriver driver);
// The start rectangle (screen coordinates) of the drag in progress; false
// when it was given none or no drag runs.
bool DragStartRect(RECT& rect);
// Delivers a drag of the data onto the window at pt (client coordinates) as
// the toolkit would: enter, over, then drop (or leave when the target
// refuses). The answer is the effect of the drop, DROPEFFECT_NONE when none.
// keyState: MK_CONTROL / MK_SHIFT as held during the drag.
DROPEFFECT DropOnWindow(HWND target, POINT pt, const QMimeData& data, DROPEFFECT allowed, DWORD keyState = 0);
// A text drop from another program (no marker of this program's own).
DROPEFFECT DropTextOnWindow(HWND target, POINT pt, const CString& text, DROPEFFECT allowed);
// A drop of local files from another program (a file manager's).
DROPEFFECT DropFilesOnWindow(HWND target, POINT pt, const std::vector<CString>& paths, DROPEFFECT allowed);
} // namespace qel::gui
