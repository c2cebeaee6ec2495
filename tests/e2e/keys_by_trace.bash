# Sourced by the scripts that play the real game, once `trace` names the game's trace file. No key
# is ever sent on a timer: each waits for the trace line that answers the one before, however
# slowly the game runs. Patterns are grep's basic regular expressions.

# waitfor PATTERN [N]: waits until the trace holds at least N (default 1) lines matching PATTERN;
# ends the script, with a message, when it never does.
waitfor() {
    local n
    for _ in $(seq 1 "${TRACE_WAIT_TRIES:-300}"); do
        n=$(grep -c -- "$1" "$trace" 2>/dev/null)
        [ "${n:-0}" -ge "${2:-1}" ] && return 0
        sleep 0.1
    done
    echo "the trace never showed $1 ${2:-1} times" >&2
    exit 1
}

# send PATTERN XDOTOOL-ARGS...: sends one key or text, then waits until a line matching PATTERN
# appears in the trace after it; ends the script when none does.
send() {
    local answer=$1 before
    shift
    before=$(wc -l < "$trace")
    xdotool "$@"
    for _ in $(seq 1 "${TRACE_WAIT_TRIES:-300}"); do
        tail -n +$((before + 1)) "$trace" | grep -q -- "$answer" && return 0
        sleep 0.1
    done
    echo "nothing answered xdotool $* with: $answer" >&2
    exit 1
}
