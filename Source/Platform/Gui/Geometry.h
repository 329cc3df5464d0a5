// Points, sizes and rectangles: the Windows structures and the class
// library's CPoint, CSize and CRect over them.
//
// Rectangles follow the Windows rule: right and bottom are outside, so a
// rectangle of width w spans left .. left + w - 1. A rectangle whose right is
// not beyond its left (or bottom not below its top) is empty.
#pragma once

#include "Platform/Core/WinTypes.h"

#include <utility>

using LPINT = int*;
using PINT = int*;

struct tagPOINT {
    LONG x;
    LONG y;
};
using POINT = tagPOINT;
using LPPOINT = POINT*;
using PPOINT = POINT*;

struct tagSIZE {
    LONG cx;
    LONG cy;
};
using SIZE = tagSIZE;
using LPSIZE = SIZE*;
using PSIZE = SIZE*;

struct tagRECT {
    LONG left;
    LONG top;
    LONG right;
    LONG bottom;
};
using RECT = tagRECT;
using LPRECT = RECT*;
using PRECT = RECT*;
using LPCRECT = const RECT*;

// The 16-bit form of a point, small enough for both coordinates to fit in one 32-bit value.
struct POINTS {
    SHORT x;
    SHORT y;
};

// Reads the variable's own memory as two shorts, so the argument must be something with an
// address, not a computed value. The low word lands in x because Windows is little-endian.
#define MAKEPOINTS(l) (*reinterpret_cast<const POINTS*>(&(l)))
// The cast through short restores the sign: a low word of 0xFFF6 gives -10, where LOWORD alone
// would give 65526. Coordinates are negative on a monitor left of the primary one, or with the
// mouse captured.
#define GET_X_LPARAM(lp) (static_cast<int>(static_cast<short>(LOWORD(lp))))
#define GET_Y_LPARAM(lp) (static_cast<int>(static_cast<short>(HIWORD(lp))))

BOOL SetRect(LPRECT lprc, int xLeft, int yTop, int xRight, int yBottom);
BOOL SetRectEmpty(LPRECT lprc);
BOOL CopyRect(LPRECT lprcDst, const RECT* lprcSrc);
BOOL IsRectEmpty(const RECT* lprc);
BOOL EqualRect(const RECT* lprc1, const RECT* lprc2);
BOOL PtInRect(const RECT* lprc, POINT pt);
BOOL InflateRect(LPRECT lprc, int dx, int dy);
BOOL OffsetRect(LPRECT lprc, int dx, int dy);
// The intersection; an empty result is set to all zeros and gives FALSE.
BOOL IntersectRect(LPRECT lprcDst, const RECT* lprcSrc1, const RECT* lprcSrc2);
// The smallest rectangle holding both; empty inputs are ignored.
BOOL UnionRect(LPRECT lprcDst, const RECT* lprcSrc1, const RECT* lprcSrc2);
// The first rectangle less the second, when the second covers a whole side.
BOOL SubtractRect(LPRECT lprcDst, const RECT* lprcSrc1, const RECT* lprcSrc2);

// a * b / c rounded to the nearest integer, -1 when c is 0.
int MulDiv(int nNumber, int nNumerator, int nDenominator);

// Declared early because CPoint has operators returning these types; the bodies must wait until
// both classes are complete, at the end of the file.
class CSize;
class CRect;

// Adds no data to the structure, so a CPoint has the layout of a POINT. CRect::TopLeft and
// BottomRight depend on that, so don't add fields or virtual methods.
class CPoint : public tagPOINT {
public:
    CPoint() noexcept : tagPOINT{0, 0} {}
    CPoint(int initX, int initY) noexcept : tagPOINT{initX, initY} {}
    // Left implicit so that a plain POINT can be used wherever a CPoint is expected; the
    // conversion from SIZE below is explicit because it changes the meaning.
    CPoint(POINT initPt) noexcept : tagPOINT(initPt) {}
    explicit CPoint(SIZE initSize) noexcept : tagPOINT{initSize.cx, initSize.cy} {}
    // From an lParam: x in the low word, y in the high word, both signed.
    explicit CPoint(LPARAM dwPoint) noexcept
        : tagPOINT{static_cast<short>(LOWORD(dwPoint)), static_cast<short>(HIWORD(dwPoint))}
    {
    }

    void Offset(int xOffset, int yOffset) noexcept { x += xOffset; y += yOffset; }
    void Offset(POINT point) noexcept { Offset(point.x, point.y); }
    void Offset(SIZE size) noexcept { Offset(size.cx, size.cy); }
    void SetPoint(int X, int Y) noexcept { x = X; y = Y; }

