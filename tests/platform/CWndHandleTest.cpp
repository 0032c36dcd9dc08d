// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <memory>
#include <new>

#include "platform/CWndHandle.h"

// Checks that a handle gives its window while that lives and null afterwards, in copies of the
// handle too, even if another window takes the same address.
TEST(CWndHandle, ReadsAsNoneOnceItsWindowIsDestroyed)
{
    EXPECT_EQ(CWndHandle().Get(), nullptr);
    EXPECT_EQ(CWndHandle(nullptr).Get(), nullptr);

    auto window = std::make_unique<CWnd>();
    const CWndHandle handle(window.get());
    const CWndHandle copy = handle;
    EXPECT_EQ(handle.Get(), window.get());
    window.reset();
    EXPECT_EQ(handle.Get(), nullptr);
    EXPECT_EQ(copy.Get(), nullptr);
}

TEST(CWndHandle, ANewWindowAtTheAddressOfADestroyedOneIsNotTakenForIt)
{
    alignas(CWnd) unsigned char storage[sizeof(CWnd)];
    CWnd* first = new (storage) CWnd;
    const CWndHandle handle(first);
    first->~CWnd();
    // Reuses the storage on purpose: a handle that compared addresses alone would return this
    // window.
    CWnd* second = new (storage) CWnd;
    ASSERT_EQ(static_cast<void*>(second), static_cast<void*>(first));
    EXPECT_EQ(handle.Get(), nullptr);
    EXPECT_EQ(CWndHandle(second).Get(), second);
    second->~CWnd();
}
