#!/usr/bin/env bash
# Installs every Debian package the terminal needs to build, test and run.
# Idempotent: packages already present are skipped, and the package index is
# refreshed at most once per call.
set -euo pipefail

packages=(
  # toolchain: clang 16 compiles, g++ brings the libstdc++ it links
  clang-16 g++ cmake ninja-build ccache pkg-config git python3
  # Qt 6 and coroutines
  qt6-base-dev qt6-declarative-dev qt6-websockets-dev qt6-httpserver-dev
  qt6-svg-dev qt6-tools-dev qt6-l10n-tools qcoro-qt6-dev
  # the mini apps' web view (its QML module, and the engine for its test)
  qt6-webengine-dev qml6-module-qtwebengine
  # QML runtime modules (screens fail at load without them)
  qml6-module-qtquick qml6-module-qtquick-controls qml6-module-qtquick-layouts
  qml6-module-qtquick-window qml6-module-qtquick-templates
  qml6-module-qtquick-dialogs qml6-module-qtquick-shapes
  # the dialogs' own file picker lists folders through the labs model
  qml6-module-qt-labs-folderlistmodel
  qml6-module-qtqml-models qml6-module-qtqml-workerscript qml6-module-qttest
  qml6-module-qtquick-virtualkeyboard qml6-module-qtqml
  # image plugins: catalogue pictures are decoded and sent as WebP
  qt6-image-formats-plugins
  # libraries
  libsqlite3-dev sqlite3 libssl-dev nlohmann-json3-dev libicu-dev
  libqrencode-dev libzint-dev libxlsxwriter-dev
  # the pull's page bodies: simdjson reads them about ten times faster than
  # nlohmann's lexer, which stays for every other JSON
  libsimdjson-dev
  # the kit's icon set (Material Icons): its font and its list of names are
  # read from the package's files at build time
  fonts-material-design-icons-iconfont
  # Chinese, the sixth language: the bundled and DejaVu fonts have no CJK
  # glyphs, so without it every Chinese text draws as empty boxes
  fonts-wqy-microhei
  # the connection badge's round trip: the pinger runs the system's ping
  iputils-ping
  # tests and benchmarks (libclang-rt-16-dev: the sanitizers' runtime)
  libclang-rt-16-dev libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth fonts-dejavu-core
  # the HTTP load generator the venue server's rate is measured with
  wrk
  # the workbook tests: the simulated back office reads .xlsx with minizip's
  # unzip API, and openpyxl writes the foreign workbooks they read
  libminizip-dev python3-openpyxl
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "setup: all packages present"
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  SUDO="sudo"
fi

echo "setup: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
$SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
