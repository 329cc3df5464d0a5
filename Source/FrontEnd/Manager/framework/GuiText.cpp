#include "FrontEnd/Manager/framework/GuiText.h"

#include "Platform/Core/Convert.h"

#include <clocale>
#include <cstdlib>
#include <ctime>
#include <cwctype>
#include <locale.h>
#include <time.h>

namespace {

bool AllDigits(const CString& text, int count)
{
    if (text.GetLength() < count)
        return false;
    for (int i = 0; i < count; ++i)
        if (!std::iswdigit(static_cast<wint_t>(text[i])))
            return false;
    return true;
}

// The user's date conventions (LC_TIME of the environment), whatever the
// program's own locale; the C conventions when the environment names none
// that exists.
locale_t UserTimeLocale()
{
    static const locale_t user = [] {
        locale_t loc = newlocale(LC_TIME_MASK, "", static_cast<locale_t>(nullptr));
        return loc != static_cast<locale_t>(nullptr) ? loc : newlocale(LC_TIME_MASK, "C", static_cast<locale_t>(nullptr));
    }();
    return user;
}

} // namespace

CString ToDateDisplayGui(const CString& text)
{
    if (!AllDigits(text, 8))
        return CString();
    std::tm tm{};
    tm.tm_year = static_cast<int>(std::wcstol(text.Left(4), nullptr, 10)) - 1900;
    tm.tm_mon = static_cast<int>(std::wcstol(text.Mid(4, 2), nullptr, 10)) - 1;
    tm.tm_mday = static_cast<int>(std::wcstol(text.Mid(6, 2), nullptr, 10));
    char buffer[64] = {};
    if (strftime_l(buffer, sizeof buffer, "%x", &tm, UserTimeLocale()) == 0)
        return CString();
    return qel::Utf8ToWide(buffer);
}

CString ToTimeDisplayGui(const CString& text)
{
    CString digits;
    if (text.GetLength() == 6)
        digits = text;
    else if (text.GetLength() == 14)
        digits = text.Right(6);
    else
        return CString();
    return digits.Left(2) + _T(":") + digits.Mid(2, 2) + _T(":") + digits.Mid(4, 2);
}
