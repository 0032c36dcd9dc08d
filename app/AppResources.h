// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "editor/EditorCommands.h"
#include "platform/Types.h"

// Numbers of the shell's resources and commands (menus, toolbar, strings), as the platform numbers them.
constexpr UINT IDR_MAINFRAME = 128;
constexpr UINT IDR_TARNWITYPE = 129;
constexpr UINT IDD_ABOUTBOX = 100;

constexpr UINT ID_FILE_NEW = 57600;
constexpr UINT ID_FILE_OPEN = 57601;
constexpr UINT ID_FILE_CLOSE = 57602;
constexpr UINT ID_FILE_SAVE = 57603;
constexpr UINT ID_FILE_SAVE_AS = 57604;
constexpr UINT ID_FILE_PRINT_SETUP = 57606;
constexpr UINT ID_FILE_PRINT = 57607;
constexpr UINT ID_FILE_PRINT_DIRECT = 57608;
constexpr UINT ID_FILE_PRINT_PREVIEW = 57609;
constexpr UINT ID_FILE_MRU_FILE1 = 57616;
constexpr UINT ID_EDIT_FIND = 57636;
constexpr UINT ID_WINDOW_NEW = 57648;
constexpr UINT ID_WINDOW_ARRANGE = 57649;
constexpr UINT ID_WINDOW_CASCADE = 57650;
constexpr UINT ID_WINDOW_TILE_HORZ = 57651;
constexpr UINT ID_APP_ABOUT = 57664;
constexpr UINT ID_APP_EXIT = 57665;
constexpr UINT ID_NEXT_PANE = 57680;
constexpr UINT ID_PREV_PANE = 57681;
constexpr UINT ID_INDICATOR_CAPS = 59137;
constexpr UINT ID_INDICATOR_NUM = 59138;
constexpr UINT ID_INDICATOR_SCRL = 59139;
constexpr UINT ID_VIEW_TOOLBAR = 59392;
constexpr UINT ID_VIEW_STATUS_BAR = 59393;

constexpr UINT ID_ADD_SERVER = 32771;
constexpr UINT ID_ADD_CLIENT = 32772;
constexpr UINT ID_ADD_PRINTER = 32773;
constexpr UINT ID_ADD_HUB = 32774;
constexpr UINT ID_ADD_MODEM = 32775;
constexpr UINT ID_ADD_INTERNET = 32776;
// The kinds of device beyond the original six, and the title drawing.
constexpr UINT ID_ADD_ROUTER = 32777;
constexpr UINT ID_ADD_SWITCH = 32778;
constexpr UINT ID_ADD_FIREWALL = 32779;
constexpr UINT ID_ADD_WIRELESS_ACCESS_POINT = 32780;
constexpr UINT ID_ADD_STORAGE = 32781;
constexpr UINT ID_ADD_LAPTOP = 32782;
constexpr UINT ID_ADD_IP_PHONE = 32783;
constexpr UINT ID_ADD_VIRTUAL_MACHINE = 32784;
constexpr UINT ID_VIEW_FULL_TITLES = 32785;

// Commands beyond the original: zoom, export.
constexpr UINT ID_VIEW_ZOOM_IN = 32790;
constexpr UINT ID_VIEW_ZOOM_OUT = 32791;
constexpr UINT ID_VIEW_ZOOM_ACTUAL = 32792;
constexpr UINT ID_VIEW_ZOOM_FIT = 32793;
constexpr UINT ID_VIEW_ZOOM_SELECTION = 32794;
constexpr UINT ID_FILE_EXPORT = 32795;
// Devices: what symbols and links know, shown and edited.
constexpr UINT ID_VIEW_SHOW_ADDRESSES = 32810;
constexpr UINT ID_VIEW_SHOW_PORT_LABELS = 32811;
constexpr UINT ID_VIEW_PROPERTIES = 32812;

// Arrange > Layout.
constexpr UINT ID_LAYOUT_TIERED = 32820;
constexpr UINT ID_LAYOUT_GRID = 32821;
constexpr UINT ID_LAYOUT_CIRCLE = 32822;
constexpr UINT ID_LAYOUT_DOT = 32823;
constexpr UINT ID_LAYOUT_SFDP = 32824;
constexpr UINT ID_LAYOUT_ONLY_NEW = 32825;

constexpr UINT ID_FILE_IMPORT = 32796;

// Commands the original had in its canvas only: the Edit menu's further items, the Arrange menu,
// the help.
constexpr UINT ID_EDIT_CLEAR = 57632;
constexpr UINT ID_EDIT_SELECT_ALL = 57642;
constexpr UINT ID_HELP = 57670;
constexpr UINT ID_ARRANGE_ALIGN_LEFT = 32830;
constexpr UINT ID_ARRANGE_ALIGN_RIGHT = 32831;
constexpr UINT ID_ARRANGE_ALIGN_TOP = 32832;
constexpr UINT ID_ARRANGE_ALIGN_BOTTOM = 32833;
constexpr UINT ID_ARRANGE_SAME_WIDTH = 32834;
constexpr UINT ID_ARRANGE_SAME_HEIGHT = 32835;
constexpr UINT ID_ARRANGE_SAME_SIZE = 32836;
constexpr UINT ID_ARRANGE_UP = 32837;
constexpr UINT ID_ARRANGE_DOWN = 32838;
constexpr UINT ID_ARRANGE_TO_FRONT = 32839;
constexpr UINT ID_ARRANGE_TO_BACK = 32840;

constexpr UINT IDS_APP_TITLE = 57344;
constexpr UINT AFX_IDS_IDLEMESSAGE = 57345;

constexpr int kRecentFileCount = 4;

// Registers the shell's strings with the platform's resource registry; the commands' menus and
// prompts are rows of the command table.
void RegisterAppResources();
