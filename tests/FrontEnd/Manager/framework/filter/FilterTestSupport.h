// What the row filter tests share: a scratch folder, conditions made in one
// line, and a decimal-comma locale for the calling thread.
#pragma once

#include "FrontEnd/Manager/framework/FilterItem.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <locale.h>
#include <string>
#include <unistd.h>

namespace filtertest {

inline CFilterItem Condition(int kind, int op = CFilterItem::OpEqual, double number = 0, LPCTSTR text = L"",
                             LPCTSTR date = L"", LPCTSTR time = L"")
{
    CFilterItem item;
    item.Kind = kind;
    item.Operator = op;
    item.Number = number;
    item.Text = text;
    item.Date = date;
    item.Time = time;
    return item;
}

inline CFilterItem ListOf(std::initializer_list<LPCTSTR> values)
{
    CFilterItem item;
    item.Kind = CFilterItem::KindList;
    for (LPCTSTR v : values)
        item.AddListValue(v);
    return item;
}

class ScratchFolder {
public:
    ScratchFolder()
        : m_path(std::filesystem::temp_directory_path() /
                 ("qel-filter-" + std::to_string(::getpid()) + "-" + std::to_string(++Count())))
    {
        std::filesystem::create_directories(m_path);
    }
    ~ScratchFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    CString Path(const char* name) const { return CString((m_path / name).string().c_str()); }
    std::string Bytes(const char* name) const
    {
        std::ifstream in(m_path / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    void Write(const char* name, const std::string& bytes) const
    {
        std::ofstream(m_path / name, std::ios::binary) << bytes;
    }

private:
    static int& Count()
    {
        static int count = 0;
        return count;
    }
    std::filesystem::path m_path;
};

// UTF-16LE bytes of an ASCII text, with or without the mark.
inline std::string Utf16(const std::string& ascii, bool mark = true)
{
    std::string out = mark ? std::string("\xFF\xFE", 2) : std::string();
    for (char c : ascii) {
        out += c;
        out += '\0';
    }
    return out;
}

// A decimal-comma locale on the calling thread for the scope (none when
// the system has no such locale: Active() says so).
class CommaLocale {
public:
    CommaLocale()
    {
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8"})
            if ((m_locale = newlocale(LC_ALL_MASK, name, static_cast<locale_t>(nullptr))))
                break;
        if (m_locale)
            m_previous = uselocale(m_locale);
    }
    ~CommaLocale()
    {
        if (m_locale) {
            uselocale(m_previous);
            freelocale(m_locale);
        }
    }
    bool Active() const { return m_locale != nullptr; }

private:
    locale_t m_locale = nullptr;
    locale_t m_previous = nullptr;
};

} // namespace filtertest
