// Document templates and the application's list of them.
#include "Platform/Gui/DocTemplate.h"

#include "Platform/Gui/AfxRes.h"
#include "Platform/Gui/Document.h"
#include "Platform/Gui/FrameWnd.h"
#include "Platform/Gui/Resource.h"
#include "Platform/Gui/View.h"
#include "Platform/Gui/WinApp.h"

#include <map>
#include <memory>
#include <vector>

namespace {

// The templates of each application object, deleted with the program.
struct TemplateList {
    // Owns the templates: whatever AddDocTemplate is given must come from new and be added only
    // once, or it would be deleted twice.
    std::vector<std::unique_ptr<CDocTemplate>> templates;
};

std::map<const CWinApp*, TemplateList>& Templates()
{
    // Built on the first call, so an application object that registers templates during static
    // initialisation still finds the map ready.
    static std::map<const CWinApp*, TemplateList> templates;
    return templates;
}

// The index-th text of a '\n'-separated string.
bool SubString(const CString& full, int index, CString& out)
{
    // Skips index separators, then takes the text up to the next one or to the end. With
    // "Main\nSheet\nNew" and index 1, start becomes 5 and end 10, which gives "Sheet". Too few
    // separators empty the output and return false, while an empty text between two separators
    // still counts as found.
    int start = 0;
    for (int i = 0; i < index; ++i) {
        const int next = full.Find(L'\n', start);
        if (next < 0) {
            out.Empty();
            return false;
        }
        start = next + 1;
    }
    const int end = full.Find(L'\n', start);
    out = end < 0 ? full.Mid(start) : full.Mid(start, end - start);
    return true;
}

} // namespace

// Erasing the entry destroys the owned templates through their virtual destructors; an application
// without an entry is left alone.
void qel::gui::ReleaseDocTemplates(CWinApp* pApp) { Templates().erase(pApp); }

// -------------------------------------------------------------- CWinApp
void CWinApp::AddDocTemplate(CDocTemplate* pTemplate)
{
    if (pTemplate == nullptr)
        return;
    // The strings are loaded before the template becomes visible in the list. From the next line
    // on the list owns the pointer, and the first template of an application creates its entry.
    pTemplate->LoadTemplate();
    Templates()[this].templates.emplace_back(pTemplate);
}

POSITION CWinApp::GetFirstDocTemplatePosition() const
{
    auto it = Templates().find(this);
    if (it == Templates().end() || it->second.templates.empty())
        return nullptr;
    // A position is the index of the template plus one.
    return reinterpret_cast<POSITION>(static_cast<std::uintptr_t>(1));
}

// Returns the template at pos and moves pos on. With two templates, position 1 gives the first and
// becomes 2, and position 2 gives the second and becomes null. A null or out-of-range position, or
// an application without templates, returns null and sets pos to null, so a walk ends.
CDocTemplate* CWinApp::GetNextDocTemplate(POSITION& pos) const
{
    auto it = Templates().find(this);
    const auto index = static_cast<std::size_t>(reinterpret_cast<std::uintptr_t>(pos));
    if (it == Templates().end() || index == 0 || index > it->second.templates.size()) {
        pos = nullptr;
        return nullptr;
    }
    CDocTemplate* pTemplate = it->second.templates[index - 1].get();
    pos = index < it->second.templates.size() ? reinterpret_cast<POSITION>(static_cast<std::uintptr_t>(index + 1)) : nullptr;
    return pTemplate;
}


// ---------------------------------------------------------- CDocTemplate
IMPLEMENT_DYNAMIC(CDocTemplate, CCmdTarget)

CDocTemplate::CDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
    CRuntimeClass* pViewClass)
    : m_nIDResource(nIDResource), m_pDocClass(pDocClass), m_pFrameClass(pFrameClass), m_pViewClass(pViewClass)
{
}

CDocTemplate::~CDocTemplate() = default;

void CDocTemplate::LoadTemplate()
{
    // A string that is already loaded, or was filled in by a derived class, is kept.
    if (m_strDocStrings.IsEmpty())
        m_strDocStrings = qel::gui::LoadResourceString(m_nIDResource);
}

