// CDocument: views, titles, routing and closing.
#include "Platform/Gui/Document.h"

#include "Platform/Gui/DocTemplate.h"
#include "Platform/Gui/FrameWnd.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/View.h"

#include <vector>

IMPLEMENT_DYNAMIC(CDocument, CCmdTarget)

BEGIN_MESSAGE_MAP(CDocument, CCmdTarget)
END_MESSAGE_MAP()

CDocument::CDocument() : m_bAutoDelete(TRUE), m_bEmbedded(FALSE), m_pDocTemplate(nullptr), m_bModified(FALSE) {}

// Detaches in both directions: the views lose their pointer to the document, then the template
// drops it from its list. The template pointer is null if the template went first.
CDocument::~CDocument()
{
    // Views that outlive their document no longer point at it.
    for (POSITION pos = m_viewList.GetHeadPosition(); pos != nullptr;) {
        auto* pView = static_cast<CView*>(m_viewList.GetNext(pos));
        pView->m_pDocument = nullptr;
    }
    m_viewList.RemoveAll();
    if (m_pDocTemplate != nullptr)
        m_pDocTemplate->RemoveDocument(this);
}

void CDocument::SetTitle(LPCTSTR lpszTitle)
{
    m_strTitle = lpszTitle ? lpszTitle : L"";
    UpdateFrameCounts();
}

void CDocument::SetPathName(LPCTSTR lpszPathName, BOOL)
{
    m_strPathName = lpszPathName ? lpszPathName : L"";
    // The title is the file's name without its folder.
    CString title = m_strPathName;
    // The later of the two separators wins, and ReverseFind gives -1 for a missing one. For
    // "data/maps\one.txt" the positions are 4 and 9, so the title is "one.txt"; without any
    // separator the whole path is the title.
    const int slash = std::max(title.ReverseFind(L'\\'), title.ReverseFind(L'/'));
    if (slash >= 0)
        title = title.Mid(slash + 1);
    SetTitle(title);
}

POSITION CDocument::GetFirstViewPosition() const { return m_viewList.GetHeadPosition(); }

CView* CDocument::GetNextView(POSITION& rPosition) const
{
    if (rPosition == nullptr)
        return nullptr;
    return static_cast<CView*>(m_viewList.GetNext(rPosition));
}

void CDocument::AddView(CView* pView)
{
    // Adding a view that already belongs to this document does nothing, so the list holds no
    // duplicates from here.
    if (pView == nullptr || pView->m_pDocument == this)
        return;
    m_viewList.AddTail(pView);
    pView->m_pDocument = this;
    OnChangedViewList();
}

void CDocument::RemoveView(CView* pView)
{
    if (pView == nullptr || pView->m_pDocument != this)
        return;
    if (POSITION pos = m_viewList.Find(pView))
        m_viewList.RemoveAt(pos);
    pView->m_pDocument = nullptr;
    // This may delete the document when the last view has left, so nothing may touch a member
    // after it. The view's pointer is cleared before, for the same reason.
    OnChangedViewList();
}

void CDocument::OnChangedViewList()
{
    // A document without views goes, unless it is being closed already.
    if (m_viewList.IsEmpty() && m_bAutoDelete) {
        // OnCloseDocument ends in delete this while auto-delete is on; the return keeps
        // UpdateFrameCounts from running on a deleted object.
        OnCloseDocument();
        return;
    }
    UpdateFrameCounts();
}

void CDocument::UpdateAllViews(CView* pSender, LPARAM lHint, CObject* pHint)
{
    // OnUpdate may add or remove views, so the loop runs over a copy and skips views that have
    // left the list in the meantime. A null pSender updates every view.
    std::vector<CView*> views;
    for (POSITION pos = m_viewList.GetHeadPosition(); pos != nullptr;)
        views.push_back(static_cast<CView*>(m_viewList.GetNext(pos)));
    for (CView* pView : views) {
        if (pView != pSender && m_viewList.Find(pView) != nullptr)
            pView->OnUpdate(pSender, lHint, pHint);
    }
}

