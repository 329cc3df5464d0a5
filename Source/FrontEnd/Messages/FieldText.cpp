/*
 * Turns a table-driven object into one line of readable text. RowsText starts an empty string and
 * AppendRows walks the table's rows, reading each member through the row's accessors and appending
 * to that string. Items recurse into AppendRows with their own table, so nested text follows the
 * same rules. IsSecretTag is asked before a value is written.
 */
#include "FrontEnd/Messages/FieldText.h"

#include <cstring>
#include <string>

namespace qel::fields {

namespace {

constexpr const char* SecretMask = "***";

void AppendName(std::string& out, int tag)
{
    // No space goes at the very start or right after an opening brace, which gives "Item{Dest=D1}"
    // and not "Item{ Dest=D1}".
    if (!out.empty() && out.back() != '{')
        out += ' ';
    const char* name = MsgTagToString(tag);
    if (std::strcmp(name, "Unknown") == 0)
        AppendInt(out, tag);
    else
        out += name;
    out += '=';
}

void AppendString(std::string& out, int tag, const CStringA& v)
{
    AppendName(out, tag);
    out += IsSecretTag(tag) ? std::string(SecretMask) : v.Std();
}

void AppendRows(std::string& out, const CFieldTable& table, const void* obj)
{
    void* mobj = const_cast<void*>(obj); // the string accessor is shared with the decoder
    for (const CFieldDef& d : table.Rows()) {
        switch (d.kind) {
        case FieldKind::String: {
            const CStringA& s = *d.access.str(d.member, mobj);
            // A null initString counts as the empty text. The test comes before the name is
            // written, so a member at its default leaves no trace.
            if (s.Std() != (d.initString ? d.initString : ""))
                AppendString(out, d.tag, s);
            break;
        }
        case FieldKind::Int:
        case FieldKind::UInt:
        case FieldKind::Char:
        case FieldKind::Bool: {
            const long long v = d.access.getInt(d.member, obj);
            if (v == d.initInt)
                break;
            AppendName(out, d.tag);
            if (IsSecretTag(d.tag))
                out += SecretMask;
            else if (d.kind == FieldKind::Char)
                out += static_cast<char>(v);
            else if (d.kind == FieldKind::Int)
                AppendInt(out, static_cast<int>(v));
            else if (d.kind == FieldKind::UInt)
                AppendInt(out, static_cast<unsigned>(v));
            else
                out += v ? '1' : '0';
            break;
        }
        case FieldKind::Double: {
            const double v = d.access.getDouble(d.member, obj);
            // The comparison is exact: with a default of 0, a value of 1e-12 is shown, and so is
            // NaN, which equals nothing.
            if (v == d.initDouble)
                break;
            AppendName(out, d.tag);
            if (IsSecretTag(d.tag))
                out += SecretMask;
            else
                AppendDouble(out, v, Precision::G15);
            break;
        }
        // Lists have no default to compare with: values 5 and 7 give the name twice, "=5" and
        // "=7", and an empty list gives nothing.
        case FieldKind::IntList: {
            const int n = d.access.count(d.member, obj);
            for (int i = 0; i < n; ++i) {
                AppendName(out, d.tag);
                if (IsSecretTag(d.tag))
                    out += SecretMask;
                else
                    AppendInt(out, d.access.intAt(d.member, obj, i));
            }
            break;
        }
        case FieldKind::StringList: {
            const int n = d.access.count(d.member, obj);
            for (int i = 0; i < n; ++i)
                AppendString(out, d.tag, *d.access.strAt(d.member, obj, i));
            break;
        }
        case FieldKind::Items: {
            const int n = d.access.count(d.member, obj);
            const char* name = ListTypeToString(d.listType);
            for (int i = 0; i < n; ++i) {
                if (!out.empty() && out.back() != '{')
                    out += ' ';
                // The condition covers both tests: list type 0 and a type without a name show as
                // "Item".
                out += std::strcmp(name, "Unknown") == 0 || d.listType == 0 ? "Item" : name;
                out += '{';
                AppendRows(out, d.access.itemTable(), d.access.itemAt(d.member, obj, i));
                out += '}';
            }
            break;
        }
        case FieldKind::Custom: break;
        }
    }
}

} // namespace

// The tag alone decides, whatever the message or item. A tag not listed here has its value written
// out, so a new secret tag must be added.
bool IsSecretTag(int tag)
{
    switch (tag) {
    case MsgTags::Password:
    case MsgTags::CryptKey:
    case MsgTags::EqpPassword:
    case MsgTags::SsoPayload:
    case MsgTags::SsoSignature:
    case MsgTags::SsoBrowserSignature: return true;
    default: return false;
    }
}

CStringA RowsText(const CFieldTable& table, const void* obj)
{
    CStringA text;
    AppendRows(text.Std(), table, obj);
    return text;
}

} // namespace qel::fields
