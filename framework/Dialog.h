#pragma once

#include <windows.h>

#include "framework/Window.h"

class CDataExchange;

// A dialog made from a dialog-template resource of the program file and run
// modally. While it runs, its messages go through its message map; IDOK and
// IDCANCEL reach OnOK and OnCancel unless a derived map takes them first.
class CDialog : public CWnd {
public:
    explicit CDialog(UINT templateId, HWND parent = nullptr)
        : m_templateId(templateId), m_parent(parent) {}

    // Creates the dialog, runs its modal loop and answers the value given to
    // EndDialog, or -1 when the dialog could not be created.
    INT_PTR DoModal();
    bool EndDialog(INT_PTR result) const { return ::EndDialog(m_hWnd, result) != FALSE; }

protected:
    // Binds the controls through DoDataExchange. Answers TRUE to let the
    // system focus the first control, FALSE when the dialog has set the focus.
    virtual BOOL OnInitDialog();
    virtual void DoDataExchange(CDataExchange* exchange);
    virtual void OnOK();
    virtual void OnCancel();

private:
    static INT_PTR CALLBACK StaticDialogProc(HWND window, UINT message, WPARAM wParam,
                                             LPARAM lParam);
    LRESULT HandleInitDialog(WPARAM wParam, LPARAM lParam);

    UINT m_templateId;
    HWND m_parent;

    DECLARE_MESSAGE_MAP()
};
