// SPDX-License-Identifier: GPL-3.0-or-later
#include "network/CNetworkSymbol.h"

#include <typeinfo>

#include "model/EntityGeometry.h"
#include "model/RecordText.h"
#include "model/UndoMemory.h"
#include "network/NetworkConstants.h"
#include "network/UniqueName.h"

CNetworkSymbol::CNetworkSymbol(int symbol) : CNetworkSymbol(symbol, NewUniqueName()) {}

CNetworkSymbol::CNetworkSymbol(int symbol, const CString& name) : m_symbol(symbol)
{
    SetSizeConstraints(CSize(32, 44), CSize(-1, -1));
    SetTypeName("network_symbol");
    SetTitle("title");
    SetName(name);
    SetHandleSize(CSize(6, 6));
}

CNetworkSymbol::CNetworkSymbol(const CNetworkSymbol& source, CopyKey)
    : CDiagramEntity(source), m_properties(source.m_properties), m_symbol(source.m_symbol), m_placed(source.m_placed)
{
}

CNetworkSymbol::~CNetworkSymbol()
{
    if (m_dlg && m_dlg->GetSafeHwnd())
        m_dlg->DestroyWindow();
}

std::unique_ptr<CNetworkSymbol> CNetworkSymbol::CreateFromString(const CString& record)
{
    auto symbol = std::make_unique<CNetworkSymbol>(0);
    if (!symbol->LoadFromRecord(record))
        return nullptr;
    return symbol;
}

std::unique_ptr<CDiagramEntity> CNetworkSymbol::CloneEntity() const
{
    // Made under this symbol's name, which it takes anyway, rather than a fresh one; the counter
    // still moves on as it did when every clone drew a name.
    auto clone = std::make_unique<CNetworkSymbol>(m_symbol, GetName());
    SkipUniqueNames(1);
    clone->CopyFrom(this);
    return clone;
}

std::unique_ptr<CDiagramEntity> CNetworkSymbol::CloneKeepingGroup() const
{
    // A subclass's CloneEntity may make more than a symbol.
    if (typeid(*this) != typeid(CNetworkSymbol))
        return CDiagramEntity::CloneKeepingGroup();
    auto copy = std::make_unique<CNetworkSymbol>(*this, CopyKey());
    FinishCopy(*copy);
    return copy;
}

std::shared_ptr<const CDiagramEntity> CNetworkSymbol::ShareKeepingGroup(UndoMemory& memory) const
{
    if (typeid(*this) != typeid(CNetworkSymbol))
        return CDiagramEntity::ShareKeepingGroup(memory);
    // The copy holds what this symbol holds: the class, the texts and the properties are the same.
    std::shared_ptr<CNetworkSymbol> copy = memory.Make<CNetworkSymbol>(GetMemorySize(), *this, CopyKey());
    FinishCopy(*copy);
    return copy;
}

void CNetworkSymbol::FinishCopy(CNetworkSymbol& copy) const
{
    // The counter moves on as CloneEntity moves it.
    SkipUniqueNames(1);
    // As CopyFrom ends: the limits apply to the bounds (which stay as they are within them), and
    // the place is the original's.
    if (!WithinSizeLimits(copy.GetRect(), copy.GetMinimumSize(), copy.GetMaximumSize()))
        copy.SetBounds(GetLeft(), GetTop(), GetRight(), GetBottom());
    copy.m_placed = m_placed;
}

void CNetworkSymbol::CopyFrom(const CDiagramEntity* source)
{
    CDiagramEntity::CopyFrom(source);
    if (auto* symbol = dynamic_cast<const CNetworkSymbol*>(source)) {
        SetSymbol(symbol->m_symbol);
        SetProperties(symbol->m_properties);
        SetPlaced(symbol->m_placed);
    }
}

std::unique_ptr<CNetworkSymbol> CNetworkSymbol::CreateFromData(std::string_view data)
{
    // The name comes from the record; the caller accounts for the name the counter would give.
    auto symbol = std::make_unique<CNetworkSymbol>(0, CString());
    std::string_view rest;
    if (!symbol->LoadFields(data, rest) || !symbol->LoadPicture(rest))
        return nullptr;
    return symbol;
}

void CNetworkSymbol::SetBounds(double left, double top, double right, double bottom)
{
    CDiagramEntity::SetBounds(left, top, right, bottom);
    SetPlaced(true);
}

CString CNetworkSymbol::GetProperty(const CString& key) const
{
    const CString* value = m_properties.Find(key);
    return value ? *value : CString();
}

void CNetworkSymbol::SetProperty(const CString& key, const CString& value)
{
    if (m_properties.Set(key, value))
        Changed();
}

void CNetworkSymbol::RemoveProperty(const CString& key)
{
    if (m_properties.Remove(key))
        Changed();
}

CString CNetworkSymbol::GetFirstAddress() const { return FirstAddress(GetProperty(PROPERTY_ADDRESS)); }

bool CNetworkSymbol::LoadFromRecord(const CString& record)
{
    CString rest = record;
    return LoadBaseRecord(rest) && LoadPicture(rest);
}

bool CNetworkSymbol::LoadPicture(std::string_view rest)
{
    // Only the first of the remaining fields counts; the rest is not cut apart.
    const std::string_view picture = rest.substr(0, rest.find(','));
    if (!IsFiniteRecordNumber(picture))
        return false;
    SetSymbol(ParseRecordInt(picture));
    return true;
}

CString CNetworkSymbol::SaveToRecord() const { return FormatRecord() + "," + FormatRecordInt(m_symbol) + ";"; }

CPoint CNetworkSymbol::GetLinkPoint() const
{
    CRect rect = GetRect();
    // Wide arithmetic: a map may hold edges at both ends of the int range, and the centre between
    // them always fits.
    return CPoint(static_cast<int>(rect.left + RectWidth(rect) / 2), static_cast<int>(rect.top + RectHeight(rect) / 2));
}

std::size_t CNetworkSymbol::GetMemorySize() const
{
    return CDiagramEntity::GetMemorySize() + sizeof(CNetworkSymbol) - sizeof(CDiagramEntity) + m_properties.HeapBytes();
}

void CNetworkSymbol::ShowPropertyDialog(CWnd* parent, bool show)
{
    if (show && !m_dlg) {
        m_dlg = std::make_unique<CPropertyDialog>();
        AttachPropertyDialog(m_dlg.get(), IDD_PROPERTY_DIALOG);
    }
    CDiagramEntity::ShowPropertyDialog(parent, show);
}
