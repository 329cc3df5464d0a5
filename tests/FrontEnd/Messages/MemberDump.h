// Members of a record or message as "name=value" texts, so that two objects
// can be compared member by member and the first difference named (for
// classes whose members no text field table lists: binary records and
// frames).
#pragma once

#include "Platform/Core/String.h"

#include <cstdio>
#include <string>
#include <type_traits>
#include <vector>

class CMemberDump {
public:
    template <class T> CMemberDump& operator()(const char* name, const T& v)
    {
        std::string text;
        if constexpr (std::is_same_v<T, CStringA>) {
            text = "\"" + v.Std() + "\"";
        } else if constexpr (std::is_floating_point_v<T>) {
            char buf[40];
            std::snprintf(buf, sizeof buf, "%.17g", static_cast<double>(v));
            text = buf;
        } else {
            text = std::to_string(static_cast<long long>(v));
        }
        m_items.push_back(std::string(name) + "=" + text);
        return *this;
    }

    // Whether both dumps agree; the first difference goes to `diff`.
    friend bool SameMembers(const CMemberDump& a, const CMemberDump& b, std::string* diff)
    {
        for (std::size_t i = 0; i < a.m_items.size() && i < b.m_items.size(); ++i)
            if (a.m_items[i] != b.m_items[i]) {
                if (diff)
                    *diff = a.m_items[i] + " vs " + b.m_items[i];
                return false;
            }
        if (a.m_items.size() != b.m_items.size()) {
            if (diff)
                *diff = "member counts differ";
            return false;
        }
        return true;
    }

private:
    std::vector<std::string> m_items;
};
