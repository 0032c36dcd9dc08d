// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/CDialog.h"
#include "platform/CWndHandle.h"

class CDiagramEntity;

// The base of an object's modeless property dialog. The object that owns it attaches it
// (CDiagramEntity::AttachPropertyDialog); its window is made on the first showing.
class CDiagramPropertyDlg : public CDialog {
public:
    CDiagramPropertyDlg(UINT templateId, CWnd* parent);

    // The window repainted after the dialog has changed the object: the canvas. None once that
    // window has been destroyed.
    virtual CWnd* GetRedrawWnd() const;
    virtual void SetRedrawWnd(CWnd* window);
    // Repaints the redraw window at once, when there is one.
    virtual void Redraw();
    // Fills the dialog from the bound object. Called also while the window does not exist (every
    // time the object's bounds are set): then only the kept values may change, no control.
    virtual void SetValues() = 0;

    // Creates the window from the dialog template and makes the parent the redraw window.
    bool Create(UINT resourceId, CWnd* parent);

    void SetEntity(CDiagramEntity* entity) { m_entity = entity; }
    CDiagramEntity* GetEntity() const { return m_entity; }

private:
    CDiagramEntity* m_entity = nullptr;
    CWndHandle m_redrawWnd;
};
