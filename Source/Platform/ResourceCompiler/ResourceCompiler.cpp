// qel_rc: compiles a .rc resource script into C++ tables of the records in
// Platform/Gui/Resource.h, which register themselves as one resource module.
//
//   qel_rc <input.rc> <output.cpp> <depfile>
//
// The script language is the Windows resource script's: DIALOG and DIALOGEX
// with their control statements, STRINGTABLE, MENU (and MENUEX), ACCELERATORS,
// ICON, BITMAP, CURSOR and TOOLBAR, #include and #define lines. Two additions:
// MODULE "<name>" makes the file a loadable module of that name (a language
// module), and a CURSOR may give its hot spot after the file name
// ("arrow.png", 3, 1). Images are PNG files, named relative to the script;
// their bytes are compiled in.
//
// Expressions (styles, ids, coordinates) are passed to the C++ compiler as
// they are written, so every name is checked against the platform's headers
// and the ones the script includes; NOT X, the script's way to take a bit
// away from a statement's default style, becomes a mask. A resource named by
// an identifier that no header defines is a named resource, as the Windows
// compiler makes it.
#include "Platform/Core/Convert.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// ----------------------------------------------------------------- tokens
enum class Tok { End, Ident, Number, String, Punct };

// The parser sees the script as a stream of these. The line is the one the token begins on, so
// that an error can name it. At the end of the script the kind is End and the text is empty, so
// code that looks at the first character must check the kind first.
struct Token {
    Tok kind = Tok::End;
    std::string text;  // identifiers, numbers, punctuation; strings: the decoded UTF-8 text
    int line = 0;
};

// A fault in the script or in writing the results. The lexer, the parser and the literal writer
// throw it and only main catches it, so the first fault ends the run and no method has to resume
// after one.
struct ScriptError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Cuts the script into tokens on demand, one for each call of Next. Preprocessor lines never
// become tokens: SkipSpace takes them out of the text and Directive collects them, so the list of
// directives is complete only once the parser has read the End token.
class Lexer {
public:
    // The file name serves the error messages; the folder is where Directive looks for included
    // headers.
    Lexer(std::string source, std::string file, std::string folder)
        : m_src(std::move(source)), m_file(std::move(file)), m_folder(std::move(folder))
    {
    }

    // Preprocessor lines met so far, in order (handed to the C++ output).
    std::vector<std::string> directives;

    Token Next()
    {
        // The line number is read after this call, because the skipping moves it: a token after
        // two blank lines must carry its own line, not that of the token before it.
        SkipSpace();
        Token t;
        t.line = m_line;
        // The position no longer moves here, so further calls give End again and the parser may
        // look at it as often as it likes.
        if (m_pos >= m_src.size())
            return t;
        const char c = m_src[m_pos];
        // The prefix of a wide text is dropped, since WideLiteral writes texts as wide ones
        // anyway. This must be tested before the identifiers, or L would come out as a name of its
        // own.
        if (c == 'L' && m_pos + 1 < m_src.size() && m_src[m_pos + 1] == '"') {
            ++m_pos;
            return ReadString(t);
        }
        if (c == '"')
            return ReadString(t);
        if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') {
            t.kind = Tok::Ident;
            while (m_pos < m_src.size() && (std::isalnum(static_cast<unsigned char>(m_src[m_pos])) || m_src[m_pos] == '_'))
                t.text += m_src[m_pos++];
            return t;
        }
        if (std::isdigit(static_cast<unsigned char>(c))) {
            t.kind = Tok::Number;
            // Letters are taken along with the digits, so that 0x1F and 10L stay whole. The number
            // is not evaluated: its spelling goes on into the C++ text.
            while (m_pos < m_src.size() && (std::isalnum(static_cast<unsigned char>(m_src[m_pos]))))
                t.text += m_src[m_pos++];
            return t;
        }
        // Any other character is a token by itself, so an operator of two characters arrives as
        // two tokens.
        t.kind = Tok::Punct;
        t.text = std::string(1, c);
        ++m_pos;
        return t;
    }

    // The message has the form "app.rc:12: BEGIN expected". It must begin with the file name,
    // because main looks for that before it puts the name in front itself.
    [[noreturn]] void Fail(int line, const std::string& what) const
    {
        throw ScriptError(m_file + ":" + std::to_string(line) + ": " + what);
    }

