// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/AppResources.h"

#include <utility>

#include "platform/ResourceRegistry.h"

namespace {

// The strings that are no command's prompt: the commands' are in the command table.
const std::pair<UINT, const char*> kStrings[] = {
    {IDR_MAINFRAME, "Tarnwick"},
    {IDR_TARNWITYPE, "\nTarnwi\nTarnwi\n\n\nTarnwick.Document\nTarnwi Document"},
    {33442, "Link the two selected objects"},
    {IDS_APP_TITLE, "Tarnwick"},
    {AFX_IDS_IDLEMESSAGE, "Ready"},
    {ID_INDICATOR_CAPS, "CAP"},
    {ID_INDICATOR_NUM, "NUM"},
    {ID_INDICATOR_SCRL, "SCRL"},
};

}

void RegisterAppResources()
{
    for (const auto& [id, text] : kStrings)
        ResourceRegistry::RegisterString(id, text);
    for (UINT id = ID_FILE_MRU_FILE1; id < ID_FILE_MRU_FILE1 + 16; ++id)
        ResourceRegistry::RegisterString(id, "Open this document");
}
