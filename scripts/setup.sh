# SPDX-License-Identifier: GPL-3.0-or-later
# Shared by scripts/run and scripts/test: installs the Debian packages the build
# needs and configures a build folder. Sourced, not run.

TARNWICK_PACKAGES="cmake ninja-build g++ qt6-base-dev qt6-svg-dev libgl-dev libgtest-dev libgmock-dev libbenchmark-dev zlib1g-dev libx11-dev fonts-liberation2 xvfb xauth xdotool imagemagick x11-utils poppler-utils desktop-file-utils appstream man-db groff-base dpkg-dev shared-mime-info libglib2.0-bin graphviz nmap lldpd iproute2 git"

tarnwick_missing_packages() {
  local missing=""
  for p in $TARNWICK_PACKAGES; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
  done
  echo "$missing"
}

tarnwick_install_packages() {
  local missing
  missing=$(tarnwick_missing_packages)
  [ -z "$missing" ] && return 0
  if [ "$(id -u)" = 0 ]; then
    echo "Installing:$missing"
    apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $missing
  else
    echo "Tarnwick needs these Debian packages. Install them with:"
    echo "  sudo apt-get install$missing"
    exit 1
  fi
}

# tarnwick_build DIR [cmake options...]
tarnwick_build() {
  local dir=$1; shift
  cmake -S "$TARNWICK_ROOT" -B "$TARNWICK_ROOT/$dir" -G Ninja "$@" >/dev/null
  cmake --build "$TARNWICK_ROOT/$dir" -j "$(nproc)"
}
