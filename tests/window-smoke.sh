#!/usr/bin/env bash
# Starts the real program in the X server given by DISPLAY (the test runs it
# under with-xvfb.sh), waits for its window, checks what the X server knows of
# it (names, icon, position), converts by Tab and reads both views back
# through the clipboard, then quits by the keyboard on 終了, which must end
# the process with status 0.
#
#     window-smoke.sh EXPRTREE EXPRTREE_CLI
set -euo pipefail
program="$1"
cli="$2"

unset QT_QPA_PLATFORM
"$program" &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT

window=$(timeout 30 xdotool search --sync --name '^FormMain$' | head -n 1)
echo "window $window is up"

properties=$(xprop -id "$window" WM_NAME _NET_WM_ICON_NAME WM_ICON_NAME _NET_WM_ICON WM_CLASS)
expect_property() { # pattern, what it shows
    if ! grep -qE "$1" <<<"$properties"; then
        printf '%s is not set: %s\n' "$2" "$properties"
        exit 1
    fi
}
expect_property '^WM_NAME\(.*\) = "FormMain"$' "the caption FormMain"
expect_property '^_NET_WM_ICON_NAME\(UTF8_STRING\) = "exprtree"$' "the taskbar text"
expect_property '^WM_ICON_NAME\(.*\) = "exprtree"$' "the taskbar text"
expect_property '^_NET_WM_ICON\(CARDINAL\) = ' "the icon"
# Without a window manager the window stands where the program put it.
position=$(xdotool getwindowgeometry "$window" | sed -n 's/^ *Position: \([0-9]*,[0-9]*\).*/\1/p')
if [[ "$position" != "198,154" ]]; then
    echo "the window stands at $position, not at 198,154"
    exit 1
fi

# The views as the companion prints them for the default text: the listing,
# then the tree from its title on.
expected=$("$cli" '12+3^5^(-1/2)*(67-8+912)')
expected_listing=$(sed '/^Route$/,$d' <<<"$expected")
expected_tree=$(sed -n '/^Route$/,/^$/p' <<<"$expected" | sed '/^$/d')

# Copies a view's whole text by a click into it, Ctrl+A and Ctrl+C, and
# waits until the clipboard holds what is expected.
expect_view() { # x, y inside the view, expected text, its name
    local shown=""
    xdotool mousemove --window "$window" "$1" "$2" click 1
    xdotool key --window "$window" ctrl+a ctrl+c
    for _ in $(seq 50); do
        shown=$(xclip -o -selection clipboard 2>/dev/null || true)
        [[ "$shown" == "$3" ]] && { echo "the $4 shows the conversion"; return; }
        sleep 0.1
    done
    printf 'the %s shows:\n%s\nexpected:\n%s\n' "$4" "$shown" "$3"
    exit 1
}

xdotool windowfocus --sync "$window"
xdotool key --window "$window" Tab
# The listing fills the window's left 325 pixels below the 55 of the panel,
# the tree the rest.
expect_view 100 300 "$expected_listing" listing
expect_view 600 300 "$expected_tree" tree

# Shift+Tab goes back from the tree to 変換, the tab stop before it, Right
# on to 終了, and Space clicks it.
xdotool key --window "$window" shift+Tab Right space
status=0
timeout 20 tail --pid="$pid" -f /dev/null || { echo "the program did not end after 終了"; exit 1; }
wait "$pid" || status=$?
trap - EXIT
echo "exit status $status"
exit "$status"
