/*
 * Keeps the language code and both text maps in one function-local static, built at the first
 * call, so code running early at start-up can already use it.
 */
#include "FrontEnd/Manager/protocol/UiLanguage.h"

namespace {

struct Language {
    CString code = _T("ENG");
    CMapStringToString writeMap;
    CMapStringToString readMap;
};

Language& State()
{
    static Language language;
    return language;
}

} // namespace

void SetUiLanguage(LPCTSTR code) { State().code = code; }
CString GetUiLanguage() { return State().code; }
CMapStringToString& LanguageWriteMap() { return State().writeMap; }
CMapStringToString& LanguageReadMap() { return State().readMap; }
