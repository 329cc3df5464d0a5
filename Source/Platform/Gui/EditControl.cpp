// The "EDIT" control: its window procedure over the toolkit edit of its
// mode (detail/EditBackend.h). It answers the text, selection, limit, undo,
// clipboard and line messages and sends EN_UPDATE, EN_CHANGE, EN_MAXTEXT,
// EN_SETFOCUS and EN_KILLFOCUS.
#include <QWidget>

#include "Platform/Gui/detail/EditBackend.h"
#include "Platform/Gui/detail/StandardControlHost.h"
#include "Platform/Gui/detail/ToolkitText.h"

#include <algorithm>
#include <cwchar>
#include <cwctype>
#include <utility>

namespace qel::gui::detail {

// Each message is translated into a call on the edit's backend. A window without a record or
// backend gets default handling, so the cases below can use both pointers unchecked.
LRESULT EditProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    WindowRecord* rec = Find(hwnd);
    QWidget* w = rec ? rec->client.data() : nullptr;
    EditBackend* edit = EditBackendOf(w);
    if (rec == nullptr || edit == nullptr)
        return DefWindowProc(hwnd, msg, wParam, lParam);
    switch (msg) {
    case WM_CREATE: {
        // The template's text, without notifying anyone.
        const QSignalBlocker block(w);
        edit->SetText(ToQString(rec->text));
        // The widget's enabled state starts from the style bit; later changes come through
        // WM_ENABLE.
        w->setEnabled((rec->style & WS_DISABLED) == 0);
        return DefWindowProc(hwnd, msg, wParam, lParam);
    }
    case WM_SETTEXT: {
        const LRESULT r = DefWindowProc(hwnd, msg, wParam, lParam);
        // No signal blocker stands here, unlike in WM_CREATE, so the widget's signals for this
        // change go out.
        edit->SetText(ToQString(reinterpret_cast<LPCTSTR>(lParam)));
        return r;
    }
    case WM_GETTEXT: return CopyOut(edit->Text(), wParam, lParam);
    case WM_GETTEXTLENGTH: return FromQString(edit->Text()).GetLength();
    case WM_SETFONT: {
        const LRESULT r = DefWindowProc(hwnd, msg, wParam, lParam);
        ApplyFont(w, hwnd);
        return r;
    }
    // The edit asks for characters and arrow keys but not for Tab, which stays with the dialog. It
    // claims Return only when the backend wants it and lParam carries that very key press;
    // otherwise Return is left to the dialog's default button.
    case WM_GETDLGCODE: {
        LRESULT code = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
        if (edit->WantsReturn(rec->style) && lParam) {
            const MSG* m = reinterpret_cast<const MSG*>(lParam);
            if (m->message == WM_KEYDOWN && m->wParam == VK_RETURN)
                code |= DLGC_WANTMESSAGE;
        }
        return code;
    }
    case WM_ENABLE:
        w->setEnabled(wParam != 0);
        return 0;
    case EM_SETSEL:
        edit->SetSelection(static_cast<int>(wParam), static_cast<int>(lParam));
        return 0;
    // Both output pointers are optional. The return value packs the two positions into 16 bits
    // each, so larger positions come whole only through the pointers.
    case EM_GETSEL: {
        const auto [from, to] = edit->Selection();
        if (wParam)
            *reinterpret_cast<DWORD*>(wParam) = static_cast<DWORD>(from);
        if (lParam)
            *reinterpret_cast<DWORD*>(lParam) = static_cast<DWORD>(to);
        return MAKELRESULT(from, to);
    }
    case EM_REPLACESEL:
        edit->ReplaceSelection(ToQString(reinterpret_cast<LPCTSTR>(lParam)));
        return 0;
    case EM_LIMITTEXT:
        // Zero stands for the largest limit, not for an edit that takes nothing.
        edit->SetLimit(wParam == 0 ? 0x7FFFFFFE : static_cast<int>(wParam));
        return 0;
    case EM_GETLIMITTEXT: return edit->Limit();
    case EM_SETREADONLY:
        edit->SetReadOnly(wParam != 0);
        // The style bit must change together with the backend: WM_CHAR below decides by rec->style
        // whether a typed character may alter the text.
        SetWindowLongPtr(hwnd, GWL_STYLE, static_cast<LONG_PTR>(wParam ? (rec->style | ES_READONLY) : (rec->style & ~ES_READONLY)));
        return TRUE;
    case EM_GETMODIFY: return edit->Modified();
    case EM_SETMODIFY:
        edit->SetModified(wParam != 0);
        return 0;
    case EM_SETPASSWORDCHAR:
        edit->SetPasswordChar(wParam != 0);
        return 0;
    case EM_GETLINECOUNT: return edit->LineCount();
    case EM_SCROLLCARET:
        edit->ScrollCaret();
        return TRUE;
    case EM_CANUNDO: return edit->CanUndo();
    case EM_UNDO:
    case WM_UNDO:
        edit->Undo();
        return TRUE;
    case WM_CUT: edit->Cut(); return 0;
    case WM_COPY: edit->Copy(); return 0;
    case WM_PASTE: edit->Paste(); return 0;
    case WM_CLEAR: edit->Clear(); return 0;
    case WM_PAINT: return RepaintToolkitControl(hwnd, msg, wParam, lParam);
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        // ComboEditKey sees the key first; when it returns true, the key is used up and the edit
        // never gets it.
        if (ComboEditKey(hwnd, wParam, lParam, msg == WM_SYSKEYDOWN))
            return 0;
        return DefWindowProc(hwnd, msg, wParam, lParam);
    case WM_CHAR: {
        // The character as the handlers left it reaches the toolkit: case
        // styles apply to what is typed, and a full edit refuses it.
        WPARAM ch = wParam;
        // Mapping the case first means that the later tests, the inserted text and the default
        // handling all see the same character.
        if (rec->style & ES_UPPERCASE)
            ch = static_cast<WPARAM>(std::towupper(static_cast<wint_t>(ch)));
        else if (rec->style & ES_LOWERCASE)
            ch = static_cast<WPARAM>(std::towlower(static_cast<wint_t>(ch)));
        // Control characters such as back space (8) are not printable, so they skip the digit and
        // limit tests and still work in a full edit.
        const bool printable = ch >= 0x20 && ch != 0x7F;
        // ES_NUMBER takes digits only, also when it was set after creation.
        if (printable && (rec->style & ES_NUMBER) != 0 && !std::iswdigit(static_cast<wint_t>(ch)))
            return 0;
        if (printable && (rec->style & ES_READONLY) == 0) {
            DWORD from = 0, to = 0;
            // The state is asked for by messages, so it passes through the window's current
            // procedure and its handlers.
            SendMessage(hwnd, EM_GETSEL, reinterpret_cast<WPARAM>(&from), reinterpret_cast<LPARAM>(&to));
            const int length = static_cast<int>(SendMessage(hwnd, WM_GETTEXTLENGTH, 0, 0));
            const int limit = static_cast<int>(SendMessage(hwnd, EM_GETLIMITTEXT, 0, 0));
            // The selection counts as free room because typing replaces it. With limit 10 and 10
            // characters, a selection of 3 leaves 7 and the character is taken; with only a caret,
            // 10 >= 10 refuses it and tells the parent.
            if (length - static_cast<int>(to - from) >= limit) {
                NotifyParent(hwnd, EN_MAXTEXT);
                return 0;
            }
        }
        // A character the program sent or posted (no key behind it) is
        // typed as the system's edit types it: a printable one replaces the
        // selection, a back space deletes the selection or the character
        // before the caret.
        const MSG* current = CurrentDispatchedMessage();
        // All the tests are needed: a WM_CHAR sent while another message is being dispatched finds
        // that other message here and so counts as not keyed.
        const bool keyed = current != nullptr && current->hwnd == hwnd && current->message == WM_CHAR
            && current->lPrivate != 0;
        if (!keyed && (rec->style & ES_READONLY) == 0) {
            if (ch == VK_BACK) {
                auto [from, to] = edit->Selection();
                if (from > to)
                    std::swap(from, to);
                // A caret at 5 is widened to the selection 4 to 5, which is then deleted; a
                // selection 2 to 5 is deleted as it stands. At position 0 with nothing selected
                // the text stays as it is, and the message is still consumed.
                if (from == to && from > 0)
                    edit->SetSelection(from - 1, to);
                if (from != to || from > 0)
                    edit->ReplaceSelection(QString());
                return 0;
            }
            if (printable) {
                const char32_t typed = static_cast<char32_t>(ch);
                edit->ReplaceSelection(QString::fromUcs4(&typed, 1));
                return 0;
            }
        }
        // Passes on ch, not wParam, so that keyed characters arrive with their case already
        // mapped.
        return DefWindowProc(hwnd, msg, ch, lParam);
    }
    case EM_SETMARGINS: {
        // Starts from the current margins, so a side whose flag is absent from wParam keeps its
        // value. EC_USEFONTINFO gives a fixed margin of 2.
        QMargins margins = edit->Margins();
        if (wParam & EC_LEFTMARGIN)
            margins.setLeft(LOWORD(lParam) == EC_USEFONTINFO ? 2 : LOWORD(lParam));
        if (wParam & EC_RIGHTMARGIN)
            margins.setRight(HIWORD(lParam) == EC_USEFONTINFO ? 2 : HIWORD(lParam));
        edit->SetMargins(margins);
        return 0;
    }
    case EM_GETMARGINS: {
        const QMargins margins = edit->Margins();
        return MAKELONG(margins.left(), margins.right());
    }
    case EM_GETPASSWORDCHAR: return edit->PasswordChar();
    case EM_EMPTYUNDOBUFFER:
        edit->EmptyUndoBuffer();
        return 0;
    // Going through INT_PTR keeps the sign, so a -1 sent in wParam reaches the backend as -1.
    case EM_LINEINDEX: return edit->LineIndex(static_cast<int>(static_cast<INT_PTR>(wParam)));
    case EM_LINEFROMCHAR: return edit->LineFromChar(static_cast<int>(static_cast<INT_PTR>(wParam)));
    // wParam is a character index, of any character on the line.
    case EM_LINELENGTH: return edit->LineLength(static_cast<int>(static_cast<INT_PTR>(wParam)));
    case EM_GETLINE: {
        // The buffer's first character holds its size; the copy is not terminated.
        auto* out = reinterpret_cast<LPTSTR>(lParam);
        if (out == nullptr)
            return 0;
        // The size has to be read before the copy overwrites it. With room for 4 and the line
        // "abcdef", "abcd" is copied and 4 returned; a line the backend does not have gives 0.
        const int max = out[0];
        const std::optional<QString> text = edit->LineText(static_cast<int>(wParam));
        if (!text)
            return 0;
        const CString s = FromQString(*text);
        const int n = std::min(s.GetLength(), max);
        std::wmemcpy(out, s.GetString(), static_cast<std::size_t>(n));
        return n;
    }
    case EM_GETFIRSTVISIBLELINE: return edit->FirstVisibleLine();
    case EM_LINESCROLL:
        // The message carries the line count in lParam and the horizontal amount in wParam, so the
        // arguments are swapped here.
        edit->ScrollLines(static_cast<int>(lParam), static_cast<int>(static_cast<INT_PTR>(wParam)));
        return TRUE;
    case EM_SETTABSTOPS: return TRUE;
    case EM_CHARFROMPOS:
        // The casts to short keep negative coordinates: a low word of 0xFFFF is x = -1, left of
        // the client area.
        return edit->CharFromPos(QPoint(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))));
    case EM_POSFROMCHAR: return edit->PosFromChar(static_cast<int>(wParam));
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
