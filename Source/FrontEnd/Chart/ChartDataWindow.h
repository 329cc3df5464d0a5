// CQELDataWindow: the floating data window (dialog 177): the time and the
// values of the point under the pressed pointer, modeless over the view.
// Its values are kept whether or not its window exists; when its window
// is destroyed it tells the view, which then stops filling it.
#pragma once

#include "Platform/Gui/Dialog.h"

#include <functional>
#include <vector>

// A window over the view, from its dialog resource: it refreshes itself
// when it is made. Opened modeless it goes on Escape or its close box; run
// modally (DoModal, over the parent given) they end it.
class CQELFloatingDialog : public CDialog {
public:
    explicit CQELFloatingDialog(UINT id, CWnd* parent = nullptr) : CDialog(id, parent), m_nId(id) {}
    ~CQELFloatingDialog() override;
    // The modeless window over `parent`; false when it cannot be made.
    bool Open(CWnd* parent);
    INT_PTR DoModal() override;
    virtual void Refresh() = 0;

protected:
    BOOL OnInitDialog() override;
    void OnCancel() override;

private:
    UINT m_nId;
    bool m_bModal = false;
};

// CQELDlgDataView: the data view of a range of points (dialog 241): one row
// a point, time and values.
class CQELDlgDataView : public CQELFloatingDialog {
public:
    static constexpr UINT IDD = 241;
    static constexpr int RowList = 1001;
    explicit CQELDlgDataView(CWnd* parent = nullptr) : CQELFloatingDialog(IDD, parent) {}
    CString caption;
    std::vector<CString> rows;
    void Refresh() override;
};

class CQELDataWindow : public CQELFloatingDialog {
public:
    static constexpr UINT IDD = 177;
    static constexpr int TimeText = 1001, OpenText = 1002, HighText = 1003, LowText = 1004, CloseText = 1005,
                         VolumeText = 1006;

    CQELDataWindow() : CQELFloatingDialog(IDD) {}
    ~CQELDataWindow() override;

    CString caption, time;
    double open = 0, high = 0, low = 0, close = 0, volume = 0;
    bool candle = false;
    bool shown = false;
    int decimals = 2;

    // The caption and the values into the window, shown or hidden by
    // `shown`.
    void Refresh() override;
    // The text of one value field as the window shows it.
    CString FieldText(int id) const;
    // Called once its window is gone.
    std::function<void()> OnClosed;

protected:
    void PostNcDestroy() override;
};
