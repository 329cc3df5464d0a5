/*
 * Shows one news story in a read-only edit control, opens a web address that is clicked in it, and
 * prints it. ShowStory joins a row into one text and puts it in the control; clicks, colouring and
 * printing later read that text back from there. The first separator in it ends the bold header,
 * both on screen and on paper. Fonts, section name and the neighbouring panes come from the frame,
 * so much of the code does nothing while Frame is null. For printing, OnBeginPrinting must run
 * first: it sets the font, margins and wrapped lines that OnPrint draws page by page.
 */
#include "FrontEnd/Manager/market/news/NewsArticleView.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/framework/controls/GuiSystem.h"
#include "FrontEnd/Manager/market/news/NewsFilterBar.h"
#include "FrontEnd/Manager/market/news/NewsFrame.h"
#include "FrontEnd/Manager/market/news/NewsHeadlineView.h"
#include "FrontEnd/Manager/trading/listkit/FrameKeys.h"
#include "FrontEnd/Manager/trading/listkit/ListMenus.h"
#include "FrontEnd/Manager/trading/listkit/PositionWindows.h"
#include "FrontEnd/Manager/protocol/TextHelpers.h"
#include "Platform/Core/Profile.h"
#include "Platform/Gui/Dc.h"
#include "Platform/Gui/Menu.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/OpenLink.h"
#include "Platform/Gui/Printing.h"
#include "Platform/Gui/WinUser.h"

#include <algorithm>
#include <cstdlib>
#include <cwchar>
#include <cwctype>
#include <vector>

namespace {
// NewsStoryText spells out the same seven dashes itself, so the two have to change together or the
// header loses its bold.
constexpr LPCTSTR Separator = _T("-------");

// Splits at CR LF pairs only and gives at least one line: an empty text gives one empty line, and
// "a\r\n" gives "a" and an empty one. WrapNewsLines counts on the two-character line ends for its
// offsets.
std::vector<CString> Lines(const CString& text)
{
    std::vector<CString> lines;
    int start = 0;
    for (;;) {
        const int end = text.Find(_T("\r\n"), start);
        if (end < 0) {
            lines.push_back(text.Mid(start));
            return lines;
        }
        lines.push_back(text.Mid(start, end - start));
        start = end + 2;
    }
}

// The character under `point`. The control answers with 16 bits of the
// index and the line; a long story has more characters than 16 bits hold,
// so the index is rebuilt from its line's start.
int CharAt(const CEdit& edit, CPoint point)
{
    const auto packed = static_cast<DWORD>(edit.CharFromPos(point));
    const int low = LOWORD(packed);
    const int start = edit.LineIndex(HIWORD(packed));
    // No such line: the low 16 bits are all there is, and NewsLinkAt checks the range.
    if (start < 0)
        return low;
    // With a line that starts at 70000 and a click on character 70010, low is 4474; 4474 - 70000
    // masked to 16 bits is 10, which gives 70010 again.
    return start + ((low - start) & 0xFFFF);
}

// Quotes and angle brackets count as ends, so an address wrapped in them comes out bare. CR and LF
// are white space, so an address does not run over a hard line end.
bool StopsAddress(wchar_t c) { return std::iswspace(static_cast<wint_t>(c)) || c == '<' || c == '>' || c == '"'; }
} // namespace

CString NewsStoryText(const CNewsRow& row)
{
    return NewsDisplayDateTime(row.DateTime) + _T(" ") + row.Service + _T("\r\n\r\n") + row.Headline
        + _T("\r\n\r\n-------\r\n\r\n") + row.Story + _T("\r\n\r\n") + row.Link;
}

// Grows outwards from pos to the nearest stop on both sides. In "a <word> b" position 4 gives
// start 3 and end 7, thus "word".
CString NewsLinkAt(const CString& text, int pos)
{
    // A position at or past the end of the text, or on a stop character, belongs to no word.
    if (pos < 0 || pos >= text.GetLength() || StopsAddress(text[pos]))
        return CString();
    int start = pos, end = pos;
    while (start > 0 && !StopsAddress(text[start - 1]))
        --start;
    while (end < text.GetLength() && !StopsAddress(text[end]))
        ++end;
    const CString word = text.Mid(start, end - start);
    return qel::gui::IsWebAddress(word) ? word : CString();
}

