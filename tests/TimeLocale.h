// Runs a test under a time locale of its own: the locale's LC_TIME, with the
// given time format (nl_langinfo's T_FMT), is compiled by localedef into a
// temporary folder that LOCPATH names, and LC_TIME names it (LC_ALL and LANG
// cleared). The old variables come back at the end. Ready() is false where
// localedef is missing or refuses the definition.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

class CTimeLocale {
public:
    explicit CTimeLocale(const std::string& timeFormat)
    {
        char folder[] = "/tmp/qel-locale-XXXXXX";
        if (mkdtemp(folder) == nullptr)
            return;
        m_folder = folder;
        const std::string source = m_folder + "/time.src";
        std::ofstream(source) << "comment_char %\nescape_char /\nLC_TIME\n"
                                 "abday \"Sun\";\"Mon\";\"Tue\";\"Wed\";\"Thu\";\"Fri\";\"Sat\"\n"
                                 "day \"Sunday\";\"Monday\";\"Tuesday\";\"Wednesday\";\"Thursday\";\"Friday\";"
                                 "\"Saturday\"\n"
                                 "abmon \"Jan\";\"Feb\";\"Mar\";\"Apr\";\"May\";\"Jun\";\"Jul\";\"Aug\";\"Sep\";"
                                 "\"Oct\";\"Nov\";\"Dec\"\n"
                                 "mon \"January\";\"February\";\"March\";\"April\";\"May\";\"June\";\"July\";"
                                 "\"August\";\"September\";\"October\";\"November\";\"December\"\n"
                                 "d_t_fmt \"%d.%m.%Y "
                              << timeFormat << "\"\nd_fmt \"%d.%m.%Y\"\nt_fmt \"" << timeFormat
                              << "\"\nam_pm \"AM\";\"PM\"\nt_fmt_ampm \"%I:%M:%S %p\"\nEND LC_TIME\n";
        const std::string command = "localedef -c -i '" + source + "' -f UTF-8 '" + m_folder
                                    + "/qel_TEST.UTF-8' >/dev/null 2>&1";
        std::system(command.c_str()); // warns (status 1) about the categories not defined
        if (!std::ifstream(m_folder + "/qel_TEST.UTF-8/LC_TIME").good())
            return;
        for (int i = 0; i < 4; ++i)
            if (const char* old = std::getenv(Names[i]))
                m_old[i] = old, m_had[i] = true;
        unsetenv("LC_ALL");
        unsetenv("LANG");
        setenv("LOCPATH", m_folder.c_str(), 1);
        setenv("LC_TIME", "qel_TEST.UTF-8", 1);
        m_ready = true;
    }
    ~CTimeLocale()
    {
        if (m_ready) {
            for (int i = 0; i < 4; ++i) {
                if (m_had[i])
                    setenv(Names[i], m_old[i].c_str(), 1);
                else
                    unsetenv(Names[i]);
            }
        }
        if (!m_folder.empty())
            std::system(("rm -rf '" + m_folder + "'").c_str());
    }
    CTimeLocale(const CTimeLocale&) = delete;
    CTimeLocale& operator=(const CTimeLocale&) = delete;

    bool Ready() const { return m_ready; }

private:
    static constexpr const char* Names[4] = {"LC_ALL", "LANG", "LOCPATH", "LC_TIME"};
    std::string m_folder;
    std::string m_old[4];
    bool m_had[4] = {};
    bool m_ready = false;
};
