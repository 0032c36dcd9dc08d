// SPDX-License-Identifier: GPL-3.0-or-later
#include "network/CPropertyDialog.h"

#include "model/CDiagramEntity.h"
#include "model/CDiagramEntityContainer.h"
#include "network/NetworkConstants.h"
#include "network/TypedTitle.h"

CPropertyDialog::CPropertyDialog(CWnd* parent) : CDiagramPropertyDlg(IDD_PROPERTY_DIALOG, parent) {}

void CPropertyDialog::DoDataExchange(CDataExchange* dx)
{
    CDiagramPropertyDlg::DoDataExchange(dx);
    DDX_Text(dx, IDC_EDIT_TITLE, m_titleText);
}

void CPropertyDialog::OnOK()
{
    UpdateData(true);
    CDiagramEntity* entity = GetEntity();
    // The text as shown is the title after a trip through the control (bytes that are not UTF-8
    // come back converted): applied unedited, it must leave the title's own bytes alone.
    if (entity && m_titleText != m_shownText) {
        const CString title = SanitizeTypedTitle(m_titleText);
        if (entity->GetTitle() != title) {
            entity->SetTitle(title);
            // A new title is a change of the map that must be saved (else closing would lose it).
            if (CDiagramEntityContainer* container = entity->GetContainer())
                container->SetModified(true);
        }
    }
    Redraw();
    CDiagramPropertyDlg::OnOK();
    FocusRedrawWnd();
}

void CPropertyDialog::OnCancel()
{
    CDiagramPropertyDlg::OnCancel();
    FocusRedrawWnd();
}

void CPropertyDialog::SetValues()
{
    if (CDiagramEntity* entity = GetEntity())
        m_titleText = entity->GetTitle();
    if (GetSafeHwnd()) {
        UpdateData(false);
        m_shownText = GetDlgItemText(IDC_EDIT_TITLE);
    }
}

void CPropertyDialog::FocusRedrawWnd()
{
    if (CWnd* window = GetRedrawWnd())
        window->SetFocus();
}