void CDocument::UpdateFrameCounts()
{
    // Frames are collected once each, in view order, so a frame with several views counts as one.
    // Three views in two frames give the numbers 1 and 2; a single frame gets 0. All numbers are
    // set before the first title is rebuilt.
    std::vector<CFrameWnd*> frames;
    for (POSITION pos = m_viewList.GetHeadPosition(); pos != nullptr;) {
        auto* pView = static_cast<CView*>(m_viewList.GetNext(pos));
        CFrameWnd* pFrame = pView->GetParentFrame();
        if (pFrame != nullptr && std::find(frames.begin(), frames.end(), pFrame) == frames.end())
            frames.push_back(pFrame);
    }
    // Several frames of one document are numbered in the caption.
    int number = frames.size() > 1 ? 1 : 0;
    for (CFrameWnd* pFrame : frames) {
        pFrame->m_nWindow = number;
        if (number > 0)
            ++number;
    }
    for (CFrameWnd* pFrame : frames)
        pFrame->OnUpdateFrameTitle(TRUE);
}

void CDocument::DeleteContents() {}

BOOL CDocument::OnNewDocument()
{
    DeleteContents();
    m_strPathName.Empty();
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL CDocument::OnOpenDocument(LPCTSTR)
{
    // Only the content and the modified flag change here; the path is set by the caller through
    // SetPathName once this has returned TRUE.
    DeleteContents();
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL CDocument::OnSaveDocument(LPCTSTR)
{
    SetModifiedFlag(FALSE);
    return TRUE;
}

void CDocument::OnCloseDocument()
{
    // The document stays while its frames close (their views leave it).
    const BOOL bAutoDelete = m_bAutoDelete;
    // With the flag on, the last view to leave would reach this method again through
    // OnChangedViewList and delete the document in the middle of the loop.
    m_bAutoDelete = FALSE;
    while (!m_viewList.IsEmpty()) {
        auto* pView = static_cast<CView*>(m_viewList.GetHead());
        // The count shows whether destroying the window removed the view. If it did not, the view
        // is taken out by hand, as the loop would otherwise meet the same head for ever.
        const INT_PTR before = m_viewList.GetCount();
        if (CFrameWnd* pFrame = pView->GetParentFrame()) {
            PreCloseFrame(pFrame);
            pFrame->DestroyWindow();
        } else {
            pView->DestroyWindow();
        }
        // A view that did not leave (no window any more) is let go here.
        if (m_viewList.GetCount() == before && !m_viewList.IsEmpty() && m_viewList.GetHead() == pView)
            RemoveView(pView);
    }
    m_bAutoDelete = bAutoDelete;
    DeleteContents();
    // Has to stay the last statement; callers must not use the document after this call when
    // auto-delete is on.
    if (m_bAutoDelete)
        delete this;
}

// With two frames open, closing one returns TRUE without a question, because the other still shows
// the document. Once no other frame is left, SaveModified decides.
BOOL CDocument::CanCloseFrame(CFrameWnd* pFrame)
{
    // Only the last frame of a document asks to save it.
    for (POSITION pos = m_viewList.GetHeadPosition(); pos != nullptr;) {
        auto* pView = static_cast<CView*>(m_viewList.GetNext(pos));
        if (CFrameWnd* other = pView->GetParentFrame(); other != nullptr && other != pFrame)
            return TRUE;
    }
    return SaveModified();
}

BOOL CDocument::SaveModified() { return TRUE; }

void CDocument::PreCloseFrame(CFrameWnd*) {}

BOOL CDocument::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // The document's own handlers and those of its derived classes go first; the template is asked
    // only when none of them took the command.
    if (CCmdTarget::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    return m_pDocTemplate != nullptr && m_pDocTemplate->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}
