// CView: a child window of a frame that shows a document.
//
// The frame creates its view from the view class of its document template
// (CCreateContext); the view joins the document when it is created and
// leaves it when it is destroyed, and deletes itself after its window.
// WM_PAINT draws through OnDraw; WM_INITIALUPDATE (sent by the frame once
// everything exists) calls OnInitialUpdate. Commands reach the active view
// first, then its document.
#pragma once

#include "Platform/Gui/Wnd.h"

class CDocument;
class CDocTemplate;
class CDC;
class CPrintInfo;
class CView;
class COleDataObject;

struct CCreateContext {
    CRuntimeClass* m_pNewViewClass = nullptr;
    CDocument* m_pCurrentDoc = nullptr;
    CDocTemplate* m_pNewDocTemplate = nullptr;
    CView* m_pLastView = nullptr;
    CFrameWnd* m_pCurrentFrame = nullptr;
};

// The style of the views a frame makes.
#define AFX_WS_DEFAULT_VIEW (WS_CHILD | WS_VISIBLE | WS_BORDER)

class CView : public CWnd {
    DECLARE_DYNAMIC(CView)
public:
    CDocument* GetDocument() const { return m_pDocument; }

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    virtual void OnInitialUpdate();
    // The document changed: the base repaints the view.
    virtual void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint);
    virtual void OnDraw(CDC* pDC) = 0;
    virtual void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = nullptr);
    virtual void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView);
    virtual void OnActivateFrame(UINT nState, CFrameWnd* pFrameWnd);
    // TRUE when the view's top-level frame is the active window.
    BOOL IsTopParentActive() const;

    // Printing, as the class library drives it: OnFilePrint runs
    // OnPreparePrinting (which calls DoPreparePrinting for the print dialog),
    // makes the printer DC, then OnBeginPrinting, per page OnPrepareDC and
    // OnPrint (the base draws OnDraw), and OnEndPrinting. OnFilePrintDirect
    // prints on the current set-up without the print dialog (m_bDirect).
    // OnFilePrintPreview runs the same on a preview DC and shows the pages.
    virtual BOOL OnPreparePrinting(CPrintInfo* pInfo);
    BOOL DoPreparePrinting(CPrintInfo* pInfo);
    virtual void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo);
    virtual void OnPrint(CDC* pDC, CPrintInfo* pInfo);
    virtual void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo);
    afx_msg void OnFilePrint();
    afx_msg void OnFilePrintDirect();
    afx_msg void OnFilePrintPreview();
    // Runs a whole job on a DC that is already made (printer or preview);
    // FALSE when it could not start or a page failed.
    BOOL PrintOnDC(CDC* pDC, CPrintInfo* pInfo);

    // Drops on a view whose window has a COleDropTarget registered (the
    // target's base forwards to these); the base refuses every drop.
    virtual DWORD OnDragEnter(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point);
    virtual DWORD OnDragOver(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point);
    virtual void OnDragLeave();
    virtual BOOL OnDrop(COleDataObject* pDataObject, DWORD dropEffect, CPoint point);
    // (DWORD)-1: let OnDrop handle it.
    virtual DWORD OnDropEx(COleDataObject* pDataObject, DWORD dropDefault, DWORD dropList, CPoint point);
    virtual DWORD OnDragScroll(DWORD dwKeyState, CPoint point);

protected:
    CView();
    ~CView() override;
    void PostNcDestroy() override;

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnDestroy();
    afx_msg void OnPaint();
    afx_msg int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message);
    afx_msg LRESULT HandleInitialUpdate(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()

private:
    void PrintJob(bool direct);

    CDocument* m_pDocument;

    friend class CDocument;
};