// The enum value is the place of the text in the resource string, so the order of DocStringIndex
// must match the order of the texts there.
BOOL CDocTemplate::GetDocString(CString& rString, enum DocStringIndex index) const
{
    return SubString(m_strDocStrings, static_cast<int>(index), rString);
}

// Sets only the back pointer. The derived templates call this first and then record the document
// in their own list or pointer, which is what the walking methods read.
void CDocTemplate::AddDocument(CDocument* pDoc)
{
    if (pDoc != nullptr)
        pDoc->m_pDocTemplate = this;
}

void CDocTemplate::RemoveDocument(CDocument* pDoc)
{
    // A document that has meanwhile moved to another template keeps its new back pointer.
    if (pDoc != nullptr && pDoc->m_pDocTemplate == this)
        pDoc->m_pDocTemplate = nullptr;
}

CDocument* CDocTemplate::CreateNewDocument()
{
    if (m_pDocClass == nullptr)
        return nullptr;
    CObject* object = m_pDocClass->CreateObject();
    // The run-time class may name something that is not a document; such an object is deleted
    // here, since nobody else holds it. Deleting null is harmless when creation itself failed.
    auto* pDocument = dynamic_cast<CDocument*>(object);
    if (pDocument == nullptr) {
        delete object;
        return nullptr;
    }
    // A virtual call, so the derived template already lists the document before its frame and
    // views exist.
    AddDocument(pDocument);
    return pDocument;
}

CFrameWnd* CDocTemplate::CreateNewFrame(CDocument* pDoc, CFrameWnd* pOther)
{
    if (m_pFrameClass == nullptr)
        return nullptr;
    // The context carries the document, the view class and this template through LoadFrame, so
    // that the window creation can make the right view and attach it.
    CCreateContext context;
    context.m_pCurrentFrame = pOther;
    context.m_pCurrentDoc = pDoc;
    context.m_pNewViewClass = m_pViewClass;
    context.m_pNewDocTemplate = this;
    CObject* object = m_pFrameClass->CreateObject();
    auto* pFrame = dynamic_cast<CFrameWnd*>(object);
    if (pFrame == nullptr) {
        delete object;
        return nullptr;
    }
    // A frame whose window failed deletes itself (PostNcDestroy).
    if (!pFrame->LoadFrame(m_nIDResource, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, nullptr, &context))
        return nullptr;
    return pFrame;
}

void CDocTemplate::InitialUpdateFrame(CFrameWnd* pFrame, CDocument* pDoc, BOOL bMakeVisible)
{
    if (pFrame != nullptr)
        pFrame->InitialUpdateFrame(pDoc, bMakeVisible);
}

void CDocTemplate::CloseAllDocuments(BOOL)
{
    // Closing a document takes it out of the template and may delete it, so the walk runs over a
    // copy. Before each close the copied pointer is only compared with the current list, never
    // dereferenced, because the document may be gone already.
    std::vector<CDocument*> docs;
    for (POSITION pos = GetFirstDocPosition(); pos != nullptr;)
        docs.push_back(GetNextDoc(pos));
    for (CDocument* pDoc : docs) {
        // A document closed by another's closing is no longer listed.
        bool still = false;
        for (POSITION pos = GetFirstDocPosition(); pos != nullptr && !still;)
            still = GetNextDoc(pos) == pDoc;
        if (still)
            pDoc->OnCloseDocument();
    }
}

// Asks the documents in list order and stops at the first that refuses. Those asked before it may
// already have been saved, and nothing is rolled back.
BOOL CDocTemplate::SaveAllModified()
{
    for (POSITION pos = GetFirstDocPosition(); pos != nullptr;) {
        CDocument* pDoc = GetNextDoc(pos);
        if (!pDoc->SaveModified())
            return FALSE;
    }
    return TRUE;
}

