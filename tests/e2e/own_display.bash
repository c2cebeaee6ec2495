# Sourced by the scripts that play the real game. Each runs on a virtual X display of its own, so
# they can run side by side: Xvfb picks a free display number itself and tells it on a pipe, which
# cannot race the way two `xvfb-run -a` choosing the same number at once can.
# start_display: starts one and exports DISPLAY; returns 1 when none was ready within ten seconds.
# stop_display: ends it (call it from the script's EXIT trap).
start_display() {
    local told
    told=$(mktemp)
    Xvfb -displayfd 3 -screen 0 640x480x24 -nolisten tcp 3>"$told" 2>/dev/null &
    display_server=$!
    for _ in $(seq 1 200); do
        [ -s "$told" ] && break
        sleep 0.05
    done
    DISPLAY=:$(head -n1 "$told")
    rm -f "$told"
    [ "$DISPLAY" != : ] || return 1
    export DISPLAY
}

stop_display() {
    [ -n "${display_server:-}" ] && kill "$display_server" 2>/dev/null && wait "$display_server" 2>/dev/null
    display_server=
}
