// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/CDialog.h"

#include "platform/ResourceRegistry.h"
#include "platform/WindowHost.h"
#include "platform/WindowSystem.h"

// Runs dialogs built from a template and moves text between their controls and the members. Create
// and DoModal share CreateHost, which attaches a host and then calls OnInitDialog, whose
// UpdateData(false) fills the controls; OnOK reads them back with UpdateData(true) before ending
// the dialog. Both directions go through the one DoDataExchange override, told apart by the flag
// in CDataExchange.
void DDX_Text(CDataExchange* dx, int id, CString& value)
{
    if (dx->m_bSaveAndValidate)
        value = dx->m_pDlgWnd->GetDlgItemText(id);
    else
        dx->m_pDlgWnd->SetDlgItemText(id, value);
}

CDialog::CDialog(UINT templateId, CWnd* parent) : m_templateId(templateId), m_dialogParent(parent) {}

CDialog::~CDialog() = default;

bool CDialog::CreateHost(UINT templateId, CWnd* parent)
{
    WindowSystem* system = WindowSystem::Current();
    const DialogTemplate* dialogTemplate = ResourceRegistry::FindDialog(templateId);
    if (!system || !dialogTemplate || GetSafeHwnd())
        return false;
    std::unique_ptr<WindowHost> host = system->CreateDialogHost(*this, *dialogTemplate, parent);
    if (!host)
        return false;
    m_templateId = templateId;
    m_dialogParent = CWndHandle(parent);
    // The host goes in before OnInitDialog, because UpdateData gives up while there is no window
    // and the controls would stay unfilled.
    AttachHost(std::move(host));
    OnInitDialog();
    return true;
}

bool CDialog::Create(UINT templateId, CWnd* parent) { return CreateHost(templateId, parent); }

int CDialog::DoModal()
{
    // A dialog already created is run as it stands. Its host is dropped afterwards, so a later
    // DoModal builds a new one from the stored template and parent.
    if (!GetSafeHwnd() && !CreateHost(m_templateId, m_dialogParent.Get()))
        return -1;
    int result = GetHost()->RunModal();
    DestroyWindow();
    return result;
}

bool CDialog::OnInitDialog()
{
    UpdateData(false);
    return true;
}

void CDialog::OnOK()
{
    if (UpdateData(true))
        EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

void CDialog::DoDataExchange(CDataExchange*) {}

bool CDialog::UpdateData(bool saveAndValidate)
{
    if (!GetSafeHwnd())
        return false;
    CDataExchange dx(this, saveAndValidate);
    DoDataExchange(&dx);
    return true;
}

void CDialog::EndDialog(int result)
{
    if (GetHost())
        GetHost()->EndDialog(result);
}

CString CDialog::GetDlgItemText(int id) const { return GetHost() ? GetHost()->GetDlgItemText(id) : CString(); }

void CDialog::SetDlgItemText(int id, const CString& text)
{
    if (GetHost())
        GetHost()->SetDlgItemText(id, text);
}