namespace {

// The bold face of `font`.
void MakeBold(CFont& font, CFont& bold)
{
    // Only the weight changes; height and face stay, so that bold and regular lines can share one
    // line height.
    LOGFONT face{};
    font.GetLogFont(&face);
    face.lfWeight = FW_BOLD;
    bold.CreateFontIndirect(&face);
}

} // namespace

// Each printed line keeps its offset in the text, which lets OnPrint choose the font without
// wrapping again. The regular font is the one selected in dc on entry, and it is selected again on
// return. A boldEnd of -1, from a search that found nothing, makes no line bold.
std::vector<CNewsPrintLine> WrapNewsLines(CDC& dc, const CString& text, int width, CFont* bold, int boldEnd)
{
    std::vector<CNewsPrintLine> wrapped;
    // Measures in the font selected at that moment, so the switch to or from bold has to come
    // before a line is split.
    const auto fits = [&](const CString& part) { return dc.GetTextExtent(part).cx <= width; };
    CFont* regular = nullptr;
    int start = 0;
    for (const CString& line : Lines(text)) {
        const bool inBold = bold != nullptr && start < boldEnd;
        if (inBold && regular == nullptr) {
            regular = dc.SelectObject(bold);
        } else if (!inBold && regular != nullptr) {
            dc.SelectObject(regular);
            regular = nullptr;
        }
        const int length = line.GetLength();
        int pos = 0;
        // The body runs once even for an empty line, which keeps the blank lines between the parts
        // of the story.
        do {
            if (fits(line.Mid(pos))) {
                wrapped.push_back({line.Mid(pos), start + pos});
                break;
            }
            // The longest part from pos that fits, at least one character.
            int low = 1, high = length - pos;
            // Binary search for the longest fit. With 10 characters left and 6 fitting it tries 6,
            // 8 and 7 and ends at 6. Rounding middle up matters: between 6 and 7, rounding down
            // would try 6 for ever.
            while (low < high) {
                const int middle = (low + high + 1) / 2;
                if (fits(line.Mid(pos, middle)))
                    low = middle;
                else
                    high = middle - 1;
            }
            // Back to the last space in it, or the one right after it.
            int cut = pos + low;
            // The search starts one past the fitting part, so a word that exactly fills the line
            // stays whole: "aaa bbb" with room for 3 is cut at 3, not earlier.
            while (cut > pos && line[cut] != _T(' '))
                --cut;
            // No space to break at, so the word is cut at the edge. low is at least 1, so pos
            // moves on even when width is less than one character.
            if (cut == pos)
                cut = pos + low;
            wrapped.push_back({line.Mid(pos, cut - pos), start + pos});
            pos = cut;
            // Spaces at the break are not printed, but pos counts them, so the next offset still
            // matches the text. Trailing spaces end the loop without an extra blank line.
            while (pos < length && line[pos] == _T(' '))
                ++pos;
        } while (pos < length);
        // The 2 is the CR LF that Lines took off: in "ab\r\ncd" the second line starts at 4.
        start += length + 2;
    }
    if (regular != nullptr)
        dc.SelectObject(regular);
    return wrapped;
}

// 45 lines at 20 a page give (45 + 19) / 20 = 3 pages; no lines still give one page.
int NewsPageCount(int lines, int linesPerPage)
{
    // Keeps the division below from dividing by zero.
    linesPerPage = std::max(linesPerPage, 1);
    return lines <= linesPerPage ? 1 : (lines + linesPerPage - 1) / linesPerPage;
}

IMPLEMENT_DYNCREATE(CNewsArticleView, CEditView)

BEGIN_MESSAGE_MAP(CNewsArticleView, CEditView)
    ON_WM_CTLCOLOR_REFLECT()
    ON_WM_KEYDOWN()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_LBUTTONUP()
    ON_WM_RBUTTONUP()
    ON_COMMAND(ID_EDIT_COPY, &CNewsArticleView::OnCopy)
    ON_COMMAND(ID_EDIT_SELECT_ALL, &CNewsArticleView::OnSelectAll)
    ON_COMMAND(ID_FILE_PRINT, &CNewsArticleView::OnPrintCommand)
    ON_COMMAND(ID_FILE_PRINT_DIRECT, &CView::OnFilePrintDirect)
    ON_COMMAND(ID_FILE_PRINT_PREVIEW, &CView::OnFilePrintPreview)
