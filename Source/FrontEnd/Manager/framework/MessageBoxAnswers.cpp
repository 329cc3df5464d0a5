/*
 * Builds the file, section and value name under which an answer is kept, and reads or writes it
 * through the profile functions. Reading starts from the plain answer key, while storing expects a
 * value name already made by MessageBoxAnswerName, so both must use the same key and number to
 * meet.
 */
#include "FrontEnd/Manager/framework/MessageBoxAnswers.h"

#include "Platform/Core/Paths.h"
#include "Platform/Core/Profile.h"

namespace {
constexpr int kMaxKeyLength = 490;
}

void EncodeAnswerKey(CString& text)
{
    static const wchar_t table[] = L"Q7mZ2xKc9RfT4uLa0VnHb8WgE1sJy5PdXo3MhCk6YtIr7NqUwBzG2eFvOjA9lSpD";
    // 64 entries and the closing null; the modulo below depends on that count.
    static_assert(sizeof(table) / sizeof(table[0]) == 65);
    for (int i = 0; i < text.GetLength(); ++i) {
        const unsigned c = static_cast<unsigned>(text[i]);
        // At position 1, 'A' (65) selects entry (5 + 65) mod 64 = 6.
        text.SetAt(i, table[(5u * static_cast<unsigned>(i) + c) % 64u]);
    }
}

CString MessageBoxAnswerFile()
{
    return qel::GetUserConfigFolder() + L"\\QelMessageBox.ini";
}

CString MessageBoxAnswerSection(LPCTSTR companyName)
{
    CString program = qel::GetModulePath();
    const int slash = program.ReverseFind(L'\\');
    if (slash >= 0)
        program = program.Mid(slash + 1);
    CString section = L"Software\\";
    if (companyName != nullptr && companyName[0] != 0)
        section += CString(companyName) + L"\\";
    return section + program + L"\\QelMessageBox";
}

CString MessageBoxAnswerName(LPCTSTR answerKey, int answerNumber)
{
    // Cut before encoding, so keys alike in their first 490 characters share one name per number.
    CString name = CString(answerKey).Left(kMaxKeyLength);
    EncodeAnswerKey(name);
    name.AppendFormat(L"%d", answerNumber);
    return name;
}

UINT ReadMessageBoxAnswer(LPCTSTR companyName, LPCTSTR answerKey, int answerNumber)
{
    return GetPrivateProfileInt(MessageBoxAnswerSection(companyName), MessageBoxAnswerName(answerKey, answerNumber),
                                0, MessageBoxAnswerFile());
}

void StoreMessageBoxAnswer(LPCTSTR companyName, LPCTSTR valueName, UINT value)
{
    // The folder must exist before the ini file can be created in it.
    qel::CreateDirectoryTree(qel::GetUserConfigFolder());
    CString text;
    text.Format(L"%u", value);
    WritePrivateProfileString(MessageBoxAnswerSection(companyName), valueName, text, MessageBoxAnswerFile());
}
