// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A canvas of 400 x 300 client pixels on a container with an 800 x 600 paper, hosted by the
// fake window system, and helpers to put objects on it.

#include <gtest/gtest.h>

#include <memory>

#include "editor/CDiagramEditor.h"
#include "tests/editor/PrintTypes.h"
#include "model/CDiagramEntity.h"
#include "model/CDiagramEntityContainer.h"
#include "model/DiagramConstants.h"
#include "tests/support/FakeWindowHost.h"
#include "tests/support/FakeWindowSystem.h"

// Gives a test a ready canvas, its container and the fake host that stands for its window.
// Construction sizes the paper, creates the canvas on the container and then looks up the host, so
// tests can send input through the host and read results from any of the three. Objects added
// through the helper belong to the container.
class CanvasTest : public ::testing::Test {
protected:
    static constexpr int kClientWidth = 400;
    static constexpr int kClientHeight = 300;

    CanvasTest()
    {
        // Set before Create, which would otherwise give the unsized paper the 400 x 300 of the
        // creation rectangle.
        container.SetPaperSize(CSize(800, 600));
        editor.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, kClientWidth, kClientHeight), nullptr, &container);
        host = FakeWindowSystem::HostOf(editor);
    }

    CDiagramEntity* AddObject(double left, double top, double right, double bottom, bool selected = false)
    {
        auto object = std::make_unique<CDiagramEntity>();
        object->SetBounds(left, top, right, bottom);
        object->Select(selected);
        // Taken before the move empties the smart pointer; it is valid only as long as the
        // container keeps the object.
        CDiagramEntity* added = object.get();
        container.Add(std::move(object));
        return added;
    }

    static ::testing::AssertionResult HasBounds(const CDiagramEntity* object, double left, double top, double right,
                                                double bottom)
    {
        if (object->GetLeft() == left && object->GetTop() == top && object->GetRight() == right &&
            object->GetBottom() == bottom)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "bounds (" << object->GetLeft() << ", " << object->GetTop() << ", "
                                             << object->GetRight() << ", " << object->GetBottom() << "), expected ("
                                             << left << ", " << top << ", " << right << ", " << bottom << ")";
    }

    // Members are destroyed in reverse order, so the editor goes while its container and the
    // window system still exist.
    FakeWindowSystem system;
    CDiagramEntityContainer container;
    CDiagramEditor editor;
    FakeWindowHost* host = nullptr;
};
