// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/CBitmap.h"

#include "platform/CDC.h"

bool CBitmap::CreateCompatibleBitmap(CDC* reference, int width, int height)
{
    // The old image is let go even on failure; other copies of this bitmap keep it.
    m_image = reference ? reference->CreateCompatibleImage(width, height) : nullptr;
    return m_image != nullptr;
}
