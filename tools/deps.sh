#!/usr/bin/env bash
# Installs the Debian packages a command needs; does nothing when all are present.
#   tools/deps.sh             what building and playing need (./play)
#   tools/deps.sh --test      and what the tests need: servers they start privately, validators (./test)
#   tools/deps.sh --package   and what packaging needs (./package)
set -euo pipefail
PKGS=(
  build-essential cmake ninja-build ccache mold pkg-config git
  libsdl2-dev libepoxy-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev
  nlohmann-json3-dev libssl-dev libcurl4-openssl-dev libfribidi-dev libsqlite3-dev
  libcpp-httplib-dev libcli11-dev libglm-dev libfmt-dev libpq-dev
  googletest libgtest-dev libgmock-dev libbenchmark-dev libtweeny-dev
  fonts-noto-core fonts-noto-cjk fonts-dejavu-core
  openssl ca-certificates python3 help2man librsvg2-bin
  libgl1-mesa-dri libegl-mesa0 libegl1 libgles2
)
SERVERS=(postgresql nginx)
case "${1:-}" in
  "") ;;
  --test) PKGS+=(xvfb xauth sox locales-all desktop-file-utils appstream "${SERVERS[@]}") ;;
  --package) PKGS+=(lintian dpkg-dev file) ;;
  *) echo "usage: tools/deps.sh [--test|--package]" >&2; exit 2 ;;
esac
missing=()
for p in "${PKGS[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "deps: installing ${missing[*]}"
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
# PostgreSQL and nginx are for the statistics service's tests, which start private servers of their own: the
# packages' system services are not started, and no default database cluster is made.
if [[ " ${missing[*]} " == *" postgresql "* ]] && [ ! -e /etc/postgresql-common/createcluster.d/tintmaze.conf ]; then
  $SUDO mkdir -p /etc/postgresql-common/createcluster.d
  echo "create_main_cluster = false" | $SUDO tee /etc/postgresql-common/createcluster.d/tintmaze.conf >/dev/null
fi
held=""
if [ ! -e /usr/sbin/policy-rc.d ]; then
  printf '#!/bin/sh\nexit 101\n' | $SUDO tee /usr/sbin/policy-rc.d >/dev/null
  $SUDO chmod 755 /usr/sbin/policy-rc.d
  held=1
fi
status=0
$SUDO apt-get update -q && $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}" || status=$?
[ -n "$held" ] && $SUDO rm -f /usr/sbin/policy-rc.d
exit $status
