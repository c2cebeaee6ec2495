# Sourced by the real-game scripts. expect_in_order TRACE EVENT...: each event (a fixed text) must
# appear in the trace after the one before it; on the first that does not, calls the script's own
# `fail` with where it was looked for.
expect_in_order() {
    local trace=$1 line=0 event found
    shift
    for event in "$@"; do
        found=$(tail -n +$((line + 1)) "$trace" | grep -n -F -m1 -- "$event" | cut -d: -f1)
        [ -n "$found" ] || fail "expected '$event' after line $line of the trace"
        line=$((line + found))
    done
}
