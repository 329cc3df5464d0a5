/*
 * Maps two urgency wordings onto one scale of levels by exact comparison, without keeping any
 * state.
 */
#include "FrontEnd/Manager/core/app/orders/AlgoUrgency.h"

int UrgencyFromText(const CString& text)
{
    static const wchar_t* const levels[] = {L"Passive (1)",    L"Passive (2)",    L"Passive (3)",   L"Neutral (4)",
                                            L"Neutral (5)",    L"Neutral (6)",    L"Aggressive (7)", L"Aggressive (8)",
                                            L"Aggressive (9)", L"Aggressive (10)"};
    // The level comes from the position, not from the bracketed number: "Neutral (4)" sits at
    // index 3 and returns 4, so the table's order matters.
    for (int i = 0; i < 10; ++i)
        if (text == levels[i])
            return i + 1;
    return 0;
}

int UrgencyFromRiskFactorText(const CString& text)
{
    if (text == L"Low")
        return 1;
    if (text == L"Medium")
        return 5;
    if (text == L"High" || text == L"Extreme")
        return 10;
    return 0;
}
