#include "Platform/Core/SecureWipe.h"

#include <string.h>

void SecureWipe(void* data, std::size_t size)
{
    if (data != nullptr && size > 0)
        explicit_bzero(data, size);
}

namespace {
template <class Text> void WipeStd(Text& text)
{
    // The whole capacity: a text that was longer before may have left
    // characters behind its end.
    SecureWipe(text.data(), text.capacity() * sizeof(typename Text::value_type));
    text.clear();
}
} // namespace

void SecureWipe(CStringA& text)
{
    WipeStd(text.Std());
}

void SecureWipe(CString& text)
{
    WipeStd(text.Std());
}

void SecureWipe(std::string& text)
{
    WipeStd(text);
}

void SecureWipe(std::wstring& text)
{
    WipeStd(text);
}
