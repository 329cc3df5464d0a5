// The "EDIT" control over the toolkit's line edit (single-line) and plain
// text edit (ES_MULTILINE). It answers the text, selection, limit, undo,
// clipboard and line messages and sends EN_UPDATE, EN_CHANGE, EN_MAXTEXT,
// EN_SETFOCUS and EN_KILLFOCUS.
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QValidator>

#include "Platform/Gui/detail/StandardControlHost.h"
#include "Platform/Gui/detail/ToolkitText.h"

#include <algorithm>
#include <cwchar>
#include <cwctype>

namespace qel::gui::detail {
namespace {

// What the user may type into a single-line edit: its EM_LIMITTEXT length
// and, with ES_NUMBER, digits only. Text set by the program (WM_SETTEXT) is
// not checked, as on Windows.
class EditValidator : public QValidator {
public:
    EditValidator(QObject* parent, bool digits) : QValidator(parent), m_digits(digits) {}
    int limit = 30000;

    State validate(QString& input, int&) const override
    {
        if (input.size() > limit)
            return Invalid;
        if (m_digits) {
            for (QChar c : input) {
                if (!c.isDigit())
                    return Invalid;
            }
        }
        return Acceptable;
    }

private:
    bool m_digits;
};

// Read-only and disabled edits take the colours of statics, as on Windows.
UINT EditColourMessage(const WindowRecord& rec)
{
    return (rec.style & (ES_READONLY | WS_DISABLED)) ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT;
}

// Windows counts a multi-line edit's line breaks as two characters (CR LF);
// the toolkit's document as one.
int ToWinPos(const QTextDocument* doc, int pos)
{
    return pos + std::max(0, doc->findBlock(pos).blockNumber());
}

int FromWinPos(const QTextDocument* doc, int pos)
{
    if (pos < 0)
        return doc->characterCount() - 1;
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
        const int start = b.position() + b.blockNumber();
        const int length = b.length() - 1;
        if (pos <= start + length || !b.next().isValid())
            return b.position() + std::clamp(pos - start, 0, length);
    }
    return 0;
}

EditValidator* ValidatorOf(QLineEdit* edit) { return dynamic_cast<EditValidator*>(const_cast<QValidator*>(edit->validator())); }

QString EditText(QWidget* w)
{
    if (auto* line = qobject_cast<QLineEdit*>(w))
        return line->text();
    if (auto* plain = qobject_cast<QPlainTextEdit*>(w)) {
        // Windows separates lines with CR LF.
        QString text = plain->toPlainText();
        text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
        return text;
    }
    return QString();
}

} // namespace

