// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/CDiagramPropertyDlg.h"

// Remembers which window shows the edited object and repaints it on request, looking it up through
// its handle each time.
CDiagramPropertyDlg::CDiagramPropertyDlg(UINT templateId, CWnd* parent) : CDialog(templateId, parent) {}

CWnd* CDiagramPropertyDlg::GetRedrawWnd() const { return m_redrawWnd.Get(); }

void CDiagramPropertyDlg::SetRedrawWnd(CWnd* window) { m_redrawWnd = CWndHandle(window); }

void CDiagramPropertyDlg::Redraw()
{
    if (CWnd* window = GetRedrawWnd())
        window->RedrawWindow(RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

bool CDiagramPropertyDlg::Create(UINT resourceId, CWnd* parent)
{
    const bool created = CDialog::Create(resourceId, parent);
    // Done even when the creation failed; it replaces a redraw window set earlier.
    SetRedrawWnd(parent);
    return created;
}
