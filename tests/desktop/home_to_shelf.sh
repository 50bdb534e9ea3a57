#!/usr/bin/env bash
# Inside an X server: starts the app in its window, clicks the shelf button on the home with
# real mouse events and takes a screenshot once the shelf is there.
# Usage: home_to_shelf.sh TOBARIN OUT_DIR
set -u
app=$1
out=$2
mkdir -p "$out"
log="$out/app.log"
"$app" --offline --data-dir "$out/data" --screen 1280x720 --log-file "$log" 2>"$out/stderr.log" &
pid=$!
trap 'kill $pid 2>/dev/null; wait $pid 2>/dev/null' EXIT

wait_for() {  # text, seconds
  for _ in $(seq 1 $(($2 * 10))); do
    grep -q -e "$1" "$log" 2>/dev/null && return 0
    kill -0 $pid 2>/dev/null || { echo "the app ended early"; return 1; }
    sleep 0.1
  done
  echo "no \"$1\" in the log after $2 s"
  return 1
}

wait_for "--2---" 60 || exit 1  # the home's music has started
sleep 1
window=$(xdotool search --sync --onlyvisible --class "" 2>/dev/null | head -n 1)
[ -n "$window" ] && xdotool windowactivate --sync "$window" 2>/dev/null
# The shelf button sits at (0, -60) from the centre of the 1920x1080 layout: 2/3 scale here.
xdotool mousemove 640 400 click 1
wait_for "itemBookState_ControllerList.Count" 30 || exit 1  # the shelf shows its items
sleep 1
ffmpeg -loglevel error -y -f x11grab -video_size 1280x720 -i "$DISPLAY" -frames:v 1 "$out/shelf.png" || exit 1
echo "ok"
