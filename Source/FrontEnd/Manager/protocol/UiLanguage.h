// The user-interface language and its two text maps, as the application
// object holds them. The application object (or any program that loads a
// language module) sets the code and fills the maps at start-up; the ini
// helpers only read them. Until then the language is "ENG" (English, from
// the program itself) and both maps are empty.
//
// Process-wide; the user-interface thread alone sets and reads them.
#pragma once

#include "Platform/Core/Collections.h"
#include "Platform/Core/String.h"

// A three-letter code; "ENG" is English.
void SetUiLanguage(LPCTSTR code);
CString GetUiLanguage();

// Display text -> the text stored in ini files.
CMapStringToString& LanguageWriteMap();
// Stored text -> display text.
CMapStringToString& LanguageReadMap();
