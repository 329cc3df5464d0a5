/*
 * Paints the book lines of the Level 2 grids straight from the rows they show. Each cell kind's
 * Draw first runs CL2Cell::Draw, which picks the colours and reports whether there is a row at
 * all, then sets its own text and hands over to the grid's drawing through DrawBase. Price, size
 * and time are formatted anew on each paint and also stored in the row's text caches. The image
 * cell differs: for a routable row it can paint a small arrow itself, from one image that all such
 * cells share.
 */
#include "FrontEnd/Manager/trading/leveltwo/LevelTwoCells.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/cache/LevelTwoRows.h"
#include "FrontEnd/Manager/framework/controls/GuiFormat.h"
#include "FrontEnd/Manager/trading/leveltwo/LevelTwoView.h"
#include "Platform/Gui/Dc.h"
#include "Platform/Gui/GdiObject.h"
#include "Platform/Gui/WinGdi.h"

// Cells created through their runtime class start with DisplayRow and View null, so they show
// nothing until both are set.
IMPLEMENT_DYNCREATE(CL2Cell, CGridCell)
IMPLEMENT_DYNCREATE(CL2MakerCell, CL2Cell)
IMPLEMENT_DYNCREATE(CL2PriceCell, CL2Cell)
IMPLEMENT_DYNCREATE(CL2QtyCell, CL2Cell)
IMPLEMENT_DYNCREATE(CL2TimeCell, CL2Cell)
IMPLEMENT_DYNCREATE(CL2ImageCell, CL2Cell)
IMPLEMENT_DYNCREATE(CL2BrokerNameCell, CL2Cell)

namespace {

// Null both for a cell tied to no grid line and for a line that currently holds no row.
CBidAskRow* RowOf(const CL2Cell& cell)
{
    return cell.DisplayRow != nullptr ? cell.DisplayRow->Row : nullptr;
}

CSettings* SettingsOf()
{
    CGlobal* global = CGlobal::Instance();
    return global != nullptr ? &global->Settings : nullptr;
}

} // namespace

// Sets colours only and paints nothing. On FALSE the derived cells must stop, because after TRUE
// they use the row and View without testing them again.
BOOL CL2Cell::Draw(CDC*, int, int, CRect, BOOL, BOOL)
{
    const CBidAskRow* row = RowOf(*this);
    if (row == nullptr || View == nullptr) {
        SetText(_T(""));
        return FALSE;
    }
    const CSettings* settings = SettingsOf();
    COLORPAIR* pair = nullptr;
    // The first match wins: keyword mark, chosen maker, routable, indicative, then the row's own
    // colours. A row that is both marked and routable therefore gets the LevelTwoBest colours. The
    // tests that need settings are passed over when there are none.
    if (row->KeywordMark && settings != nullptr) {
        SetBackClr(settings->LevelTwoBestBack);
        SetTextClr(settings->LevelTwoBestText);
    } else if (View->HiliteSpecEcn && row->ChosenMaker) {
        // A maker with its own colour pair uses it; one without, or with a null pair, falls back
        // to the view's common SpecEcn colours.
        const bool found = View->MakerColors.Lookup(row->Participant, pair) && pair != nullptr;
        SetBackClr(found ? pair->Back : View->SpecEcnBk);
        SetTextClr(found ? pair->Text : View->SpecEcnText);
    } else if (row->Routable && View->EcnHilite == 1) {
        SetBackClr(View->EcnHiliteBack);
        SetTextClr(View->EcnHiliteText);
    } else if (row->Indicative && settings != nullptr) {
        SetBackClr(settings->LevelTwoMdxBack);
        SetTextClr(settings->LevelTwoMdxText);
    } else {
        SetBackClr(row->BackColor);
        SetTextClr(row->TextColor);
    }
    return TRUE;
}

BOOL CL2MakerCell::Draw(CDC* pDC, int nRow, int nCol, CRect rect, BOOL bEraseBkgnd, BOOL bSelectFont)
{
    if (!CL2Cell::Draw(pDC, nRow, nCol, rect, bEraseBkgnd, bSelectFont))
        return TRUE;
    const CBidAskRow* row = RowOf(*this);
    const CSettings* settings = SettingsOf();
    if (row->ShowBookPrefix && settings != nullptr)
        SetText(settings->BookPrefix + row->Participant + settings->BookSuffix);
    else
        SetText(row->Participant);
    return DrawBase(pDC, nRow, nCol, rect, bEraseBkgnd, bSelectFont);
}

BOOL CL2PriceCell::Draw(CDC* pDC, int nRow, int nCol, CRect rect, BOOL bEraseBkgnd, BOOL bSelectFont)
{
    if (!CL2Cell::Draw(pDC, nRow, nCol, rect, bEraseBkgnd, bSelectFont))
        return TRUE;
    CBidAskRow* row = RowOf(*this);
    CGlobal* global = CGlobal::Instance();
    const CString text = global != nullptr ? global->FormatPriceEx(row->PriceValue(), View->Precision) : CString();
    // The cell then takes its text from the cache, so the row and the grid hold the same string.
    CBidAskRow::SetCacheText(row->PriceText, text.GetString());
    SetText(row->PriceText);
    return DrawBase(pDC, nRow, nCol, rect, bEraseBkgnd, bSelectFont);
}