private:
    void SkipSpace()
    {
        // Space, comments and directives can follow one another in any order, so the loop starts
        // again after each of them and ends only at a character that begins a token, or at the end
        // of the text.
        for (;;) {
            while (m_pos < m_src.size() && std::isspace(static_cast<unsigned char>(m_src[m_pos]))) {
                if (m_src[m_pos] == '\n') {
                    ++m_line;
                    m_lineStart = true;
                }
                ++m_pos;
            }
            if (m_pos >= m_src.size())
                return;
            if (m_src.compare(m_pos, 2, "//") == 0) {
                // The newline itself is left in place, so that the space loop above counts it and
                // notes the start of a line.
                while (m_pos < m_src.size() && m_src[m_pos] != '\n')
                    ++m_pos;
                continue;
            }
            if (m_src.compare(m_pos, 2, "/*") == 0) {
                const std::size_t end = m_src.find("*/", m_pos + 2);
                if (end == std::string::npos)
                    Fail(m_line, "comment without end");
                // The comment is jumped over in one step, so its newlines are counted here;
                // otherwise later errors would name lines too far up.
                for (std::size_t i = m_pos; i < end; ++i)
                    m_line += m_src[i] == '\n';
                m_pos = end + 2;
                continue;
            }
            // Blanks and comments leave m_lineStart as it is, so an indented # still begins a
            // directive. After a token on the same line a # is plain punctuation.
            if (m_src[m_pos] == '#' && m_lineStart) {
                std::string line;
                while (m_pos < m_src.size() && m_src[m_pos] != '\n') {
                    // A backslash at the end of the line continues it.
                    if (m_src[m_pos] == '\\' && m_pos + 1 < m_src.size() && m_src[m_pos + 1] == '\n') {
                        // Both the backslash and the newline are dropped, which joins the parts
                        // into one line for the output. The newline passes by the space loop, so
                        // it is counted here.
                        m_pos += 2;
                        ++m_line;
                        continue;
                    }
                    line += m_src[m_pos++];
                }
                Directive(line);
                continue;
            }
            m_lineStart = false;
            return;
        }
    }

    void Directive(const std::string& line)
    {
        // The # is cut off first and the extraction skips blanks, so "#  define" is recognised
        // too.
        std::istringstream in(line.substr(1));
        std::string word;
        in >> word;
        if (word == "include") {
            // A header beside the script is found there, as the preprocessor
            // finds it beside the file that includes it; the tables are
            // compiled elsewhere, so its name becomes the full path.
            const std::size_t open = line.find('"');
            // Without an opening quote, as in an include with angle brackets, the closing position
            // is "not found" as well, and the line is passed on unchanged below.
            const std::size_t close = open == std::string::npos ? open : line.find('"', open + 1);
            if (close != std::string::npos) {
                const std::string name = line.substr(open + 1, close - open - 1);
                const std::string beside = m_folder + "/" + name;
                // Absolute names, and names not found beside the script, are left to the include
                // path of the C++ compiler.
                if (!name.empty() && name[0] != '/' && std::ifstream(beside).good()) {
                    directives.push_back("#include \"" + beside + "\"");
                    return;
                }
            }
            directives.push_back(line);
        } else if (word == "define" || word == "undef") {
            directives.push_back(line);
        } else if (word != "pragma") {
            Fail(m_line, "#" + word + " is not supported in resource scripts");
        }
    }

    // Token texts are UTF-8 throughout, so a character given by its code has to be encoded before
    // it is appended: 0x20AC, the euro sign, becomes three bytes.
    static void AppendUtf8(std::string& out, std::uint32_t cp)
    {
        const wchar_t wide = static_cast<wchar_t>(cp);
        out += qel::WideToUtf8(&wide, 1);
    }

    // Reads a string from its opening quote and decodes its escapes, so that the token holds the
    // text itself and WideLiteral can escape it afresh for C++. The token's line is already set,
    // so faults are reported at the line where the string starts.
    Token ReadString(Token& t)
    {
        t.kind = Tok::String;
        ++m_pos; // the opening quote
        for (;;) {
            if (m_pos >= m_src.size() || m_src[m_pos] == '\n')
                Fail(t.line, "string without end");
            const char c = m_src[m_pos++];
            if (c == '"') {
                // "" inside a string is one quote.
                if (m_pos < m_src.size() && m_src[m_pos] == '"') {
                    t.text += '"';
                    ++m_pos;
                    continue;
                }
                return t;
            }
            if (c != '\\') {
                t.text += c;
                continue;
            }
            if (m_pos >= m_src.size())
                Fail(t.line, "string without end");
            const char e = m_src[m_pos++];
            switch (e) {
            case 'n': t.text += '\n'; break;
            case 't': t.text += '\t'; break;
            case 'r': t.text += '\r'; break;
            case 'a': t.text += '\a'; break;
            case '\\': t.text += '\\'; break;
            case '"': t.text += '"'; break;
            case 'x': {
                std::uint32_t v = 0;
                int digits = 0;
                // At most four hex digits are taken, but as many of them as there are. "\x41BC" is
                // therefore the one character U+41BC, not an A followed by BC; a shorter code must
                // be followed by something that is not a hex digit.
                while (digits < 4 && m_pos < m_src.size() && std::isxdigit(static_cast<unsigned char>(m_src[m_pos]))) {
                    v = v * 16 + static_cast<std::uint32_t>(std::stoi(std::string(1, m_src[m_pos++]), nullptr, 16));
                    ++digits;
                }
                if (digits == 0)
                    Fail(t.line, "\\x without digits");
                AppendUtf8(t.text, v);
                break;
            }
            default:
                // An octal code has one to three digits, the first of them already in e. For
                // "\101" the value goes 1, then 1*8+0 = 8, then 8*8+1 = 65, the letter A.
                if (e >= '0' && e <= '7') {
                    std::uint32_t v = static_cast<std::uint32_t>(e - '0');
                    for (int i = 0; i < 2 && m_pos < m_src.size() && m_src[m_pos] >= '0' && m_src[m_pos] <= '7'; ++i)
                        v = v * 8 + static_cast<std::uint32_t>(m_src[m_pos++] - '0');
                    AppendUtf8(t.text, v);
                } else {
                    // An unknown escape keeps its backslash, so "C:\dir" survives as written.
                    // "C:\new" does not, because \n is a known escape; such a backslash must be
                    // doubled.
                    t.text += '\\';
                    t.text += e;
                }
            }
        }
    }

    std::string m_src;
    std::string m_file;
    std::string m_folder;
    std::size_t m_pos = 0;
    int m_line = 1;
    // True from the start, so that a directive on the very first line is recognised.
    bool m_lineStart = true;
};

// ------------------------------------------------------------------ output
// A wide C++ literal of UTF-8 text.
std::string WideLiteral(const std::string& utf8)
{
    // The text is taken apart by character so that everything outside ASCII can be written as an
    // escape. The generated literal is plain ASCII and does not depend on the character set the
    // compiler assumes for its source.
    const CString wide = qel::Utf8ToWide(utf8.data(), utf8.size());
    // The decoder marks bad bytes with U+FFFD; a script that did not write one is not UTF-8.
    if (wide.Find(L'\uFFFD') >= 0 && utf8.find("\xEF\xBF\xBD") == std::string::npos)
        throw ScriptError("text is not UTF-8");
    std::string out = "L\"";
    for (int i = 0; i < wide.GetLength(); ++i) {
        const auto cp = static_cast<std::uint32_t>(wide[i]);
        // The longest escape written here is \U with eight digits, ten characters and the
        // terminating zero.
        char buf[16];
        if (cp == '"' || cp == '\\') {
            out += '\\';
            out += static_cast<char>(cp);
        } else if (cp == '\n') {
            out += "\\n";
        } else if (cp == '\t') {
            out += "\\t";
        } else if (cp == '\r') {
            out += "\\r";
        } else if (cp == '?') {
            out += "\\?"; // no trigraphs
        } else if (cp < 0x20 || (cp >= 0x7F && cp < 0xA0)) {
            // Octal escapes take at most three digits, so no digit after them runs on.
            std::snprintf(buf, sizeof buf, "\\%03o", cp);
            out += buf;
        } else if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else {
            // This escape has exactly eight digits, so a letter after it is not drawn into the
            // code: é followed by a is written \U000000E9a and read back as two characters.
            std::snprintf(buf, sizeof buf, "\\U%08X", cp);
            out += buf;
        }
    }
    return out + "\"";
}

// An expression as the script writes it: the C++ text of its terms, and the
// terms NOT took away.
struct Expr {
    // C++ text, not a value. The 0 makes an expression that was never given still valid in the
    // output, where it adds no bits.
    std::string add = "0";
    // Joined with " | " when there are several; empty when NOT was not used, which Style tests.
    std::string remove;
    bool single = false;       // one identifier, no operators
    bool number = false;       // one number literal

    // The tables are filled by braced initialisers, and C++ refuses a constant there that does not
    // fit the member's type, such as -1 for a UINT. The cast makes such ids acceptable.
    std::string Value(const std::string& type) const { return "static_cast<" + type + ">(" + add + ")"; }
};

// A resource name: a number or an identifier that a header defines, else the
// identifier's text; a string is always a name.
std::string NameOf(const Token& t, const Expr* expr)
{
    // A name has two halves, a number and a text. Zero with a text is a named resource; a number
    // with a null text is a numbered one.
    if (t.kind == Tok::String)
        return "{0, " + WideLiteral(t.text) + "}";
    if (expr && expr->single) {
        // Whether a header defines the identifier is not known here, since headers are not read,
        // so the choice is written into the output for the preprocessor. The text starts and ends
        // with a newline because #ifdef and #endif need lines of their own, even in the middle of
        // an initialiser.
        const std::string& id = expr->add;
        return "\n#ifdef " + id + "\n    {static_cast<UINT>(" + id + "), nullptr}\n#else\n    {0, " + WideLiteral(id) +
            "}\n#endif\n    ";
    }
    return "{static_cast<UINT>(" + (expr ? expr->add : t.text) + "), nullptr}";
}

