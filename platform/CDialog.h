// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/CDataExchange.h"
#include "platform/CWnd.h"
#include "platform/CWndHandle.h"

// A dialog made from a dialog resource (ResourceRegistry), modeless (Create) or modal (DoModal).
class CDialog : public CWnd {
public:
    explicit CDialog(UINT templateId = 0, CWnd* parent = nullptr);
    ~CDialog() override;

    // Creates the modeless dialog window from the dialog resource; false when there is no
    // such resource or no window system.
    bool Create(UINT templateId, CWnd* parent = nullptr);
    // Runs the dialog modally; IDOK or IDCANCEL, -1 when it could not be made.
    int DoModal();

    virtual bool OnInitDialog();
    // The default button: UpdateData(true), then EndDialog(IDOK).
    virtual void OnOK();
    // Escape or the close box: EndDialog(IDCANCEL).
    virtual void OnCancel();
    virtual void DoDataExchange(CDataExchange* dx);

    // true: controls into members; false: members into controls.
    bool UpdateData(bool saveAndValidate = true);
    void EndDialog(int result);

    CString GetDlgItemText(int id) const;
    void SetDlgItemText(int id, const CString& text);

private:
    bool CreateHost(UINT templateId, CWnd* parent);

    UINT m_templateId;
    CWndHandle m_dialogParent;
};
