// SPDX-License-Identifier: GPL-3.0-or-later
// Long seeded random sequences of what a user does on two maps that share one clipboard, driven
// through the container, symbol, clipboard and map file operations the canvas uses (taking the
// snapshots where the canvas takes them). After every step the maps must be sound: see
// CheckInvariants. A failure names the seed and the step, so the run can be repeated.
//
// Longer runs, from the build folder:
//   TARNWICK_RANDOM_STEPS=200000 TARNWICK_RANDOM_SEED=7 tests/test_network --gtest_filter='RandomEdit*'

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "network/CNetworkEditorClipboardHandler.h"
#include "network/CNetworkEntityContainer.h"
#include "network/CNetworkSymbol.h"
#include "network/MapFile.h"
#include "network/NetworkConstants.h"
#include "network/NetworkResources.h"
#include "platform/CWnd.h"
#include "tests/network/IndexOracle.h"
#include "tests/support/FakeWindowHost.h"
#include "tests/support/FakeWindowSystem.h"

namespace {

unsigned long EnvironmentNumber(const char* name, unsigned long fallback)
{
    const char* text = std::getenv(name);
    return text && *text ? std::strtoul(text, nullptr, 10) : fallback;
}

// Titles with the record's separators, line breaks and escape-like words in them.
const char* const kTitles[] = {"title", "a:b;c,d", "two\r\nlines", "back\\slash", "\\comma", "caf\xe9", "", "lone\rcr"};
// What a user may paste into the title dialog: line breaks of every kind among the rest.
const char* const kTypedTitles[] = {"web\nserver", "two\r\nlines", "lone\rcr", "a:b;c,d\n", "\n\r\n\r", "caf\xc3\xa9",
                                    "", "\\newline", "title"};

using Names = std::set<CString>;

Names SymbolNames(const CNetworkEntityContainer& map)
{
    Names names;
    for (int i = 0; CDiagramEntity* entity = map.GetAt(i); ++i)
        names.insert(entity->GetName());
    return names;
}

// The link ends of the map that name one of its symbols.
Names LinkedNames(const CNetworkEntityContainer& map)
{
    const Names symbols = SymbolNames(map);
    Names linked;
    for (const auto& link : map.GetLinks())
        for (const CString& end : {link->m_from, link->m_to})
            if (symbols.count(end))
                linked.insert(end);
    return linked;
}

std::vector<CDiagramEntity*> Selected(const CNetworkEntityContainer& map)
{
    std::vector<CDiagramEntity*> selected;
    for (int i = 0; CDiagramEntity* entity = map.GetAt(i); ++i)
        if (entity->IsSelected())
            selected.push_back(entity);
    return selected;
}

class RandomEditSession {
public:
    explicit RandomEditSession(unsigned long seed) : m_random(seed), m_areas(seed)
    {
        RegisterNetworkResources();
        m_canvas.Create(nullptr, "canvas", WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300), nullptr, 1);
        for (int which = 0; which < 2; ++which) {
            m_maps[which] = NewMap();
            Rebase(which, FormatMapFile(*m_maps[which]));
        }
    }

    // One random user action; its name, for the failure message.
    const char* Step()
    {
        const int which = Pick(2);
        CNetworkEntityContainer& map = *m_maps[which];
        const bool crowded = map.GetSize() > 20;
        // Weights: placing keeps the maps populated, the rest mix freely.
        switch (Weighted({crowded ? 0.0 : 12.0, 6, 5, 4, 3, 2, 2, 5, 3, 3, 3, 4, 3, 3, 3, 2, 6, 4, 4, 2, 3, 4, 1})) {
        case 0: Place(which); return "place";
        case 1: Click(map); return "click";
        case 2: ControlClick(map); return "control-click";
        case 3: Edit(which, [&] { map.RemoveSelected(); }); return "delete";
        case 4: Move(which); return "move";
        case 5: Resize(which); return "resize";
        case 6: Align(which); return "align";
        case 7: Edit(which, [&] { map.GroupSelected(); map.SetModified(true); }); return "group";
        case 8: Edit(which, [&] { map.UngroupSelected(); map.SetModified(true); }); return "ungroup";
        case 9: Link(which); return "link";
        case 10: BreakLink(which); return "break link";
        case 11: Cut(which); return "cut";
        case 12: Edit(which, [&] { map.CopySelected(); }); return "copy";
        case 13: Paste(which); return "paste here";
        case 14: Paste(1 - which); return "paste into the other map";
        case 15: ObjectCommand(which); return "object command";
        case 16: Undo(which); return "undo";
        case 17: Redo(which); return "redo";
        case 18: Save(which); return "save";
        case 19: SaveThenLoad(which); return "save then load";
        case 20: TitleDialog(map); return "title dialog";
        case 21: Label(which); return "link label";
        default: Close(which); return "close and reopen";
        }
    }