// The strings are finished C++ expressions which Write sets between commas, so each must be filled
// before the control is stored: an empty one would leave a gap in the initialiser.
struct ControlOut {
    std::string className;
    std::string text;   // a Name initialiser
    std::string id;
    std::string style;
    std::string exStyle;
    std::string x, y, cx, cy;
};

// The initial values are what the output holds when the script leaves out the statement concerned.
// The position, size and styles have none, because DialogStatement sets them for each dialog.
struct DialogOut {
    std::string name;
    std::string style, exStyle;
    std::string x, y, cx, cy;
    std::string caption = "nullptr";
    std::string menu = "{0, nullptr}";
    std::string className = "nullptr";
    std::string pointSize = "0", weight = "0", italic = "0", charSet = "1";
    std::string face = "nullptr";
    std::vector<ControlOut> controls;
};

// Menus are kept as a flat list. The level is the depth of nesting, 0 for the menu itself, and is
// what ties the items of a popup to the popup in front of them.
struct MenuItemOut {
    std::string flags;
    std::string id;
    std::string text;
    int level;
};

struct MenuOut {
    std::string name;
    std::vector<MenuItemOut> items;
};

struct AccelOut {
    std::string fVirt, key, cmd;
};

struct AccelTableOut {
    std::string name;
    std::vector<AccelOut> entries;
};

// The kind is the name of an ImageKind enumerator, pasted behind "ImageKind::" in the output. The
// bytes are the whole image file, not decoded pixels. The hot spot stays 0, 0 unless a cursor
// gives one.
struct ImageOut {
    std::string kind;
    std::string name;
    std::vector<unsigned char> bytes;
    std::string hotX = "0", hotY = "0";
};

// The ids are in button order, and "0u" stands for a separator.
struct ToolbarOut {
    std::string name;
    std::string cx, cy;
    std::vector<std::string> ids;
};

// ------------------------------------------------------------------ parser
class Parser {
public:
    // Reads the first token at once. From then on m_tok is the token not yet used: each parsing
    // method finds its first token there and leaves the first one after its statement. The lexer
    // is held by reference and must outlive the parser.
    Parser(Lexer& lexer, std::string folder) : m_lex(lexer), m_folder(std::move(folder)) { Advance(); }

    std::string moduleName;
    std::vector<DialogOut> dialogs;
    std::vector<std::pair<std::string, std::string>> strings;
    std::vector<MenuOut> menus;
    std::vector<AccelTableOut> accelerators;
    std::vector<ImageOut> images;
    std::vector<ToolbarOut> toolbars;
    // The paths of the images that were read and accepted; main writes them to the dependency
    // file.
    std::vector<std::string> dependencies;

    void Script()
    {
        // Statements without a name come first, because whatever is left is read as a resource
        // name. Their keywords can therefore not serve as unquoted resource names.
        while (m_tok.kind != Tok::End) {
            if (IsWord("STRINGTABLE")) {
                Advance();
                SkipMemoryOptions();
                StringTable();
                continue;
            }
            if (IsWord("MODULE")) {
                Advance();
                if (m_tok.kind != Tok::String)
                    Fail("MODULE takes a quoted name");
                if (!moduleName.empty())
                    Fail("a second MODULE statement");
                moduleName = m_tok.text;
                Advance();
                continue;
            }
            if (SkipOptionStatement())
                continue;
            // <name> <type> ...
            const Token nameTok = m_tok;
            // The name token was copied beforehand, since reading the expression moves m_tok on to
            // the resource type. The copy tells NameOf whether the name was quoted, and a quoted
            // name needs no expression.
            Expr nameExpr;
            if (m_tok.kind == Tok::String)
                Advance();
            else
                nameExpr = Expression();
            const std::string name = NameOf(nameTok, nameTok.kind == Tok::String ? nullptr : &nameExpr);
            if (m_tok.kind != Tok::Ident)
                Fail("a resource type must follow the resource name");
            // Keywords may be written in any case; the comparisons below are with capitals.
            const std::string type = Upper(m_tok.text);
            Advance();
            SkipMemoryOptions();
            if (type == "DIALOG" || type == "DIALOGEX")
                DialogStatement(name, type == "DIALOGEX");
            else if (type == "MENU" || type == "MENUEX")
                MenuStatement(name, type == "MENUEX");
            else if (type == "ACCELERATORS")
                AcceleratorsStatement(name);
            else if (type == "ICON" || type == "BITMAP" || type == "CURSOR")
                ImageStatement(name, type);
            else if (type == "TOOLBAR")
                ToolbarStatement(name);
            else
                Fail("resource type " + type + " is not supported");
        }
    }

private:
    // -------------------------------------------------------- helpers
    void Advance() { m_tok = m_lex.Next(); }
    // Reports the line of the current token, so a check has to fail before it advances past the
    // token it objects to.
    [[noreturn]] void Fail(const std::string& what) const { m_lex.Fail(m_tok.line, what); }
    static std::string Upper(std::string s)
    {
        for (char& c : s)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return s;
    }
    // The word must be passed in capitals, because only the token is converted. A quoted text
    // never matches, so "END" in quotes does not close a block.
    bool IsWord(const char* word) const { return m_tok.kind == Tok::Ident && Upper(m_tok.text) == word; }
    bool IsPunct(char c) const { return m_tok.kind == Tok::Punct && m_tok.text[0] == c; }
    bool AtBegin() const { return IsWord("BEGIN") || IsPunct('{'); }
    bool AtEnd() const { return IsWord("END") || IsPunct('}'); }
    void ExpectBegin()
    {
        if (!AtBegin())
            Fail("BEGIN expected");
        Advance();
    }
    void ExpectComma()
    {
        if (!IsPunct(','))
            Fail("',' expected");
        Advance();
    }
    // Tells whether a comma was there and takes it. Callers use it to decide whether another
    // optional argument follows.
    bool OptionalComma()
    {
        if (!IsPunct(','))
            return false;
        Advance();
        return true;
    }
    // LANGUAGE, CHARACTERISTICS and VERSION statements, which the tables do not keep.
    bool SkipOptionStatement()
    {
        // The values are parsed and dropped. They still have to be read in full, so that m_tok
        // ends up on the next statement.
        if (IsWord("LANGUAGE")) {
            Advance();
            Expression();
            ExpectComma();
            Expression();
            return true;
        }
        if (IsWord("CHARACTERISTICS") || IsWord("VERSION")) {
            Advance();
            Expression();
            return true;
        }
        return false;
    }

