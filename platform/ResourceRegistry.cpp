// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ResourceRegistry.h"

#include <map>

namespace {
// Holds the registered menus, dialogs and strings in one process-wide store, a map per kind keyed
// by number.
struct Resources {
    std::map<UINT, CMenu> menus;
    std::map<UINT, DialogTemplate> dialogs;
    std::map<UINT, CString> strings;
};

// Built on the first call, so code that registers during static initialisation finds the maps
// ready in whatever order the files are initialised.
Resources& resources()
{
    static Resources r;
    return r;
}
}

// Registering a number again assigns over the stored menu, so a pointer from FindMenu stays valid
// and shows the new one.
void ResourceRegistry::RegisterMenu(UINT id, CMenu menu) { resources().menus[id] = std::move(menu); }

const CMenu* ResourceRegistry::FindMenu(UINT id)
{
    auto it = resources().menus.find(id);
    return it == resources().menus.end() ? nullptr : &it->second;
}

void ResourceRegistry::RegisterDialog(DialogTemplate dialogTemplate)
{
    UINT id = dialogTemplate.id;
    resources().dialogs[id] = std::move(dialogTemplate);
}

const DialogTemplate* ResourceRegistry::FindDialog(UINT id)
{
    auto it = resources().dialogs.find(id);
    return it == resources().dialogs.end() ? nullptr : &it->second;
}

void ResourceRegistry::RegisterString(UINT id, CString text) { resources().strings[id] = std::move(text); }

CString ResourceRegistry::LoadString(UINT id)
{
    auto it = resources().strings.find(id);
    return it == resources().strings.end() ? CString() : it->second;
}
