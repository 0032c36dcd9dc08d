// SPDX-License-Identifier: GPL-3.0-or-later
#include "network/CNetworkEditorMenu.h"

#include "editor/EditorCommands.h"
#include "model/CDiagramEntityContainer.h"
#include "network/CNetworkEditor.h"
#include "network/NetworkConstants.h"

namespace {

UINT EnabledWhen(bool enabled) { return MF_BYCOMMAND | (enabled ? MF_ENABLED : MF_GRAYED); }

}

CMenu* CNetworkEditorMenu::GetPopupMenu(CDiagramEditor* editor)
{
    if (!m_menu.IsCreated() && !m_menu.LoadMenu(IDR_NETWORK_POPUP))
        return nullptr;
    CDiagramEntityContainer* container = editor->GetContainer();
    const auto* network = dynamic_cast<const CNetworkEditor*>(editor);
    const bool selection = editor->IsAnyObjectSelected();
    m_menu.EnableMenuItem(ID_EDIT_CUT, EnabledWhen(selection));
    m_menu.EnableMenuItem(ID_EDIT_COPY, EnabledWhen(selection));
    m_menu.EnableMenuItem(ID_EDIT_PASTE, EnabledWhen(container && container->GetPasteCount() != 0));
    m_menu.EnableMenuItem(ID_LINK, EnabledWhen(network && network->CanLink()));
    m_menu.EnableMenuItem(ID_BREAK_LINK, EnabledWhen(network && network->CanBreakLink()));
    m_menu.EnableMenuItem(ID_LINK_LABEL, EnabledWhen(network && network->CanEditLinkLabel()));
    CMenu* popup = m_menu.GetSubMenu(0);
    EnableUndoRedo(*popup, container);
    return popup;
}
