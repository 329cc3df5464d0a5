// Inside the platform: window text to and from the toolkit's strings. Only
// code under Source/Platform includes it.
#pragma once

#include "Platform/Core/String.h"

#include <QString>

#include <string>

namespace qel::gui::detail {

inline QString ToQString(const CString& s) { return QString::fromWCharArray(s.GetString(), s.GetLength()); }
// Null gives an empty text.
inline QString ToQString(LPCTSTR s) { return s ? QString::fromWCharArray(s) : QString(); }
inline CString FromQString(const QString& s)
{
    const std::wstring w = s.toStdWString();
    return CString(w.c_str(), static_cast<int>(w.size()));
}

} // namespace qel::gui::detail
