// SPDX-License-Identifier: GPL-3.0-or-later
#include "network/MapFileChunks.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <iterator>
#include <memory>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

#include "model/RecordText.h"
#include "network/CNetworkEntityContainer.h"
#include "network/CNetworkSymbol.h"
#include "network/MapFileLines.h"
#include "network/MapFileRead.h"
#include "network/PropertyRecord.h"
#include "network/TaggedRecord.h"
#include "network/UniqueName.h"
#include "network/WorkerPool.h"

namespace {

// What the lines of one chunk hold, in file order.
struct ChunkRecords {
    std::optional<CSize> paper;  // of the chunk's last paper record
    std::vector<std::unique_ptr<CNetworkSymbol>> symbols;
    MapFileLinks links;
    std::size_t taken = 0;
    // Names the one-thread reader would take from the counter, which the symbols here did not: it
    // makes a symbol for every line that is no paper record before it knows the line is not one;
    // property and ends lines alone go straight to their readers.
    std::size_t unnamed = 0;
    // Of the symbols' names and the links' ends.
    std::int64_t largestName = -1;
};

// The reader of one record kind: takes the data part of a line whose tag is its own.
using RecordReader = bool (*)(std::string_view data, ChunkRecords& records);

bool ReadPaper(std::string_view data, ChunkRecords& records)
{
    CSize paper;
    if (!CDiagramEntityContainer::ReadPaperData(data, paper))
        return false;
    records.paper = paper;
    return true;
}

bool ReadSymbol(std::string_view data, ChunkRecords& records)
{
    std::unique_ptr<CNetworkSymbol> symbol = CNetworkSymbol::CreateFromData(data);
    if (!symbol)
        return false;
    records.largestName = std::max(records.largestName, PassedNameNumber(symbol->GetName()));
    records.symbols.push_back(std::move(symbol));
    return true;
}

// A link, label or ends record: each is a link object, kept in its list until the file is read.
template <bool (CNetworkLink::*Load)(std::string_view), std::vector<std::unique_ptr<CNetworkLink>> MapFileLinks::*List>
bool ReadLinkRecord(std::string_view data, ChunkRecords& records)
{
    auto link = std::make_unique<CNetworkLink>();
    if (!((*link).*Load)(WithoutRecordEnd(data)))
        return false;
    if constexpr (List == &MapFileLinks::links)
        records.largestName = std::max({records.largestName, PassedNameNumber(link->m_from), PassedNameNumber(link->m_to)});
    (records.links.*List).push_back(std::move(link));
    return true;
}

bool ReadProperty(std::string_view data, ChunkRecords& records)
{
    PropertyRecord property;
    if (!property.LoadData(WithoutRecordEnd(data)))
        return false;
    records.links.properties.Add(std::move(property));
    return true;
}

struct TaggedReader {
    std::string_view tag;
    RecordReader read;
    // Whether the one-thread reader offers lines of this tag to the symbol factory (which takes a
    // name from the counter) when the readers before it do not take them.
    bool triesSymbol;
};

// One entry per record kind of the file; a new kind is one more entry.
constexpr TaggedReader kReaders[] = {
    {"paper", ReadPaper, true},
    {"network_symbol", ReadSymbol, true},
    {"network_link", ReadLinkRecord<&CNetworkLink::LoadFromData, &MapFileLinks::links>, true},
    {"network_link_label", ReadLinkRecord<&CNetworkLink::LoadLabelFromData, &MapFileLinks::labels>, true},
    {"network_symbol_property", ReadProperty, false},
    {"network_link_ends", ReadLinkRecord<&CNetworkLink::LoadEndsFromData, &MapFileLinks::ends>, false},
};

// Every reader wants exactly one ":" and compares the trimmed text before it with its tag, so
// the tag alone tells which of them can take the line.
void ReadLine(std::string_view line, ChunkRecords& records)
{
    const std::size_t colon = line.find(':');
    const bool oneColon = colon != std::string_view::npos && line.find(':', colon + 1) == std::string_view::npos;
    const std::string_view tag = oneColon ? TrimRecordView(line.substr(0, colon)) : std::string_view();
    const auto reader = std::find_if(std::begin(kReaders), std::end(kReaders),
                                     [&](const TaggedReader& entry) { return oneColon && entry.tag == tag; });
    const bool taken = reader != std::end(kReaders) && reader->read(TrimRecordView(line.substr(colon + 1)), records);
    records.taken += taken ? 1 : 0;
    const bool named = reader == std::end(kReaders) || (reader->triesSymbol && !(taken && reader->read == ReadPaper));
    records.unnamed += named ? 1 : 0;
}

// The chunks of whole lines: each ends after a line end, the last one at the end of the file.
std::vector<std::string_view> Chunks(std::string_view bytes, std::size_t chunkBytes)
{
    const char end = MapFileLineEnd(bytes);
    std::vector<std::string_view> chunks;
    while (!bytes.empty()) {
        std::size_t size = bytes.size();
        if (chunkBytes < size) {
            const void* found = std::memchr(bytes.data() + chunkBytes, end, size - chunkBytes);
            if (found)
                size = static_cast<std::size_t>(static_cast<const char*>(found) - bytes.data()) + 1;
        }
        chunks.push_back(bytes.substr(0, size));
        bytes.remove_prefix(size);
    }
    return chunks;
}

}