    void SkipMemoryOptions()
    {
        static const char* const options[] = {"DISCARDABLE", "MOVEABLE", "FIXED", "PURE", "IMPURE", "PRELOAD",
            "LOADONCALL", "SHARED", "NONSHARED"};
        // The options may come in any order and number, so the list is gone through again until a
        // pass finds none.
        for (;;) {
            bool skipped = false;
            for (const char* o : options) {
                if (IsWord(o)) {
                    Advance();
                    skipped = true;
                }
            }
            if (!skipped)
                return;
        }
    }
    // Reads one or more quoted texts as one. It returns the decoded text, which callers still have
    // to pass through WideLiteral before it goes into the output.
    std::string Text()
    {
        if (m_tok.kind != Tok::String)
            Fail("a quoted text expected");
        std::string text = m_tok.text;
        Advance();
        // Adjacent texts join, so that long texts can be split over lines.
        while (m_tok.kind == Tok::String) {
            text += m_tok.text;
            Advance();
        }
        return text;
    }

    // Operand and operator parsing over the token stream; the C++ text is
    // rebuilt from the tokens.
    std::string Operand(std::string* removed, int depth)
    {
        // NOT is accepted only where the caller gave a place for the removed terms. Parentheses,
        // signs and a second NOT pass null on, so there it is an error.
        if (IsWord("NOT")) {
            if (removed == nullptr)
                Fail("NOT only applies to styles");
            Advance();
            // Takes a single operand, so that in "NOT WS_VISIBLE | WS_TABSTOP" only WS_VISIBLE is
            // removed.
            const std::string term = Operand(nullptr, depth + 1);
            *removed += (removed->empty() ? "" : " | ") + term;
            // The empty text tells BinaryChain that there is nothing to add here.
            return std::string();
        }
        if (IsPunct('(')) {
            Advance();
            std::string inner = BinaryChain(nullptr, depth + 1);
            if (!IsPunct(')'))
                Fail("')' expected");
            Advance();
            return "(" + inner + ")";
        }
        if (IsPunct('-') || IsPunct('~') || IsPunct('!')) {
            const std::string op = m_tok.text;
            Advance();
            return op + Operand(nullptr, depth + 1);
        }
        if (m_tok.kind == Tok::Number || m_tok.kind == Tok::Ident) {
            std::string text = m_tok.text;
            Advance();
            // A call-like macro: NAME(args).
            if (IsPunct('(') && m_tok.line == m_lastLine) {
                Advance();
                text += "(";
                int level = 1;
                // The arguments are copied token by token, not parsed, so they may hold commas,
                // texts and operators that BinaryChain does not know. The level counts nested
                // parentheses, and the one that brings it back to 0 ends the copy.
                while (level > 0) {
                    if (m_tok.kind == Tok::End)
                        Fail("')' expected");
                    if (IsPunct('('))
                        ++level;
                    if (IsPunct(')') && --level == 0)
                        break;
                    text += m_tok.kind == Tok::String ? WideLiteral(m_tok.text) : m_tok.text;
                    Advance();
                }
                Advance();
                text += ")";
            }
            return text;
        }
        Fail("a number or a name expected");
    }

    std::string BinaryChain(std::string* removed, int depth)
    {
        // The line on which the operand begins. Operand takes a parenthesis after a name for a
        // macro's arguments only on this same line.
        m_lastLine = m_tok.line;
        std::string out = Operand(removed, depth);
        // Operators are copied in the order they are written, without regard to precedence,
        // because the C++ compiler evaluates the result.
        while (IsPunct('|') || IsPunct('+') || IsPunct('&') || IsPunct('^') || IsPunct('*') || IsPunct('/')) {
            const std::string op = m_tok.text;
            Advance();
            m_lastLine = m_tok.line;
            const std::string rhs = Operand(removed, depth);
            // The operand was a NOT, so its operator goes with it: "WS_TABSTOP | NOT WS_VISIBLE |
            // WS_GROUP" leaves "WS_TABSTOP | WS_GROUP" to add and "WS_VISIBLE" to remove.
            if (rhs.empty())
                continue;
            out = out.empty() ? rhs : out + " " + op + " " + rhs;
        }
        return out;
    }

    // Reads one expression and stops at the first token that cannot continue it, such as a comma
    // or the next keyword. With allowNot the terms taken away are gathered separately, for Style.
    Expr Expression(bool allowNot = false)
    {
        Expr e;
        const Token first = m_tok;
        e.add = BinaryChain(allowNot ? &e.remove : nullptr, 0);
        // If the whole text equals its first token, nothing was joined to it. "IDD_MAIN" is
        // single; "IDD_MAIN + 1" and "(IDD_MAIN)" are not, and so are never treated as names.
        e.single = first.kind == Tok::Ident && e.add == first.text;
        e.number = first.kind == Tok::Number && e.add == first.text;
        // Happens when there were only NOT terms. Style needs some operand between its
        // parentheses.
        if (e.add.empty())
            e.add = "0";
        return e;
    }

    // Adds the given bits to the defaults and takes the removed ones away last, so that NOT also
    // works on a default. With defaults "WS_CHILD | WS_VISIBLE" and "NOT WS_VISIBLE | WS_TABSTOP"
    // the mask is "((WS_CHILD | WS_VISIBLE) | (WS_TABSTOP)) & ~(WS_VISIBLE)", which leaves
    // WS_CHILD and WS_TABSTOP.
    static std::string Style(const std::string& defaults, const Expr& given)
    {
        std::string value = "(" + defaults + ") | (" + given.add + ")";
        if (!given.remove.empty())
            value = "(" + value + ") & ~(" + given.remove + ")";
        return "static_cast<DWORD>(" + value + ")";
    }

    // ---------------------------------------------------------- dialogs
    void DialogStatement(const std::string& name, bool ex)
    {
        DialogOut d;
        d.name = name;
        d.x = Expression().Value("short");
        ExpectComma();
        d.y = Expression().Value("short");
        ExpectComma();
        d.cx = Expression().Value("short");
        ExpectComma();
        d.cy = Expression().Value("short");
        if (OptionalComma())
            Expression(); // help id
        Expr style;
        bool hasStyle = false;
        bool hasCaption = false;
        bool hasFont = false;
        Expr exStyle;
        // The statements may come in any order, and a repeated one replaces the earlier. At the
        // end of the script no branch matches, so the last one fails and the loop cannot run on.
        while (!AtBegin()) {
            if (IsWord("STYLE")) {
                Advance();
                style = Expression(true);
                hasStyle = true;
            } else if (IsWord("EXSTYLE")) {
                Advance();
                exStyle = Expression(true);
            } else if (IsWord("CAPTION")) {
                Advance();
                d.caption = WideLiteral(Text());
                hasCaption = true;
            } else if (IsWord("FONT")) {
                Advance();
                d.pointSize = Expression().Value("WORD");
                ExpectComma();
                d.face = WideLiteral(Text());
                if (OptionalComma()) {
                    d.weight = Expression().Value("WORD");
                    if (OptionalComma()) {
                        d.italic = Expression().Value("BYTE");
                        if (OptionalComma())
                            d.charSet = Expression().Value("BYTE");
                    }
                }
                hasFont = true;
            } else if (IsWord("MENU")) {
                Advance();
                // Copied because Expression moves on, while NameOf still needs to see what kind of
                // token the name began with.
                const Token t = m_tok;
                if (t.kind == Tok::String) {
                    Advance();
                    d.menu = NameOf(t, nullptr);
                } else {
                    const Expr e = Expression();
                    d.menu = NameOf(t, &e);
                }
            } else if (IsWord("CLASS")) {
                Advance();
                // A quoted class becomes a literal; an unquoted one is passed through as written,
                // so it must be something the headers define as a wide text.
                if (m_tok.kind == Tok::String)
                    d.className = WideLiteral(Text());
                else
                    d.className = Expression().add;
            } else if (!SkipOptionStatement()) {
                Fail("unknown dialog statement " + m_tok.text);
            }
        }
        // A STYLE statement replaces the default window style as a whole. The bits for a caption
        // and a font are added in either case. This waits until the loop is over, because STYLE
        // may stand before or after CAPTION and FONT.
        std::string defaults = hasStyle ? "0" : "WS_POPUP | WS_BORDER | WS_SYSMENU";
        if (hasCaption)
            defaults += " | WS_CAPTION";
        if (hasFont)
            defaults += " | DS_SETFONT";
        d.style = Style(defaults, style);
        d.exStyle = Style("0", exStyle);
        (void)ex;
        ExpectBegin();
        while (!AtEnd()) {
            // Checked here so that a dialog without END is reported as such, and not as a faulty
            // control.
            if (m_tok.kind == Tok::End)
                Fail("END of the dialog expected");
            d.controls.push_back(Control());
        }
        Advance();
        dialogs.push_back(std::move(d));
    }

