/*
 * Does the rectangle arithmetic and the rounded integer scaling that the CRect members forward to.
 * The functions keep no state and report a null pointer as FALSE instead of reading through it.
 * IsRectEmpty decides what counts as empty, and the combining functions build on it, storing all
 * zeros and giving FALSE for an empty result. They finish reading their sources before writing the
 * destination, so the destination may be one of the sources.
 */
#include "Platform/Gui/Geometry.h"

#include <algorithm>
#include <cstdlib>

BOOL SetRect(LPRECT lprc, int xLeft, int yTop, int xRight, int yBottom)
{
    if (lprc == nullptr)
        return FALSE;
    *lprc = RECT{xLeft, yTop, xRight, yBottom};
    return TRUE;
}

BOOL SetRectEmpty(LPRECT lprc) { return SetRect(lprc, 0, 0, 0, 0); }

BOOL CopyRect(LPRECT lprcDst, const RECT* lprcSrc)
{
    if (lprcDst == nullptr || lprcSrc == nullptr)
        return FALSE;
    *lprcDst = *lprcSrc;
    return TRUE;
}

BOOL IsRectEmpty(const RECT* lprc)
{
    // Null and inverted rectangles count as empty too, not just those of zero width or height.
    return lprc == nullptr || lprc->right <= lprc->left || lprc->bottom <= lprc->top;
}

BOOL EqualRect(const RECT* a, const RECT* b)
{
    if (a == nullptr || b == nullptr)
        return FALSE;
    // Compares coordinates, not areas, so two empty rectangles at different places are unequal.
    return a->left == b->left && a->top == b->top && a->right == b->right && a->bottom == b->bottom;
}

BOOL PtInRect(const RECT* lprc, POINT pt)
{
    // With left 0 and right 10, x 9 is inside and x 10 is not, so adjoining rectangles never both
    // claim a point.
    return lprc != nullptr && pt.x >= lprc->left && pt.x < lprc->right && pt.y >= lprc->top && pt.y < lprc->bottom;
}

BOOL InflateRect(LPRECT lprc, int dx, int dy)
{
    if (lprc == nullptr)
        return FALSE;
    // Negative amounts shrink, and nothing stops the sides from crossing: 0..4 with dx -3 becomes
    // 3..1, which then counts as empty.
    lprc->left -= dx;
    lprc->top -= dy;
    lprc->right += dx;
    lprc->bottom += dy;
    return TRUE;
}

BOOL OffsetRect(LPRECT lprc, int dx, int dy)
{
    if (lprc == nullptr)
        return FALSE;
    lprc->left += dx;
    lprc->right += dx;
    lprc->top += dy;
    lprc->bottom += dy;
    return TRUE;
}

BOOL IntersectRect(LPRECT dst, const RECT* a, const RECT* b)
{
    if (dst == nullptr || a == nullptr || b == nullptr)
        return FALSE;
    // Built in a local because dst may be a or b, as in CRect's &= operator.
    RECT r{std::max(a->left, b->left), std::max(a->top, b->top), std::min(a->right, b->right),
        std::min(a->bottom, b->bottom)};
    // Rectangles that only touch end up here: 0..10 and 10..20 give left 10 and right 10.
    if (IsRectEmpty(&r)) {
        SetRectEmpty(dst);
        return FALSE;
    }
    *dst = r;
    return TRUE;
}

BOOL UnionRect(LPRECT dst, const RECT* a, const RECT* b)
{
    if (dst == nullptr || a == nullptr || b == nullptr)
        return FALSE;
    // Empty inputs must be left out of the min and max below: an all-zero rectangle joined with
    // 50..60 would otherwise stretch the result to 0..60.
    const bool emptyA = IsRectEmpty(a);
    const bool emptyB = IsRectEmpty(b);
    if (emptyA && emptyB) {
        SetRectEmpty(dst);
        return FALSE;
    }
    if (emptyA) {
        *dst = *b;
        return TRUE;
    }
    if (emptyB) {
        *dst = *a;
        return TRUE;
    }
    *dst = RECT{std::min(a->left, b->left), std::min(a->top, b->top), std::max(a->right, b->right),
        std::max(a->bottom, b->bottom)};
    return TRUE;
}

BOOL SubtractRect(LPRECT dst, const RECT* a, const RECT* b)
{
    if (dst == nullptr || a == nullptr || b == nullptr)
        return FALSE;
    // Starts from the whole of a, which stays the result when b misses it or cuts only a corner or
    // the middle.
    RECT r = *a;
    RECT inter;
    if (IntersectRect(&inter, a, b)) {
        // Only a cut across a whole side shrinks the rectangle.
        if (inter.top == r.top && inter.bottom == r.bottom) {
            // With a spanning 0..10 and b covering 0..4 at full height, left moves to 4. If b
            // covers all of a, left reaches right and the empty test below catches it.
            if (inter.left == r.left)
                r.left = inter.right;
            else if (inter.right == r.right)
                r.right = inter.left;
        } else if (inter.left == r.left && inter.right == r.right) {
            if (inter.top == r.top)
                r.top = inter.bottom;
            else if (inter.bottom == r.bottom)
                r.bottom = inter.top;
        }
    }
    if (IsRectEmpty(&r)) {
        SetRectEmpty(dst);
        return FALSE;
    }
    *dst = r;
    return TRUE;
}

int MulDiv(int nNumber, int nNumerator, int nDenominator)
{
    if (nDenominator == 0)
        return -1;
    // Widened first, since 100000 * 100000 already exceeds an int.
    long long product = static_cast<long long>(nNumber) * nNumerator;
    // Adding half the divisor before the truncating division does the rounding: 5 * 1 / 2 becomes
    // (5 + 1) / 2 = 3, and -5 gives -3 because the sign is put back afterwards.
    long long half = std::llabs(static_cast<long long>(nDenominator)) / 2;
    // Round half away from zero.
    long long result = (product >= 0) == (nDenominator > 0)
        ? (std::llabs(product) + half) / std::llabs(static_cast<long long>(nDenominator))
        : -((std::llabs(product) + half) / std::llabs(static_cast<long long>(nDenominator)));
    // An overflow gives the same -1 as a zero divisor, and -1 can also be a true quotient, so the
    // caller can't tell them apart by the result alone.
    if (result > INT_MAX || result < INT_MIN)
        return -1;
    return static_cast<int>(result);
}
