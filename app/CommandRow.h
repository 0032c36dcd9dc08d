// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <functional>

#include <QString>

#include "platform/Types.h"

class CMainFrame;
class CNetworkEditor;
class CTarnwickApp;
class CTarnwickDoc;
class CTarnwickView;
class QIcon;

// One command of the shell: everything its menu item, accelerators, toolbar button, routing
// and greying are made of. Written with designated initializers, each row names only what it has.
struct CommandRow {
    // The menu resources the item is in: menu 128 (no map window) and menu 129 (a map window).
    enum class Menus { None, WithoutMap, WithMap, Both };

    // The object that carries the command out. While it is not there (no map window for the
    // document, view and canvas) the command is greyed.
    enum class Target { Application, Frame, Document, View, Canvas };

    // The objects as they are when a command runs or is greyed: the application and the frame
    // always, the document, view and canvas of the active map window or null.
    struct Objects {
        CTarnwickApp* app = nullptr;
        CMainFrame* frame = nullptr;
        CTarnwickDoc* document = nullptr;
        CTarnwickView* view = nullptr;
        CNetworkEditor* canvas = nullptr;
    };

    // Called only while the row's target is there.
    using Handler = std::function<void(const Objects&)>;
    using Predicate = std::function<bool(const Objects&)>;

    static constexpr std::size_t kMenuDepth = 3;

    UINT id = 0;
    Menus menus = Menus::None;
    // The popup on the menu bar, then the sub-menus inside it, as far as the item lies:
    // {"&Edit"} or {"&Arrange", "&Align"}. Popups and sub-menus come in the order of their first row.
    std::array<const char*, kMenuDepth> popup{};
    // The row's first new item in its popup (the item itself, or the sub-menu it opens) starts a
    // group: a separator stands between two shown items of one popup that belong to different
    // groups, so an item missing from one menu never leaves a gap or a doubled separator.
    bool beginsGroup = false;
    // As the menu resource writes it, the keys' names after a tab.
    const char* text = nullptr;
    // The status-bar prompt, then after "\n" the tooltip, as the string table holds it.
    const char* prompt = nullptr;
    // Each working in whichever menu is shown, in portable form: "Ctrl+Z; Alt+Backspace".
    const char* keys = nullptr;
    // The place on the toolbar, counted from 1; 0 for none. A number left out is a gap.
    int toolbarSlot = 0;
    // The picture of its toolbar button.
    QIcon (*icon)() = nullptr;
    Target target = Target::Application;
    // When the target is there, whether the command can run now; unset, it always can.
    Predicate enabled{};
    // Set for a command that is on or off (a checked menu item): whether it is on now.
    Predicate checked{};
    // Set for a command whose tooltip tells what the state is (what to install before it can
    // run): the tooltip now, or empty for the prompt's. Its menu shows tooltips.
    std::function<QString(const Objects&)> tooltip{};
    Handler run{};
};
