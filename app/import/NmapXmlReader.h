// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class ImportSource;
class NmapNetwork;

// Reads an nmap XML scan (nmap -oX), or several written one after the other into one file, host
// by host into the network, never holding more than one host. Early sightings (hosthint) are
// skipped; a scan cut short is refused whole.
void ReadNmapXml(ImportSource& source, NmapNetwork& network);
