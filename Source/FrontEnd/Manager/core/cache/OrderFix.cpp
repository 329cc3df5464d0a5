#include "FrontEnd/Manager/core/cache/OrderFix.h"

bool COrderFix::Decode(const char* text)
{
    if (!text)
        return true;
    const char* p = text;
    while (*p) {
        int tag = 0;
        int digits = 0;
        while (*p >= '0' && *p <= '9' && digits < 9) {
            tag = tag * 10 + (*p - '0');
            ++p;
            ++digits;
        }
        if (digits == 0 || *p != '=')
            return false;
        const char* start = ++p;
        while (*p && *p != '|')
            ++p;
        Values[tag] = CStringA(start, static_cast<int>(p - start));
        if (*p == '|')
            ++p;
    }
    return true;
}

CStringA COrderFix::Get(int tag) const
{
    const auto it = Values.find(tag);
    return it != Values.end() ? it->second : CStringA();
}
