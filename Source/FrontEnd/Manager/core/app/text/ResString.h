// The texts the user sees, fetched from the string table of the current
// resource module, so that a language module translates them.
//
// The current resource module is the one the class library's resource handle
// names: the program itself (English) until start-up loads a language
// module, which holds the same string ids.
#pragma once

#include "Platform/Core/String.h"
#include "Platform/Core/WinTypes.h"

// LoadResString lives with the controls, which need only the platform.
#include "FrontEnd/Manager/framework/controls/GuiServices.h"

// The key `Language` of section General in ".\$QelGlobal.ini" names the
// resource module: 1 "Verbis_POR.dll" (code "POR"), 2 "Verbis_CHI.dll"
// ("CHI"), any other value the program itself ("ENG", no file).
struct CLanguageModule {
    LPCTSTR FileName;  // null for the program itself
    LPCTSTR Code;
};
CLanguageModule LanguageModuleFor(int languageKey);

// Loads the module of `languageKey` and makes it the current resource
// module. False, with the system's error code in `error`, when the module
// cannot be loaded; the current module is then unchanged.
bool SelectResourceModule(int languageKey, DWORD& error);

// The refresh intervals of the scanner settings dialogs (most active options,
// risers and fallers): a combo index and its period in seconds.
// 0 -> 30, 1 -> 60, 2 -> 300.
int ScannerIntervalSeconds(int index);
// The index of a period; 1 for a period that is not in the table.
int ScannerIntervalIndex(int seconds);
