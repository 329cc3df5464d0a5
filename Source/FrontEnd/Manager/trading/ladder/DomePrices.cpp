/*
 * Turns ladder prices into integer keys and back, rounds keys to price steps, and reads and writes
 * the text forms of the ladder's settings. A key made by DomePriceKey must be read back by
 * DomeKeyPrice with the same decimals, since both scale by PowerOfTen. The functions keep no
 * state, and the parsers fill a local array first, so a refused text leaves the caller's value
 * alone.
 */
#include "FrontEnd/Manager/trading/ladder/DomePrices.h"

#include "FrontEnd/Manager/core/cache/LevelTwoRows.h"
#include "FrontEnd/Manager/core/app/text/NumberLists.h"

#include <cmath>

namespace {

double PowerOfTen(int decimals)
{
    return std::pow(10.0, decimals < 0 ? 0 : decimals > 12 ? 12 : decimals);
}

} // namespace

DomePrice DomePriceKey(double price, int decimals)
{
    const double scaled = price * PowerOfTen(decimals);
    if (!std::isfinite(scaled))
        return 0;
    constexpr double Limit = 4e18; // inside int64 with room for a step
    if (scaled >= Limit)
        return static_cast<DomePrice>(Limit);
    if (scaled <= -Limit)
        return -static_cast<DomePrice>(Limit);
    return static_cast<DomePrice>(std::llround(scaled));
}

double DomeKeyPrice(DomePrice key, int decimals)
{
    return static_cast<double>(key) / PowerOfTen(decimals);
}

DomePrice StepFloor(DomePrice key, DomePrice step)
{
    if (step <= 0)
        return key;
    // Division truncates toward zero, so a negative key off the step needs one more step down: -7
    // with step 5 gives q = -1, then -2, and the result -10.
    DomePrice q = key / step;
    if (key % step != 0 && key < 0)
        --q;
    return q * step;
}

DomePrice StepCeil(DomePrice key, DomePrice step)
{
    if (step <= 0)
        return key;
    DomePrice q = key / step;
    if (key % step != 0 && key > 0)
        ++q;
    return q * step;
}

int CentredTopRow(int centre, int visible)
{
    // With 20 visible rows c is 18, so centre 50 gives top row 41; with 21 rows c is 19 and the
    // odd row moves the top to 40.
    const int c = visible - 2;
    return centre - c / 2 - c % 2;
}

void SumDomeLevels(DomeLevels& levels)
{
    int sum = 0;
    for (auto& [index, level] : levels) {
        sum = AddSizes(sum, level.m_Qty);
        level.m_CumQty = sum;
    }
}

void ParseQtyButtons(const CString& text, CDomeQtyButtons& buttons)
{
    int values[7] = {};
    const int read = ParseIntList(text, L',', values, 7);
    for (int i = 0; i < read && i < 5; ++i)
        buttons.Qty[i] = values[i];
    // The sixth number is the selection and the seventh the last quantity, so the quantities are
    // not contiguous in the text.
    if (read > 5 && values[5] >= 0 && values[5] <= 5)
        buttons.Selected = values[5];
    if (read > 6)
        buttons.Qty[5] = values[6];
}

CString FormatQtyButtons(const CDomeQtyButtons& buttons)
{
    CString text;
    text.Format(_T("%d,%d,%d,%d,%d,%d,%d"), buttons.Qty[0], buttons.Qty[1], buttons.Qty[2], buttons.Qty[3],
                buttons.Qty[4], buttons.Selected, buttons.Qty[5]);
    return text;
}

bool ParseWindowPos(const CString& text, int (&rect)[4])
{
    int values[4] = {};
    if (ParseIntList(text, L' ', values, 4) != 4)
        return false;
    for (int i = 0; i < 4; ++i)
        rect[i] = values[i];
    return true;
}

bool ParseDomeColour(const CString& text, COLORREF& colour)
{
    int rgb[3] = {};
    if (ParseIntList(text, L' ', rgb, 3) != 3)
        return false;
    for (int value : rgb)
        if (value < 0 || value > 255)
            return false;
    // A COLORREF holds red in its low byte: "255 128 0" becomes 0x0080FF.
    colour = static_cast<COLORREF>(rgb[0] | (rgb[1] << 8) | (rgb[2] << 16));
    return true;
}

CString FormatDomeColour(COLORREF colour)
{
    CString text;
    text.Format(_T("%d %d %d"), static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                static_cast<int>((colour >> 16) & 0xFF));
    return text;
}
