// The station's quote entitlements as the login reply states them: 128 bits
// in the four words QuoteEntitlement0 to QuoteEntitlement3, bit n of the set
// being bit n % 32 of word n / 32. Feed number 127 is open to every station.
#pragma once

#include "Platform/Core/WinTypes.h"

struct CQuoteEntitlements {
    static constexpr int OpenFeed = 127;

    DWORD Words[4] = {};

    bool IsEntitled(int number) const
    {
        if (number == OpenFeed)
            return true;
        if (number < 0 || number > 127)
            return false;
        return (Words[number / 32] >> (number % 32)) & 1u;
    }
};
