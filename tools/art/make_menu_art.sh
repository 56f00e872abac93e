#!/usr/bin/env bash
# make_menu_art.sh GAME OUTDIR: the palm (240) and the island (400) as PNGs with alpha, drawn by the game's
# own shape rasteriser on black and on white, the alpha being what the two backgrounds change.
set -euo pipefail
game=$1; out=$2; here=$(cd "$(dirname "$0")" && pwd); tmp=$(mktemp -d)
draw() {  # size mode name
  for bg in black white; do
    hex=$([[ $bg == black ]] && echo "#000000" || echo "#ffffff")
    python3 "$here/menu_art.py" "$1" "$hex" "$2" > "$tmp/$3_$bg.json"
    printf 'wait 0.2\nscreenshot %s\n' "$tmp/$3_$bg.png" > "$tmp/$3_$bg.fis"
    "$game" --headless --script "$tmp/$3_$bg.fis" --sandbox "$tmp/$3_$bg.json" --data-dir "$tmp" --store "$tmp/s.db" >/dev/null 2>&1
    convert "$tmp/$3_$bg.png" -crop "$1x$1+0+0" +repage "$tmp/$3_${bg}c.png"
  done
  convert "$tmp/$3_whitec.png" "$tmp/$3_blackc.png" -compose difference -composite -colorspace gray -negate "$tmp/$3_a.png"
  convert "$tmp/$3_blackc.png" "$tmp/$3_a.png" -fx "v.r<0.002 ? 0 : min(1, u/v.r)" -alpha off "$tmp/$3_rgb.png"
  convert "$tmp/$3_rgb.png" "$tmp/$3_a.png" -alpha off -compose CopyOpacity -composite -strip "$out/$3.png"
}
# e.g. tools/art/make_menu_art.sh build/forgetful-isle assets/pics
draw 240 palm menu_palm
draw 400 island menu_island
rm -rf "$tmp"