    bool operator==(POINT point) const noexcept { return x == point.x && y == point.y; }
    bool operator!=(POINT point) const noexcept { return !(*this == point); }
    // Two CPoints compare here: through POINT alone the operands could be
    // taken either way round, which C++20 calls ambiguous.
    bool operator==(const CPoint& point) const noexcept { return *this == static_cast<const POINT&>(point); }
    bool operator!=(const CPoint& point) const noexcept { return !(*this == point); }
    void operator+=(SIZE size) noexcept { Offset(size); }
    // Subtraction goes through Offset with both parts negated, so Offset is the one place that
    // changes the coordinates for all four compound operators.
    void operator-=(SIZE size) noexcept { Offset(-size.cx, -size.cy); }
    void operator+=(POINT point) noexcept { Offset(point); }
    void operator-=(POINT point) noexcept { Offset(-point.x, -point.y); }

    CPoint operator+(SIZE size) const noexcept { return CPoint(x + size.cx, y + size.cy); }
    CPoint operator-(SIZE size) const noexcept { return CPoint(x - size.cx, y - size.cy); }
    CPoint operator-() const noexcept { return CPoint(-x, -y); }
    CPoint operator+(POINT point) const noexcept { return CPoint(x + point.x, y + point.y); }
    // The distance between two points is a CSize, whereas adding two points, or adding or
    // subtracting a size, gives a CPoint.
    inline CSize operator-(POINT point) const noexcept;
    // Moves the rectangle by this point and returns the moved copy; the rectangle pointed to is
    // not changed.
    inline CRect operator+(const RECT* lpRect) const noexcept;
    inline CRect operator-(const RECT* lpRect) const noexcept;
};

// Like CPoint, it adds no data to its structure. Negative extents are allowed, and serve as
// offsets to the left or upwards.
class CSize : public tagSIZE {
public:
    CSize() noexcept : tagSIZE{0, 0} {}
    CSize(int initCX, int initCY) noexcept : tagSIZE{initCX, initCY} {}
    CSize(SIZE initSize) noexcept : tagSIZE(initSize) {}
    explicit CSize(POINT initPt) noexcept : tagSIZE{initPt.x, initPt.y} {}
    // The words are signed, so 0xFFFF in the low word means a cx of -1, not 65535.
    explicit CSize(DWORD dwSize) noexcept : tagSIZE{static_cast<short>(LOWORD(dwSize)), static_cast<short>(HIWORD(dwSize))} {}

    bool operator==(SIZE size) const noexcept { return cx == size.cx && cy == size.cy; }
    bool operator!=(SIZE size) const noexcept { return !(*this == size); }
    // The cast picks the SIZE overload above; without it this operator would call itself without
    // end.
    bool operator==(const CSize& size) const noexcept { return *this == static_cast<const SIZE&>(size); }
    bool operator!=(const CSize& size) const noexcept { return !(*this == size); }
    void operator+=(SIZE size) noexcept { cx += size.cx; cy += size.cy; }
    void operator-=(SIZE size) noexcept { cx -= size.cx; cy -= size.cy; }
    void SetSize(int CX, int CY) noexcept { cx = CX; cy = CY; }

    CSize operator+(SIZE size) const noexcept { return CSize(cx + size.cx, cy + size.cy); }
    CSize operator-(SIZE size) const noexcept { return CSize(cx - size.cx, cy - size.cy); }
    CSize operator-() const noexcept { return CSize(-cx, -cy); }
    CPoint operator+(POINT point) const noexcept { return CPoint(cx + point.x, cy + point.y); }
    // Subtracts the point from the size, in that order: (10,10) less (3,4) gives (7,6).
    CPoint operator-(POINT point) const noexcept { return CPoint(cx - point.x, cy - point.y); }
};

