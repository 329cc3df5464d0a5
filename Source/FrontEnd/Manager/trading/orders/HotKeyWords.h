// The words of the hot key rows the order windows compare as whole texts
// ("Current", "Default" of the language module) and a typed quantity.
#pragma once

#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "Platform/Core/String.h"

#include <cstdlib>

namespace qel::hotkeys {

inline CString CurrentWord() { return LoadResString(6101); }
inline CString DefaultWord() { return LoadResString(2600); }

// Commas dropped, the leading number; 0 when there is none.
inline int QtyOf(CString text)
{
    text.Remove(_T(','));
    text.Trim();
    return text.IsEmpty() ? 0 : static_cast<int>(std::wcstol(text.GetString(), nullptr, 10));
}

} // namespace qel::hotkeys
