#!/usr/bin/env bash
# build_copy.sh SOURCE BUILD OUT: copies the tree SOURCE (its files under version control and
# the new ones git does not ignore) to OUT/tree, records it (git, for the check of what changed),
# runs scripts/new-game 13 there and builds what volume 13 needs from the shelf: the program,
# tobarin-pack, tobarin-serve and the content. The content of BUILD is copied in first, so only
# what the new volume changes is made again; ccache, where there is one, shares the objects.
set -euo pipefail
source=$1 build=$2 out=$3
rm -rf "$out"
mkdir -p "$out/tree/build"
git -C "$source" ls-files -co --exclude-standard -z |
  (cd "$source" && xargs -0 sh -c 'for f; do [ -f "$f" ] && printf "%s\0" "$f"; done' sh) |
  tar -C "$source" --null -T - -cf - | tar -C "$out/tree" -xf -
cd "$out/tree"
git init -q
git add -A
git -c user.name=new-game -c user.email=new-game@localhost commit -qm "the tree before new-game"
scripts/new-game 13 >"$out/new-game.log"
for folder in appdata content-server content-work; do
  [ -d "$build/$folder" ] && cp -a "$build/$folder" build/
done
rm -f build/content-work/content.stamp build/appdata/Scenes/vemo_b_kor_Main.json
export CCACHE_BASEDIR=$out/tree
TOBARIN_BUILD_DIR=$out/tree/build TOBARIN_JOBS=${TOBARIN_JOBS:-2} scripts/build -DTOBARIN_TESTS=OFF -DTOBARIN_BENCH=OFF \
  >"$out/build.log" 2>&1 || { tail -n 40 "$out/build.log" >&2; exit 1; }
