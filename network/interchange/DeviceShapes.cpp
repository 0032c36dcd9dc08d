// SPDX-License-Identifier: GPL-3.0-or-later
#include "network/interchange/DeviceShapes.h"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <string>

#include "network/DeviceKind.h"

namespace {

struct Shape {
    int picture;
    std::string_view name;
};

constexpr Shape kShapes[] = {
    {138, "mxgraph.cisco.modems_and_phones.cable_modem"},
    {139, "mxgraph.cisco.computers_and_peripherals.pc"},
    {140, "mxgraph.cisco.hubs_and_gateways.hub"},
    {141, "mxgraph.cisco.storage.cloud"},
    {142, "mxgraph.cisco.computers_and_peripherals.printer"},
    {143, "mxgraph.cisco.servers.fileserver"},
    {144, "mxgraph.cisco.routers.router"},
    {145, "mxgraph.cisco.switches.workgroup_switch"},
    {146, "mxgraph.cisco.security.firewall"},
    {147, "mxgraph.cisco.wireless.access_point"},
    {148, "mxgraph.cisco.storage.fc_storage"},
    {149, "mxgraph.cisco.computers_and_peripherals.laptop"},
    {150, "mxgraph.cisco.modems_and_phones.ip_phone"},
    {151, "mxgraph.cisco.servers.virtual_server"},
};

// Words of shape names, first match wins: a storage cloud is the internet, an IP phone no modem,
// a virtual server no server.
constexpr Shape kWords[] = {
    {141, "cloud"},     {141, "internet"},  {146, "firewall"}, {147, "access_point"}, {147, "wireless"},
    {151, "virtual"},   {149, "laptop"},    {150, "phone"},    {144, "router"},       {145, "switch"},
    {148, "storage"},   {148, "disk"},      {142, "printer"},  {140, "hub"},          {138, "modem"},
    {143, "server"},    {139, "pc"},        {139, "computer"}, {139, "workstation"},  {139, "desktop"},
};

// The value of "shape=" in a style, lower case; the style's first part when it is a bare name
// (draw.io writes some shapes so).
std::string ShapeName(std::string_view style)
{
    std::string_view name;
    std::size_t at = 0;
    while (at <= style.size()) {
        std::size_t end = std::min(style.find(';', at), style.size());
        std::string_view part = style.substr(at, end - at);
        if (part.starts_with("shape="))
            name = part.substr(6);
        else if (at == 0 && part.find('=') == std::string_view::npos)
            name = part;
        at = end + 1;
    }
    std::string lower(name);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

}

std::string_view DrawioShapeOf(int picture)
{
    const auto* shape = std::find_if(std::begin(kShapes), std::end(kShapes), [&](const Shape& s) { return s.picture == picture; });
    return shape == std::end(kShapes) ? kShapes[1].name : shape->name;
}

int PictureOfDrawioStyle(std::string_view style)
{
    const std::string name = ShapeName(style);
    // The shape's own name first: its library's may name other kinds ("modems_and_phones").
    const std::string_view own = std::string_view(name).substr(name.find_last_of('.') + 1);
    for (std::string_view part : {own, std::string_view(name)})
        for (const Shape& word : kWords)
            if (!part.empty() && part.find(word.name) != std::string_view::npos)
                return word.picture;
    return 0;
}

bool KindNameKeepsPicture(int picture)
{
    const std::string_view kind = DeviceKindName(picture);
    return !kind.empty() && DeviceKindFromName(kind) == picture;
}
