// The hash of the registration tables' keys, transparent: a key is looked
// up by its characters (a C string, the front of a message's Object, a
// widened key on the stack) without a string of its own.
#pragma once

#include <cstddef>
#include <functional>
#include <string_view>

namespace qel::net {

struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    std::size_t operator()(std::wstring_view key) const { return std::hash<std::wstring_view>{}(key); }
};

} // namespace qel::net
