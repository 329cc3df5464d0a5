/*
 * Checks both levels of the drag-and-drop text: QelGuiFieldParse, which reads one "tag=value~"
 * field from the front of a record, and CDragAndDropInfo, which writes its lists as such fields
 * and reads them back. In those records tag 1 is a symbol and starts a row, 2 is the account, 3
 * the extra text and 4 the quantity. Decoding and IsLoadable answer different questions: a record
 * can be read to its end and still be refused for loading.
 */
#include "FrontEnd/Manager/framework/controls/DragAndDropInfo.h"
#include "FrontEnd/Manager/framework/controls/FieldParse.h"

#include "ControlsTestSupport.h"

#include <vector>

TEST(FieldParse, ReadsOneFieldACallAndRefusesMalformedOnes)
{
    // The two lengths lie on either side of the longest value the parser takes.
    const std::wstring value1024(1024, L'v');
    const std::wstring value1025(1025, L'v');
    struct Case {
        const char* what;
        std::wstring text;
        // The length of the field read, which is how far to move on for the next one: "12=abc~"
        // gives 7. 0 means the end of the record and -1 a malformed field.
        int result;
        int tag;
        std::wstring value;
    };
    const std::vector<Case> cases = {
        {"end of record", L"", 0, 0, L""},
        {"one field", L"12=abc~3=x~", 7, 12, L"abc"},
        {"value holding '='", L"5=a=b~", 6, 5, L"a=b"},
        {"six-digit tag", L"123456=x~", 9, 123456, L"x"},
        {"seven-digit tag", L"1234567=x~", -1, 0, L""},
        {"leading zeros", L"007=x~", 6, 7, L"x"},
        {"no tag", L"=abc~", -1, 0, L""},
        {"letter in tag", L"1a=x~", -1, 0, L""},
        {"empty value", L"7=~", -1, 0, L""},
        {"missing '~'", L"7=abc", -1, 0, L""},
        {"no '='", L"77", -1, 0, L""},
        {"1024 characters", L"9=" + value1024 + L"~", 1027, 9, value1024},
        {"1025 characters", L"9=" + value1025 + L"~", -1, 0, L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both outputs start with values no row expects, so one left unset would show. At the end
        // of the record they must come back as 0 and empty.
        int tag = -5;
        CString value = L"old";
        const int result = QelGuiFieldParse(c.text.c_str(), tag, value);
        EXPECT_EQ(result, c.result);
        // After -1 the outputs are not looked at; the 0 and empty text in those rows only fill the
        // columns.
        if (result >= 0) {
            EXPECT_EQ(tag, c.tag);
            EXPECT_EQ(W(value), c.value);
        }
    }
    // Reading a record to its end.
    const wchar_t* record = L"12=abc~3=x~";
    int tag = 0;
    CString value;
    // The first field is 7 characters long and the second 4, so the next call stands at 11, on the
    // terminating null, and a null pointer is taken as the end too.
    EXPECT_EQ(QelGuiFieldParse(record + 7, tag, value), 4);
    EXPECT_EQ(tag, 3);
    EXPECT_EQ(QelGuiFieldParse(record + 11, tag, value), 0);
    EXPECT_EQ(QelGuiFieldParse(nullptr, tag, value), 0);
}

TEST(DragAndDropInfo, EncodesRowsByTheSymbolList)
{
    CDragAndDropInfo info;
    EXPECT_EQ(W(info.IncodeFixString()), L"");
    info.m_SymList.AddTail(L"IBM");
    info.m_SymList.AddTail(L"MSFT");
    info.m_AcctList.AddTail(L"ACC1");
    // The lists are matched by position: MSFT is the second symbol and there is no second account,
    // so its row has no tag 2.
    EXPECT_EQ(W(info.IncodeFixString()), L"1=IBM~2=ACC1~1=MSFT~");
    info.m_QtyList.AddTail(100);
    info.m_QtyList.AddTail(-200);
    info.m_QtyList.AddTail(300); // beyond the symbols: not written
    info.m_ExtraList.AddTail(L"note");
    EXPECT_EQ(W(info.IncodeFixString()), L"1=IBM~2=ACC1~3=note~4=100~1=MSFT~4=-200~");
    info.Clear();
    EXPECT_TRUE(info.m_SymList.IsEmpty() && info.m_QtyList.IsEmpty() && info.m_AcctList.IsEmpty());
}

TEST(DragAndDropInfo, DecodesWhatIsReadableAndSaysWhetherAllWas)
{
    CDragAndDropInfo info;
    // Tag 9 is none of the four known ones; it is passed over and does not make the decoding fail.
    EXPECT_TRUE(info.DecodeFixString(L"1=IBM~2=ACC1~4=100~9=skipped~"));
    EXPECT_EQ(info.m_SymList.GetCount(), 1);
    EXPECT_EQ(W(info.m_AcctList.GetHead()), L"ACC1");
    EXPECT_EQ(info.m_QtyList.GetHead(), 100);
    EXPECT_TRUE(info.IsLoadable());
    EXPECT_TRUE(info.DecodeFixString(L"")) << "nothing more to read";
    // Decoding adds to the lists without clearing them, so the symbol from the call before is
    // still there.
    EXPECT_EQ(info.m_SymList.GetCount(), 1);

    CDragAndDropInfo partial;
    // The last field lacks its '~', so the answer is false, but the symbol read before it is kept.
    EXPECT_FALSE(partial.DecodeFixString(L"1=IBM~2="));
    EXPECT_EQ(partial.m_SymList.GetCount(), 1);
    EXPECT_TRUE(partial.m_AcctList.IsEmpty());
}

// An empty field does not stop the record: a row with an empty symbol is
// skipped whole, so the rows after it keep their own accounts, texts and
// quantities; other empty fields keep their row's place.
TEST(DragAndDropInfo, EmptyFieldsAreSkippedAndTheRestIsDecoded)
{
    struct Case {
        const char* what;
        const wchar_t* text;
        const wchar_t *symbols, *accounts, *texts, *quantities;
    };
    // QelGuiFieldParse answers -1 for an empty value, yet DecodeFixString reads on past one. In
    // the second row A2, x and 200 belong to an empty symbol and are dropped with it. In the third
    // the symbol is there, so its empty account and text stay as empty entries, and an empty
    // quantity becomes 0.
    const Case cases[] = {
        {"empty symbol first", L"1=~1=IBM~", L"IBM", L"", L"", L""},
        {"empty symbol row between", L"1=IBM~2=A1~4=100~1=~2=A2~3=x~4=200~1=MSFT~2=A3~4=300~", L"IBM,MSFT", L"A1,A3",
         L"", L"100,300"},
        {"empty account and text", L"1=IBM~2=~3=~4=5~1=MSFT~2=A2~3=t~4=~", L"IBM,MSFT", L",A2", L",t", L"5,0"},
        {"only an empty symbol", L"1=~2=A1~", L"", L"", L"", L""},
    };
    const auto joined = [](const CStringList& list) {
        CString text;
        for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) {
            // The comparison has to come before GetNext, which moves pos on. An empty first entry
            // thus shows as a leading comma, as in ",A2".
            if (pos != list.GetHeadPosition())
                text += L",";
            text += list.GetNext(pos);
        }
        return W(text);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CDragAndDropInfo info;
        EXPECT_TRUE(info.DecodeFixString(c.text));
        EXPECT_EQ(joined(info.m_SymList), c.symbols);
        EXPECT_EQ(joined(info.m_AcctList), c.accounts);
        EXPECT_EQ(joined(info.m_ExtraList), c.texts);
        std::wstring quantities;
        for (POSITION pos = info.m_QtyList.GetHeadPosition(); pos != nullptr;) {
            if (pos != info.m_QtyList.GetHeadPosition())
                quantities += L",";
            quantities += std::to_wstring(info.m_QtyList.GetNext(pos));
        }
        EXPECT_EQ(quantities, c.quantities);
        // Nothing else in these rows stands against loading, so it depends on the symbols alone; a
        // quantity of 0 is accepted.
        EXPECT_EQ(info.IsLoadable(), !info.m_SymList.IsEmpty());
    }
    // A malformed field after an empty one still stops the record.
    CDragAndDropInfo stopped;
    EXPECT_FALSE(stopped.DecodeFixString(L"1=~1=IBM~2="));
    EXPECT_EQ(joined(stopped.m_SymList), L"IBM");
}

