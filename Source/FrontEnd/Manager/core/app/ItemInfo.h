// CItemInfo: an account's risk item. Each of its five risk alerts may fire
// while its flag is set; firing clears the flag, and an account update sets
// them all again.
#pragma once

class CItemInfo {
public:
    static constexpr int AlertCount = 5;

    void RearmAlerts()
    {
        for (unsigned char& armed : AlertArmed)
            armed = 1;
    }

    unsigned char AlertArmed[AlertCount] = {};
};