    // One row for each keyword that is short for a window class with a style. The defaults are C++
    // text added to WS_CHILD | WS_VISIBLE; hasText says whether the statement begins with a text
    // and a comma.
    struct ControlKind {
        const char* keyword;
        const char* className;
        const char* defaults;
        bool hasText;
    };

    // Reads one control statement of a dialog. CONTROL and ICON have argument orders of their own
    // and are handled first; the other keywords share one form and are looked up in the table.
    ControlOut Control()
    {
        static const ControlKind kinds[] = {
            {"LTEXT", "STATIC", "SS_LEFT | WS_GROUP", true},
            {"RTEXT", "STATIC", "SS_RIGHT | WS_GROUP", true},
            {"CTEXT", "STATIC", "SS_CENTER | WS_GROUP", true},
            {"PUSHBUTTON", "BUTTON", "BS_PUSHBUTTON | WS_TABSTOP", true},
            {"DEFPUSHBUTTON", "BUTTON", "BS_DEFPUSHBUTTON | WS_TABSTOP", true},
            {"PUSHBOX", "BUTTON", "BS_PUSHBOX | WS_TABSTOP", true},
            {"CHECKBOX", "BUTTON", "BS_CHECKBOX | WS_TABSTOP", true},
            {"AUTOCHECKBOX", "BUTTON", "BS_AUTOCHECKBOX | WS_TABSTOP", true},
            {"STATE3", "BUTTON", "BS_3STATE | WS_TABSTOP", true},
            {"AUTO3STATE", "BUTTON", "BS_AUTO3STATE | WS_TABSTOP", true},
            {"RADIOBUTTON", "BUTTON", "BS_RADIOBUTTON | WS_TABSTOP", true},
            {"AUTORADIOBUTTON", "BUTTON", "BS_AUTORADIOBUTTON | WS_TABSTOP", true},
            {"GROUPBOX", "BUTTON", "BS_GROUPBOX", true},
            {"EDITTEXT", "EDIT", "ES_LEFT | WS_BORDER | WS_TABSTOP", false},
            {"COMBOBOX", "COMBOBOX", "WS_TABSTOP", false},
            {"LISTBOX", "LISTBOX", "LBS_NOTIFY | WS_BORDER", false},
            {"SCROLLBAR", "SCROLLBAR", "SBS_HORZ", false},
        };
        ControlOut c;
        if (m_tok.kind != Tok::Ident)
            Fail("a control statement expected");
        const std::string keyword = Upper(m_tok.text);
        Advance();
        // The general form names its class and gives the style before the rectangle; the short
        // forms have the style after it.
        if (keyword == "CONTROL") {
            c.text = ControlText();
            ExpectComma();
            c.id = Expression().Value("int");
            ExpectComma();
            if (m_tok.kind == Tok::String) {
                c.className = WideLiteral(Text());
            } else {
                const Expr e = Expression();
                // A standard class may be written without quotes and in any case, so Button
                // becomes the literal "BUTTON". Any other name is taken for a macro or constant
                // that holds the class name, and is passed on unchanged.
                c.className = e.single && IsStandardClass(Upper(e.add)) ? WideLiteral(Upper(e.add)) : e.add;
            }
            ExpectComma();
            c.style = Style("WS_CHILD | WS_VISIBLE", Expression(true));
            ExpectComma();
            Place(c, true);
            c.exStyle = OptionalComma() ? Style("0", Expression(true)) : "0";
            return c;
        }
        if (keyword == "ICON") {
            c.className = WideLiteral("STATIC");
            c.text = ControlText();
            ExpectComma();
            c.id = Expression().Value("int");
            ExpectComma();
            c.x = Expression().Value("short");
            ExpectComma();
            c.y = Expression().Value("short");
            // The size is optional for an icon and stays 0 when the statement stops after the
            // position. If a width is given, a height must follow.
            c.cx = c.cy = "0";
            Expr style;
            Expr exStyle;
            if (OptionalComma()) {
                c.cx = Expression().Value("short");
                ExpectComma();
                c.cy = Expression().Value("short");
                if (OptionalComma()) {
                    style = Expression(true);
                    if (OptionalComma())
                        exStyle = Expression(true);
                }
            }
            c.style = Style("WS_CHILD | WS_VISIBLE | SS_ICON", style);
            c.exStyle = Style("0", exStyle);
            return c;
        }
        for (const ControlKind& kind : kinds) {
            if (keyword != kind.keyword)
                continue;
            c.className = WideLiteral(kind.className);
            if (kind.hasText) {
                c.text = ControlText();
                ExpectComma();
            } else {
                // These controls have no text in the script, but the initialiser still needs an
                // entry in that place.
                c.text = "{0, L\"\"}";
            }
            c.id = Expression().Value("int");
            ExpectComma();
            Place(c, false);
            Expr style;
            Expr exStyle;
            if (OptionalComma()) {
                style = Expression(true);
                if (OptionalComma())
                    exStyle = Expression(true);
            }
            // The value of the style is unknown here, so the combo box test below is written into
            // the output for the C++ compiler. With CBS_DROPDOWNLIST, which is 3, the two low bits
            // are set and nothing is added; with WS_VSCROLL alone they are 0 and CBS_SIMPLE comes
            // in.
            std::string defaults = std::string("WS_CHILD | WS_VISIBLE | ") + kind.defaults;
            // A combo box is CBS_SIMPLE only when the style names no kind of its own.
            if (keyword == "COMBOBOX")
                defaults += " | ((((" + style.add + ")) & 0x3) ? 0 : CBS_SIMPLE)";
            c.style = Style(defaults, style);
            c.exStyle = Style("0", exStyle);
            return c;
        }
        Fail("unknown control statement " + keyword);
    }

