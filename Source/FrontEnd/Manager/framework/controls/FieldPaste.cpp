/*
 * Recognises paste requests, fetches the line to paste and tests whether a whole text fits a
 * field. CPasteCheckedEdit calls the first two functions, and the text tests suit the checks its
 * derived fields supply. The number tests move one index through the text and succeed only when it
 * reaches the end, so a stray trailing character refuses the text.
 */
#include "FrontEnd/Manager/framework/controls/FieldPaste.h"

#include "FrontEnd/Manager/framework/controls/GuiFormat.h"
#include "FrontEnd/Manager/framework/controls/UserLocale.h"
#include "Platform/Gui/Clipboard.h"
#include "Platform/Gui/WinUser.h"

#include <cwctype>

namespace {

constexpr WPARAM kCtrlV = 22;

bool IsDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }

// Digits from `at` on; the count read.
int SkipDigits(const CString& text, int& at)
{
    const int from = at;
    while (at < text.GetLength() && IsDigit(text[at]))
        ++at;
    return at - from;
}

// "n/d" from `at` to the end, d of one to three digits.
bool IsFractionTail(const CString& text, int at)
{
    // SkipDigits moves `at`, so the order of the tests matters: digits first, then the end check,
    // then the character at the new place.
    if (SkipDigits(text, at) == 0 || at >= text.GetLength() || text[at] != L'/')
        return false;
    ++at;
    const int below = SkipDigits(text, at);
    return below >= 1 && below <= 3 && at == text.GetLength();
}

} // namespace

bool IsPasteMessage(UINT message, WPARAM wParam, bool& swallow)
{
    swallow = false;
    switch (message) {
    case WM_PASTE: return true;
    case WM_CHAR: return wParam == kCtrlV;
    case WM_KEYDOWN: {
        const bool shift = GetKeyState(VK_SHIFT) < 0;
        const bool ctrl = GetKeyState(VK_CONTROL) < 0;
        if (wParam == VK_INSERT && shift && !ctrl)
            return true;
        // Only the key is reported here; the character 22 that follows it does the paste. Pasting
        // on both messages would insert the text twice.
        if (wParam == 'V' && ctrl && !shift) {
            swallow = true;
            return true;
        }
        return false;
    }
    default: return false;
    }
}

CString ClipboardLine()
{
    CString text = qel::gui::GetClipboardText();
    const int lineEnd = text.FindOneOf(L"\r\n");
    return lineEnd >= 0 ? text.Left(lineEnd) : text;
}

bool IsDecimalFieldText(const CString& text, int precision, bool negative)
{
    int at = 0;
    if (negative && at < text.GetLength() && text[at] == L'-')
        ++at;
    SkipDigits(text, at);
    // No digit is required, so an empty text passes, and so does a lone "-" when negatives are
    // allowed.
    if (at == text.GetLength())
        return true;
    const CString separator = UserNumberFormat().Decimal;
    if (precision <= 0 || text.Mid(at, separator.GetLength()) != separator)
        return false;
    at += separator.GetLength();
    // With precision 2, "1.25" and "1." pass, while "1.255" has three digits and fails.
    return SkipDigits(text, at) <= precision && at == text.GetLength();
}

bool IsPriceFieldText(const CString& given, int precision, bool negative)
{
    CString text = given;
    text.Trim();
    if (text.IsEmpty())
        return true;
    // A letter or "(" can start only a word or an expression, which IsValidPrice judges as a
    // whole.
    if (text[0] == L'(' || std::iswalpha(static_cast<wint_t>(text[0])))
        return IsValidPrice(text, true);
    if (IsDecimalFieldText(text, precision, negative))
        return true;
    // Fractions: "n/d" or "w n/d".
    int at = negative && text[0] == L'-' ? 1 : 0;
    const int blank = text.Find(L' ');
    if (blank < 0)
        return IsFractionTail(text, at);
    const int whole = blank - at;
    // `whole` is worked out before SkipDigits moves `at`. For "12 1/4" the blank is at 2, two
    // digits are skipped, and "1/4" is tested from 3.
    return whole > 0 && SkipDigits(text, at) == whole && IsFractionTail(text, blank + 1);
}

CString WithoutCharacters(const CString& text, const CString& removed)
{
    CString out;
    for (int i = 0; i < text.GetLength(); ++i)
        if (removed.Find(text[i]) < 0)
            out += text[i];
    return out;
}

bool IsLettersAndDigits(const CString& text)
{
    for (int i = 0; i < text.GetLength(); ++i) {
        const wchar_t c = text[i];
        if (!IsDigit(c) && !(c >= L'A' && c <= L'Z') && !(c >= L'a' && c <= L'z'))
            return false;
    }
    return true;
}

bool HasControlCharacter(const CString& text)
{
    for (int i = 0; i < text.GetLength(); ++i)
        if (text[i] < L' ' || text[i] == 0x7F)
            return true;
    return false;
}
