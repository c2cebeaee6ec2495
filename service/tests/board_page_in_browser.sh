#!/usr/bin/env bash
# Opens the boards page of a real tinselor-scores in headless Chromium, after posting a few
# scores: the page must load and its tables hold what was posted. A screenshot of it is left
# in the build folder (service-board-page.png) for a person to look at.
# Usage: board_page_in_browser.sh TINSELOR_SCORES_BINARY
set -uo pipefail
binary=$1
. "$(dirname "$0")/scores_service.bash"
work=$(mktemp -d)
cleanup() {
    stop_service
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "FAILED: $1" >&2
    [ -f "$work/log.txt" ] && { echo "--- service log ---" >&2; cat "$work/log.txt" >&2; }
    exit 1
}
command -v chromium >/dev/null || fail "chromium is not installed (tools/setup/install-deps installs it)"

start_service "$binary" "$work/scores.db" "$work/log.txt" || fail "the service did not start"
for post in "tinselore&userID=Ann&score=120" "tinselore&userID=Bo%20%26%20%3Ci%3ECo%3C%2Fi%3E&score=80" \
            "tinselori&userID=Zo%C3%AB&score=905"; do
    [ "$(fetch "$base/hiscore/hiscore.php?action=addNew&gameID=$post")" = 1 ] || fail "the post $post was not stored"
done

browse() {
    timeout 60 chromium --headless --no-sandbox --disable-gpu --disable-quic --no-first-run \
        --disable-background-networking --disable-component-update --disable-sync \
        --user-data-dir="$work/profile" "$@" 2>>"$work/chromium.txt"
}
browse --dump-dom "$base/" > "$work/dom.html" || fail "chromium could not load the page"
expect() { grep -qF -- "$1" "$work/dom.html" || fail "the page lacks: $1"; }
expect "<title>Tinselor score boards</title>"
expect "<h1>Tinselor score boards</h1>"
expect "<caption>Best scores on the Easy board</caption>"
expect "<caption>Best scores on the Hard board</caption>"
expect '<th scope="col">Name</th>'
expect '<tr><td>1</td><th scope="row">Ann</th><td>120</td></tr>'
expect '<tr><td>2</td><th scope="row">Bo &amp; &lt;i&gt;Co&lt;/i&gt;</th><td>80</td></tr>'
expect '<tr><td>1</td><th scope="row">Zoë</th><td>905</td></tr>'
! grep -q "<i>" "$work/dom.html" || fail "a name added markup to the page"

shot=$(dirname "$binary")/service-board-page.png
rm -f "$shot"
browse --window-size=900,800 --screenshot="$shot" "$base/" >/dev/null || fail "chromium could not take a screenshot"
[ "$(stat -c %s "$shot" 2>/dev/null || echo 0)" -gt 5000 ] || fail "the screenshot is missing or blank"
echo "board page in browser: passed ($shot)"
