// The encodings of the text files the program reads and writes: a file that
// starts with the UTF-16 little-endian byte-order mark is UTF-16, one that
// starts with the UTF-8 mark is UTF-8, and any other is 8-bit text in the
// ANSI code page (Convert.h).
#pragma once

#include "Platform/Core/String.h"

#include <string>
#include <string_view>

namespace qel::detail {

enum class TextEncoding { Ansi, Utf8, Utf16Le };

// The encoding the first bytes of a file show; an empty or short file
// shows Ansi.
TextEncoding DetectEncoding(std::string_view head);
// The byte-order mark a file of the encoding starts with (empty for Ansi).
std::string_view ByteOrderMark(TextEncoding encoding);
// Bytes per code unit: 2 for UTF-16, else 1.
inline std::size_t UnitSize(TextEncoding encoding) { return encoding == TextEncoding::Utf16Le ? 2 : 1; }

// Text without a mark. UTF-16 ignores a trailing odd byte.
CString DecodeText(TextEncoding encoding, std::string_view bytes);
std::string EncodeText(TextEncoding encoding, const wchar_t* text, std::size_t length);
inline std::string EncodeText(TextEncoding encoding, const CString& text)
{
    return EncodeText(encoding, text.GetString(), static_cast<std::size_t>(text.GetLength()));
}

} // namespace qel::detail
