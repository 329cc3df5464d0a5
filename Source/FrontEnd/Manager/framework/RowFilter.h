// CRowFilter: what the row filters of the list windows share: at most one
// condition (CFilterItem) per column key; adding, editing and removing a
// condition from the column header's context menu, removing all, loading
// and saving them as a filter file, the toggle key, the header marks of the
// filtered columns and the question whether to save changes.
//
// One implementation serves the filters (CAlFilter, CWvFilter,
// CGlobalPsFilter, CImbMonFilter, CLmFilter, COrFilter, CGrFilter): they
// differ only in the column table and rules of RowFilterTraits and in their
// row tests, so each is this class with its traits and its MatchRow.
//
// A filter reaches its view through CRowFilterView and the view's header
// through CFilterHeader; the views implement both (CQelHeaderFilterMarks
// does it for a CQelHeaderCtrl).
#pragma once

#include "FrontEnd/Manager/framework/FilterFile.h"
#include "FrontEnd/Manager/framework/FilterItem.h"
#include "Platform/Core/String.h"
#include "Platform/Core/WinTypes.h"

#include <utility>

class CDialog;
class CQelHeaderCtrl;
class CWnd;

// The column titles of a view, by position: a list's header control, or
// the fixed row of a grid.
class CFilterHeader {
public:
    virtual ~CFilterHeader() = default;
    virtual int GetItemCount() const = 0;
    virtual CString GetItemText(int position) const = 0;
    virtual void SetItemText(int position, const CString& text) = 0;
    virtual void SetFiltered(int position, bool on) = 0;
};

// A list's header control as a filter header.
class CQelHeaderFilterMarks : public CFilterHeader {
public:
    explicit CQelHeaderFilterMarks(CQelHeaderCtrl& header) : m_header(header) {}
    int GetItemCount() const override;
    CString GetItemText(int position) const override;
    void SetItemText(int position, const CString& text) override;
    void SetFiltered(int position, bool on) override;

private:
    CQelHeaderCtrl& m_header;
};

// Which condition editor a column takes.
enum class FilterEditor {
    TmColumn,     // CTmFilterColumnDlg
    FilterColumn, // CFilterColumnDlg
    Symbol,       // CFilterColSymDlg: a text or a list of symbols
};

// What a condition editor is given before it runs.
struct FilterEditRequest {
    FilterEditor Editor = FilterEditor::TmColumn;
    int ColumnKind = 0;     // CFilterItem kind
    int ValueList = 0;      // the editor's value-list number for list kinds, else 0
    CString Title;          // the column title without its condition
    bool Exclusive = false; // run through the application's modal runner
};

// What a filter uses of its view.
class CRowFilterView {
public:
    virtual ~CRowFilterView() = default;
    // The view's column header; null while it has none.
    virtual CFilterHeader* GetFilterHeader() = 0;
    // The key of the column under the last right-click on the header, -1
    // when that point lies on no column.
    virtual int GetClickedColumnKey() = 0;
    // Where the column of a key is shown (-1: not shown) and which key a
    // header position shows; a list's keys are its header positions.
    virtual int GetColumnPos(int key) { return key; }
    virtual int GetColumnId(int position) { return position; }
    // Re-adds the rows that pass the filter (and refreshes the marks).
    virtual void RebuildRows() = 0;
    // The window that owns the filter's boxes and dialogs.
    virtual CWnd* GetDialogOwner() = 0;
    // The window title: the base title (the logged-in station id), and the
    // frame's (or for the main view the main window's) title setter.
    virtual CString GetBaseTitle() = 0;
    virtual void SetWindowTitle(const CString& title) = 0;
    // The application's title, the caption of the main view's boxes.
    virtual CString GetAppTitle() { return CString(); }
    // Runs the condition editor on `working`; true for OK.
    virtual bool EditCondition(const FilterEditRequest& request, CFilterItem& working) = 0;
    // Runs a file dialog: with `exclusive` through the application's modal
    // runner, which disables the other windows meanwhile. IDOK or IDCANCEL.
    virtual INT_PTR RunDialog(CDialog& dialog, bool exclusive);
};

// One column of a filter's table.
struct FilterColumn {
    int Key;
    int Kind;                 // CFilterItem kind
    int ValueList = 0;        // for list kinds
    bool SymbolEditor = false;
};

// How the five filters differ.
struct RowFilterTraits {
    enum class Prompt { A, B, C };
    int FirstKey = 0;
    int LastKey = 0;
    const FilterColumn* Columns = nullptr; // one per key from FirstKey, in key order
    FilterEditor Editor = FilterEditor::TmColumn; // for the columns without the symbol editor
    bool Marker = false;      // writes and knows "***CONVERTED***"
    Prompt PromptForm = Prompt::A;
    bool SetsTitle = true;    // shows the file in the window title
    bool Toggles = true;      // takes the toggle key
    bool Grid = false;        // the imbalance monitor: removing the last condition only empties the path
    bool EditorExclusive = false;         // every editor through the modal runner
    bool ExistingEditorExclusive = false; // the editor of an existing condition through it
    bool AppTitleCaption = false;         // boxes captioned with the application's title
    bool PromptFileName = false;          // the question names the file without its folder
    UINT CaptionText = 0;                 // the boxes' caption string; 0: "Position Summary"
    bool EditorTitleAsShown = false;      // the editor's title is the header text with its condition
    bool DropsOffColumnKeys = false;      // a loaded condition with a key below 0 is left out
    bool TrimsTexts = false;              // a loaded condition's text, date and time lose outer blanks
};

