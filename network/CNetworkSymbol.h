// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>
#include <string_view>

#include "model/CDiagramEntity.h"
#include "network/CPropertyDialog.h"
#include "network/SymbolProperties.h"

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

    // The device's key/value pairs, in their order. Every change goes through the setters, so
    // that undo, autosave and the clipboard see it as any other change of the symbol.
    const SymbolProperties& GetProperties() const { return m_properties; }
    // "" when the key is not there.
    CString GetProperty(const CString& key) const;
    // A key already there keeps its place; a new one goes last.
    void SetProperty(const CString& key, const CString& value);
    void RemoveProperty(const CString& key);
    void SetProperties(SymbolProperties properties) { Change(m_properties, std::move(properties)); }
    // The first of the symbol's addresses; "" for none.
    CString GetFirstAddress() const;

    // Whether a person, a layout or the file it was read from put the symbol where it stands:
    // every change of its bounds places it. What makes a symbol without a place (an import)
    // clears it after, and "only new symbols" lays out just those. Never saved.
    bool IsPlaced() const { return m_placed; }
    void SetPlaced(bool placed) { Change(m_placed, placed); }
    void SetBounds(double left, double top, double right, double bottom) override;

    // The copy keeps the name: undo snapshots rely on it to keep the links' symbols.
    std::unique_ptr<CDiagramEntity> CloneEntity() const override;
    // Member by member, for a symbol of this very class: an undo snapshot of a whole map moved
    // copies every symbol.
    std::unique_ptr<CDiagramEntity> CloneKeepingGroup() const override;
    std::shared_ptr<const CDiagramEntity> ShareKeepingGroup(UndoMemory& memory) const override;

    // Only a symbol can make one: what lets the member-by-member copy be made in place by
    // std::allocate_shared without being open to everyone.
    class CopyKey {
        friend class CNetworkSymbol;
        CopyKey() = default;
    };
    // What CDiagramEntity's member-by-member copy takes, the picture, properties and place; the
    // limits not yet applied to the bounds (see FinishCopy).
    CNetworkSymbol(const CNetworkSymbol& source, CopyKey);
    void CopyFrom(const CDiagramEntity* source) override;
    bool LoadFromRecord(const CString& record) override;
    // The base record followed by the picture number.
    CString SaveToRecord() const override;
    // The picture stretched over the rectangle above the title band, and the title in the band.
    void DrawShape(CDC* dc, const CRect& rect) const override;
    void PrintScaled(CDC* dc, double zoom) const override;
    // With full titles, wide enough for the title's line too.
    CRect GetPaintedRect(double zoom) const override;
    std::size_t GetMemorySize() const override;
    // The title dialog is made on its first showing: of the many symbols of a map and their undo
    // copies, few ever show it.
    void ShowPropertyDialog(CWnd* parent, bool show) override;

    // Where link lines end: the centre of the symbol, in paper units.
    virtual CPoint GetLinkPoint() const;

    // The first address on one line under the title, at the zoom, as selected or not; nothing
    // for a symbol without an address. The line is as wide as the text needs, centred on the
    // symbol, on the surface's background colour as the title is.
    void DrawAddressLine(CDC* dc, double zoom, bool selected) const;

private:
    // Ends a copy made member by member as CloneEntity's copy ends.
    void FinishCopy(CNetworkSymbol& copy) const;

    // The picture number from the fields after the base ones; false when it is not finite.
    bool LoadPicture(std::string_view rest);
    // The shape at the zoom, its title in the colours of a selected symbol or of the surface.
    void Draw(CDC* dc, const CRect& rect, double zoom, bool selected) const;
    // The title from the top of its band: in full on one line, or wrapped and clipped to the band.
    // Returns the bottom edge of what it took.
    int DrawTitle(CDC& dc, const CRect& band, double zoom, bool selected, bool full) const;
    // Whether the symbol is on a map that shows its titles in full.
    bool HasFullTitle() const;
    // One line of text centred under the title drawn in the rectangle, the title ending at
    // titleBottom (surface pixels).
    void DrawUnderTitle(CDC* dc, const CString& text, const CRect& rect, int titleBottom, double zoom, bool selected) const;

    std::unique_ptr<CPropertyDialog> m_dlg;
    SymbolProperties m_properties;
    // Side by side, so that they share one word of the many copies a history keeps.
    int m_symbol;
    bool m_placed = true;
};