QWidget* MakeEdit(WindowRecord& rec, QWidget* parent)
{
    const std::uint32_t id = rec.id;
    if (rec.style & ES_MULTILINE) {
        auto* edit = new QPlainTextEdit(parent);
        edit->setFrameShape(QFrame::NoFrame);
        edit->setReadOnly((rec.style & ES_READONLY) != 0);
        edit->setLineWrapMode((rec.style & (ES_AUTOHSCROLL | WS_HSCROLL)) ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
        edit->setVerticalScrollBarPolicy((rec.style & WS_VSCROLL) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
        edit->setHorizontalScrollBarPolicy((rec.style & WS_HSCROLL) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
        QObject::connect(edit, &QPlainTextEdit::textChanged, edit, [id] {
            if (WindowRecord* r = FindById(id)) {
                NotifyParent(r->hwnd, EN_UPDATE);
                if ((r = FindById(id)) != nullptr)
                    NotifyParent(r->hwnd, EN_CHANGE);
            }
        });
        InstallInputFilter(edit->viewport(), rec);
        WatchColours(edit->viewport(), id, EditColourMessage);
        KeepScrollBarsInside(rec);
        return edit;
    }
    auto* edit = new QLineEdit(parent);
    WatchColours(edit, id, EditColourMessage);
    edit->setFrame(false);
    edit->setReadOnly((rec.style & ES_READONLY) != 0);
    if (rec.style & ES_PASSWORD)
        edit->setEchoMode(QLineEdit::Password);
    edit->setValidator(new EditValidator(edit, (rec.style & ES_NUMBER) != 0));
    const DWORD align = rec.style & (ES_CENTER | ES_RIGHT);
    edit->setAlignment((align == ES_CENTER ? Qt::AlignHCenter : align == ES_RIGHT ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit, id](const QString& text) {
        WindowRecord* r = FindById(id);
        if (r == nullptr)
            return;
        // Typed text follows the case styles.
        if ((r->style & ES_UPPERCASE) && text != text.toUpper()) {
            const int pos = edit->cursorPosition();
            edit->setText(text.toUpper());
            edit->setCursorPosition(pos);
        } else if ((r->style & ES_LOWERCASE) && text != text.toLower()) {
            const int pos = edit->cursorPosition();
            edit->setText(text.toLower());
            edit->setCursorPosition(pos);
        }
    });
    QObject::connect(edit, &QLineEdit::textChanged, edit, [id](const QString& text) {
        WindowRecord* r = FindById(id);
        if (r == nullptr)
            return;
        r->text = FromQString(text);
        NotifyParent(r->hwnd, EN_UPDATE);
        if ((r = FindById(id)) != nullptr)
            NotifyParent(r->hwnd, EN_CHANGE);
    });
    return edit;
}

LRESULT EditProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    WindowRecord* rec = Find(hwnd);
    QWidget* w = rec ? rec->client.data() : nullptr;
    auto* line = qobject_cast<QLineEdit*>(w);
    auto* plain = qobject_cast<QPlainTextEdit*>(w);
    if (rec == nullptr || (line == nullptr && plain == nullptr))
        return DefWindowProc(hwnd, msg, wParam, lParam);
    switch (msg) {
    case WM_CREATE: {
        // The template's text, without notifying anyone.
        const QSignalBlocker block(w);
        const QString text = ToQString(rec->text);
        if (line)
            line->setText(text);
        else
            plain->setPlainText(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        w->setEnabled((rec->style & WS_DISABLED) == 0);
        return DefWindowProc(hwnd, msg, wParam, lParam);
    }
    case WM_SETTEXT: {
        const LRESULT r = DefWindowProc(hwnd, msg, wParam, lParam);
        QString text = ToQString(reinterpret_cast<LPCTSTR>(lParam));
        if (line) {
            line->setText(text);
            line->setModified(false);
        } else {
            text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
            plain->setPlainText(text);
        }
        return r;
    }
    case WM_GETTEXT: return CopyOut(EditText(w), wParam, lParam);
    case WM_GETTEXTLENGTH: return FromQString(EditText(w)).GetLength();
    case WM_SETFONT: {
        const LRESULT r = DefWindowProc(hwnd, msg, wParam, lParam);
        ApplyFont(w, hwnd);
        return r;
    }
    case WM_GETDLGCODE: {
        LRESULT code = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
        // A multi-line edit that wants Enter keeps it from the default button.
        if (plain && (rec->style & ES_WANTRETURN) && lParam) {
            const MSG* m = reinterpret_cast<const MSG*>(lParam);
            if (m->message == WM_KEYDOWN && m->wParam == VK_RETURN)
                code |= DLGC_WANTMESSAGE;
        }
        return code;
    }
    case WM_ENABLE:
        w->setEnabled(wParam != 0);
        return 0;
    case EM_SETSEL: {
        const int start = static_cast<int>(wParam);
        const int end = static_cast<int>(lParam);
        if (line) {
            if (start == -1) {
                line->deselect();
            } else {
                const int length = static_cast<int>(line->text().size());
                const int to = (end < 0 || end > length) ? length : end;
                const int from = std::clamp(start, 0, length);
                line->setSelection(from, to - from);
            }
        } else {
            QTextCursor cursor = plain->textCursor();
            const QTextDocument* doc = plain->document();
            if (start == -1) {
                cursor.clearSelection();
            } else {
                cursor.setPosition(FromWinPos(doc, std::max(start, 0)));
                cursor.setPosition(FromWinPos(doc, end), QTextCursor::KeepAnchor);
            }
            plain->setTextCursor(cursor);
        }
        return 0;
    }
    case EM_GETSEL: {
        int from = 0, to = 0;
        if (line) {
            if (line->hasSelectedText()) {
                from = line->selectionStart();
                to = from + static_cast<int>(line->selectedText().size());
            } else {
                from = to = line->cursorPosition();
            }
        } else {
            const QTextCursor cursor = plain->textCursor();
            from = ToWinPos(plain->document(), cursor.selectionStart());
            to = ToWinPos(plain->document(), cursor.selectionEnd());
        }
        if (wParam)
            *reinterpret_cast<DWORD*>(wParam) = static_cast<DWORD>(from);
        if (lParam)
            *reinterpret_cast<DWORD*>(lParam) = static_cast<DWORD>(to);
        return MAKELRESULT(from, to);
    }
    case EM_REPLACESEL: {
        const QString text = ToQString(reinterpret_cast<LPCTSTR>(lParam));
        if (line)
            line->insert(text);
        else
            plain->insertPlainText(text);
        return 0;
    }
    case EM_LIMITTEXT:
        if (EditValidator* v = line ? ValidatorOf(line) : nullptr)
            v->limit = wParam == 0 ? 0x7FFFFFFE : static_cast<int>(wParam);
        if (plain)
            plain->setProperty("qelLimit", wParam == 0 ? 0x7FFFFFFE : static_cast<int>(wParam));
        return 0;
    case EM_GETLIMITTEXT: {
        if (plain) {
            const QVariant v = plain->property("qelLimit");
            return v.isValid() ? v.toInt() : 0x7FFFFFFE;
        }
        EditValidator* v = ValidatorOf(line);
        return v ? v->limit : 0x7FFFFFFE;
    }
    case EM_SETREADONLY:
        if (line)
            line->setReadOnly(wParam != 0);
        else
            plain->setReadOnly(wParam != 0);
        SetWindowLongPtr(hwnd, GWL_STYLE, static_cast<LONG_PTR>(wParam ? (rec->style | ES_READONLY) : (rec->style & ~ES_READONLY)));
        return TRUE;
    case EM_GETMODIFY: return line ? line->isModified() : plain->document()->isModified();
    case EM_SETMODIFY:
        if (line)
            line->setModified(wParam != 0);
        else
            plain->document()->setModified(wParam != 0);
        return 0;
    case EM_SETPASSWORDCHAR:
        if (line)
            line->setEchoMode(wParam ? QLineEdit::Password : QLineEdit::Normal);
        return 0;
    case EM_GETLINECOUNT: return plain ? std::max(1, plain->document()->blockCount()) : 1;
    case EM_SCROLLCARET:
        if (plain)
            plain->ensureCursorVisible();
        return TRUE;
    case EM_CANUNDO: return line ? line->isUndoAvailable() : plain->document()->isUndoAvailable();
    case EM_UNDO:
    case WM_UNDO:
        if (line)
            line->undo();
        else
            plain->undo();
        return TRUE;
    case WM_CUT:
        if (line)
            line->cut();
        else
            plain->cut();
        return 0;
    case WM_COPY:
        if (line)
            line->copy();
        else
            plain->copy();
        return 0;
    case WM_PASTE:
        if (line)
            line->paste();
        else
            plain->paste();
        return 0;
    case WM_CLEAR:
        if (line)
            line->del();
        else
            plain->textCursor().removeSelectedText();
        return 0;
    case WM_PAINT: return RepaintToolkitControl(hwnd, msg, wParam, lParam);
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        if (ComboEditKey(hwnd, wParam, lParam, msg == WM_SYSKEYDOWN))
            return 0;
        return DefWindowProc(hwnd, msg, wParam, lParam);
    case WM_CHAR: {
        // The character as the handlers left it reaches the toolkit: case
        // styles apply to what is typed, and a full edit refuses it.
        WPARAM ch = wParam;
        if (rec->style & ES_UPPERCASE)
            ch = static_cast<WPARAM>(std::towupper(static_cast<wint_t>(ch)));
        else if (rec->style & ES_LOWERCASE)
            ch = static_cast<WPARAM>(std::towlower(static_cast<wint_t>(ch)));
        const bool printable = ch >= 0x20 && ch != 0x7F;
        if (printable && (rec->style & ES_READONLY) == 0) {
            DWORD from = 0, to = 0;
            SendMessage(hwnd, EM_GETSEL, reinterpret_cast<WPARAM>(&from), reinterpret_cast<LPARAM>(&to));
            const int length = static_cast<int>(SendMessage(hwnd, WM_GETTEXTLENGTH, 0, 0));
            const int limit = static_cast<int>(SendMessage(hwnd, EM_GETLIMITTEXT, 0, 0));
            if (length - static_cast<int>(to - from) >= limit) {
                NotifyParent(hwnd, EN_MAXTEXT);
                return 0;
            }
        }
        return DefWindowProc(hwnd, msg, ch, lParam);
    }
    case EM_SETMARGINS: {
        QMargins margins = line ? line->textMargins() : QMargins();
        if (wParam & EC_LEFTMARGIN)
            margins.setLeft(LOWORD(lParam) == EC_USEFONTINFO ? 2 : LOWORD(lParam));
        if (wParam & EC_RIGHTMARGIN)
            margins.setRight(HIWORD(lParam) == EC_USEFONTINFO ? 2 : HIWORD(lParam));
        if (line)
            line->setTextMargins(margins);
        return 0;
    }
    case EM_GETMARGINS: {
        const QMargins margins = line ? line->textMargins() : QMargins();
        return MAKELONG(margins.left(), margins.right());
    }
    case EM_GETPASSWORDCHAR: return line && line->echoMode() == QLineEdit::Password ? L'*' : 0;
    case EM_EMPTYUNDOBUFFER:
        if (plain) {
            plain->document()->clearUndoRedoStacks();
        } else {
            // Setting the text is the toolkit's one way to forget the history.
            const QSignalBlocker block(line);
            const int pos = line->cursorPosition();
            const int selStart = line->selectionStart();
            const int selLength = static_cast<int>(line->selectedText().size());
            const bool modified = line->isModified();
            line->setText(line->text());
            line->setCursorPosition(pos);
            if (selStart >= 0)
                line->setSelection(selStart, selLength);
            line->setModified(modified);
        }
        return 0;
    case EM_LINEINDEX: {
        if (!plain)
            return static_cast<int>(static_cast<INT_PTR>(wParam)) <= 0 ? 0 : -1;
        const QTextDocument* doc = plain->document();
        const int n = static_cast<int>(static_cast<INT_PTR>(wParam));
        const QTextBlock block = n < 0 ? plain->textCursor().block() : doc->findBlockByNumber(n);
        return block.isValid() ? block.position() + block.blockNumber() : -1;
    }
    case EM_LINEFROMCHAR: {
        if (!plain)
            return 0;
        const int pos = static_cast<int>(static_cast<INT_PTR>(wParam));
        const QTextDocument* doc = plain->document();
        return pos < 0 ? plain->textCursor().blockNumber() : doc->findBlock(FromWinPos(doc, pos)).blockNumber();
    }
    case EM_LINELENGTH: {
        // wParam is a character index, of any character on the line.
        const int pos = static_cast<int>(static_cast<INT_PTR>(wParam));
        if (!plain)
            return FromQString(line->text()).GetLength();
        const QTextDocument* doc = plain->document();
        const QTextBlock block = pos < 0 ? plain->textCursor().block() : doc->findBlock(FromWinPos(doc, pos));
        return block.isValid() ? block.length() - 1 : 0;
    }
    case EM_GETLINE: {
        // The buffer's first character holds its size; the copy is not terminated.
        auto* out = reinterpret_cast<LPTSTR>(lParam);
        if (out == nullptr)
            return 0;
        const int max = out[0];
        QString text;
        if (plain) {
            const QTextBlock block = plain->document()->findBlockByNumber(static_cast<int>(wParam));
            if (!block.isValid())
                return 0;
            text = block.text();
        } else {
            text = line->text();
        }
        const CString s = FromQString(text);
        const int n = std::min(s.GetLength(), max);
        std::wmemcpy(out, s.GetString(), static_cast<std::size_t>(n));
        return n;
    }
    case EM_GETFIRSTVISIBLELINE:
        if (plain)
            return plain->cursorForPosition(QPoint(1, 1)).blockNumber();
        return 0;
    case EM_LINESCROLL:
        if (plain) {
            plain->verticalScrollBar()->setValue(plain->verticalScrollBar()->value() + static_cast<int>(lParam));
            plain->horizontalScrollBar()->setValue(plain->horizontalScrollBar()->value() + static_cast<int>(static_cast<INT_PTR>(wParam)) * plain->fontMetrics().averageCharWidth());
        }
        return TRUE;
    case EM_SETTABSTOPS: return TRUE;
    case EM_CHARFROMPOS: {
        const QPoint pt(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
        if (line)
            return line->cursorPositionAt(pt);
        const QTextCursor c = plain->cursorForPosition(pt);
        return MAKELONG(ToWinPos(plain->document(), c.position()), c.blockNumber());
    }
    case EM_POSFROMCHAR: {
        const int pos = static_cast<int>(wParam);
        if (line) {
            const QString text = line->text();
            if (pos < 0 || pos >= text.size())
                return -1;
            const int x = line->textMargins().left() + 2 + line->fontMetrics().horizontalAdvance(text.left(pos));
            return MAKELONG(x, 0);
        }
        QTextCursor c(plain->document());
        c.setPosition(FromWinPos(plain->document(), pos));
        const QRect r = plain->cursorRect(c);
        return MAKELONG(r.left(), r.top());
    }
    case WM_SETFOCUS:
        NotifyParent(hwnd, EN_SETFOCUS);
        return DefWindowProc(hwnd, msg, wParam, lParam);
    case WM_KILLFOCUS:
        NotifyParent(hwnd, EN_KILLFOCUS);
        return DefWindowProc(hwnd, msg, wParam, lParam);
    default: return DefWindowProc(hwnd, msg, wParam, lParam);
    }
}

} // namespace qel::gui::detail