BOOL CL2QtyCell::Draw(CDC* pDC, int nRow, int nCol, CRect rect, BOOL bEraseBkgnd, BOOL bSelectFont)
{
    if (!CL2Cell::Draw(pDC, nRow, nCol, rect, bEraseBkgnd, bSelectFont))
        return TRUE;
    CBidAskRow* row = RowOf(*this);
    const CSettings* settings = SettingsOf();
    // Without settings the size is converted with the hundreds option on and the mixed lot option
    // off.
    const CString text = ConvertSize(row->Size, settings == nullptr || settings->LevelTwoSizeHundreds,
                                     settings != nullptr && settings->LevelTwoRoundMixedLots);
    CBidAskRow::SetCacheText(row->SizeText, text.GetString());
    SetText(row->SizeText);
    return DrawBase(pDC, nRow, nCol, rect, bEraseBkgnd, bSelectFont);
}

BOOL CL2TimeCell::Draw(CDC* pDC, int nRow, int nCol, CRect rect, BOOL bEraseBkgnd, BOOL bSelectFont)
{
    if (!CL2Cell::Draw(pDC, nRow, nCol, rect, bEraseBkgnd, bSelectFont))
        return TRUE;
    CBidAskRow* row = RowOf(*this);
    CString text = FormatHhmmss(row->Time);
    // Keeps the first five characters, so a text such as 09:30:15 becomes 09:30.
    if (!View->ShowSeconds)
        text = text.Left(5);
    CBidAskRow::SetCacheText(row->TimeText, text.GetString());
    SetText(row->TimeText);
    return DrawBase(pDC, nRow, nCol, rect, bEraseBkgnd, bSelectFont);
}

namespace {

// The image and its mask in two memory device contexts, made on first use:
// a green arrow pointing right on black, the mask white around it.
struct RoutableImage {
    CDC Image, Mask;
    CBitmap ImageBitmap, MaskBitmap;
    bool Ready = false;

    // Does its work once. Later calls return at once, so the image keeps the colour format of the
    // first device context passed in.
    void Prepare(CDC* reference)
    {
        if (Ready)
            return;
        Ready = true;
        Image.CreateCompatibleDC(reference);
        Mask.CreateCompatibleDC(reference);
        // Made compatible with the reference and not with the new memory context, which starts
        // with a monochrome bitmap and would give a monochrome image.
        ImageBitmap.CreateCompatibleBitmap(reference, RoutableImageWidth, RoutableImageHeight);
        MaskBitmap.CreateCompatibleBitmap(reference, RoutableImageWidth, RoutableImageHeight);
        Image.SelectObject(&ImageBitmap);
        Mask.SelectObject(&MaskBitmap);
        for (int y = 0; y < RoutableImageHeight; ++y) {
            for (int x = 0; x < RoutableImageWidth; ++x) {
                // A right-pointing triangle: column x covers rows within
                // the half-height less x / 2 from the middle.
                const int half = 4 - x / 2;
                // Column 0 has half 4 and covers rows 0 to 8; columns 2 and 3 have half 3 and
                // cover rows 1 to 7; column 8 has half 0 and covers row 4 alone. Row 9 is always
                // outside.
                const bool inside = y >= 5 - half - 1 && y <= 4 + half;
                Image.SetPixel(x, y, inside ? RGB(0, 200, 0) : RGB(0, 0, 0));
                Mask.SetPixel(x, y, inside ? RGB(0, 0, 0) : RGB(255, 255, 255));
            }
        }
    }
};

// The static is built on the first call and lives until the program ends, so the image is not
// drawn again for each cell or window.
RoutableImage& SharedRoutableImage()
{
    static RoutableImage image;
    return image;
}

} // namespace

BOOL CL2ImageCell::Draw(CDC* pDC, int nRow, int nCol, CRect rect, BOOL bEraseBkgnd, BOOL bSelectFont)
{
    if (!CL2Cell::Draw(pDC, nRow, nCol, rect, bEraseBkgnd, bSelectFont))
        return TRUE;
    const CBidAskRow* row = RowOf(*this);
    if (row->Routable && View->EcnHilite == 2 && rect.Width() > 0) {
        CRect fill = rect;
        // Without grid lines the fill grows by one pixel to the right and below, so a cell from 10
        // to 30 is filled up to 31 and no strip is left between neighbours.
        if (!View->GridLines) {
            ++fill.right;
            ++fill.bottom;
        }
        // This path never reaches DrawBase, so the background has to be painted here.
        pDC->FillSolidRect(&fill, GetBackClr());
        RoutableImage& image = SharedRoutableImage();
        // Must come before the copies below: until it has run, the two contexts do not exist.
        image.Prepare(pDC);
        pDC->BitBlt(rect.left, rect.top + 2, RoutableImageWidth, RoutableImageHeight, &image.Mask, 0, 0, SRCERASE);
        pDC->BitBlt(rect.left, rect.top + 2, RoutableImageWidth, RoutableImageHeight, &image.Image, 0, 0, SRCINVERT);
        return TRUE;
    }
    // Rows without an arrow still go through the base drawing with an empty text, which paints the
    // background and removes an arrow from an earlier paint.
    SetText(_T(""));
    return DrawBase(pDC, nRow, nCol, rect, bEraseBkgnd, bSelectFont);
}

BOOL CL2BrokerNameCell::Draw(CDC* pDC, int nRow, int nCol, CRect rect, BOOL bEraseBkgnd, BOOL bSelectFont)
{
    if (!CL2Cell::Draw(pDC, nRow, nCol, rect, bEraseBkgnd, bSelectFont))
        return TRUE;
    // The name is shown as the row holds it, with no formatting and no text cache.
    SetText(RowOf(*this)->BrokerName);
    return DrawBase(pDC, nRow, nCol, rect, bEraseBkgnd, bSelectFont);
}
