/*
 * Chooses the module that user texts are loaded from and converts scanner periods between combo
 * index and seconds. Both conversions read one table, so they cannot disagree.
 */
#include "FrontEnd/Manager/core/app/text/ResString.h"

#include "Platform/Core/LastError.h"
#include "Platform/Gui/Resource.h"
#include "Platform/Gui/WinApp.h"

#include <map>

CLanguageModule LanguageModuleFor(int languageKey)
{
    switch (languageKey) {
    case 1:
        return {_T("Verbis_POR.dll"), _T("POR")};
    case 2:
        return {_T("Verbis_CHI.dll"), _T("CHI")};
    default:
        return {nullptr, _T("ENG")};
    }
}

bool SelectResourceModule(int languageKey, DWORD& error)
{
    error = 0;
    const CLanguageModule language = LanguageModuleFor(languageKey);
    // No file name means the program's own resources, which need no loading and cannot fail.
    if (language.FileName == nullptr) {
        AfxSetResourceHandle(AfxGetInstanceHandle());
        return true;
    }
    const HINSTANCE module = LoadLibrary(language.FileName);
    if (module == nullptr) {
        // Read at once, before another system call can replace the code.
        error = GetLastError();
        return false;
    }
    // The module stays loaded from here on, because the resource handle now refers to it.
    AfxSetResourceHandle(module);
    return true;
}

namespace {

// One table serves both dialogs; they offer the same periods.
const std::map<int, int>& ScannerIntervals()
{
    static const std::map<int, int> table = {{0, 30}, {1, 60}, {2, 300}};
    return table;
}

constexpr int DefaultScannerIndex = 1;

} // namespace

int ScannerIntervalSeconds(int index)
{
    const auto& table = ScannerIntervals();
    const auto it = table.find(index);
    // A combo without a selection (-1) gets the default period rather than 0,
    // which would mean a refresh without pause.
    return it != table.end() ? it->second : table.at(DefaultScannerIndex);
}

int ScannerIntervalIndex(int seconds)
{
    // Searched by value, as the map is keyed by index: 300 gives 2, while 45 finds nothing and
    // gives 1.
    for (const auto& [index, period] : ScannerIntervals()) {
        if (period == seconds)
            return index;
    }
    return DefaultScannerIndex;
}
