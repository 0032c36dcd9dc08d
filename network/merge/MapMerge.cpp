// SPDX-License-Identifier: GPL-3.0-or-later
#include "network/merge/MapMerge.h"

#include <algorithm>
#include <functional>
#include <unordered_map>
#include <unordered_set>

namespace {

struct SymbolKey {
    CString operator()(const PlainSymbol& symbol) const { return symbol.name; }
};

struct LinkKey {
    CString operator()(const PlainLink& link) const
    {
        // A name holds no ",", so the pair joined by one is unique.
        auto [first, second] = std::minmax(link.from, link.to);
        return first + "," + second;
    }
};

template <typename Item>
using ByKey = std::unordered_map<CString, const Item*>;

// The last item of each key, as the map finds symbols by name.
template <typename Item, typename Key>
ByKey<Item> Index(const std::vector<Item>& items, Key key)
{
    ByKey<Item> index;
    index.reserve(items.size());
    for (const Item& item : items)
        index[key(item)] = &item;
    return index;
}

template <typename Item>
const Item* Find(const ByKey<Item>& index, const CString& key)
{
    auto it = index.find(key);
    return it == index.end() ? nullptr : it->second;
}

bool Same(const auto* a, const auto* b) { return a == b || (a && b && *a == *b); }

// A link drawn the other way round, its end labels with its ends, is the same link.
PlainLink Forward(const PlainLink& link)
{
    if (link.from <= link.to)
        return link;
    return {link.to, link.from, link.label, link.toEnd, link.fromEnd};
}

bool Same(const PlainLink* a, const PlainLink* b) { return a == b || (a && b && Forward(*a) == Forward(*b)); }

// What both sides did to one thing, as a word for the conflict line.
std::string Change(const auto* base, const auto* side)
{
    if (!side)
        return "deleted";
    return base ? "changed" : "added";
}

// The merged version of one thing, or none for a thing the merge deletes; a conflict line when
// the sides disagree.
template <typename Item>
const Item* MergeOne(const Item* base, const Item* ours, const Item* theirs, const std::string& what,
                     std::vector<std::string>& conflicts)
{
    if (Same(ours, theirs) || Same(base, theirs))
        return ours;
    if (Same(base, ours))
        return theirs;
    conflicts.push_back("conflict: " + what + " " + Change(base, ours) + " in ours, " + Change(base, theirs) +
                        " in theirs; ours kept");
    return ours;
}

template <typename Item, typename Key>
std::vector<Item> MergeList(const std::vector<Item>& base, const std::vector<Item>& ours, const std::vector<Item>& theirs,
                            Key key, const std::function<std::string(const Item&)>& describe,
                            std::vector<std::string>& conflicts)
{
    const ByKey<Item> baseIndex = Index(base, key);
    const ByKey<Item> ourIndex = Index(ours, key);
    const ByKey<Item> theirIndex = Index(theirs, key);
    std::vector<Item> merged;
    merged.reserve(std::max(ours.size(), theirs.size()));
    std::unordered_set<CString> done;
    auto mergeKey = [&](const Item& item) {
        const CString k = key(item);
        if (!done.insert(k).second)
            return;
        const Item* ourItem = Find(ourIndex, k);
        if (const Item* result = MergeOne(Find(baseIndex, k), ourItem, Find(theirIndex, k), describe(ourItem ? *ourItem : item),
                                          conflicts))
            merged.push_back(*result);
    };
    for (const Item& item : ours)
        mergeKey(item);
    for (const Item& item : theirs)
        mergeKey(item);
    // What both sides deleted needs no look; what one side deleted and the other changed does.
    for (const Item& item : base)
        mergeKey(item);
    return merged;
}

std::string Quoted(const CString& text) { return "\"" + text + "\""; }

// The side's links, with the base's links back that the side deleted only with a symbol the merge
// keeps (a conflict kept the other side's symbol): they were never deleted for their own sake.
std::vector<PlainLink> LinksAsMeant(const PlainMap& base, const PlainMap& side, const std::unordered_set<CString>& kept)
{
    std::unordered_set<CString> sideNames;
    for (const PlainSymbol& symbol : side.symbols)
        sideNames.insert(symbol.name);
    std::unordered_set<CString> sideLinks;
    for (const PlainLink& link : side.links)
        sideLinks.insert(LinkKey{}(link));
    std::vector<PlainLink> links = side.links;
    for (const PlainLink& link : base.links) {
        const bool endDeleted = !sideNames.contains(link.from) || !sideNames.contains(link.to);
        if (endDeleted && kept.contains(link.from) && kept.contains(link.to) && !sideLinks.contains(LinkKey{}(link)))
            links.push_back(link);
    }
    return links;
}

}

MapMergeResult MergeMaps(const PlainMap& base, const PlainMap& ours, const PlainMap& theirs)
{
    MapMergeResult result;
    std::vector<std::string>& conflicts = result.conflicts;
    const CSize* paper = MergeOne(&base.paper, &ours.paper, &theirs.paper, "paper", conflicts);
    result.map.paper = *paper;
    result.map.symbols = MergeList<PlainSymbol>(
        base.symbols, ours.symbols, theirs.symbols, SymbolKey{},
        [](const PlainSymbol& symbol) { return "symbol " + symbol.name + " (" + Quoted(symbol.title) + ")"; }, conflicts);
    std::unordered_set<CString> kept;
    for (const PlainSymbol& symbol : result.map.symbols)
        kept.insert(symbol.name);
    std::vector<PlainLink> links = MergeList<PlainLink>(
        base.links, LinksAsMeant(base, ours, kept), LinksAsMeant(base, theirs, kept), LinkKey{},
        [](const PlainLink& link) { return "link " + link.from + "-" + link.to; }, conflicts);
    // Only an end whose symbol the merge deleted counts: a link the maps had without its symbol
    // stays as it was.
    std::unordered_set<CString> deleted;
    for (const PlainMap* side : {&base, &ours, &theirs})
        for (const PlainSymbol& symbol : side->symbols)
            if (!kept.contains(symbol.name))
                deleted.insert(symbol.name);
    for (PlainLink& link : links) {
        if (!deleted.contains(link.from) && !deleted.contains(link.to))
            result.map.links.push_back(std::move(link));
        else
            conflicts.push_back("conflict: link " + link.from + "-" + link.to + " joins a symbol the merge deletes; dropped");
    }
    return result;
}
