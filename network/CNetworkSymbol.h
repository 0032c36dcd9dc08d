// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>
#include <string_view>

#include "model/CDiagramEntity.h"
#include "network/CPropertyDialog.h"

// A device on a network map: a picture (one of the SYMBOL_* numbers) with a title underneath,
// and a name from NewUniqueName by which links refer to it.
class CNetworkSymbol : public CDiagramEntity {
public:
    explicit CNetworkSymbol(int symbol);
    // With that name instead of one from NewUniqueName.
    CNetworkSymbol(int symbol, const CString& name);
    ~CNetworkSymbol() override;

    // Reads a symbol record into a new symbol; none when the line is not one.
    static std::unique_ptr<CNetworkSymbol> CreateFromString(const CString& record);
    // The same from the data part of a symbol record (after the tag's ":", trimmed), read in place,
    // without taking a name from the counter.
    static std::unique_ptr<CNetworkSymbol> CreateFromData(std::string_view data);

    int GetSymbol() const { return m_symbol; }
    void SetSymbol(int symbol) { Change(m_symbol, symbol); }

    // The copy keeps the name: undo snapshots rely on it to keep the links' symbols.
    std::unique_ptr<CDiagramEntity> CloneEntity() const override;
    void CopyFrom(const CDiagramEntity* source) override;
    bool LoadFromRecord(const CString& record) override;
    // The base record followed by the picture number.
    CString SaveToRecord() const override;
    // The picture stretched over the rectangle above the title band, and the title in the band.
    void DrawShape(CDC* dc, const CRect& rect) const override;
    void PrintScaled(CDC* dc, double zoom) const override;
    std::size_t GetMemorySize() const override;

    // Where link lines end: the centre of the symbol, in paper units.
    virtual CPoint GetLinkPoint() const;

private:
    // The picture number from the fields after the base ones; false when it is not finite.
    bool LoadPicture(std::string_view rest);
    // The shape at the zoom, its title in the colours of a selected symbol or of the surface.
    void Draw(CDC* dc, const CRect& rect, double zoom, bool selected) const;

    CPropertyDialog m_dlg;
    int m_symbol;
};
