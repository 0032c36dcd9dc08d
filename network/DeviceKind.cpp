// SPDX-License-Identifier: GPL-3.0-or-later
#include "network/DeviceKind.h"

#include <algorithm>
#include <cctype>
#include <iterator>

namespace {

// One number with one name. In kKinds each number and each name stands once, so that table can be
// read both ways.
struct Kind {
    int picture;
    const char* name;
};

// The picture numbers are those of the file's symbol record.
constexpr Kind kKinds[] = {
    {143, "server"},   {139, "client"},   {142, "printer"}, {140, "hub"},
    {138, "modem"},    {141, "internet"}, {144, "router"},  {145, "switch"},
    {146, "firewall"}, {147, "wireless access point"},      {148, "storage"},
    {149, "laptop"},   {150, "IP phone"}, {151, "virtual machine"},
};

// Numbers repeat here (148 is both "nas" and "san"), so this table is read only from name to
// number; DeviceKindName never returns a short form.
constexpr Kind kShortForms[] = {
    {147, "ap"}, {147, "wap"}, {148, "nas"}, {148, "san"}, {151, "vm"}, {150, "phone"}, {139, "pc"},
};

// The sizes are compared first because std::equal reads as many characters of b as a has. The
// bytes go in as unsigned char since std::tolower is undefined for most negative values.
bool SameLetters(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
               return std::tolower(x) == std::tolower(y);
           });
}

std::string_view Trimmed(std::string_view text)
{
    const auto space = [](unsigned char c) { return std::isspace(c) != 0; };
    while (!text.empty() && space(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && space(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return text;
}

}

const char* DeviceKindName(int picture)
{
    const auto* kind = std::find_if(std::begin(kKinds), std::end(kKinds), [&](const Kind& k) { return k.picture == picture; });
    return kind == std::end(kKinds) ? "" : kind->name;
}

// " WAP " is trimmed to "WAP", matches no full name, then meets "wap" among the short forms and
// gives 147.
int DeviceKindFromName(std::string_view name)
{
    name = Trimmed(name);
    for (const Kind& kind : kKinds)
        if (SameLetters(kind.name, name))
            return kind.picture;
    for (const Kind& kind : kShortForms)
        if (SameLetters(kind.name, name))
            return kind.picture;
    return 0;
}
