#include "FrontEnd/Manager/core/app/login/PasswordRule.h"

#include <clocale>
#include <cwctype>
#include <locale.h>

namespace {

// The C library's wide character classes of a Unicode locale, whatever the
// program's own locale: a letter of any script is a letter.
locale_t UnicodeClasses()
{
    static const locale_t classes = [] {
        locale_t loc = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
        return loc != static_cast<locale_t>(nullptr) ? loc : newlocale(LC_CTYPE_MASK, "C", static_cast<locale_t>(nullptr));
    }();
    return classes;
}

} // namespace

bool IsValidPassword(const CString& text)
{
    if (text.GetLength() < 8)
        return false;
    bool letter = false;
    bool digit = false;
    const locale_t classes = UnicodeClasses();
    for (int i = 0; i < text.GetLength(); ++i) {
        const wint_t c = static_cast<wint_t>(text[i]);
        if (c == L'=' || c == L'~')
            return false;
        letter = letter || iswalpha_l(c, classes);
        digit = digit || iswdigit_l(c, classes);
    }
    return letter && digit;
}