    // What must hold after every step; the state the next step's checks compare with is then
    // remembered.
    void CheckInvariants()
    {
        Names everyName;
        for (int which = 0; which < 2; ++which) {
            SCOPED_TRACE(which == 0 ? "first map" : "second map");
            const CNetworkEntityContainer& map = *m_maps[which];
            const CString bytes = FormatMapFile(map);

            // One object snapshot, one link snapshot and one saved file per snapshot taken: the
            // undo checks compare them. Likewise for every state on the redo side.
            EXPECT_EQ(map.GetUndoCount(), static_cast<int>(m_saved[which].size()));
            EXPECT_EQ(map.GetRedoCount(), static_cast<int>(m_redone[which].size()));

            // Every Place, Duplicate and Paste names its symbols afresh, across both maps.
            for (int i = 0; CDiagramEntity* entity = map.GetAt(i); ++i)
                EXPECT_TRUE(everyName.insert(entity->GetName()).second) << "name taken twice: " << entity->GetName();

            // No two links join the same two symbols.
            std::set<std::pair<CString, CString>> pairs;
            for (const auto& link : map.GetLinks())
                EXPECT_TRUE(pairs.insert(std::minmax(link->m_from, link->m_to)).second)
                    << "two links " << link->m_from << "-" << link->m_to;

            // Links hold names, not objects: a link end that named a symbol of the map before the
            // step still names one, unless that symbol was deleted with its links.
            const Names linked = LinkedNames(map);
            const Names symbols = SymbolNames(map);
            for (const auto& link : map.GetLinks())
                for (const CString& end : {link->m_from, link->m_to})
                    EXPECT_TRUE(symbols.count(end) || !m_linkedBefore[which].count(end))
                        << "the link " << link->m_from << "-" << link->m_to << " outlived its symbol " << end;

            if (bytes != m_bytesBefore[which]) {
                // A change of what would be saved marks the map modified.
                EXPECT_TRUE(map.IsModified()) << "changed but not marked modified";

                // Saving, loading and saving again gives the same bytes (checked once per file).
                CNetworkEntityContainer reloaded;
                ReadMapFile(reloaded, bytes);
                EXPECT_EQ(FormatMapFile(reloaded), bytes);
                EXPECT_EQ(LinkedNames(reloaded), linked);
            }
            // The map's indexes give what the walk over its objects and links gives.
            IndexOracle::ExpectIndexAgreesWithWalk(map, m_areas);
            Rebase(which, bytes);
            ProbeHistory(which, bytes);
        }
    }