TEST(DragAndDropInfo, RefusesRecordsNoTargetShouldLoad)
{
    struct Case {
        const char* what;
        const wchar_t* text;
        bool loadable;
    };
    // The overlong symbol has 31 characters. 99999999999 does not fit an int, while 1000000000
    // does and is refused for its size alone.
    const Case cases[] = {
        {"plain", L"1=IBM~2=A1~4=100~", true},
        {"no symbol", L"2=A1~4=100~", false},
        {"symbol with a blank", L"1=IB M~", false},
        {"symbol too long", L"1=ABCDEFGHIJABCDEFGHIJABCDEFGHIJK~", false},
        {"quantity overflowing", L"1=IBM~4=99999999999~", false},
        {"quantity with trailing text", L"1=IBM~4=100abc~", false},
        {"negative quantity", L"1=IBM~4=-5~", false},
        {"quantity out of range", L"1=IBM~4=1000000000~", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CDragAndDropInfo info;
        // The result is ignored on purpose: only the verdict on what was decoded counts here.
        info.DecodeFixString(c.text);
        EXPECT_EQ(info.IsLoadable(), c.loadable);
    }
}

TEST(DragAndDropInfo, LargeRecordsRoundTripAndRowsAreBounded)
{
    CDragAndDropInfo info;
    for (int row = 0; row < 5000; ++row) {
        CString symbol;
        symbol.Format(L"SYM%d", row);
        info.m_SymList.AddTail(symbol);
        info.m_AcctList.AddTail(L"ACCT-" + symbol);
        info.m_QtyList.AddTail(row * 100);
    }
    const CString text = info.IncodeFixString();
    // The shortest row, "1=SYM0~2=ACCT-SYM0~4=0~", has 23 characters, so 5000 rows make at least
    // 115000.
    EXPECT_GT(text.GetLength(), 100000) << "no fixed buffer cuts the record";
    CDragAndDropInfo back;
    ASSERT_TRUE(back.DecodeFixString(text));
    // Encoding again compares the symbols, accounts and quantities of all rows at once; the last
    // quantity is 4999 * 100.
    EXPECT_EQ(W(back.IncodeFixString()), W(text));
    EXPECT_EQ(back.m_QtyList.GetTail(), 499900);
    EXPECT_TRUE(back.IsLoadable());

    CDragAndDropInfo tooMany;
    // The <= adds one row more than MaxDropRows.
    for (int row = 0; row <= CDragAndDropInfo::MaxDropRows; ++row)
        tooMany.m_SymList.AddTail(L"IBM");
    EXPECT_FALSE(tooMany.IsLoadable());
}