END_MESSAGE_MAP()

CNewsArticleView::CNewsArticleView() = default;
CNewsArticleView::~CNewsArticleView() = default;

// The styles are changed after the base call, so whatever it sets for scrolling is overridden. A
// multiline edit control wraps only without horizontal scrolling.
BOOL CNewsArticleView::PreCreateWindow(CREATESTRUCT& cs)
{
    const BOOL ok = CEditView::PreCreateWindow(cs);
    // Lines wrap.
    cs.style &= ~static_cast<DWORD>(WS_HSCROLL | ES_AUTOHSCROLL);
    cs.style |= ES_READONLY;
    return ok;
}

// The order matters: Frame is found first because loading colours and font needs it, and the
// colours are loaded before ApplyColors builds the brush from them.
void CNewsArticleView::OnInitialUpdate()
{
    CEditView::OnInitialUpdate();
    GetEditCtrl().SetReadOnly(TRUE);
    Frame = dynamic_cast<CNewsFrame*>(GetParentFrame());
    if (Frame != nullptr)
        Frame->Story = this;
    LoadColors();
    ApplyFont();
    ApplyColors();
    // Half an inch on every side.
    SetMargins(CRect(720, 720, 720, 720));
}

// The font belongs to the frame. When the frame recreates it, this has to be called again, since
// the control still holds the old handle.
void CNewsArticleView::ApplyFont()
{
    if (Frame != nullptr && Frame->StoryFont.GetSafeHandle() != nullptr)
        SetFont(&Frame->StoryFont, TRUE);
}

// Changes the two members only; ApplyColors brings them to the screen.
void CNewsArticleView::LoadColors()
{
    if (Frame == nullptr)
        return;
    const CString ini = NewsIni();
    Back = ReadSectionColour(Frame->SectionName, _T("SkinArticleBack"), _T("60 60 60"), ini);
    Text = ReadSectionColour(Frame->SectionName, _T("SkinArticleText"), _T("230 230 230"), ini);
}

// Writes nothing when NewsTargetSection gives no section, as for a template save from a window
// other than "News-1".
void CNewsArticleView::WriteColors(bool asTemplate)
{
    if (Frame == nullptr)
        return;
    const CString section = NewsTargetSection(Frame->SectionName, asTemplate);
    if (section.IsEmpty())
        return;
    const CString ini = NewsIni();
    WritePrivateProfileColor(section, _T("SkinArticleBack"), Back, ini);
    WritePrivateProfileColor(section, _T("SkinArticleText"), Text, ini);
}

void CNewsArticleView::Colour(LPCTSTR marker)
{
    CString text;
    GetEditCtrl().GetWindowText(text);
    // The whole text goes back to regular first, so a bold run from an earlier call does not stay
    // behind.
    SetEditRun(GetSafeHwnd(), 0, -1, Text, false);
    const int at = text.Find(marker);
    if (at > 0)
        SetEditRun(GetSafeHwnd(), 0, at - 1, Text, true);
    GetEditCtrl().SetSel(0, 0);
}

// Colour comes after the text is set because it searches the control's own text for the separator.
void CNewsArticleView::ShowStory(const CNewsRow& row)
{
    GetEditCtrl().SetWindowText(NewsStoryText(row));
    SetFocus();
    Colour(Separator);
}

// Has to follow each change of Back or Text: the brush that CtlColor hands out is rebuilt here and
// the pane repainted at once.
void CNewsArticleView::ApplyColors()
{
    Colour(_T("---"));
    m_brush.DeleteObject();
    m_brush.CreateSolidBrush(Back);
    Invalidate();
    UpdateWindow();
}

// The view keeps ownership of the brush, as Windows does not delete one returned from a colour
// message. It is made here if painting comes before ApplyColors.
HBRUSH CNewsArticleView::CtlColor(CDC* pDC, UINT)
{
    if (m_brush.GetSafeHandle() == nullptr)
        m_brush.CreateSolidBrush(Back);
    pDC->SetTextColor(Text);
    pDC->SetBkColor(Back);
    return reinterpret_cast<HBRUSH>(m_brush.GetSafeHandle());
}

