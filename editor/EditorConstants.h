// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Settings and states of the diagram canvas.

// The largest zoom the canvas allows (1000%). The map index covers every zoom up to it.
constexpr double kMaxZoom = 10.0;

// Interaction modes of the canvas.
constexpr int MODE_NONE = 0;
constexpr int MODE_RUBBERBAND = 1;
constexpr int MODE_MOVING = 2;
constexpr int MODE_RESIZING = 3;
constexpr int MODE_PLACING = 4;
constexpr int MODE_RESIZING_PAPER = 5;

// The area objects are kept in while they are placed, moved and resized.
constexpr int RESTRAINT_NONE = 0;
constexpr int RESTRAINT_PAPER = 1;
constexpr int RESTRAINT_MARGIN = 2;

// What the mouse wheel does.
constexpr int WHEEL_SCROLL = 0;
constexpr int WHEEL_ZOOM = 1;

// Key groups the canvas answers (bits of its keyboard interface); 0x02 is unused.
constexpr unsigned int KEY_ARROWS = 0x01;
constexpr unsigned int KEY_PAGEUPDOWN = 0x04;
constexpr unsigned int KEY_DELETE = 0x08;
constexpr unsigned int KEY_ESCAPE = 0x10;
constexpr unsigned int KEY_INSERT = 0x20;
constexpr unsigned int KEY_PLUSMINUS = 0x40;
constexpr unsigned int KEY_CTRL = 0x80;
constexpr unsigned int KEY_ALL = 0xffffffffu;