    // Compares with capitals, so the caller converts the name first.
    static bool IsStandardClass(const std::string& name)
    {
        return name == "BUTTON" || name == "EDIT" || name == "STATIC" || name == "LISTBOX" || name == "COMBOBOX" ||
            name == "SCROLLBAR";
    }

    std::string ControlText()
    {
        // Unlike NameOf, an identifier here has no fallback to its own text: if no header defines
        // it, the generated C++ does not compile.
        if (m_tok.kind == Tok::String)
            return "{0, " + WideLiteral(Text()) + "}";
        // A number or an id names an image.
        return "{static_cast<UINT>(" + Expression().add + "), nullptr}";
    }

    void Place(ControlOut& c, bool)
    {
        c.x = Expression().Value("short");
        ExpectComma();
        c.y = Expression().Value("short");
        ExpectComma();
        c.cx = Expression().Value("short");
        ExpectComma();
        c.cy = Expression().Value("short");
    }

    // ---------------------------------------------------------- strings
    void StringTable()
    {
        // Only option statements may stand before BEGIN. The end of the script is not one of them,
        // so it fails here too.
        while (!AtBegin()) {
            if (!SkipOptionStatement())
                Fail("BEGIN expected");
        }
        Advance();
        while (!AtEnd()) {
            if (m_tok.kind == Tok::End)
                Fail("END of the string table expected");
            const std::string id = Expression().Value("UINT");
            // The comma between id and text may be left out, because an expression stops by itself
            // at a quoted text.
            OptionalComma();
            strings.emplace_back(id, WideLiteral(Text()));
        }
        Advance();
    }

    // ------------------------------------------------------------ menus
    void MenuStatement(const std::string& name, bool ex)
    {
        MenuOut menu;
        menu.name = name;
        ExpectBegin();
        MenuItems(menu, 0, ex);
        menus.push_back(std::move(menu));
    }

    // Appends the flag of each option word to the flags it is given. The commas between the words
    // are optional, and the first pass that finds no known word ends the list, with m_tok on the
    // next statement.
    std::string MenuOptions(std::string flags)
    {
        static const std::pair<const char*, const char*> options[] = {{"CHECKED", "MF_CHECKED"},
            {"GRAYED", "MF_GRAYED"}, {"INACTIVE", "MF_DISABLED"}, {"HELP", "MF_HELP"},
            {"MENUBARBREAK", "MF_MENUBARBREAK"}, {"MENUBREAK", "MF_MENUBREAK"}};
        for (;;) {
            OptionalComma();
            bool found = false;
            for (const auto& [word, flag] : options) {
                if (IsWord(word)) {
                    flags += std::string(" | ") + flag;
                    Advance();
                    found = true;
                }
            }
            if (!found)
                return flags;
        }
    }

    // Reads items up to the END that closes this level and takes that END as well, so the caller
    // must not. A popup is stored before its items, which follow one level deeper: a File popup
    // holding Open at level 0 gives File with 0, Open with 1.
    void MenuItems(MenuOut& menu, int level, bool ex)
    {
        while (!AtEnd()) {
            if (m_tok.kind == Tok::End)
                Fail("END of the menu expected");
            if (IsWord("MENUITEM")) {
                Advance();
                MenuItemOut item;
                item.level = level;
                if (IsWord("SEPARATOR")) {
                    Advance();
                    item.flags = "MF_SEPARATOR";
                    item.id = "0";
                    item.text = "nullptr";
                } else {
                    item.text = WideLiteral(Text());
                    item.id = "0";
                    item.flags = "MF_STRING";
                    if (OptionalComma()) {
                        item.id = Expression().Value("UINT");
                        if (ex) {
                            // MENUEX: type and state numbers.
                            if (OptionalComma()) {
                                // The type and state are joined to the flags with OR as they are
                                // written, so names and plain numbers both work.
                                item.flags += " | " + Expression().add;
                                if (OptionalComma())
                                    item.flags += " | " + Expression().add;
                            }
                        } else {
                            item.flags = MenuOptions(item.flags);
                        }
                    }
                    // An empty text with the id 0 is a separator, whatever flags it was given. The
                    // comparison is with generated C++ text, so it has to change together with the
                    // form that WideLiteral and Value write.
                    if (item.text == "L\"\"" && item.id == "static_cast<UINT>(0)")
                        item.flags = "MF_SEPARATOR";
                }
                menu.items.push_back(item);
            } else if (IsWord("POPUP")) {
                Advance();
                MenuItemOut item;
                item.level = level;
                item.text = WideLiteral(Text());
                item.id = "0";
                item.flags = "MF_POPUP";
                if (ex) {
                    // The numbers are the id, type, state and help id, in that order, and only
                    // type and state are kept. "POPUP "View", 100, MFT_STRING, MFS_GRAYED" gives
                    // "MF_POPUP | MFT_STRING | MFS_GRAYED", while the id stays 0.
                    for (int i = 0; i < 4 && OptionalComma(); ++i) {
                        const Expr e = Expression();
                        if (i == 1 || i == 2)
                            item.flags += " | " + e.add;
                    }
                } else {
                    item.flags = MenuOptions(item.flags);
                }
                menu.items.push_back(item);
                ExpectBegin();
                MenuItems(menu, level + 1, ex);
            } else {
                Fail("MENUITEM or POPUP expected");
            }
        }
        Advance();
    }

    // ----------------------------------------------------- accelerators
    void AcceleratorsStatement(const std::string& name)
    {
        AccelTableOut table;
        table.name = name;
        ExpectBegin();
        while (!AtEnd()) {
            if (m_tok.kind == Tok::End)
                Fail("END of the accelerators expected");
            AccelOut a;
            std::string keyText;
            bool keyIsString = false;
            // A quoted key is turned into its code only after the options have been read, because
            // the code depends on VIRTKEY, which stands behind it. An unquoted key, such as VK_F5,
            // goes into the output as it is.
            if (m_tok.kind == Tok::String) {
                keyText = m_tok.text;
                keyIsString = true;
                Advance();
            } else {
                keyText = Expression().add;
            }
            ExpectComma();
            a.cmd = Expression().Value("WORD");
            std::string flags = "0";
            bool virtkey = false;
            while (OptionalComma()) {
                if (IsWord("VIRTKEY")) {
                    virtkey = true;
                    flags += " | FVIRTKEY";
                } else if (IsWord("ASCII")) {
                } else if (IsWord("NOINVERT")) {
                    flags += " | FNOINVERT";
                } else if (IsWord("SHIFT")) {
                    flags += " | FSHIFT";
                } else if (IsWord("CONTROL")) {
                    flags += " | FCONTROL";
                } else if (IsWord("ALT")) {
                    flags += " | FALT";
                } else {
                    Fail("unknown accelerator option " + m_tok.text);
                }
                Advance();
            }
            if (keyIsString) {
                // "^C" gives 67 - 64 = 3, the control character; with VIRTKEY it gives 67, the key
                // itself, and FCONTROL. "a" gives 97, or 65 with VIRTKEY, as virtual keys of
                // letters are the capitals. The size counts UTF-8 bytes, so a single character
                // outside ASCII is refused.
                int code;
                if (keyText.size() == 2 && keyText[0] == '^') {
                    // "^C": the control character, or with VIRTKEY the key with Ctrl.
                    const int letter = std::toupper(static_cast<unsigned char>(keyText[1]));
                    code = virtkey ? letter : letter - '@';
                    if (virtkey)
                        flags += " | FCONTROL";
                } else if (keyText.size() == 1) {
                    code = static_cast<unsigned char>(keyText[0]);
                    if (virtkey)
                        code = std::toupper(code);
                } else {
                    Fail("an accelerator key text is one character or ^ and a letter");
                }
                a.key = "static_cast<WORD>(" + std::to_string(code) + ")";
            } else {
                a.key = "static_cast<WORD>(" + keyText + ")";
            }
            a.fVirt = "static_cast<BYTE>(" + flags + ")";
            table.entries.push_back(a);
        }
        Advance();
        accelerators.push_back(std::move(table));
    }