// Acts only in single-pane mode, where a row height far above the window's gives the headlines all
// the room.
void CNewsArticleView::ShowHeadlines()
{
    if (Frame == nullptr || Frame->ShowBothPanes)
        return;
    Frame->SetHeadlineHeight(99999);
    if (Frame->Headlines != nullptr)
        Frame->Headlines->SetFocus();
}

// ------------------------------------------------------- keys and mouse

void CNewsArticleView::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    const CGlobal* global = CGlobal::Instance();
    const bool shift = global != nullptr && global->IsKeyHeld(VK_SHIFT);
    // Enter still goes on to the base class, while Tab returns before it and only moves the focus.
    if (nChar == VK_RETURN) {
        ShowHeadlines();
    } else if (nChar == VK_TAB && Frame != nullptr) {
        if (shift && Frame->Headlines != nullptr)
            Frame->Headlines->SetFocus();
        else if (!shift && Frame->Bar != nullptr)
            Frame->Bar->FocusSymbolBox();
        return;
    }
    CEditView::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CNewsArticleView::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    CEditView::OnLButtonDblClk(nFlags, point);
    ShowHeadlines();
}

// The base class goes first so that the selection is final when it is read; dragging over an
// address then selects it and does not open it.
void CNewsArticleView::OnLButtonUp(UINT nFlags, CPoint point)
{
    CEditView::OnLButtonUp(nFlags, point);
    // A click (no selection made) on a web address opens it.
    int start = 0, end = 0;
    GetEditCtrl().GetSel(start, end);
    if (start != end)
        return;
    const int at = CharAt(GetEditCtrl(), point);
    CString text;
    GetEditCtrl().GetWindowText(text);
    const CString link = NewsLinkAt(text, at);
    if (!link.IsEmpty())
        qel::gui::OpenLink(link);
}

void CNewsArticleView::OnRButtonUp(UINT nFlags, CPoint point)
{
    CEditView::OnRButtonUp(nFlags, point);
    TrackListMenuPopup(_T("NEWS_ARTICLE"), Frame);
}

// Commands reach this view through CNewsFrame::OnCmdMsg too, so they work while the focus is in
// another pane, unless the headlines take them first.
void CNewsArticleView::OnCopy() { GetEditCtrl().Copy(); }

void CNewsArticleView::OnSelectAll() { GetEditCtrl().SetSel(0, -1); }

void CNewsArticleView::OnPrintCommand() { OnFilePrint(); }

BOOL CNewsArticleView::PreTranslateMessage(MSG* pMsg)
{
    if (TranslateViewHotKey(this, pMsg))
        return TRUE;
    return CEditView::PreTranslateMessage(pMsg);
}

BOOL CNewsArticleView::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // lParam is 0 for menu and accelerator commands; notifications from controls carry a window
    // handle and go to the base class.
    if (Frame != nullptr && lParam == 0 && Frame->RunHotKeyCommand(LOWORD(wParam)))
        return TRUE;
    return CEditView::OnCommand(wParam, lParam);
}

// Before any print this counts hard lines without wrapping, so a story with long paragraphs can
// take more pages than it says.
int CNewsArticleView::PageCount(int linesPerPage) const
{
    if (!m_printLines.empty())
        return NewsPageCount(static_cast<int>(m_printLines.size()), linesPerPage);
    CString text;
    GetEditCtrl().GetWindowText(text);
    return NewsPageCount(static_cast<int>(Lines(text).size()), linesPerPage);
}

// ------------------------------------------------------------- printing

BOOL CNewsArticleView::OnPreparePrinting(CPrintInfo* pInfo) { return DoPreparePrinting(pInfo); }

