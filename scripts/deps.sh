#!/usr/bin/env bash
# Installs from Debian's packages whatever the build, the tests and the host need and the
# machine lacks. Run as root it installs; otherwise it names what is missing and fails.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config clang libclang-rt-14-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  libpng-dev libfreetype-dev libfontconfig-dev fonts-liberation fonts-dejavu-core
  libsqlite3-dev imagemagick
  # Test-only: the outside reader of the metafiles the GDI stand-in writes, its fonts, and the
  # SVG renderer that turns its pictures into PNG.
  libwmf-bin fonts-urw-base35 librsvg2-bin
  # The database engine's data sources and the outside reader of its dBase files.
  unixodbc-dev odbcinst libsqliteodbc odbc-postgresql postgresql python3-dbf
  # The engine's sealing of saved passwords.
  libsodium-dev
  # Compound files, and their outside readers.
  libgsf-1-dev libgsf-bin python3-olefile
  # The mail and news message library's MIME work, and the outside readers and peers of its
  # tests: the SMTP server and the HTML parser (Python's email, poplib and nntplib come with
  # Debian's python3).
  libgmime-3.0-dev python3-aiosmtpd libxml2-dev python3
  # The linguistic engine's spelling and hyphenation, and the American English data it is
  # tested with and the host ships.
  libhunspell-dev libhyphen-dev hunspell-en-us hyphen-en-us
  # Benchmarks only: the raster peer the GDI stand-in is measured beside.
  libcairo2-dev
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -ne 0 ]; then
  echo "missing Debian packages: ${missing[*]} (run as root to install them)" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
