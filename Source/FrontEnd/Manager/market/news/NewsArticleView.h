// CNewsArticleView: the news window's story pane, a read-only edit view
// whose header (up to the "-------" line) is bold, in the window's story
// colours and font. A click on a web address in the text opens it (http and
// https only). It prints the story.
#pragma once

#include "Platform/Gui/Dc.h"
#include "Platform/Gui/EditView.h"
#include "Platform/Gui/GdiObject.h"

#include <vector>

class CNewsFrame;
class CNewsRow;

// The story text of a row: date, time and service, the headline, the
// "-------" line, the story and the link, with empty lines between.
CString NewsStoryText(const CNewsRow& row);
// The web address (http or https) around character `pos` of a text; empty
// when there is none.
CString NewsLinkAt(const CString& text, int pos);
// Pages of a story: 1 up to a page's lines, else the lines divided by the
// lines of a page, rounded up.
int NewsPageCount(int lines, int linesPerPage);

// A printed line of a story: its text and where it starts in the story.
struct CNewsPrintLine {
    CString Text;
    int Offset = 0;
};
// The story's lines wrapped at spaces to `width` pixels of `dc`'s font (of
// `bold` for the lines that start before `boldEnd`); a word wider than a
// line breaks where it reaches the edge.
std::vector<CNewsPrintLine> WrapNewsLines(CDC& dc, const CString& text, int width, CFont* bold = nullptr,
                                          int boldEnd = 0);

class CNewsArticleView : public CEditView {
    DECLARE_DYNCREATE(CNewsArticleView)
public:
    CNewsArticleView();
    ~CNewsArticleView() override;

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void OnInitialUpdate() override;
    void OnDraw(CDC*) override {}
    BOOL PreTranslateMessage(MSG* pMsg) override;

    void ShowStory(const CNewsRow& row);
    void ApplyColors();
    void LoadColors();
    void WriteColors(bool asTemplate);
    void ShowHeadlines();
    // The pages the story prints on: its lines as the last print laid them
    // out (its hard lines before any print) at `linesPerPage` a page.
    int PageCount(int linesPerPage) const;
    // The lines of the last print, wrapped to the printable width.
    const std::vector<CNewsPrintLine>& PrintLines() const { return m_printLines; }
    void ApplyFont();
    // The print margins in twips (1/1440 inch) on the left, top, right and
    // bottom.
    void SetMargins(const CRect& twips) { m_margins = twips; }

    CNewsFrame* Frame = nullptr;
    COLORREF Back = RGB(60, 60, 60), Text = RGB(230, 230, 230);
    // The pages and the lines a page of the last print (tests read them).
    int LastPrintPages = 0, LastLinesPerPage = 0;

protected:
    BOOL OnPreparePrinting(CPrintInfo* pInfo) override;
    void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) override;
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;
    void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    afx_msg HBRUSH CtlColor(CDC* pDC, UINT nCtlColor);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnRButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnCopy();
    afx_msg void OnSelectAll();
    afx_msg void OnPrintCommand();
    DECLARE_MESSAGE_MAP()

private:
    // Bold from 0 up to the first `marker` (when it is after 0).
    void Colour(LPCTSTR marker);
    CBrush m_brush;
    CFont m_printFont;
    int m_linesPerPage = 1, m_lineHeight = 1;
    CRect m_margins{0, 0, 0, 0};
    // The margins at the printer's resolution.
    CRect m_marginPixels{0, 0, 0, 0};
    std::vector<CNewsPrintLine> m_printLines;
};
