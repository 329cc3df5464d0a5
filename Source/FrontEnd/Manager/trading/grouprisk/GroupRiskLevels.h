// The level rule of the group risk window: how near a master group's
// highest use of a limit is to that limit (initial, warning, critical
// percentages), how far its balance has fallen (two dollar levels), and
// the colours of the row that follow from the five tests.
#pragma once

#include "Platform/Gui/WinGdi.h"

class CMasterGroup;

enum class GrLevel { None, Initial, Warning, Critical };

// The look and the highlight levels of a group risk window, with the
// values a view holds before its section is read.
struct CGrLook {
    COLORREF FirstColor = RGB(0, 0, 0);
    COLORREF SecondColor = RGB(0, 0, 0);
    COLORREF GridColor = RGB(192, 192, 192);
    COLORREF TextColor = RGB(255, 255, 255);
    COLORREF PosColor = RGB(0, 255, 0);
    COLORREF NegColor = RGB(255, 96, 96);
    COLORREF LongColor = RGB(0, 255, 255);
    COLORREF ShortColor = RGB(255, 96, 96);
    COLORREF TotalColor = RGB(0, 0, 0);
    int Theme = 0;
    bool GridLines = false;

    bool HiliteBp = false, HiliteUnreal = false, HiliteReal = false, HiliteTotal = false, HiliteBalance = false;
    int BpInitialLevel = 0, BpWarningLevel = 0, BpCriticalLevel = 0;
    double BalWarningLevel = 0, BalCriticalLevel = 0;
    COLORREF BpInitBack = 0, BpInitText = 0, BpWarnBack = 0, BpWarnText = 0, BpCritBack = 0, BpCritText = 0;
    COLORREF BalWarnBack = 0, BalWarnText = 0, BalCritBack = 0, BalCritText = 0;
};

// used / limit as a whole percentage truncated toward zero against the
// three levels (a level reached exactly counts); a zero limit, or a ratio
// that is not a finite number, reaches no level.
GrLevel GetLevel(double used, double limit, const CGrLook& look);

// The balance test: below the critical level critical, else below the
// warning level warning (a balance equal to a level does not reach it).
GrLevel GetBalanceLevel(double balance, const CGrLook& look);

// The highlight of a group's row: its background and text colour; false
// when no test colours it (the row keeps its stripe).
bool GetHighlight(const CMasterGroup& group, const CGrLook& look, COLORREF& back, COLORREF& text);