// Does all measuring on the printer's device context, because widths and heights there differ from
// the screen's.
void CNewsArticleView::OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo)
{
    CEditView::OnBeginPrinting(pDC, pInfo);
    if (m_printFont.GetSafeHandle() == nullptr) {
        LOGFONT font{};
        if (Frame != nullptr && Frame->StoryFont.GetSafeHandle() != nullptr)
            Frame->StoryFont.GetLogFont(&font);
        else
            wcscpy(font.lfFaceName, L"Microsoft Sans Serif");
        // Whole points at the screen's resolution, then the printer's.
        CClientDC screen(this);
        const int screenDpi = std::max(screen.GetDeviceCaps(LOGPIXELSY), 1);
        // A height of -11 at 96 dpi gives (11 * 72 + 48) / 96 = 8 points; a height of 0 counts as
        // 8 points.
        int points = font.lfHeight == 0 ? 8 : (std::abs(font.lfHeight) * 72 + screenDpi / 2) / screenDpi;
        points = std::max(points, 1);
        // 8 points at 600 dpi become -(4800 + 36) / 72 = -67. The minus sign asks Windows for
        // character height rather than cell height.
        font.lfHeight = -(points * std::max(pDC->GetDeviceCaps(LOGPIXELSY), 1) + 36) / 72;
        m_printFont.CreateFontIndirect(&font);
    }
    CFont* old = pDC->SelectObject(&m_printFont);
    TEXTMETRIC metrics{};
    pDC->GetTextMetrics(&metrics);
    m_lineHeight = std::max(1, static_cast<int>(metrics.tmHeight + metrics.tmExternalLeading));
    const int dpiX = std::max(pDC->GetDeviceCaps(LOGPIXELSX), 1), dpiY = std::max(pDC->GetDeviceCaps(LOGPIXELSY), 1);
    // A margin of 720 twips at 600 dpi is 300 pixels.
    m_marginPixels = CRect(MulDiv(m_margins.left, dpiX, 1440), MulDiv(m_margins.top, dpiY, 1440),
                           MulDiv(m_margins.right, dpiX, 1440), MulDiv(m_margins.bottom, dpiY, 1440));
    // The lines between the top and bottom margins, so that none is cut.
    const int height = pDC->GetDeviceCaps(VERTRES) - m_marginPixels.top - m_marginPixels.bottom;
    // At least one line, even when the margins leave no height, so that paging moves forward.
    m_linesPerPage = std::max(1, height / m_lineHeight);
    CString text;
    GetEditCtrl().GetWindowText(text);
    const int width = pDC->GetDeviceCaps(HORZRES) - m_marginPixels.left - m_marginPixels.right;
    CFont bold;
    MakeBold(m_printFont, bold);
    // The print font must be selected by now, since the wrapping measures with it.
    m_printLines = WrapNewsLines(*pDC, text, std::max(width, 1), &bold, text.Find(Separator));
    const int pages = PageCount(m_linesPerPage);
    pInfo->SetMaxPage(static_cast<UINT>(pages));
    LastPrintPages = pages;
    LastLinesPerPage = m_linesPerPage;
    // OnEndPrinting deletes m_printFont, which must not be selected in a device context then.
    if (old != nullptr)
        pDC->SelectObject(old);
}

void CNewsArticleView::OnPrint(CDC* pDC, CPrintInfo* pInfo)
{
    CString text;
    GetEditCtrl().GetWindowText(text);
    const int first = static_cast<int>(pInfo->m_nCurPage - 1) * m_linesPerPage;
    const int separator = text.Find(Separator);
    CFont bold;
    MakeBold(m_printFont, bold);
    CFont* old = pDC->SelectObject(&m_printFont);
    const int count = static_cast<int>(m_printLines.size());
    for (int i = first; i < first + m_linesPerPage && i < count; ++i) {
        const CNewsPrintLine& line = m_printLines[static_cast<std::size_t>(i)];
        // The header (before the separator line) prints bold.
        pDC->SelectObject(separator > 0 && line.Offset < separator ? &bold : &m_printFont);
        pDC->TextOut(pInfo->m_rectDraw.left + m_marginPixels.left,
                     pInfo->m_rectDraw.top + m_marginPixels.top + (i - first) * m_lineHeight, line.Text);
    }
    // The local bold font is destroyed on return and must be out of the device context by then.
    if (old != nullptr)
        pDC->SelectObject(old);
}

void CNewsArticleView::OnEndPrinting(CDC* pDC, CPrintInfo* pInfo)
{
    // The next print builds the font anew, for the story font and printer of that time. The
    // wrapped lines stay for PageCount and PrintLines.
    m_printFont.DeleteObject();
    CEditView::OnEndPrinting(pDC, pInfo);
}
