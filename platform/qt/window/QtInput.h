// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How Qt's input and cursors map to the platform's numbers: pure functions.

#include <Qt>

#include "platform/WindowConstants.h"

// The virtual-key code of a Qt key, 0 for a key the platform has no code for. Letters and
// digits are their upper-case ASCII codes; the keypad's + and - are VK_ADD and VK_SUBTRACT.
UINT VirtualKeyFromQt(int key, Qt::KeyboardModifiers modifiers);
// MK_LBUTTON, MK_RBUTTON, MK_MBUTTON, MK_SHIFT and MK_CONTROL of the buttons and keys held.
UINT MouseKeyFlags(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers);
// The Qt shape of a system cursor; the arrow for an unknown one, blank for none (0).
Qt::CursorShape CursorShapeFor(HCURSOR cursor);
