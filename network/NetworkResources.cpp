// SPDX-License-Identifier: GPL-3.0-or-later
#include "network/NetworkResources.h"

#include "editor/CDiagramMenu.h"
#include "editor/EditorCommands.h"
#include "network/NetworkConstants.h"
#include "platform/ResourceRegistry.h"

namespace {

CMenu NetworkPopupMenu()
{
    CMenu popup;
    popup.CreatePopupMenu();
    popup.AppendMenu(MF_STRING, ID_EDIT_CUT, "Cut");
    popup.AppendMenu(MF_STRING, ID_EDIT_COPY, "Copy");
    popup.AppendMenu(MF_STRING, ID_EDIT_PASTE, "Paste");
    popup.AppendMenu(MF_SEPARATOR);
    popup.AppendMenu(MF_STRING, ID_LINK, "Link");
    popup.AppendMenu(MF_STRING, ID_BREAK_LINK, "Break link");
    popup.AppendMenu(MF_STRING, ID_LINK_LABEL, "Link Label...");
    CDiagramMenu::AppendUndoRedo(popup);

    CMenu menu;
    menu.CreateMenu();
    menu.AppendSubMenu(std::move(popup), "");
    return menu;
}

// A one-line editor and "Apply": the title dialog, and the link label dialog made like it.
DialogTemplate OneLineDialogTemplate(UINT id, const char* caption, int editId)
{
    DialogTemplate dialog;
    dialog.id = id;
    dialog.caption = caption;
    dialog.rect = CRect(0, 0, 132, 31);
    dialog.fontFace = "MS Sans Serif";
    dialog.fontPointSize = 8;
    dialog.controls = {
        {DialogControl::Kind::Edit, editId, "", CRect(5, 5, 70, 19)},
        {DialogControl::Kind::DefPushButton, IDOK, "Apply", CRect(75, 5, 125, 19)},
    };
    return dialog;
}

}

void RegisterNetworkResources()
{
    ResourceRegistry::RegisterMenu(IDR_NETWORK_POPUP, NetworkPopupMenu());
    ResourceRegistry::RegisterDialog(OneLineDialogTemplate(IDD_PROPERTY_DIALOG, "Dialog", IDC_EDIT_TITLE));
    ResourceRegistry::RegisterDialog(OneLineDialogTemplate(IDD_LINK_LABEL_DIALOG, "Link Label", IDC_EDIT_LINK_LABEL));
}