int MapFileReadingThreads() { return static_cast<int>(std::max(1u, std::thread::hardware_concurrency())); }

std::size_t ReadMapFileInChunks(CNetworkEntityContainer& map, std::string_view bytes, std::size_t chunkBytes,
                                int threads)
{
    const char end = MapFileLineEnd(bytes);
    const std::vector<std::string_view> chunks = Chunks(bytes, std::max<std::size_t>(chunkBytes, 1));
    std::vector<ChunkRecords> records(chunks.size());
    const auto done = std::make_unique<std::atomic<bool>[]>(chunks.size());
    std::atomic<std::size_t> next = 0;
    // Reads the next chunk nobody has taken yet; false once all are taken.
    const auto readNext = [&] {
        const std::size_t chunk = next++;
        if (chunk >= chunks.size())
            return false;
        ForEachMapFileLine(chunks[chunk], end, [&](std::string_view line) { ReadLine(line, records[chunk]); });
        done[chunk].store(true, std::memory_order_release);
        done[chunk].notify_all();
        return true;
    };

    map.Reset();
    map.RemoveAllLinks();
    std::size_t taken = 0;
    std::size_t unnamed = 0;
    std::int64_t largestName = -1;
    MapFileLinks read;
    // The chunks join the map in file order as soon as they are read, while the helpers read on;
    // the joining thread reads chunks itself while the next to join is not ready.
    const auto join = [&] {
        for (std::size_t i = 0; i < chunks.size(); ++i) {
            while (!done[i].load(std::memory_order_acquire))
                if (!readNext())
                    done[i].wait(false, std::memory_order_acquire);
            ChunkRecords chunk = std::move(records[i]);
            taken += chunk.taken;
            unnamed += chunk.unnamed;
            largestName = std::max(largestName, chunk.largestName);
            if (chunk.paper)
                map.SetPaperSize(*chunk.paper);
            for (auto& symbol : chunk.symbols)
                map.Add(std::move(symbol));
            for (auto list : {&MapFileLinks::links, &MapFileLinks::labels, &MapFileLinks::ends})
                (read.*list).insert((read.*list).end(), std::make_move_iterator((chunk.links.*list).begin()),
                                    std::make_move_iterator((chunk.links.*list).end()));
            read.properties.Append(std::move(chunk.links.properties));
        }
    };
    auto part = [&](std::size_t part) {
        if (part == 0)
            join();
        else
            while (readNext()) {
            }
    };
    const int parts = std::clamp<int>(threads, 1, static_cast<int>(chunks.size()));
    WorkerPool::Shared().Run(static_cast<std::size_t>(parts), part);
    SkipUniqueNames(unnamed);
    return taken - FinishMapFileRead(map, read, largestName);
}
