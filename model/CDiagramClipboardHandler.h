// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>
#include <vector>

class CDiagramEntity;
class CDiagramEntityContainer;

// The in-process clipboard of diagram objects. It owns copies of the objects between a copy and
// any number of pastes; one handler may serve several containers and outlive them.
class CDiagramClipboardHandler {
public:
    CDiagramClipboardHandler();
    virtual ~CDiagramClipboardHandler();
    CDiagramClipboardHandler(const CDiagramClipboardHandler&) = delete;
    CDiagramClipboardHandler& operator=(const CDiagramClipboardHandler&) = delete;

    // Holds one copy of the object, selected, 10 units right and down, with group 0.
    virtual void Copy(const CDiagramEntity* entity);
    // Adds a fresh copy of every held copy to the container, with fresh group numbers; the held
    // copies stay for further pastes.
    virtual void Paste(CDiagramEntityContainer* container);
    // Holds copies of the container's selected objects, in drawing order, selected, 10 units right
    // and down, keeping their groups.
    virtual void CopySelected(CDiagramEntityContainer* container);
    virtual int GetCount() const;
    virtual void Clear();
    // The held copies themselves, for a subclass to adjust; the handler keeps ownership.
    virtual std::vector<std::unique_ptr<CDiagramEntity>>& GetItems();

private:
    static void Detach(CDiagramEntity& copy);

    std::vector<std::unique_ptr<CDiagramEntity>> m_items;
};
