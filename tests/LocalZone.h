// Runs a test in a given local time zone and gives the old one back at its
// end (the TZ variable, re-read by tzset).
#pragma once

#include <cstdlib>
#include <ctime>
#include <string>

class CLocalZone {
public:
    explicit CLocalZone(const char* zone)
    {
        if (const char* old = std::getenv("TZ"))
            m_old = old, m_had = true;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~CLocalZone()
    {
        if (m_had)
            setenv("TZ", m_old.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    CLocalZone(const CLocalZone&) = delete;
    CLocalZone& operator=(const CLocalZone&) = delete;

private:
    std::string m_old;
    bool m_had = false;
};
