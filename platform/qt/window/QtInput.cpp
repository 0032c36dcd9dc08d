// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/window/QtInput.h"

namespace {
constexpr UINT kVkSpace = 0x20;
constexpr UINT kVkMenu = 0x12;
constexpr UINT kVkNumpad0 = 0x60;
constexpr UINT kVkMultiply = 0x6A;
constexpr UINT kVkDecimal = 0x6E;
constexpr UINT kVkDivide = 0x6F;
constexpr UINT kVkF1 = 0x70;
constexpr UINT kVkOemPlus = 0xBB;
constexpr UINT kVkOemMinus = 0xBD;

// Gives 0 for a key without a keypad code of its own, such as Enter or an arrow, and
// VirtualKeyFromQt then goes on to its general table.
UINT KeypadKey(int key)
{
    // Both ranges are consecutive: Key_7 gives 0x60 + 7 = 0x67.
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return kVkNumpad0 + static_cast<UINT>(key - Qt::Key_0);
    switch (key) {
    case Qt::Key_Plus: return VK_ADD;
    case Qt::Key_Minus: return VK_SUBTRACT;
    case Qt::Key_Asterisk: return kVkMultiply;
    case Qt::Key_Slash: return kVkDivide;
    case Qt::Key_Period: return kVkDecimal;
    default: return 0;
    }
}
}

UINT VirtualKeyFromQt(int key, Qt::KeyboardModifiers modifiers)
{
    // Tested first because Qt uses the same key for both sets of digits and tells them apart by
    // this modifier alone. Key_5 gives 0x65 with it and 0x35 without.
    if (modifiers & Qt::KeypadModifier) {
        if (UINT keypad = KeypadKey(key))
            return keypad;
    }
    // Qt numbers letters and digits by their upper-case ASCII codes, as the virtual keys do, so
    // they pass unchanged: Key_A is 0x41 in both.
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return static_cast<UINT>(key);
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return static_cast<UINT>(key);
    // F24 gives 0x70 + 23 = 0x87.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return kVkF1 + static_cast<UINT>(key - Qt::Key_F1);
    switch (key) {
    case Qt::Key_Backspace: return VK_BACK;
    case Qt::Key_Tab:
    // Qt reports Shift+Tab as Backtab; the window gets plain Tab and has to look at Shift itself.
    case Qt::Key_Backtab: return VK_TAB;
    case Qt::Key_Return:
    case Qt::Key_Enter: return VK_RETURN;
    case Qt::Key_Shift: return VK_SHIFT;
    case Qt::Key_Control: return VK_CONTROL;
    case Qt::Key_Alt: return kVkMenu;
    case Qt::Key_Escape: return VK_ESCAPE;
    case Qt::Key_Space: return kVkSpace;
    case Qt::Key_PageUp: return VK_PRIOR;
    case Qt::Key_PageDown: return VK_NEXT;
    case Qt::Key_End: return VK_END;
    case Qt::Key_Home: return VK_HOME;
    case Qt::Key_Left: return VK_LEFT;
    case Qt::Key_Up: return VK_UP;
    case Qt::Key_Right: return VK_RIGHT;
    case Qt::Key_Down: return VK_DOWN;
    case Qt::Key_Insert: return VK_INSERT;
    case Qt::Key_Delete: return VK_DELETE;
    // Plus and equals share one key on a US keyboard, so both give the same code, with or without
    // Shift.
    case Qt::Key_Plus:
    case Qt::Key_Equal: return kVkOemPlus;
    case Qt::Key_Minus: return kVkOemMinus;
    default: return 0;
    }
}

// The flags add up: a left drag with Control held gives MK_LBUTTON | MK_CONTROL. Alt and further
// buttons leave no trace.
UINT MouseKeyFlags(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers)
{
    UINT flags = 0;
    if (buttons & Qt::LeftButton)
        flags |= MK_LBUTTON;
    if (buttons & Qt::RightButton)
        flags |= MK_RBUTTON;
    if (buttons & Qt::MiddleButton)
        flags |= MK_MBUTTON;
    if (modifiers & Qt::ShiftModifier)
        flags |= MK_SHIFT;
    if (modifiers & Qt::ControlModifier)
        flags |= MK_CONTROL;
    return flags;
}

Qt::CursorShape CursorShapeFor(HCURSOR cursor)
{
    switch (cursor) {
    // No cursor hides the pointer, unlike an unlisted one, which becomes the arrow.
    case 0: return Qt::BlankCursor;
    case IDC_IBEAM: return Qt::IBeamCursor;
    case IDC_WAIT: return Qt::WaitCursor;
    case IDC_CROSS: return Qt::CrossCursor;
    case IDC_SIZENWSE: return Qt::SizeFDiagCursor;
    case IDC_SIZENESW: return Qt::SizeBDiagCursor;
    case IDC_SIZEWE: return Qt::SizeHorCursor;
    case IDC_SIZENS: return Qt::SizeVerCursor;
    case IDC_SIZEALL: return Qt::SizeAllCursor;
    default: return Qt::ArrowCursor;
    }
}
