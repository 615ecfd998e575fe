#!/usr/bin/env bash
# The window's place kept by F4 (save the configuration): game.ini's Top and
# Left are where the window's outer frame is. Started at (100, 100), the frame
# is there; F4 writes where it is; started again from what F4 wrote, the next
# F4 writes the same numbers. Without a window manager, then with one that
# frames the window (openbox); the second run hides the menu bar and shows it
# again (the ² key) before F4. Runs on an X server of its own, with the French layout for ².
# Usage: PlayerPlace_test.sh <player> <demo game folder>
set -u
. "$(dirname "$0")/PlayerWindow.sh"
player_test "$@"
own_x_server
setxkbmap fr || fail "no French keyboard layout"
game="$work/game"
cp -r "$demo" "$game"
ini="$game/game.ini"
wm=
trap '[ -n "$pid" ] && kill -KILL "$pid" 2>/dev/null; [ -n "$wm" ] && kill "$wm"
      [ -n "$server" ] && kill "$server"; rm -rf "$work"' EXIT

# "<left> <top>" of the outer frame of window $1: its ancestor just below the
# root window (itself without a window manager).
frame_place() {
    local id=$1 parent root
    root=$(xwininfo -root | awk '/Window id:/ {print $4}')
    for _ in 1 2 3 4 5; do
        parent=$(xwininfo -tree -id "$id" | awk '/Parent window id:/ {print $4}')
        [ -z "$parent" ] || [ "$parent" = "$root" ] && break
        id=$parent
    done
    xwininfo -id "$id" | awk '/Absolute upper-left X/ {x = $4} /Absolute upper-left Y/ {y = $4}
        END {print x, y}'
}

written() {
    echo "$(sed -n 's/^Left=\([-0-9]*\)\r*$/\1/p' "$ini") $(sed -n 's/^Top=\([-0-9]*\)\r*$/\1/p' "$ini")"
}

# One run: start the player, type the keys $1 (none, or ² twice: the menu
# bar hidden and shown again), press F4 until it has written Top and Left
# (taken out of the file before), check them against the frame, and end the
# player. Leaves "<left> <top>" in $place.
run() {
    (cd "$game" && exec "$player" 2>>"$work/stderr") &
    pid=$!
    local window id
    window=$(wait_for_player_window "$pid" "Demo Quest")
    id=${window%% *}
    [ -n "$id" ] || fail "no window: $(tail -5 "$work/stderr")"
    # game.ini has been read once the window takes its width.
    for _ in $(seq 300); do
        window=$(player_window "$pid" "Demo Quest")
        [ "${window#* }" != "${window#* 640x}" ] && break
        sleep 0.1
    done
    sed -i '/^Top=/d; /^Left=/d' "$ini"
    xdotool windowfocus --sync "$id" >/dev/null 2>&1
    [ -n "$1" ] && xdotool key --delay 100 $1
    for _ in $(seq 20); do
        xdotool windowfocus "$id" key F4 >/dev/null 2>&1
        for _ in $(seq 10); do
            grep -q '^Top=' "$ini" && grep -q '^Left=' "$ini" && break 2
            sleep 0.2
        done
    done
    grep -q '^Top=' "$ini" || fail "F4 wrote no Top: $(tail -5 "$work/stderr")"
    place=$(frame_place "$id")
    [ "$(written)" = "$place" ] || fail "F4 wrote Left Top $(written); the frame is at $place"
    stop_player
}

# A case $1: two runs, the second with the menu bar hidden and shown again;
# both write "100 100", where the demo's game.ini starts the window.
runs() {
    run ""
    local first=$place
    run "twosuperior twosuperior"
    [ "$first" = "100 100" ] && [ "$place" = "100 100" ] ||
        fail "$1: started at 100 100, F4 wrote $first, then $place"
}

runs "no window manager"
openbox --sm-disable >"$work/wm.log" 2>&1 &
wm=$!
managed() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
for _ in $(seq 100); do
    managed && break
    sleep 0.1
done
managed || fail "openbox did not start: $(cat "$work/wm.log")"
runs "openbox"
echo "all passed"