    // ------------------------------------------------------------ images
    void ImageStatement(const std::string& name, const std::string& type)
    {
        ImageOut image;
        image.name = name;
        image.kind = type == "ICON" ? "Icon" : type == "BITMAP" ? "Bitmap" : "Cursor";
        // Faults of the file are the line's that names it, not the next token's.
        const int line = m_tok.line;
        const std::string file = Text();
        const std::string path = file.size() > 0 && file[0] == '/' ? file : m_folder + "/" + file;
        std::ifstream in(path, std::ios::binary);
        if (!in)
            m_lex.Fail(line, "cannot read " + path);
        image.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        static const unsigned char png[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
        // The length is tested first, since the comparison reads eight bytes of the file. It also
        // means that an accepted image is never empty, so Write needs no placeholder for its byte
        // array.
        if (image.bytes.size() < sizeof png || !std::equal(png, png + sizeof png, image.bytes.begin()))
            m_lex.Fail(line, path + " is not a PNG file");
        dependencies.push_back(path);
        if (type == "CURSOR" && OptionalComma()) {
            image.hotX = Expression().Value("short");
            ExpectComma();
            image.hotY = Expression().Value("short");
        }
        images.push_back(std::move(image));
    }

    // A toolbar gives the size of its buttons and then a list of BUTTON and SEPARATOR lines. The
    // end of the script matches neither, so a missing END is an error and not an endless loop.
    void ToolbarStatement(const std::string& name)
    {
        ToolbarOut bar;
        bar.name = name;
        bar.cx = Expression().Value("short");
        ExpectComma();
        bar.cy = Expression().Value("short");
        ExpectBegin();
        while (!AtEnd()) {
            if (IsWord("BUTTON")) {
                Advance();
                bar.ids.push_back(Expression().Value("UINT"));
            } else if (IsWord("SEPARATOR")) {
                Advance();
                bar.ids.push_back("0u");
            } else {
                Fail("BUTTON or SEPARATOR expected");
            }
        }
        Advance();
        toolbars.push_back(std::move(bar));
    }

    Lexer& m_lex;
    std::string m_folder;
    Token m_tok;
    int m_lastLine = 0;
};

std::string Identifier(const std::string& stem)
{
    // Makes a file name usable within a C++ name: "my-app" becomes "my_app". A leading digit does
    // no harm, because the result is only used behind a prefix.
    std::string id;
    for (char c : stem)
        id += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return id;
}

std::string DepEscape(const std::string& path)
{
    std::string out;
    for (char c : path) {
        if (c == ' ' || c == '#' || c == '$')
            out += '\\';
        out += c;
    }
    return out;
}

// Writes the tables in the order C++ needs: the arrays of controls, items, keys, bytes and ids
// come before the table that points to them, and the module, which points to the tables, comes
// last. An array and its table entry share the index in their names, so both loops must go through
// the same list.
void Write(const Parser& p, const std::vector<std::string>& directives, const std::string& input,
    const std::string& stem, std::ostream& out)
{
    out << "// Generated by qel_rc from " << input << "; edit the script, not this file.\n";
    out << "#include \"Platform/Gui/AfxRes.h\"\n#include \"Platform/Gui/Resource.h\"\n"
           "#include \"Platform/Gui/WinCtrl.h\"\n";
    // The directives are all written ahead of the tables, wherever they stood in the script. A
    // define therefore holds for every resource, and one that is undefined further down is
    // undefined for all of them.
    for (const std::string& d : directives)
        out << d << "\n";
    // The unnamed namespace keeps the tables private to their file, so the output of several
    // scripts can be linked together although they use the same names.
    out << "\nnamespace {\nusing namespace qel::gui::res;\n\n";

    for (std::size_t i = 0; i < p.dialogs.size(); ++i) {
        const DialogOut& d = p.dialogs[i];
        // C++ has no arrays of length zero. A dialog without controls gets no array, and its entry
        // below must then say nullptr, 0 by the same test.
        if (d.controls.empty())
            continue;
        out << "const DialogControl kControls" << i << "[] = {\n";
        for (const ControlOut& c : d.controls) {
            out << "    {" << c.className << ", " << c.text << ", " << c.id << ", " << c.style << ", " << c.exStyle
                << ", " << c.x << ", " << c.y << ", " << c.cx << ", " << c.cy << "},\n";
        }
        out << "};\n";
    }
    if (!p.dialogs.empty()) {
        out << "const Dialog kDialogs[] = {\n";
        for (std::size_t i = 0; i < p.dialogs.size(); ++i) {
            const DialogOut& d = p.dialogs[i];
            out << "    {" << d.name << ", " << d.style << ", " << d.exStyle << ", " << d.x << ", " << d.y << ", "
                << d.cx << ", " << d.cy << ", " << d.caption << ", " << d.menu << ", " << d.className << ", "
                << d.pointSize << ", " << d.weight << ", " << d.italic << ", " << d.charSet << ", " << d.face << ", ";
            if (d.controls.empty())
                out << "nullptr, 0},\n";
            else
                out << "kControls" << i << ", " << d.controls.size() << "},\n";
        }
        out << "};\n";
    }
    if (!p.strings.empty()) {
        out << "const String kStrings[] = {\n";
        for (const auto& [id, text] : p.strings)
            out << "    {" << id << ", " << text << "},\n";
        out << "};\n";
    }
    for (std::size_t i = 0; i < p.menus.size(); ++i) {
        out << "const MenuItem kMenuItems" << i << "[] = {\n";
        for (const MenuItemOut& item : p.menus[i].items) {
            out << "    {static_cast<UINT>(" << item.flags << "), " << item.id << ", " << item.text << ", "
                << item.level << "},\n";
        }
        // A placeholder, so that the array is not empty. The count in kMenus comes from the item
        // list and stays 0, so this entry is not counted as part of the menu. Accelerators and
        // toolbars do the same.
        if (p.menus[i].items.empty())
            out << "    {MF_SEPARATOR, 0, nullptr, -1},\n";
        out << "};\n";
    }
    if (!p.menus.empty()) {
        out << "const Menu kMenus[] = {\n";
        for (std::size_t i = 0; i < p.menus.size(); ++i)
            out << "    {" << p.menus[i].name << ", kMenuItems" << i << ", " << p.menus[i].items.size() << "},\n";
        out << "};\n";
    }
    for (std::size_t i = 0; i < p.accelerators.size(); ++i) {
        out << "const ACCEL kAccel" << i << "[] = {\n";
        for (const AccelOut& a : p.accelerators[i].entries)
            out << "    {" << a.fVirt << ", " << a.key << ", " << a.cmd << "},\n";
        if (p.accelerators[i].entries.empty())
            out << "    {0, 0, 0},\n";
        out << "};\n";
    }
    if (!p.accelerators.empty()) {
        out << "const Accelerators kAccelerators[] = {\n";
        for (std::size_t i = 0; i < p.accelerators.size(); ++i) {
            out << "    {" << p.accelerators[i].name << ", kAccel" << i << ", " << p.accelerators[i].entries.size()
                << "},\n";
        }
        out << "};\n";
    }
    for (std::size_t i = 0; i < p.images.size(); ++i) {
        out << "const unsigned char kImageBytes" << i << "[] = {";
        const auto& bytes = p.images[i].bytes;
        for (std::size_t b = 0; b < bytes.size(); ++b) {
            if (b % 20 == 0)
                out << "\n   ";
            out << " " << static_cast<unsigned>(bytes[b]) << ",";
        }
        out << "\n};\n";
    }
    if (!p.images.empty()) {
        out << "const Image kImages[] = {\n";
        for (std::size_t i = 0; i < p.images.size(); ++i) {
            const ImageOut& im = p.images[i];
            // The length is left to sizeof in the output, so it always agrees with the bytes
            // written above.
            out << "    {ImageKind::" << im.kind << ", " << im.name << ", kImageBytes" << i << ", sizeof kImageBytes"
                << i << ", " << im.hotX << ", " << im.hotY << "},\n";
        }
        out << "};\n";
    }
    for (std::size_t i = 0; i < p.toolbars.size(); ++i) {
        out << "const UINT kToolbarIds" << i << "[] = {";
        for (const std::string& id : p.toolbars[i].ids)
            out << id << ", ";
        if (p.toolbars[i].ids.empty())
            out << "0u";
        out << "};\n";
    }
    if (!p.toolbars.empty()) {
        out << "const Toolbar kToolbars[] = {\n";
        for (std::size_t i = 0; i < p.toolbars.size(); ++i) {
            const ToolbarOut& t = p.toolbars[i];
            out << "    {" << t.name << ", " << t.cx << ", " << t.cy << ", kToolbarIds" << i << ", " << t.ids.size()
                << "},\n";
        }
        out << "};\n";
    }

    // Gives the pointer and count of one table. A kind the script does not use has no table at
    // all, so its name must not appear in the output.
    const auto table = [](bool any, const char* name, std::size_t n) {
        return any ? std::string(name) + ", " + std::to_string(n) : std::string("nullptr, 0");
    };
    // A script without a MODULE statement takes its file name as the module name; the flag that
    // follows tells the two cases apart.
    const std::string module = p.moduleName.empty() ? stem : p.moduleName;
    out << "\nconst Module kModule = {" << WideLiteral(module) << ", " << (p.moduleName.empty() ? "false" : "true")
        << ",\n    " << table(!p.dialogs.empty(), "kDialogs", p.dialogs.size()) << ",\n    "
        << table(!p.strings.empty(), "kStrings", p.strings.size()) << ",\n    "
        << table(!p.menus.empty(), "kMenus", p.menus.size()) << ",\n    "
        << table(!p.accelerators.empty(), "kAccelerators", p.accelerators.size()) << ",\n    "
        << table(!p.images.empty(), "kImages", p.images.size()) << ",\n    "
        << table(!p.toolbars.empty(), "kToolbars", p.toolbars.size()) << "};\n";
    // A static object, so its constructor registers the module while the program starts, without
    // any call from the program.
    out << "const ModuleRegistrar kRegistrar(kModule);\n} // namespace\n\n";
    // A linker leaves an object file in a static library out of the program when nothing refers to
    // it, and the registrar would go with it. This empty function has a name known from outside,
    // so that a program can refer to it and draw the file in.
    out << "void QelLinkResources_" << Identifier(stem) << "();\n";
    out << "void QelLinkResources_" << Identifier(stem) << "() {}\n";
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::cerr << "usage: qel_rc <input.rc> <output.cpp> <depfile>\n";
        return 2;
    }
    const std::string input = argv[1];
    const std::string output = argv[2];
    const std::string depfile = argv[3];
    std::ifstream in(input, std::ios::binary);
    if (!in) {
        std::cerr << input << ": cannot read\n";
        return 1;
    }
    std::string source((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A byte-order mark at the start is not text.
    if (source.compare(0, 3, "\xEF\xBB\xBF") == 0)
        source.erase(0, 3);
    const std::size_t slash = input.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "." : input.substr(0, slash);
    std::string stem = slash == std::string::npos ? input : input.substr(slash + 1);
    // Cut at the first dot, so "app.en.rc" gives "app". The stem goes into the name of the link
    // function and is the default module name.
    if (const std::size_t dot = stem.find('.'); dot != std::string::npos)
        stem.erase(dot);

    try {
        // The parser's constructor already reads a token and can throw, so both objects are made
        // inside the try block. The lexer comes first because the parser refers to it.
        Lexer lexer(source, input, folder);
        Parser parser(lexer, folder);
        parser.Script();
        std::ostringstream text;
        // Only now are the directives complete, since the lexer gathers them while the parser
        // reads. The output is built in memory, so a fault in WideLiteral at this point leaves no
        // file behind either.
        Write(parser, lexer.directives, input, stem, text);
        // Written aside and renamed, so that a failed run never leaves half a file.
        const std::string temp = output + ".tmp";
        {
            // The stream lives in a block of its own so that it is closed, and its buffer written
            // out, before the file is renamed.
            std::ofstream out(temp, std::ios::binary | std::ios::trunc);
            out << text.str();
            if (!out)
                throw ScriptError(temp + ": cannot write");
        }
        if (std::rename(temp.c_str(), output.c_str()) != 0)
            throw ScriptError(output + ": cannot write");
        std::ofstream dep(depfile, std::ios::trunc);
        // The dependency file is one make rule: the output, a colon and the images. A changed
        // picture thus has the script compiled again, although the script itself is the same.
        dep << DepEscape(output) << ":";
        for (const std::string& d : parser.dependencies)
            dep << " " << DepEscape(d);
        dep << "\n";
    } catch (const ScriptError& e) {
        const std::string what = e.what();
        // Errors found outside the parser name the file only.
        std::cerr << (what.compare(0, input.size(), input) == 0 ? what : input + ": " + what) << "\n";
        return 1;
    }
    return 0;
}
