// SPDX-License-Identifier: GPL-3.0-or-later
#include "network/NetworkResources.h"

#include "editor/CDiagramMenu.h"
#include "editor/EditorCommands.h"
#include "network/NetworkConstants.h"
#include "platform/ResourceRegistry.h"

namespace {

// Builds the canvas popup menu and the two dialogs of the network layer in code and hands them to
// the ResourceRegistry. Each builder fills a fresh menu or template and returns it by value, so
// the builders share no state and their order does not matter. The command and control numbers
// come from NetworkConstants.h, which is where a number has to change for both sides to agree.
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
    // The commands hang under an outer menu, the usual Windows shape for a popup kept as a
    // resource. The popup is moved from here, so every item, undo and redo included, has to be
    // appended before this line.
    menu.AppendSubMenu(std::move(popup), "");
    return menu;
}

// A one-line editor and "Apply": the title dialog.
DialogTemplate OneLineDialogTemplate(UINT id, const char* caption, int editId)
{
    DialogTemplate dialog;
    dialog.id = id;
    dialog.caption = caption;
    dialog.rect = CRect(0, 0, 132, 31);
    dialog.fontFace = "MS Sans Serif";
    dialog.fontPointSize = 8;
    // The field ends at 70 and the button starts at 75, inside a width of 132; widening one means
    // shifting the other and the dialog's own rectangle.
    dialog.controls = {
        {DialogControl::Kind::Edit, editId, "", CRect(5, 5, 70, 19)},
        {DialogControl::Kind::DefPushButton, IDOK, "Apply", CRect(75, 5, 125, 19)},
    };
    return dialog;
}

// The three labels of a link, each named under its field: the middle one first, where the one
// label of older maps stood, then the two ends side by side as they stand along the line.
DialogTemplate LinkLabelDialogTemplate()
{
    DialogTemplate dialog;
    dialog.id = IDD_LINK_LABEL_DIALOG;
    dialog.caption = "Link Label";
    dialog.rect = CRect(0, 0, 200, 62);
    // The fields and the button come before the captions, which take 0 as their number because
    // they only show text. Each caption starts 2 units below its field: the middle field ends at
    // 19 and its caption starts at 21.
    dialog.controls = {
        {DialogControl::Kind::Edit, IDC_EDIT_LINK_LABEL, "", CRect(5, 5, 140, 19)},
        {DialogControl::Kind::Edit, IDC_EDIT_LINK_FROM_END, "", CRect(5, 33, 95, 47)},
        {DialogControl::Kind::Edit, IDC_EDIT_LINK_TO_END, "", CRect(100, 33, 195, 47)},
        {DialogControl::Kind::DefPushButton, IDOK, "Apply", CRect(145, 5, 195, 19)},
        {DialogControl::Kind::Static, 0, "Middle", CRect(5, 21, 140, 29)},
        {DialogControl::Kind::Static, 0, "At the first symbol", CRect(5, 49, 95, 57)},
        {DialogControl::Kind::Static, 0, "At the second symbol", CRect(100, 49, 195, 57)},
    };
    return dialog;
}

}

void RegisterNetworkResources()
{
    ResourceRegistry::RegisterMenu(IDR_NETWORK_POPUP, NetworkPopupMenu());
    // A dialog carries its number inside the template, while the menu above is given its number
    // beside it.
    ResourceRegistry::RegisterDialog(OneLineDialogTemplate(IDD_PROPERTY_DIALOG, "Dialog", IDC_EDIT_TITLE));
    ResourceRegistry::RegisterDialog(LinkLabelDialogTemplate());
}
