// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/CDiagramClipboardHandler.h"
#include "network/CNetworkEntityContainer.h"

// The clipboard of network maps, shared by every open map. Copied symbols get new names, so that
// they never take over the links of their originals; a copied selection brings the links of its
// symbols along, their ends following the new names. Every paste names its symbols afresh, so two
// pastes of the same contents never share a name.
class CNetworkEditorClipboardHandler : public CDiagramClipboardHandler {
public:
    CNetworkEditorClipboardHandler() = default;

    // Holds a renamed copy of the object, and no links.
    void Copy(const CDiagramEntity* entity) override;
    // Adds copies of the held objects under fresh names, and copies of the held links that follow
    // those names.
    void Paste(CDiagramEntityContainer* container) override;
    // Holds renamed copies of the selected objects and every link that names one of them.
    void CopySelected(CDiagramEntityContainer* container) override;
    void Clear() override;

    const NetworkLinkList& GetLinks() const { return m_links; }

private:
    NetworkLinkList m_links;
};
