#include "network/NetworkResources.h"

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

    CMenu menu;
    menu.CreateMenu();
    menu.AppendSubMenu(std::move(popup), "");
    return menu;
}

DialogTemplate PropertyDialogTemplate()
{
    DialogTemplate dialog;
    dialog.id = IDD_PROPERTY_DIALOG;
    dialog.caption = "Dialog";
    dialog.rect = CRect(0, 0, 132, 31);
    dialog.fontFace = "MS Sans Serif";
    dialog.fontPointSize = 8;
    dialog.controls = {
        {DialogControl::Kind::Edit, IDC_EDIT_TITLE, "", CRect(5, 5, 70, 19)},
        {DialogControl::Kind::DefPushButton, IDOK, "Apply", CRect(75, 5, 125, 19)},
    };
    return dialog;
}

}

void RegisterNetworkResources()
{
    ResourceRegistry::RegisterMenu(IDR_NETWORK_POPUP, NetworkPopupMenu());
    ResourceRegistry::RegisterDialog(PropertyDialogTemplate());
}
