/*
 * Tests that one hash serves narrow and wide keys alike and that the client and window tables find
 * by it exactly what they hold. The first test fills both tables with the same keys and looks each
 * one up again. The second compares look-ups by a ready hashed key with those by text, while
 * entries are present and after they are removed.
 */
#include "FrontEnd/Manager/net/KeyHash.h"
#include "FrontEnd/Manager/net/RegTable.h"
#include "FrontEnd/Manager/net/Registration.h"
#include "FrontEnd/Messages/BaseMsg.h"
#include "Platform/Core/Convert.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace {
// Keys of many lengths, and keys that differ in one character only.
std::vector<std::string> Keys()
{
    // Together with the loop below this gives 34 distinct keys: 14 fixed ones and runs of 'k' from
    // 1 to 20 characters long.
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
    // A set drops duplicates, so a size of 34 means 34 different hashes.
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
        // The client table was given the empty key too and counts it below, yet its Lookup answers
        // null for it; the window table does find its empty key.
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

namespace {
// The hub's look-up of a ready frame, reached from a test.
class CClientTable : public CRegistration {
public:
    using CRegistration::FindEntry;
};
} // namespace

TEST(KeyHash, AKeyHashedOnceFindsInBothTablesWhatTheirOwnLookUpsFind)
{
    // One hash for a key in either width, as the two tables keep it.
    for (const std::string& key : Keys()) {
        // Widening character by character is right here because the keys from Keys() are pure
        // ASCII.
        const std::wstring wide(key.begin(), key.end());
        const qel::net::CHashedKey hashed = qel::net::CHashedKey::Of(key.data(), key.size());
        EXPECT_EQ(hashed.Hash, qel::net::KeyHash{}(std::string_view(key))) << key;
        EXPECT_EQ(hashed.Hash, qel::net::KeyHash{}(std::wstring_view(wide))) << key;
    }
    struct Case {
        const char* what;
        std::string key;
        std::size_t length;
        const char* text;
        bool ascii;
    };
    // The size 8 keeps the embedded zero in the first string; the key must still end after 6
    // characters. In the second, the length 4 cuts before the '@'. \xC9 lies above 0x7F, so the
    // third is not ASCII.
    const Case cases[] = {
        {"a key ends at its first zero, as a C string does", std::string("MSFT@N\0X", 8), 8, "MSFT@N", true},
        {"within the given length", "MSFT@N", 4, "MSFT", true},
        {"a code-page character", "CAF\xC9@N", 6, "CAF\xC9@N", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const qel::net::CHashedKey hashed = qel::net::CHashedKey::Of(c.key.data(), c.length);
        EXPECT_EQ(hashed.Text, c.text);
        EXPECT_EQ(hashed.Ascii, c.ascii);
    }

    CClientTable clients;
    CRegTable windows;
    int delivered = 0;
    windows.SetUpdateHandler([&delivered](RegWindowId, CBaseMsg*, LPARAM) { ++delivered; });
    for (const char* key : {"MSFT@N", "MSFT@*", "IBM@N"}) {
        clients.AddSubscriber(key, MsgTypes::QuoteMsg, nullptr);
        windows.AddDest(qel::AnsiToWide(key), MsgTypes::QuoteMsg, 1);
        windows.AddDest(qel::AnsiToWide(key), MsgTypes::QuoteMsg, 2);
    }
    CBaseMsg quote(MsgTypes::QuoteMsg);
    // Checks one key in both tables by hash and by text, and that another message type finds
    // nothing. The handler's calls are compared before the second Dispatch, which raises
    // `delivered` again. Returns the number of windows reached.
    auto found = [&](const char* key) {
        const qel::net::CHashedKey hashed = qel::net::CHashedKey::Of(key, std::strlen(key));
        EXPECT_EQ(clients.FindEntry(hashed, MsgTypes::QuoteMsg), clients.Lookup(key, MsgTypes::QuoteMsg)) << key;
        EXPECT_EQ(clients.FindEntry(hashed, MsgTypes::BookUpdateMsg), nullptr) << key;
        delivered = 0;
        const int count = windows.Dispatch(&quote, hashed, 0);
        EXPECT_EQ(count, delivered);
        EXPECT_EQ(count, windows.Dispatch(&quote, qel::AnsiToWide(key), 0)) << key;
        return count;
    };
    EXPECT_EQ(found("MSFT@N"), 2);
    // Near misses: a prefix of a held key, a longer key, and an object and an ending that are each
    // held, but not together.
    EXPECT_EQ(found("MSFT@"), 0);
    EXPECT_EQ(found("MSFT@NN"), 0);
    EXPECT_EQ(found("IBM@*"), 0);
    // What leaves a table is never reached again.
    windows.RemoveDest(L"MSFT@N", MsgTypes::QuoteMsg, 1);
    // Window 2 is still registered, so one delivery remains.
    EXPECT_EQ(found("MSFT@N"), 1);
    windows.RemoveDest(L"MSFT@N", MsgTypes::QuoteMsg, 2);
    clients.RemoveSubscriber("MSFT@N", MsgTypes::QuoteMsg, nullptr);
    EXPECT_EQ(found("MSFT@N"), 0);
    // The neighbour differing only in its last character keeps both of its windows.
    EXPECT_EQ(found("MSFT@*"), 2);
    windows.UnregisterFrame(1);
    windows.UnregisterFrame(2);
}
