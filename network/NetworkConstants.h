// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Numbers of the network map layer: symbol pictures, link commands and its resources.

#include "platform/Types.h"

// Picture numbers of the symbols; each is also the number of its picture in the application's
// resources. The first six are the original kinds; readers that know only them draw their
// placeholder for the others.
constexpr int SYMBOL_MODEM = 138;
constexpr int SYMBOL_CLIENT = 139;
constexpr int SYMBOL_HUB = 140;
constexpr int SYMBOL_INTERNET = 141;
constexpr int SYMBOL_PRINTER = 142;
constexpr int SYMBOL_SERVER = 143;
constexpr int SYMBOL_ROUTER = 144;
constexpr int SYMBOL_SWITCH = 145;
constexpr int SYMBOL_FIREWALL = 146;
constexpr int SYMBOL_WIRELESS_ACCESS_POINT = 147;
constexpr int SYMBOL_STORAGE = 148;
constexpr int SYMBOL_LAPTOP = 149;
constexpr int SYMBOL_IP_PHONE = 150;
constexpr int SYMBOL_VIRTUAL_MACHINE = 151;

// Commands of the network canvas.
constexpr UINT ID_LINK = 33442;
constexpr UINT ID_BREAK_LINK = 33445;
constexpr UINT ID_LINK_LABEL = 33446;

// Resources.
constexpr UINT IDR_NETWORK_POPUP = 133;
constexpr UINT IDD_PROPERTY_DIALOG = 136;
constexpr int IDC_EDIT_TITLE = 1000;
constexpr UINT IDD_LINK_LABEL_DIALOG = 137;
constexpr int IDC_EDIT_LINK_LABEL = 1001;
constexpr int IDC_EDIT_LINK_FROM_END = 1002;
constexpr int IDC_EDIT_LINK_TO_END = 1003;
