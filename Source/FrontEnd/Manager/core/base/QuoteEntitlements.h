// The station's quote entitlements as the login reply states them: 128 bits
// in the four words QuoteEntitlement0 to QuoteEntitlement3, bit n of the set
// being bit n % 32 of word n / 32. Feed number 127 is open to every station.
#pragma once

#include "Platform/Core/WinTypes.h"

struct CQuoteEntitlements {
    static constexpr int OpenFeed = 127;

    DWORD Words[4] = {};

    bool IsEntitled(int number) const { return IsEntitled(number, Words[0], Words[1], Words[2], Words[3]); }

    // The same for the four words as they are kept elsewhere (the station
    // configuration), without copying them into a set: the word is chosen
    // in registers, so that a check made right after the words or the
    // number were written waits for no store to reach memory.
    static bool IsEntitled(int number, DWORD word0, DWORD word1, DWORD word2, DWORD word3)
    {
        if (number == OpenFeed)
            return true;
        if (number < 0 || number > 127)
            return false;
        const DWORD word = number < 64 ? (number < 32 ? word0 : word1) : (number < 96 ? word2 : word3);
        return (word >> (number % 32)) & 1u;
    }
};
