// SPDX-License-Identifier: GPL-3.0-or-later
// Keeping objects on the paper or inside the margins.

#include "editor/CDiagramEditor.h"
#include "editor/RestraintGeometry.h"
#include "model/CDiagramEntity.h"
#include "model/CDiagramEntityContainer.h"
#include "model/PrefetchAhead.h"

CRect CDiagramEditor::GetRestraintArea() const
{
    const CSize paper = GetVirtualSize();
    if (m_restraint == RESTRAINT_MARGIN)
        return CRect(m_marginLeft, m_marginTop, paper.cx - m_marginRight, paper.cy - m_marginBottom);
    return CRect(0, 0, paper.cx, paper.cy);
}

bool CDiagramEditor::OutsideRestraints(int x, int y) const
{
    return m_restraint != RESTRAINT_NONE && RestraintGeometry::IsOutside(GetRestraintArea(), x, y);
}

void CDiagramEditor::RestrainPoint(double& x, double& y) const
{
    if (m_restraint != RESTRAINT_NONE)
        RestraintGeometry::ClampPoint(GetRestraintArea(), x, y);
}

void CDiagramEditor::RestrainRect(double& left, double& top, double& right, double& bottom) const
{
    if (m_restraint != RESTRAINT_NONE)
        RestraintGeometry::ShiftRectInto(GetRestraintArea(), left, top, right, bottom);
}

void CDiagramEditor::RestrainSelectionOffset(double& dx, double& dy) const
{
    if (m_restraint == RESTRAINT_NONE)
        return;
    RestrainOffsetOf(m_container ? m_container->GetSelectedObjects() : std::vector<CDiagramEntity*>(), dx, dy);
}

void CDiagramEditor::RestrainOffsetOf(const std::vector<CDiagramEntity*>& selected, double& dx, double& dy) const
{
    if (m_restraint == RESTRAINT_NONE)
        return;
    SelectionExtent box = RestraintGeometry::kSelectionBoxStart;
    // Each bound plus the offset is the smallest, or the largest, exactly when the bound is: the
    // extent the container keeps, moved by the offset, is the box the walk would find.
    SelectionExtent extent;
    if (m_container && m_container->GetSelectionExtent(extent)) {
        box.Include(extent.minX + dx, extent.minY + dy, extent.maxX + dx, extent.maxY + dy);
    } else {
        for (std::size_t i = 0; i < selected.size(); ++i) {
            PrefetchAhead(selected, i);
            const CDiagramEntity* object = selected[i];
            box.Include(object->GetLeft() + dx, object->GetTop() + dy, object->GetRight() + dx, object->GetBottom() + dy);
        }
    }
    RestraintGeometry::CorrectOffset(GetRestraintArea(), box, dx, dy);
}
