// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/fuzz/FuzzInput.h"
#include "tests/fuzz/QtDrawingProperty.h"

// Fontconfig keeps caches it never frees, whoever uses it; they are not this program's leaks.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return RunFuzzInput(qt_drawing_properties::QtMapDrawing, data, size);
}
