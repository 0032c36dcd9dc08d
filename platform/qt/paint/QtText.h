// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include "platform/CString.h"

// The system's texts are bytes: shown as UTF-8, each byte that is not part of a valid UTF-8
// sequence shown as its Latin-1 character, so that no byte is lost or shown as a replacement mark.
QString ToQString(const CString& text);
// Text typed by the user, as UTF-8 bytes.
CString FromQString(const QString& text);
