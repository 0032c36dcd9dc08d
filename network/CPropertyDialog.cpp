#include "network/CPropertyDialog.h"

#include "model/CDiagramEntity.h"
#include "model/CDiagramEntityContainer.h"
#include "network/NetworkConstants.h"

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
    if (entity && entity->GetTitle() != m_titleText) {
        entity->SetTitle(m_titleText);
        // A new title is a change of the map that must be saved (else closing would lose it).
        if (CDiagramEntityContainer* container = entity->GetContainer())
            container->SetModified(true);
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
    if (GetSafeHwnd())
        UpdateData(false);
}

void CPropertyDialog::FocusRedrawWnd()
{
    if (CWnd* window = GetRedrawWnd())
        window->SetFocus();
}
