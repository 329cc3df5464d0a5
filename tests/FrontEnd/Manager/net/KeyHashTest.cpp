#include "FrontEnd/Manager/net/KeyHash.h"
#include "FrontEnd/Manager/net/RegTable.h"
#include "FrontEnd/Manager/net/Registration.h"
#include "Platform/Core/Convert.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {
// Keys of many lengths, and keys that differ in one character only.
std::vector<std::string> Keys()
{
    std::vector<std::string> keys = {"", "A", "A@N", "MSFT@N", "MSFT@*", "MSFTX@N", "MSFT@NX", "MSFT@P01-1",
                                     "MSFT@P02-1", "ABCDEFGH", "ABCDEFGI", "BBCDEFGH", "ABCDEFGHI", "-NEWS-"};
    std::string grown;
    for (int i = 0; i < 20; ++i)
        keys.push_back(grown += 'k');
    return keys;
}
} // namespace

TEST(KeyHash, SpreadsShortKeysAndEachTableFindsEveryKey)
{
    const std::vector<std::string> keys = Keys();
    std::set<std::size_t> hashes;
    for (const std::string& key : keys)
        hashes.insert(qel::net::KeyHash{}(std::string_view(key)));
    EXPECT_EQ(hashes.size(), keys.size()) << "no two of these keys share a hash";
    EXPECT_EQ(qel::net::KeyHash{}(std::wstring_view(L"MSFT@N")), qel::net::KeyHash{}(std::wstring(L"MSFT@N")));

    CRegistration clients;
    CRegTable windows;
    for (const std::string& key : keys) {
        clients.AddSubscriber(key.c_str(), MsgTypes::QuoteMsg, nullptr);
        windows.AddDest(qel::AnsiToWide(key.c_str()), 13, 1);
    }
    for (const std::string& key : keys) {
        SCOPED_TRACE(key);
        const CMsgType* entry = clients.Lookup(key.c_str(), MsgTypes::QuoteMsg);
        if (key.empty()) {
            EXPECT_EQ(entry, nullptr) << "an empty object names nothing";
        } else {
            ASSERT_NE(entry, nullptr);
            EXPECT_EQ(entry->Object.Std(), key);
        }
        const CRegEntry* window = windows.Lookup(qel::AnsiToWide(key.c_str()), 13);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(qel::WideToAnsi(window->Key).Std(), key);
    }
    EXPECT_EQ(clients.GetObjectCount(), static_cast<int>(keys.size()));
    EXPECT_EQ(windows.GetKeyCount(), static_cast<int>(keys.size()));
    windows.UnregisterFrame(1);
}
