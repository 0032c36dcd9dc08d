// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the seed corpus of the fuzz harnesses: map files made with the program's own writer
// (small and large, every symbol picture, groups, links, link labels, properties, end labels,
// escaped titles) and the
// records cut from them, one folder per harness under the folder given as the only argument.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "model/CDiagramEntity.h"
#include "network/CNetworkEditorClipboardHandler.h"
#include "network/CNetworkEntityContainer.h"
#include "network/CNetworkSymbol.h"
#include "network/MapFile.h"
#include "network/NetworkConstants.h"

namespace {

namespace fs = std::filesystem;

const int kPictures[] = {SYMBOL_MODEM, SYMBOL_CLIENT, SYMBOL_HUB, SYMBOL_INTERNET, SYMBOL_PRINTER, SYMBOL_SERVER};

// Titles a user may type, the record's separators and line breaks among them.
const char* const kTitles[] = {"title",        "web server",  "db: primary; backup, cold", "line one\r\nline two",
                               "C:\\comma",    "100% & more", "",                          "caf\xe9 \xc3\xa9",
                               "lone\rcr",     "tab\there",   "  spaced  ",                "a,b,c,d,e,f,g,h"};

CNetworkSymbol* Place(CNetworkEntityContainer& map, int picture, double left, double top, double width, double height)
{
    auto symbol = std::make_unique<CNetworkSymbol>(picture);
    symbol->SetBounds(left, top, left + width, top + height);
    CNetworkSymbol* placed = symbol.get();
    map.Add(std::move(symbol));
    return placed;
}

void Write(const fs::path& file, const std::string& bytes)
{
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

std::string SmallMap()
{
    CNetworkEntityContainer map;
    map.SetPaperSize(CSize(800, 600));
    CNetworkSymbol* server = Place(map, SYMBOL_SERVER, 40, 40, 32, 44);
    server->SetTitle("web server");
    CNetworkSymbol* client = Place(map, SYMBOL_CLIENT, 200, 40, 32, 44);
    map.AddLink(std::make_unique<CNetworkLink>(server->GetName(), client->GetName()));
    return WriteMapFile(map);
}

// Every picture and title, groups, links between neighbours and across the map, a link to a
// symbol that is gone, a second copy pasted from the clipboard, fractional and negative edges.
std::string LargeMap()
{
    CNetworkEditorClipboardHandler clipboard;
    CNetworkEntityContainer map;
    map.SetClipboardHandler(&clipboard);
    map.SetPaperSize(CSize(2400, 1800));
    std::vector<CNetworkSymbol*> symbols;
    for (int i = 0; i < 120; ++i) {
        CNetworkSymbol* symbol = Place(map, kPictures[i % 6], (i % 12) * 90.25 - 20, (i / 12) * 70.5, 32 + i % 7 * 9, 44 + i % 5);
        symbol->SetTitle(kTitles[i % std::size(kTitles)]);
        symbols.push_back(symbol);
    }
    for (std::size_t i = 1; i < symbols.size(); ++i)
        map.AddLink(std::make_unique<CNetworkLink>(symbols[i - 1]->GetName(), symbols[i]->GetName()));
    for (std::size_t i = 0; i + 37 < symbols.size(); i += 11)
        map.AddLink(std::make_unique<CNetworkLink>(symbols[i + 37]->GetName(), symbols[i]->GetName()));
    for (int i = 0; i < 12; ++i)
        symbols[i]->Select(true);
    map.GroupSelected();
    map.CopySelected();
    map.UnselectAll();
    map.Paste();
    map.UnselectAll();
    map.Remove(symbols[60]);
    return WriteMapFile(map);
}

std::string EscapedTitlesMap()
{
    CNetworkEntityContainer map;
    map.SetPaperSize(CSize(640, 480));
    int i = 0;
    for (const char* title : kTitles) {
        CNetworkSymbol* symbol = Place(map, kPictures[i % 6], 10.0 + 50 * i, 10.5, 40, 60);
        symbol->SetTitle(title);
        ++i;
    }
    return WriteMapFile(map);
}

// Links with labels (escaped ones among them), one without, one link twice in both directions.
std::string LabelledMap()
{
    CNetworkEntityContainer map;
    map.SetPaperSize(CSize(800, 600));
    std::vector<CNetworkSymbol*> symbols;
    for (int i = 0; i < 5; ++i)
        symbols.push_back(Place(map, kPictures[i], 40.0 + 150 * i, 40, 32, 44));
    for (int i = 1; i < 5; ++i)
        map.AddLink(std::make_unique<CNetworkLink>(symbols[i - 1]->GetName(), symbols[i]->GetName(), kTitles[i]));
    map.AddLink(std::make_unique<CNetworkLink>(symbols[4]->GetName(), symbols[0]->GetName()));
    map.AddLink(std::make_unique<CNetworkLink>(symbols[1]->GetName(), symbols[0]->GetName()));
    map.SetLinkLabel(map.GetLinkAt(0), "1 Gbit/s");
    return WriteMapFile(map);
}

// Symbols with properties (escaped keys and values among them) and links with end labels, one
// end of one empty.
std::string DevicesMap()
{
    CNetworkEntityContainer map;
    map.SetPaperSize(CSize(800, 600));
    std::vector<CNetworkSymbol*> symbols;
    for (int i = 0; i < 4; ++i) {
        CNetworkSymbol* symbol = Place(map, 144 + i, 40.0 + 150 * i, 40, 32, 44);
        symbol->SetProperty("address", "192.0.2." + std::to_string(i + 1) + ", 2001:db8::" + std::to_string(i + 1));
        symbol->SetProperty("mac", "52:54:00:00:00:0" + std::to_string(i));
        symbol->SetProperty(kTitles[i + 1], kTitles[i + 2]);
        symbols.push_back(symbol);
    }
    for (int i = 1; i < 4; ++i)
        map.AddLink(std::make_unique<CNetworkLink>(symbols[i - 1]->GetName(), symbols[i]->GetName(), kTitles[i]));
    map.SetLinkLabels(map.GetLinkAt(0), {"Gi0/1", "trunk", "Gi0/24"});
    map.SetLinkLabels(map.GetLinkAt(1), {"", "", kTitles[2]});
    return WriteMapFile(map);
}

std::vector<std::string> Lines(const std::string& file)
{
    std::vector<std::string> lines;
    for (std::string_view line : SplitMapFileLines(file))
        lines.emplace_back(line);
    return lines;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s CORPUS_FOLDER\n", argv[0]);
        return 2;
    }
    const fs::path corpus = argv[1];
    const std::string small = SmallMap();
    const std::string large = LargeMap();
    const std::string escaped = EscapedTitlesMap();
    const std::string labelled = LabelledMap();
    const std::string devices = DevicesMap();

    const fs::path maps = corpus / "MapFile";
    Write(maps / "empty.map", "");
    Write(maps / "small.map", small);
    Write(maps / "large.map", large);
    Write(maps / "escaped-titles.map", escaped);
    Write(maps / "labelled.map", labelled);
    Write(maps / "devices.map", devices);
    // Properties and end labels first, for a symbol and a link that are not there, and swapped.
    std::string devicesFirst;
    for (const std::string& line : Lines(devices))
        devicesFirst.insert(0, line + "\r\n");
    Write(maps / "devices-first.map", devicesFirst + "network_symbol_property:nobody,os,x;\r\nnetwork_link_ends:nobody,0,a,b;\r\n");
    // Labels first, for a link that is not there, twice, and after a reader dropped them all.
    std::vector<std::string> labelledLines = Lines(labelled);
    std::string labelsFirst;
    for (std::size_t i = labelledLines.size(); i-- > 0;)
        labelsFirst += labelledLines[i] + "\r\n";
    Write(maps / "labels-first.map", labelsFirst + "network_link_label:nobody,0,gone;\r\n" + labelledLines.back() + "\r\n");
    std::string dropped;
    for (const std::string& line : labelledLines)
        if (line.rfind("network_link_label:", 0) != 0)
            dropped += line + "\r\n";
    Write(maps / "labels-dropped.map", dropped);
    // The same small map as another editor may leave it: LF or CR line ends, lines reordered,
    // white space around tags, no final line end.
    std::string lf = small;
    std::erase(lf, '\r');
    Write(maps / "lf-line-ends.map", lf);
    std::string cr = small;
    std::erase(cr, '\n');
    Write(maps / "cr-line-ends.map", cr);
    std::vector<std::string> lines = Lines(small);
    Write(maps / "reordered.map", lines[3] + "\r\n " + lines[1] + " \r\n" + lines[2] + "\r\nbasic:1,2,3,4,t,n,0;\r\n" + lines[0]);
    // The drawing harness reads its zoom from the first byte.
    for (const fs::directory_entry& entry : fs::directory_iterator(maps))
        for (char zoom : {'0', '1', '2', '3', '4', '5'}) {
            std::ifstream in(entry.path(), std::ios::binary);
            std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            if (zoom == '0' || entry.path().filename() == "small.map")
                Write(corpus / "MapDrawing" / (zoom + ("-" + entry.path().filename().string())), zoom + bytes);
        }

    int index = 0;
    for (const std::string& line : Lines(large + escaped)) {
        const std::string name = std::to_string(index++) + ".rec";
        if (line.rfind("paper:", 0) == 0) {
            Write(corpus / "PaperRecord" / name, line);
        } else if (line.rfind("network_link:", 0) == 0) {
            if (index % 9 == 0)
                Write(corpus / "LinkRecord" / name, line);
        } else if (index % 7 == 0 || line.find('\\') != std::string::npos) {
            Write(corpus / "SymbolRecord" / name, line);
            const std::string object = "basic" + line.substr(line.find(':'));
            Write(corpus / "ObjectRecord" / name, object);
            // The splitter's first byte chooses ":" (odd) or "," (even).
            Write(corpus / "FieldSplitter" / ("colon-" + name), "1" + line);
            Write(corpus / "FieldSplitter" / ("comma-" + name), "0" + line.substr(line.find(':') + 1));
        }
    }
    Write(corpus / "PaperRecord" / "spaced.rec", " paper : 800 , 600 ; ");
    Write(corpus / "PaperRecord" / "no-semicolon.rec", "paper:800,600");
    index = 0;
    for (const std::string& line : labelledLines)
        if (line.rfind("network_link_label:", 0) == 0)
            Write(corpus / "LinkLabelRecord" / ("label-" + std::to_string(index++) + ".rec"), line);
    Write(corpus / "LinkLabelRecord" / "spaced.rec", " network_link_label : 0,2,VLAN 10 ; ");
    Write(corpus / "LinkLabelRecord" / "no-semicolon.rec", "network_link_label:0,2,eth0");
    Write(corpus / "LinkLabelRecord" / "raw-comma.rec", "network_link_label:0,2,a,b;");
    Write(corpus / "LinkRecord" / "spaced.rec", " network_link : 0,2; ");
    Write(corpus / "LinkRecord" / "no-semicolon.rec", "network_link:0,2");
    Write(corpus / "SymbolRecord" / "seven-fields.rec", "network_symbol:1,2,3,4,t,n,0;");
    Write(corpus / "ObjectRecord" / "plain.rec", "basic:10.000000,20.000000,110.000000,70.000000,A\\comma B,7,0;");

    index = 0;
    for (const char* title : kTitles)
        Write(corpus / "RecordText" / ("title-" + std::to_string(index++) + ".txt"), title);
    for (const char* number : {"12abc", "-7", "3.5e1x", " +0x1p4", "-0.000000", "1e400", "nan", "99999999999"})
        Write(corpus / "RecordText" / ("number-" + std::to_string(index++) + ".txt"), number);
    return 0;
}
