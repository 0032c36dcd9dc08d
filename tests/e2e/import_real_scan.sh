#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# tarnwick --import scan.xml --export out.map on a real nmap scan through a router namespace:
# one symbol per host and hop with its address, the hop links; importing the scan again into
# out.map changes no byte. The namespaces carry this script's process id and are removed on
# every exit; the scanner has no route out and names exact hosts of the documentation ranges.
. "$(dirname "$0")/headless.sh" "$@"
if [ "$(id -u)" != 0 ] || ! command -v ip >/dev/null || ! command -v nmap >/dev/null; then
  echo "SKIP: needs root, ip and nmap to scan hosts in network namespaces of its own"
  exit 77
fi
tag=twe2e$$
cleanup() { for n in s r t; do ip netns del "$tag$n" 2>/dev/null || true; done; }
trap cleanup EXIT INT TERM
ns() { local n=$1; shift; ip netns exec "$tag$n" "$@"; }
for n in s r t; do ip netns add "$tag$n" || { echo "SKIP: cannot make network namespaces"; exit 77; }; ns "$n" ip link set lo up; done
ip link add "${tag}s0" type veth peer name "${tag}r0"
ip link set "${tag}s0" netns "${tag}s"; ip link set "${tag}r0" netns "${tag}r"
ip link add "${tag}r1" type veth peer name "${tag}t0"
ip link set "${tag}r1" netns "${tag}r"; ip link set "${tag}t0" netns "${tag}t"
ns s ip addr add 192.0.2.1/24 dev "${tag}s0";      ns s ip link set "${tag}s0" up
ns r ip addr add 192.0.2.254/24 dev "${tag}r0";    ns r ip link set "${tag}r0" up
ns r ip addr add 198.51.100.254/24 dev "${tag}r1"; ns r ip link set "${tag}r1" up
ns t ip addr add 198.51.100.10/24 dev "${tag}t0";  ns t ip link set "${tag}t0" up
ns r sysctl -qw net.ipv4.ip_forward=1
ns s ip route add 198.51.100.0/24 via 192.0.2.254
ns t ip route add 192.0.2.0/24 via 198.51.100.254
ns s nmap -n -Pn -p 22,80 --max-retries 1 --host-timeout 20s --traceroute -oX "$work/scan.xml" \
  192.0.2.254 198.51.100.10 >/dev/null || fail "nmap failed"

env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$tarnwick" --import "$work/scan.xml" --export "$work/out.map" \
  2>"$work/err" || fail "the import failed: $(cat "$work/err")"
[ "$(cat "$work/err")" = "3 devices added, 0 updated, 2 links added" ] || fail "summary: $(cat "$work/err")"
for address in 192.0.2.254 198.51.100.10; do
  grep -q "network_symbol_property:[0-9]*,address,$address;" "$work/out.map" || fail "no symbol at $address"
done
[ "$(grep -c '^network_link:' "$work/out.map")" -eq 2 ] || fail "expected the two hop links"

env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$tarnwick" --import "$work/scan.xml" --export "$work/again.map" \
  "$work/out.map" 2>"$work/err" || fail "the second import failed: $(cat "$work/err")"
[ "$(cat "$work/err")" = "0 devices added, 0 updated, 0 links added" ] || fail "second summary: $(cat "$work/err")"
cmp "$work/out.map" "$work/again.map" || fail "importing the scan again changed the map"
echo "import of a real scan: ok"
