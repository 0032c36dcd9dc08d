#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Records the small real scans and LLDP reports that the import tests read for their exact
# content. Run as root; every namespace and lldpd it starts is ended on every exit path.
# Traffic stays inside these namespaces: the scanner has no route out and names exact hosts
# from the documentation ranges.
set -euo pipefail
out=$(cd "$(dirname "$0")" && pwd)
tag=twrec$$
work=$(mktemp -d)
chmod 711 "$work"  # lldpcli runs as the lldpd user and must reach the sockets
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  for p in "${pids[@]}"; do wait "$p" 2>/dev/null || true; done
  for n in s r t1 t2 a b c; do ip netns del "$tag$n" 2>/dev/null || true; done
  [ -n "${KEEP:-}" ] || rm -rf "$work"
}
trap cleanup EXIT INT TERM

ns() { local n=$1; shift; ip netns exec "$tag$n" "$@"; }
pair() { # pair NS1 IF1 NS2 IF2
  ip link add "$tag$2" type veth peer name "$tag$4"
  ip link set "$tag$2" netns "$tag$1"; ip link set "$tag$4" netns "$tag$3"
  ns "$1" ip link set "$tag$2" up; ns "$3" ip link set "$tag$4" up
}
for n in s r t1 t2 a b c; do ip netns add "$tag$n"; ns "$n" ip link set lo up; done

# scanner - router - two targets, one subnet each.
pair s s0 r r0
pair r r1 t1 t10
pair r r2 t2 t20
ns s  ip addr add 192.0.2.1/24 dev "${tag}s0"
ns r  ip addr add 192.0.2.254/24 dev "${tag}r0"
ns r  ip addr add 198.51.100.254/24 dev "${tag}r1"
ns r  ip addr add 203.0.113.254/24 dev "${tag}r2"
ns t1 ip addr add 198.51.100.10/24 dev "${tag}t10"
ns t2 ip addr add 203.0.113.10/24 dev "${tag}t20"
ns r  sysctl -qw net.ipv4.ip_forward=1
ns s  ip route add 198.51.100.0/24 via 192.0.2.254
ns s  ip route add 203.0.113.0/24 via 192.0.2.254
ns t1 ip route add 192.0.2.0/24 via 198.51.100.254
ns t2 ip route add 192.0.2.0/24 via 203.0.113.254

ns s nmap -n -Pn -p 22,80 --max-retries 1 --host-timeout 20s --traceroute -oX - \
  192.0.2.254 198.51.100.10 203.0.113.10 > "$out/nmap-routed.xml"

# Three LLDP speakers: alpha has a cable to beta and one to gamma (so its report holds two
# neighbours, the array form of the JSON), each with its own host name and address.
pair a a0 b b0
pair a a1 c c0
ns a ip addr add 192.0.2.11/24 dev "${tag}a0"
ns b ip addr add 192.0.2.12/24 dev "${tag}b0"
ns c ip addr add 198.51.100.13/24 dev "${tag}c0"
start_lldpd() { # start_lldpd NS INTERFACES ADDRESS
  # Started straight, not through a function, so that $! is lldpd itself once the execs are done.
  ip netns exec "$tag$1" unshare -u sh -c "hostname $tag-$1; exec lldpd -d -u $work/$1.sock -I $2 -m $3 -S $tag-$1-descr" \
    >"$work/$1.log" 2>&1 &
  pids+=($!)
}
start_lldpd a "${tag}a0,${tag}a1" 192.0.2.11
start_lldpd b "${tag}b0" 192.0.2.12
start_lldpd c "${tag}c0" 198.51.100.13
sees() { ns "$1" lldpcli -u "$work/$1.sock" -f keyvalue show neighbors 2>/dev/null | grep -q "chassis.name=$tag-$2"; }
# Each side sends again once all listen, so none waits for the 30 s interval.
seen=""
for i in $(seq 1 300); do
  # lldpd can miss the "resume" of its own configuration at start: say it again.
  for n in a b c; do
    ns "$n" lldpcli -u "$work/$n.sock" resume >/dev/null 2>&1 || true
    ns "$n" lldpcli -u "$work/$n.sock" update >/dev/null 2>&1 || true
  done
  if sees a b && sees a c && sees b a && sees c a; then seen=yes; break; fi
  sleep 0.1
done
[ -n "$seen" ] || { echo "the lldpd never all saw each other" >&2; exit 1; }
for n in a b c; do
  ns "$n" lldpcli -u "$work/$n.sock" -f xml show neighbors > "$work/lldp-$n.xml"
  ns "$n" lldpcli -u "$work/$n.sock" -f json show neighbors > "$work/lldp-$n.json"
done
# The host's own chassis, as lldpcli show chassis writes it, for the report that says whose it is.
ns b lldpcli -u "$work/b.sock" -f xml show chassis > "$work/chassis-b.xml"
ns b lldpcli -u "$work/b.sock" -f json show chassis > "$work/chassis-b.json"
for f in "$work"/lldp-* "$work"/chassis-*; do
  # Host and interface names carry the run's id; the recorded files use fixed ones.
  sed -e "s/$tag-a/alpha/g; s/$tag-b/beta/g; s/$tag-c/gamma/g; s/${tag}\([abc][0-9]\)/eth-\1/g" \
      -e 's/ age="[^"]*"//; s/"age": "[^"]*"/"age": "0 day, 00:00:00"/' "$f" \
      > "$out/$(basename "$f" | sed 's/-a\./-alpha./; s/-b\./-beta./; s/-c\./-gamma./')"
done
ls -l "$out"
