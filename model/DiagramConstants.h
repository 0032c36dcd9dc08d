// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Numbers shared by the objects and the canvas: hit codes and the object commands.

#include "platform/Types.h"

// Where a point lies on an object. The handle codes also name the handles of the paper.
constexpr int HIT_NONE = 0;
constexpr int HIT_BODY = 1;
constexpr int HIT_TOPLEFT = 2;
constexpr int HIT_TOPMIDDLE = 3;
constexpr int HIT_TOPRIGHT = 4;
constexpr int HIT_BOTTOMLEFT = 5;
constexpr int HIT_BOTTOMMIDDLE = 6;
constexpr int HIT_BOTTOMRIGHT = 7;
constexpr int HIT_LEFTMIDDLE = 8;
constexpr int HIT_RIGHTMIDDLE = 9;

// Commands an object carries out on itself. The canvas forwards every id from 100 to 200 to
// the objects, so a subclass may add its own commands in that range.
constexpr UINT CMD_CUT = 100;
constexpr UINT CMD_COPY = 101;
constexpr UINT CMD_DUPLICATE = 102;
constexpr UINT CMD_PROPERTIES = 103;
constexpr UINT CMD_UP = 104;
constexpr UINT CMD_DOWN = 105;
constexpr UINT CMD_FRONT = 106;
constexpr UINT CMD_BACK = 107;
// Sent by a grouped object when it is selected; never shown in a menu.
constexpr UINT CMD_SELECTGROUP = 108;