// Adds no data to RECT, so a pointer to it serves as an LPRECT. Several members share their names
// with global functions, and the leading :: is what reaches the global one; without it the name
// would find the member.
class CRect : public tagRECT {
public:
    CRect() noexcept : tagRECT{0, 0, 0, 0} {}
    CRect(int l, int t, int r, int b) noexcept : tagRECT{l, t, r, b} {}
    CRect(const RECT& srcRect) noexcept : tagRECT(srcRect) {}
    // Reads through the pointer at once, so unlike CopyRect it must not be given null.
    CRect(LPCRECT lpSrcRect) noexcept : tagRECT(*lpSrcRect) {}
    // The size is added to the corner: point (10,10) with size (5,5) gives right and bottom 15.
    // The overload below takes its second argument as the far corner itself.
    CRect(POINT point, SIZE size) noexcept : tagRECT{point.x, point.y, point.x + size.cx, point.y + size.cy} {}
    CRect(POINT topLeft, POINT bottomRight) noexcept : tagRECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y} {}

    // Needs no + 1, because right is already outside. The result is negative while left is beyond
    // right, until NormalizeRect is called.
    int Width() const noexcept { return right - left; }
    int Height() const noexcept { return bottom - top; }
    CSize Size() const noexcept { return CSize(Width(), Height()); }
    // Views left and top as one CPoint, which works because the two LONGs lie side by side in the
    // order x, y. It is a reference into the rectangle, so assigning to it moves that corner alone
    // and changes the size.
    CPoint& TopLeft() noexcept { return *reinterpret_cast<CPoint*>(&left); }
    CPoint& BottomRight() noexcept { return *reinterpret_cast<CPoint*>(&right); }
    const CPoint& TopLeft() const noexcept { return *reinterpret_cast<const CPoint*>(&left); }
    const CPoint& BottomRight() const noexcept { return *reinterpret_cast<const CPoint*>(&right); }
    // Halves are cut towards zero: 0..5 has its centre at 2, and -5..0 at -2.
    CPoint CenterPoint() const noexcept { return CPoint((left + right) / 2, (top + bottom) / 2); }
    // Lets a CRect be passed directly, without &, to functions taking a RECT pointer. The pointer
    // is to this object, so what they write lands in it.
    operator LPRECT() noexcept { return this; }
    operator LPCRECT() const noexcept { return this; }

    BOOL IsRectEmpty() const noexcept { return ::IsRectEmpty(this); }
    // Stricter than empty: {5,5,5,5} is empty but not null.
    BOOL IsRectNull() const noexcept { return left == 0 && right == 0 && top == 0 && bottom == 0; }
    BOOL PtInRect(POINT point) const noexcept { return ::PtInRect(this, point); }
    BOOL EqualRect(LPCRECT lpRect) const noexcept { return ::EqualRect(this, lpRect); }

    void SetRect(int x1, int y1, int x2, int y2) noexcept { ::SetRect(this, x1, y1, x2, y2); }
    void SetRect(POINT topLeft, POINT bottomRight) noexcept { SetRect(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y); }
    void SetRectEmpty() noexcept { ::SetRectEmpty(this); }
    void CopyRect(LPCRECT lpSrcRect) noexcept { ::CopyRect(this, lpSrcRect); }

    void InflateRect(int x, int y) noexcept { ::InflateRect(this, x, y); }
    void InflateRect(SIZE size) noexcept { InflateRect(size.cx, size.cy); }
    // The argument is read as four separate margins, not as an area: {1,2,3,4} moves left out by
    // 1, top by 2, right by 3 and bottom by 4.
    void InflateRect(LPCRECT lpRect) noexcept
    {
        left -= lpRect->left;
        top -= lpRect->top;
        right += lpRect->right;
        bottom += lpRect->bottom;
    }
    void InflateRect(int l, int t, int r, int b) noexcept
    {
        left -= l;
        top -= t;
        right += r;
        bottom += b;
    }
    // Takes the amount off both sides, so the width falls by 2 * x. Deflating by more than half
    // the width leaves left beyond right, as no overload here puts the sides back in order.
    void DeflateRect(int x, int y) noexcept { ::InflateRect(this, -x, -y); }
    void DeflateRect(SIZE size) noexcept { DeflateRect(size.cx, size.cy); }
    void DeflateRect(LPCRECT lpRect) noexcept
    {
        left += lpRect->left;
        top += lpRect->top;
        right -= lpRect->right;
        bottom -= lpRect->bottom;
    }
    void DeflateRect(int l, int t, int r, int b) noexcept
    {
        left += l;
        top += t;
        right -= r;
        bottom -= b;
    }

    void OffsetRect(int x, int y) noexcept { ::OffsetRect(this, x, y); }
    void OffsetRect(POINT point) noexcept { OffsetRect(point.x, point.y); }
    void OffsetRect(SIZE size) noexcept { OffsetRect(size.cx, size.cy); }
    // Right must be set first, since Width() still needs the old left. Moving 10..30 to 50 gives
    // right 20 + 50 = 70 and then left 50; with left set first, the width would come out as -20
    // and right would stay at 30.
    void MoveToX(int x) noexcept { right = Width() + x; left = x; }
    void MoveToY(int y) noexcept { bottom = Height() + y; top = y; }
    void MoveToXY(int x, int y) noexcept { MoveToX(x); MoveToY(y); }
    void MoveToXY(POINT point) noexcept { MoveToXY(point.x, point.y); }
    // Needed for rectangles made from two arbitrary corners, such as a drag up or to the left: the
    // empty test, the hit test and the intersection treat crossed sides as holding nothing.
    void NormalizeRect() noexcept
    {
        if (left > right) std::swap(left, right);
        if (top > bottom) std::swap(top, bottom);
    }

    // The result replaces this rectangle, even on FALSE, when it becomes all zeros. This rectangle
    // may itself be one of the arguments.
    BOOL IntersectRect(LPCRECT lpRect1, LPCRECT lpRect2) noexcept { return ::IntersectRect(this, lpRect1, lpRect2); }
    BOOL UnionRect(LPCRECT lpRect1, LPCRECT lpRect2) noexcept { return ::UnionRect(this, lpRect1, lpRect2); }
    // The order matters: the second rectangle is taken from the first, and the old content of this
    // one plays no part unless it is passed in.
    BOOL SubtractRect(LPCRECT lpRectSrc1, LPCRECT lpRectSrc2) noexcept { return ::SubtractRect(this, lpRectSrc1, lpRectSrc2); }

    CRect& operator=(const RECT& srcRect) noexcept { ::CopyRect(this, &srcRect); return *this; }
    bool operator==(const RECT& rect) const noexcept { return ::EqualRect(this, &rect) != 0; }
    bool operator!=(const RECT& rect) const noexcept { return !(*this == rect); }
    // Casts to RECT for the same reason as in CSize, to reach the overload above rather than
    // itself.
    bool operator==(const CRect& rect) const noexcept { return *this == static_cast<const RECT&>(rect); }
    bool operator!=(const CRect& rect) const noexcept { return !(*this == rect); }
    // The type of the right side decides the meaning: a point or size moves the rectangle, while a
    // rectangle pointer grows it by margins. A CRect converts to such a pointer, so adding one
    // also grows; use |= for the union.
    void operator+=(POINT point) noexcept { OffsetRect(point); }
    void operator+=(SIZE size) noexcept { OffsetRect(size); }
    void operator+=(LPCRECT lpRect) noexcept { InflateRect(lpRect); }
    void operator-=(POINT point) noexcept { OffsetRect(-point.x, -point.y); }
    void operator-=(SIZE size) noexcept { OffsetRect(-size.cx, -size.cy); }
    void operator-=(LPCRECT lpRect) noexcept { DeflateRect(lpRect); }
    // Passes this as both source and destination. With no overlap the rectangle becomes all zeros,
    // and the FALSE is dropped, so test IsRectEmpty afterwards.
    void operator&=(const RECT& rect) noexcept { ::IntersectRect(this, this, &rect); }
    void operator|=(const RECT& rect) noexcept { ::UnionRect(this, this, &rect); }

    // This and the operators below work on a copy and leave the operands as they were.
    CRect operator+(POINT pt) const noexcept { CRect r(*this); r.OffsetRect(pt); return r; }
    CRect operator-(POINT pt) const noexcept { CRect r(*this); r.OffsetRect(-pt.x, -pt.y); return r; }
    CRect operator+(SIZE size) const noexcept { CRect r(*this); r.OffsetRect(size); return r; }
    CRect operator-(SIZE size) const noexcept { CRect r(*this); r.OffsetRect(-size.cx, -size.cy); return r; }
    CRect operator+(LPCRECT lpRect) const noexcept { CRect r(*this); r.InflateRect(lpRect); return r; }
    CRect operator-(LPCRECT lpRect) const noexcept { CRect r(*this); r.DeflateRect(lpRect); return r; }
    CRect operator&(const RECT& rect2) const noexcept { CRect r; ::IntersectRect(&r, this, &rect2); return r; }
    CRect operator|(const RECT& rect2) const noexcept { CRect r; ::UnionRect(&r, this, &rect2); return r; }
    // Rounds each side by itself, so the scaled width can differ from the width scaled alone: 1..4
    // times 1/2 gives 1..2, width 1, although 3 times 1/2 rounds to 2. A divisor of 0 sets all
    // four sides to -1.
    CRect MulDiv(int nMultiplier, int nDivisor) const noexcept
    {
        return CRect(::MulDiv(left, nMultiplier, nDivisor), ::MulDiv(top, nMultiplier, nDivisor),
            ::MulDiv(right, nMultiplier, nDivisor), ::MulDiv(bottom, nMultiplier, nDivisor));
    }
};

inline CSize CPoint::operator-(POINT point) const noexcept { return CSize(x - point.x, y - point.y); }
inline CRect CPoint::operator+(const RECT* lpRect) const noexcept { return CRect(lpRect) + *this; }
// The rectangle is the left operand despite the order in the expression: it is moved back by this
// point, so left 10 with a point x of 3 gives left 7.
inline CRect CPoint::operator-(const RECT* lpRect) const noexcept { return CRect(lpRect) - *this; }