// Builds the document first, then its frame and view, then the content, and shows the window last,
// so that the first update of the views finds a filled document. Who deletes the document on
// failure depends on the step: this method does when there is no frame, the document itself does
// once it has one.
CDocument* CDocTemplate::OpenNewDocument(LPCTSTR lpszPathName, BOOL bMakeVisible)
{
    CDocument* pDocument = CreateNewDocument();
    if (pDocument == nullptr)
        return nullptr;
    // The document survives a failed frame, so that it can be deleted here.
    const BOOL bAutoDelete = pDocument->m_bAutoDelete;
    // While the frame is being made, a view that comes and goes would otherwise make the document
    // delete itself, and the delete below would be a second one.
    pDocument->m_bAutoDelete = FALSE;
    CFrameWnd* pFrame = CreateNewFrame(pDocument, nullptr);
    pDocument->m_bAutoDelete = bAutoDelete;
    if (pFrame == nullptr) {
        delete pDocument;
        return nullptr;
    }
    if (lpszPathName == nullptr) {
        SetDefaultTitle(pDocument);
        if (!bMakeVisible)
            pDocument->m_bEmbedded = TRUE;
        // Auto-delete is back in force here, so destroying the frame takes the last view away and
        // the document deletes itself; a delete at this point would be a double one. The title was
        // set beforehand, so an OnNewDocument override can replace it.
        if (!pDocument->OnNewDocument()) {
            pFrame->DestroyWindow();
            return nullptr;
        }
    } else {
        CWaitCursor wait;
        if (!pDocument->OnOpenDocument(lpszPathName)) {
            pFrame->DestroyWindow();
            return nullptr;
        }
        // The path, and with it the title, changes only after the file was opened successfully.
        pDocument->SetPathName(lpszPathName);
    }
    InitialUpdateFrame(pFrame, pDocument, bMakeVisible);
    return pDocument;
}

// ----------------------------------------------------- CMultiDocTemplate
IMPLEMENT_DYNAMIC(CMultiDocTemplate, CDocTemplate)

CMultiDocTemplate::CMultiDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
    CRuntimeClass* pViewClass)
    : CDocTemplate(nIDResource, pDocClass, pFrameClass, pViewClass), m_nUntitledCount(0)
{
}

// Without this loop the destructor of a surviving document would call RemoveDocument on a template
// that no longer exists.
CMultiDocTemplate::~CMultiDocTemplate()
{
    // Documents still open forget the template going away.
    for (POSITION pos = m_docList.GetHeadPosition(); pos != nullptr;)
        static_cast<CDocument*>(m_docList.GetNext(pos))->m_pDocTemplate = nullptr;
}

POSITION CMultiDocTemplate::GetFirstDocPosition() const { return m_docList.GetHeadPosition(); }

CDocument* CMultiDocTemplate::GetNextDoc(POSITION& rPos) const
{
    if (rPos == nullptr)
        return nullptr;
    return static_cast<CDocument*>(m_docList.GetNext(rPos));
}

// Keeps each document in the list once, in the order of adding; adding it again changes nothing.
void CMultiDocTemplate::AddDocument(CDocument* pDoc)
{
    if (pDoc == nullptr)
        return;
    CDocTemplate::AddDocument(pDoc);
    if (m_docList.Find(pDoc) == nullptr)
        m_docList.AddTail(pDoc);
}

void CMultiDocTemplate::RemoveDocument(CDocument* pDoc)
{
    CDocTemplate::RemoveDocument(pDoc);
    if (POSITION pos = m_docList.Find(pDoc))
        m_docList.RemoveAt(pos);
}

CDocument* CMultiDocTemplate::OpenDocumentFile(LPCTSTR lpszPathName, BOOL bMakeVisible)
{
    // SetDefaultTitle runs inside this call and reads the counter plus one. Counting only after
    // success means that a failed attempt does not use up a number.
    CDocument* pDocument = OpenNewDocument(lpszPathName, bMakeVisible);
    if (pDocument != nullptr && lpszPathName == nullptr)
        ++m_nUntitledCount;
    return pDocument;
}