// A row's value for one condition: its text (held by the row or by this
// record), its number and whether text patterns respect case.
struct FilterValue {
    FilterValue() = default;
    FilterValue(const FilterValue&) = delete;
    FilterValue& operator=(const FilterValue&) = delete;
    void SetText(const CString& text) { Text = &text; }
    void SetOwnedText(CString text)
    {
        Owned = std::move(text);
        Text = &Owned;
    }

    const CString* Text = &Owned;
    CString Owned;
    double Number = 0;
    bool WithCase = false;
};

// The header's filter menu (Add/Edit, Remove, Remove All, a separator,
// Load, Save, Save As) tracked at a screen point for `owner`.
void TrackFilterHeaderMenu(int x, int y, CWnd* owner);

class CRowFilter {
public:
    explicit CRowFilter(const RowFilterTraits& traits) : m_traits(traits) {}
    CRowFilter(const CRowFilter&) = delete;
    CRowFilter& operator=(const CRowFilter&) = delete;
    virtual ~CRowFilter() = default;

    void SetView(CRowFilterView* view) { m_view = view; }
    CRowFilterView* GetView() const { return m_view; }

    // The kind of condition a column takes; 0 outside the key range.
    int KindOfColumn(int key) const;
    // The value-list number the editor gets for a list column; 0 for others.
    int ValueListOfColumn(int key) const;
    FilterEditor EditorOfColumn(int key) const;
    bool InKeyRange(int key) const { return key >= m_traits.FirstKey && key <= m_traits.LastKey; }

    // Runs a filter command (32841 to 32846, 32880 where the filter takes
    // the toggle key); false for any other id, which the view handles.
    bool RouteCommand(UINT id);
    // A view's command routing of the filter commands (32841 to 32846 and
    // 32880): the update (Add/Edit on a column of the key range, Remove on
    // a filtered one, Remove All with a condition) or the run (only when
    // asked without handler information); false for other ids.
    bool RouteCmdMsg(UINT id, int code, void* extra, bool handlerInfo);

    // The commands: 32845, 32846, 32841, 32842, 32843, 32844 and 32880.
    void AddEditFilter();
    void RemoveFilter();
    void RemoveAllFilters();
    void LoadFilters();
    void SaveFilters();
    // True when the filters were saved.
    bool SaveFiltersAs();
    void ToggleFilters();
    // Asks whether to save unsaved changes; false when the user cancels.
    // `allowCancel` and `ask` apply to the filters whose prompt takes them
    // (the main view's takes allowCancel, the global position and locate
    // views' both). A Save As that is cancelled or a save that fails
    // returns false where Cancel is allowed and asks again where it is
    // not, so that the filter is never lost.
    bool PromptSave(bool allowCancel = true, bool ask = true);
    // Reads a filter file; false (after a box) when it cannot be opened.
    bool LoadFromFile(const CString& path);
    // Writes the filter file; false (after a box) when it cannot be written.
    bool SaveToFile(const CString& path);
    void ShowHeaderMarks();
    void RemoveHeaderMarks();
    void DeleteAllConditions() { m_conditions.clear(); }
    // Stores a condition under a key, replacing the one there (the views'
    // "Add/Replace Filter" cell command); the caller marks the column.
    void SetCondition(int key, std::unique_ptr<CFilterItem> condition);
    // Marks one column with its condition (title, blank, display text).
    void MarkColumn(int key);

    const FilterConditions& Conditions() const { return m_conditions; }
    const CFilterItem* GetCondition(int key) const;
    bool IsModified() const { return m_bModified; }
    // True while the view rebuilds its rows after conditions were removed
    // (one, or all by any command that clears them).
    bool IsRebuildingAfterRemoval() const { return m_removing; }
    void SetModified(bool modified) { m_bModified = modified; }
    const CString& GetFilePath() const { return m_strFilePath; }
    const CString& GetLastLoadedPath() const { return m_strLastLoaded; }
    // The views set it at start from their "LastFilter" setting.
    void SetLastLoadedPath(const CString& path) { m_strLastLoaded = path; }

    // The header text up to its first "(", without trailing white space.
    static CString TitleOf(const CString& headerText);

protected:
    const RowFilterTraits& Traits() const { return m_traits; }
    // Add/Edit Filter on the column of a key.
    void AddEditFilterFor(int key);

    // The row test: every condition of a key in range, in key order, until
    // one fails. `valueOf(key, condition, value)` fills the row's value for
    // the key, or returns false when the column takes no part for this row.
    template <class ValueOf> bool MatchEach(ValueOf&& valueOf) const
    {
        for (const auto& [key, condition] : m_conditions) {
            if (!InKeyRange(key))
                continue;
            FilterValue value;
            if (valueOf(key, *condition, value) &&
                !condition->Matches(*value.Text, value.Number, value.WithCase))
                return false;
        }
        return true;
    }

private:
    // A key's header text, and that text without its condition.
    CString ColumnText(int key) const;
    CString ColumnTitle(int key) const;
    void SetColumnText(int key, const CString& text, int filtered);
    void SetTitle(bool withFile);
    CString Caption() const;
    int Ask(const CString& text, bool allowCancel) const;
    void ReportUnableToOpen(const CString& path) const;

    const RowFilterTraits& m_traits;
    // A removal's rebuild of the view's rows.
    void RebuildAfterRemoval();

    bool m_bModified = false;
    bool m_removing = false;
    CString m_strFilePath;
    CString m_strLastLoaded;
    FilterConditions m_conditions;
    CRowFilterView* m_view = nullptr;
};
