/*
 * Picks a text file's encoding from its leading mark and converts between its bytes and wide text.
 * Reading runs DetectEncoding on the head and DecodeText on the bytes after the mark; writing puts
 * ByteOrderMark before the result of EncodeText. Neither conversion strips or adds the mark, so
 * the caller has to.
 */
#include "Platform/Core/TextEncoding.h"

#include "Platform/Core/Convert.h"

namespace qel::detail {

namespace {

constexpr std::string_view kUtf16Mark("\xFF\xFE", 2);
constexpr std::string_view kUtf8Mark("\xEF\xBB\xBF", 3);

} // namespace

TextEncoding DetectEncoding(std::string_view head)
{
    // substr shortens to what is there, so a head of one byte compares unequal and falls through
    // to Ansi.
    if (head.substr(0, 2) == kUtf16Mark) return TextEncoding::Utf16Le;
    if (head.substr(0, 3) == kUtf8Mark) return TextEncoding::Utf8;
    return TextEncoding::Ansi;
}

std::string_view ByteOrderMark(TextEncoding encoding)
{
    switch (encoding) {
    case TextEncoding::Utf16Le: return kUtf16Mark;
    case TextEncoding::Utf8: return kUtf8Mark;
    case TextEncoding::Ansi: break;
    }
    return {};
}

CString DecodeText(TextEncoding encoding, std::string_view bytes)
{
    switch (encoding) {
    case TextEncoding::Utf16Le: {
        std::u16string units(bytes.size() / 2, u'\0');
        // Without the unsigned char casts a byte from 0x80 up would be sign-extended and spoil the
        // other half of the unit.
        for (std::size_t i = 0; i < units.size(); ++i)
            units[i] = static_cast<char16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                             static_cast<unsigned char>(bytes[2 * i + 1]) << 8);
        return Utf16ToWide(units.data(), units.size());
    }
    case TextEncoding::Utf8: return Utf8ToWide(bytes.data(), bytes.size());
    case TextEncoding::Ansi: break;
    }
    return AnsiToWide(bytes.data(), bytes.size());
}

std::string EncodeText(TextEncoding encoding, const wchar_t* text, std::size_t length)
{
    switch (encoding) {
    case TextEncoding::Utf16Le: {
        const std::u16string units = WideToUtf16(text, length);
        std::string out(units.size() * 2, '\0');
        for (std::size_t i = 0; i < units.size(); ++i) {
            // Low byte first, whatever the byte order of the machine: 0x20AC becomes AC 20.
            out[2 * i] = static_cast<char>(units[i] & 0xFF);
            out[2 * i + 1] = static_cast<char>(units[i] >> 8);
        }
        return out;
    }
    case TextEncoding::Utf8: return WideToUtf8(text, length);
    case TextEncoding::Ansi: break;
    }
    return WideToAnsi(text, length).Std();
}

} // namespace qel::detail
