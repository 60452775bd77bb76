#!/usr/bin/env bash
# Installs a build into a scratch prefix, then builds a small program against
# the installed library through find_package(sudoku CONFIG) and through
# pkg-config, and runs both.
#   tests/paquet/verifier.sh BUILD_DIR
set -euo pipefail
build=$(cd "${1:?usage: verifier.sh BUILD_DIR}" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build" --prefix "$prefix/usr" >/dev/null
attendu="51 0"

cmake -S "$here/consommateur" -B "$prefix/cmake" -DCMAKE_PREFIX_PATH="$prefix/usr" >/dev/null
cmake --build "$prefix/cmake" >/dev/null
obtenu=$("$prefix/cmake/consommateur")
[ "$obtenu" = "$attendu" ] || { echo "find_package build printed '$obtenu'"; exit 1; }

pc=$(dirname "$(find "$prefix/usr" -name sudoku.pc)")
# shellcheck disable=SC2046
c++ -std=c++20 "$here/consommateur/main.cpp" -o "$prefix/pkg" \
  $(PKG_CONFIG_PATH="$pc" pkg-config --cflags --libs sudoku)
obtenu=$("$prefix/pkg")
[ "$obtenu" = "$attendu" ] || { echo "pkg-config build printed '$obtenu'"; exit 1; }

# Every program and its man page are in place.
for programme in sudoku sudoku-import sudoku-explain sudoku-batch; do
  [ -x "$prefix/usr/bin/$programme" ] || { echo "no $programme installed"; exit 1; }
  [ -f "$prefix/usr/share/man/man1/$programme.1" ] || { echo "no man page for $programme"; exit 1; }
done
echo "installed package: find_package and pkg-config builds both print '$attendu'"
