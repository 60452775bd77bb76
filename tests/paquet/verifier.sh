#!/usr/bin/env bash
# Installs a build into a scratch prefix, then builds a small program against
# the installed library through find_package(sudoku CONFIG) and through
# pkg-config, with no flag of its own, and runs both. Exits 77 (skipped)
# after the CMake build where pkg-config is missing.
#   tests/paquet/verifier.sh BUILD_DIR
set -euo pipefail
build=$(cd "${1:?usage: verifier.sh BUILD_DIR}" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# A prefix such as ~/.local, where nothing else lives.
prefix=$scratch/local

cmake --install "$build" --prefix "$prefix" >/dev/null
facile=530070000600195000098000060800060003400803001700020006060000280000419005000080079
attendu="51 open cells, 0 after the closing, 0 with the ladder"

# Every program and its man page are in place.
for programme in sudoku sudoku-import sudoku-explain sudoku-batch; do
  [ -x "$prefix/bin/$programme" ] || { echo "no $programme installed"; exit 1; }
  [ -f "$prefix/share/man/man1/$programme.1.gz" ] || { echo "no man page for $programme"; exit 1; }
done

# The build's own generator: the one tool that is sure to be there.
generateur=$(sed -n 's/^CMAKE_GENERATOR:INTERNAL=//p' "$build/CMakeCache.txt")
cmake -S "$here/consommateur" -B "$scratch/cmake" -G "$generateur" -DCMAKE_PREFIX_PATH="$prefix" >/dev/null
cmake --build "$scratch/cmake" >/dev/null
obtenu=$("$scratch/cmake/fermer" "$facile")
[ "$obtenu" = "$attendu" ] || { echo "find_package build printed '$obtenu'"; exit 1; }

if ! command -v pkg-config >/dev/null; then
  echo "SKIP: no pkg-config (install Debian's pkgconf)"
  exit 77
fi
pc=$(dirname "$(find "$prefix" -name sudoku.pc)")
# shellcheck disable=SC2046
c++ "$here/../../examples/bibliotheque/fermer.cpp" -o "$scratch/pkg" \
  $(PKG_CONFIG_PATH="$pc" pkg-config --cflags --libs sudoku)
obtenu=$("$scratch/pkg" "$facile")
[ "$obtenu" = "$attendu" ] || { echo "pkg-config build printed '$obtenu'"; exit 1; }
echo "installed package: find_package and pkg-config builds both print '$attendu'"