void CMultiDocTemplate::SetDefaultTitle(CDocument* pDocument)
{
    CString name;
    // A document name of "Sheet" gives "Sheet1" for the first new document and "Sheet2" for the
    // second. Closing documents does not lower the counter. The fallback title carries no number.
    if (GetDocString(name, docName) && !name.IsEmpty()) {
        CString number;
        number.Format(L"%u", m_nUntitledCount + 1);
        name += number;
    } else {
        name = qel::gui::LoadResourceString(AFX_IDS_UNTITLED);
        if (name.IsEmpty())
            name = L"Untitled";
    }
    pDocument->SetTitle(name);
}

// ----------------------------------------------------- CSingleDocTemplate
IMPLEMENT_DYNAMIC(CSingleDocTemplate, CDocTemplate)

CSingleDocTemplate::CSingleDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
    CRuntimeClass* pViewClass)
    : CDocTemplate(nIDResource, pDocClass, pFrameClass, pViewClass)
{
}

CSingleDocTemplate::~CSingleDocTemplate() = default;

POSITION CSingleDocTemplate::GetFirstDocPosition() const
{
    // The value 1 is only a mark for "the one document"; GetNextDoc compares with the same value
    // and then ends the walk by setting the position to null.
    return m_pOnlyDoc != nullptr ? reinterpret_cast<POSITION>(1) : nullptr;
}

CDocument* CSingleDocTemplate::GetNextDoc(POSITION& rPos) const
{
    CDocument* pDoc = rPos == reinterpret_cast<POSITION>(1) ? m_pOnlyDoc : nullptr;
    rPos = nullptr;
    return pDoc;
}

void CSingleDocTemplate::AddDocument(CDocument* pDoc)
{
    CDocTemplate::AddDocument(pDoc);
    m_pOnlyDoc = pDoc;
}

void CSingleDocTemplate::RemoveDocument(CDocument* pDoc)
{
    CDocTemplate::RemoveDocument(pDoc);
    if (m_pOnlyDoc == pDoc)
        m_pOnlyDoc = nullptr;
}

CDocument* CSingleDocTemplate::OpenDocumentFile(LPCTSTR lpszPathName, BOOL bMakeVisible)
{
    // With a document present, the same object, frame and views are reused. SaveModified comes
    // first because OnNewDocument and OnOpenDocument discard the content, and a refusal leaves
    // everything as it was. Title and path follow only after success, and bMakeVisible has no
    // effect on this path.
    if (m_pOnlyDoc != nullptr) {
        if (!m_pOnlyDoc->SaveModified())
            return nullptr;
        CDocument* pDocument = m_pOnlyDoc;
        const BOOL opened = lpszPathName == nullptr ? pDocument->OnNewDocument() : pDocument->OnOpenDocument(lpszPathName);
        if (!opened)
            return nullptr;
        if (lpszPathName == nullptr)
            SetDefaultTitle(pDocument);
        else
            pDocument->SetPathName(lpszPathName);
        return pDocument;
    }
    CDocument* pDocument = OpenNewDocument(lpszPathName, bMakeVisible);
    // The one frame is the program's main window.
    if (pDocument != nullptr) {
        // The frame is reached through the first view, since the document keeps no frame list. A
        // main window that is already set is not replaced.
        POSITION pos = pDocument->GetFirstViewPosition();
        CView* pView = pos != nullptr ? pDocument->GetNextView(pos) : nullptr;
        CWinThread* pThread = AfxGetThread();
        if (pView != nullptr && pThread != nullptr && pThread->m_pMainWnd == nullptr)
            pThread->m_pMainWnd = pView->GetParentFrame();
    }
    return pDocument;
}

void CSingleDocTemplate::SetDefaultTitle(CDocument* pDocument)
{
    CString name;
    // Only one document exists at a time, so the name is used without a number.
    if (!GetDocString(name, docName) || name.IsEmpty()) {
        name = qel::gui::LoadResourceString(AFX_IDS_UNTITLED);
        if (name.IsEmpty())
            name = L"Untitled";
    }
    pDocument->SetTitle(name);
}