    // Undoes every snapshot of both maps, checking each, then one more undo that must change
    // nothing; then the same with redo, all the way back.
    void UndoAndRedoEverything()
    {
        for (int which = 0; which < 2; ++which) {
            while (!m_saved[which].empty())
                Undo(which);
            Undo(which);
            while (!m_redone[which].empty())
                Redo(which);
            Redo(which);
        }
    }

private:
    int Pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(m_random); }
    double Offset(int low, int high) { return std::uniform_int_distribution<int>(low * 4, high * 4)(m_random) / 4.0; }

    int Weighted(std::initializer_list<double> weights) { return std::discrete_distribution<int>(weights)(m_random); }

    std::unique_ptr<CNetworkEntityContainer> NewMap()
    {
        auto map = std::make_unique<CNetworkEntityContainer>();
        map->SetClipboardHandler(&m_clipboard);
        map->SetPaperSize(CSize(800 + Pick(400), 600 + Pick(300)));
        return map;
    }

    CDiagramEntity* AnyObject(const CNetworkEntityContainer& map)
    {
        return map.GetSize() ? map.GetAt(Pick(map.GetSize())) : nullptr;
    }

    // The canvas takes a snapshot before each change it can undo; the file saved at that moment
    // is what the undo must bring back. A new snapshot ends the redo side.
    void Snapshot(int which)
    {
        m_saved[which].push_back(FormatMapFile(*m_maps[which]));
        m_redone[which].clear();
        m_maps[which]->Snapshot();
    }

    // Both sides of the history give back exactly the saved state next to the map, however much
    // the map changed since it was saved (so no change reached the shared copies), and the way
    // back gives back the map as it is. The modified flag is left as it was, so that the checks
    // of the next step still see what that step did to it.
    void ProbeHistory(int which, const CString& bytes)
    {
        CNetworkEntityContainer& map = *m_maps[which];
        const bool modified = map.IsModified();
        if (!m_saved[which].empty()) {
            map.Undo();
            EXPECT_EQ(FormatMapFile(map), m_saved[which].back()) << "undo of the probe";
            map.Redo();
            EXPECT_EQ(FormatMapFile(map), bytes) << "redo of the probe";
        }
        if (!m_redone[which].empty()) {
            map.Redo();
            EXPECT_EQ(FormatMapFile(map), m_redone[which].back()) << "redo of the probe";
            map.Undo();
            EXPECT_EQ(FormatMapFile(map), bytes) << "undo of the probe";
        }
        map.SetModified(modified);
    }

    template <class Change>
    void Edit(int which, Change change)
    {
        Snapshot(which);
        change();
    }

    void Place(int which)
    {
        const int pictures[] = {SYMBOL_MODEM, SYMBOL_CLIENT, SYMBOL_HUB, SYMBOL_INTERNET, SYMBOL_PRINTER, SYMBOL_SERVER};
        auto symbol = std::make_unique<CNetworkSymbol>(pictures[Pick(6)]);
        const double left = Offset(-10, 700);
        const double top = Offset(-10, 500);
        symbol->SetBounds(left, top, left + Offset(0, 80), top + Offset(0, 80));
        if (Pick(3) == 0)
            symbol->SetTitle(kTitles[Pick(std::size(kTitles))]);
        Edit(which, [&] {
            m_maps[which]->UnselectAll();
            symbol->Select(true);
            m_maps[which]->Add(std::move(symbol));
        });
    }

    void Click(CNetworkEntityContainer& map)
    {
        map.UnselectAll();
        if (CDiagramEntity* entity = AnyObject(map))
            entity->Select(true);
        if (Pick(8) == 0)
            map.SelectAll();
    }

    void ControlClick(CNetworkEntityContainer& map)
    {
        if (CDiagramEntity* entity = AnyObject(map))
            entity->Select(!entity->IsSelected());
    }

    void Move(int which)
    {
        std::vector<CDiagramEntity*> selected = Selected(*m_maps[which]);
        if (selected.empty())
            return;
        const double dx = Offset(-50, 50);
        const double dy = Offset(-50, 50);
        Edit(which, [&] {
            for (CDiagramEntity* entity : selected)
                entity->OffsetBounds(dx, dy);
            m_maps[which]->SetModified(true);
        });
    }

    void Resize(int which)
    {
        std::vector<CDiagramEntity*> selected = Selected(*m_maps[which]);
        if (selected.size() != 1)
            return;
        CDiagramEntity* entity = selected.front();
        Edit(which, [&] {
            entity->SetBounds(entity->GetLeft(), entity->GetTop(), entity->GetRight() + Offset(-40, 60),
                              entity->GetBottom() + Offset(-40, 60));
            if (Pick(4) == 0)
                entity->SetTitle(kTitles[Pick(std::size(kTitles))]);
            m_maps[which]->SetModified(true);
        });
    }

    // Left, right, top or bottom edges to those of the first selected object, or its size.
    void Align(int which)
    {
        std::vector<CDiagramEntity*> selected = Selected(*m_maps[which]);
        if (selected.size() < 2)
            return;
        const CDiagramEntity& reference = *selected.front();
        const int rule = Pick(5);
        Edit(which, [&] {
            for (CDiagramEntity* entity : selected) {
                const double width = entity->GetRight() - entity->GetLeft();
                const double height = entity->GetBottom() - entity->GetTop();
                const double left = reference.GetLeft();
                const double top = reference.GetTop();
                const double right = reference.GetRight();
                const double bottom = reference.GetBottom();
                switch (rule) {
                case 0: entity->SetBounds(left, entity->GetTop(), left + width, entity->GetBottom()); break;
                case 1: entity->SetBounds(right - width, entity->GetTop(), right, entity->GetBottom()); break;
                case 2: entity->SetBounds(entity->GetLeft(), top, entity->GetRight(), top + height); break;
                case 3: entity->SetBounds(entity->GetLeft(), bottom - height, entity->GetRight(), bottom); break;
                default:
                    entity->SetBounds(entity->GetLeft(), entity->GetTop(), entity->GetLeft() + right - left,
                                      entity->GetTop() + bottom - top);
                }
            }
            m_maps[which]->SetModified(true);
        });
    }

    void Link(int which)
    {
        CNetworkEntityContainer& map = *m_maps[which];
        if (!map.CanLink())
            return;
        Edit(which, [&] { EXPECT_TRUE(map.CreateLink(map.GetFirstSelectedSymbol(), map.GetSecondSelectedSymbol())); });
    }

    void BreakLink(int which)
    {
        CNetworkEntityContainer& map = *m_maps[which];
        if (!map.CanBreakLink())
            return;
        Edit(which, [&] { map.DeleteLink(map.FindLink(map.GetSelectedLinkFrom(), map.GetSelectedLinkTo())); });
        EXPECT_FALSE(map.CanBreakLink());
    }

    // A link's label, as the label dialog sets it (reached by a double-click near any line); an
    // empty title removes it. The file, undo and the clipboard carry it from then on.
    void Label(int which)
    {
        CNetworkEntityContainer& map = *m_maps[which];
        if (map.GetLinkCount() == 0)
            return;
        const int index = Pick(map.GetLinkCount());
        const CString label = kTitles[Pick(std::size(kTitles))];
        Edit(which, [&] { map.SetLinkLabel(map.GetLinkAt(index), label); });
        EXPECT_EQ(map.GetLinkAt(index)->m_label, label);
    }

    // The canvas's Cut: a snapshot for the copy and one for the deletion.
    void Cut(int which)
    {
        Edit(which, [&] { m_maps[which]->CopySelected(); });
        Edit(which, [&] { m_maps[which]->RemoveSelected(); });
    }

    void Paste(int which)
    {
        Edit(which, [&] {
            m_maps[which]->UnselectAll();
            m_maps[which]->Paste();
        });
        // The pasted links come last, each with the label of the link it was copied from.
        const NetworkLinkList& held = m_clipboard.GetLinks();
        const NetworkLinkList& links = m_maps[which]->GetLinks();
        ASSERT_GE(links.size(), held.size());
        for (std::size_t i = 0; i < held.size(); ++i)
            EXPECT_EQ(links[links.size() - held.size() + i]->m_label, held[i]->m_label) << "a pasted link's label";
    }

    // The object commands of one selected object: cut, copy, duplicate and the drawing order.
    void ObjectCommand(int which)
    {
        CNetworkEntityContainer& map = *m_maps[which];
        std::vector<CDiagramEntity*> selected = Selected(map);
        if (selected.empty())
            return;
        CDiagramEntity* entity = selected.front();
        const int command = Pick(7);
        Edit(which, [&] {
            switch (command) {
            case 0: map.Cut(entity); break;
            case 1: map.Copy(entity); break;
            case 2:
                map.Duplicate(entity);
                entity->Select(false);
                break;
            case 3: map.MoveUp(entity); break;
            case 4: map.MoveDown(entity); break;
            case 5: map.MoveToFront(entity); break;
            default: map.MoveToBack(entity);
            }
        });
    }

    // A double click opens the symbol's title dialog (no snapshot); the user types and presses
    // Enter, or Escape.
    void TitleDialog(CNetworkEntityContainer& map)
    {
        CDiagramEntity* entity = AnyObject(map);
        if (!entity)
            return;
        entity->ShowPropertyDialog(&m_canvas, true);
        FakeWindowHost* dialog = FakeWindowSystem::HostOf(*entity->GetPropertyDialog());
        ASSERT_NE(dialog, nullptr);
        if (Pick(3) != 0)
            dialog->SetDlgItemText(IDC_EDIT_TITLE, kTypedTitles[Pick(std::size(kTypedTitles))]);
        if (Pick(5) == 0)
            dialog->ClickCancel();
        else
            dialog->ClickOK();
    }

    // Undo gives back exactly the map that was saved when the snapshot was taken, groups and
    // links included; with no snapshot left it changes nothing.
    void Undo(int which)
    {
        CNetworkEntityContainer& map = *m_maps[which];
        CString expected = FormatMapFile(map);
        if (!m_saved[which].empty()) {
            m_redone[which].push_back(expected);
            expected = m_saved[which].back();
            m_saved[which].pop_back();
        }
        map.Undo();
        EXPECT_EQ(FormatMapFile(map), expected) << "undo";
    }

    // Redo gives back exactly the map the last undo replaced and marks it modified as that undo
    // did; with nothing to redo it changes nothing.
    void Redo(int which)
    {
        CNetworkEntityContainer& map = *m_maps[which];
        CString expected = FormatMapFile(map);
        const bool redoable = !m_redone[which].empty();
        if (redoable) {
            m_saved[which].push_back(expected);
            expected = m_redone[which].back();
            m_redone[which].pop_back();
        }
        const bool modified = map.IsModified();
        const bool hadObjects = map.GetSize() > 0;
        map.Redo();
        EXPECT_EQ(FormatMapFile(map), expected) << "redo";
        // As removing every object and adding each of the state again would.
        EXPECT_EQ(map.IsModified(), modified || (redoable && (hadObjects || map.GetSize() > 0)));
    }

    // The file is written and the map counts as saved; what follows must mark it modified again.
    void Save(int which)
    {
        m_files[which] = WriteMapFile(*m_maps[which]);
        EXPECT_FALSE(m_maps[which]->IsModified());
    }

    void SaveThenLoad(int which)
    {
        CNetworkEntityContainer& map = *m_maps[which];
        m_files[which] = WriteMapFile(map);
        EXPECT_FALSE(map.IsModified());
        ReadMapFile(map, m_files[which]);
        m_saved[which].clear();
        m_redone[which].clear();
        EXPECT_EQ(FormatMapFile(map), m_files[which]);
        EXPECT_FALSE(map.IsModified());
    }

    // The map's window closes while its symbols may still be on the clipboard; it is opened again
    // from its last saved file, or a new map takes its place.
    void Close(int which)
    {
        m_maps[which] = NewMap();
        m_saved[which].clear();
        m_redone[which].clear();
        if (Pick(2) == 0)
            ReadMapFile(*m_maps[which], m_files[which]);
        else
            m_files[which].clear();
        // Another map now: the next checks compare with it as it was opened.
        Rebase(which, FormatMapFile(*m_maps[which]));
    }

    void Rebase(int which, CString bytes)
    {
        m_bytesBefore[which] = std::move(bytes);
        m_linkedBefore[which] = LinkedNames(*m_maps[which]);
    }

    std::mt19937 m_random;
    // Apart from m_random, so that the areas asked about leave the run of steps as it was.
    std::mt19937 m_areas;
    // Declared before the windows it hosts: the canvas and the symbols' title dialogs.
    FakeWindowSystem m_windows;
    CWnd m_canvas;
    // Declared first, so that it outlives the maps it serves.
    CNetworkEditorClipboardHandler m_clipboard;
    std::unique_ptr<CNetworkEntityContainer> m_maps[2];
    std::vector<CString> m_saved[2];
    // The files of the states on the redo side, the next one to redo last.
    std::vector<CString> m_redone[2];
    CString m_files[2];
    CString m_bytesBefore[2];
    Names m_linkedBefore[2];
};

}  // namespace

TEST(RandomEditInvariant, TwoMapsSharingAClipboardStaySoundThroughLongRandomEditing)
{
    const unsigned long seed = EnvironmentNumber("TARNWICK_RANDOM_SEED", 20261222);
    const unsigned long steps = EnvironmentNumber("TARNWICK_RANDOM_STEPS", 2000);
    RandomEditSession session(seed);
    for (unsigned long step = 1; step <= steps; ++step) {
        SCOPED_TRACE("TARNWICK_RANDOM_SEED=" + std::to_string(seed) + ", step " + std::to_string(step));
        SCOPED_TRACE(session.Step());
        session.CheckInvariants();
        if (testing::Test::HasFailure())
            return;
    }
    session.UndoAndRedoEverything();
}
