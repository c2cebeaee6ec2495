#!/usr/bin/env bash
# The score service that ./play starts beside the game (tools/setup/local-scores), with a
# stand-in for the game that asks the service what the game asks: started only when the
# settings name no server and nothing answers, its boards kept in the player's data folder from
# one run to the next, stopped when the game ends, and the game's exit status kept.
# Usage: local_scores_test.sh TINSELOR_SCORES_PROGRAM
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
wrapper=$here/../../tools/setup/local-scores
work=$(mktemp -d)
ours=
cleanup() {
    [ -n "$ours" ] && kill "$ours" 2>/dev/null && wait "$ours" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAILED: $1" >&2; exit 1; }

export TINSELOR_SCORES_PROGRAM=$1
# No browser build unless a case makes one, whatever the source tree holds.
export TINSELOR_PLAY_DIR=$work/play
export HOME=$work XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data
TINSELOR_LOCAL_SCORES_PORT=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
export TINSELOR_LOCAL_SCORES_PORT
base=http://127.0.0.1:$TINSELOR_LOCAL_SCORES_PORT

# The stand-in game: runs its requests, writes the answers to a file and ends with status 3.
cat > "$work/game" <<'GAME'
#!/usr/bin/env bash
out=$1; shift
for url in "$@"; do
    python3 - "$url" >> "$out" <<'PY'
import sys, urllib.request
try:
    print(urllib.request.urlopen(sys.argv[1], timeout=5).read().decode().rstrip("\n"))
except Exception:
    print("no answer")
PY
done
exit 3
GAME
chmod +x "$work/game"
answers() { (exec 3<>"/dev/tcp/127.0.0.1/$TINSELOR_LOCAL_SCORES_PORT") 2>/dev/null; }
board="$base/hiscore/hiscore.php?gameID=tinselore&action=getTop&limit=10&viewmode=ingame&dupes=false"

# No settings and nothing answering: a service runs for the game's time and then stops.
"$wrapper" "$work/game" "$work/first.txt" "$base/games.php?action=checkver&game=Tinselor" \
    "$base/hiscore/hiscore.php?action=addNew&gameID=tinselore&userID=Ann&score=5"
[ $? -eq 3 ] || fail "the game's exit status was not kept"
[ "$(cat "$work/first.txt")" = $'1.22\n1' ] || fail "the game did not reach the service: $(cat "$work/first.txt")"
answers && fail "the service still runs after the game ended"
[ -f "$XDG_DATA_HOME/tinselor/scores.db" ] || fail "the boards are not in the player's data folder"
grep -q 'Z 127.0.0.1 GET /games.php?action=checkver&game=Tinselor 200$' "$XDG_DATA_HOME/tinselor/scores.log" ||
    fail "the request log lacks the game's requests: $(cat "$XDG_DATA_HOME/tinselor/scores.log")"

# A log grown past its limit is moved aside at the next line, not kept growing.
head -c 2000000 /dev/zero | tr '\0' 'x' > "$XDG_DATA_HOME/tinselor/scores.log"
"$wrapper" "$work/game" /dev/null "$base/games.php?action=checkver&game=Tinselor"
[ "$(stat -c %s "$XDG_DATA_HOME/tinselor/scores.log")" -lt 1048576 ] || fail "the request log grows without bound"

# The next game finds the score posted by the last one.
"$wrapper" "$work/game" "$work/second.txt" "$board"
[ "$(cat "$work/second.txt")" = "Ann,5" ] || fail "the board was not kept: $(cat "$work/second.txt")"

# A browser build beside it: served at /play/, and its address told. Half a build (the page
# without the game) is neither: the player is told how to make it instead.
mkdir -p "$TINSELOR_PLAY_DIR"
echo '<title>Tinselor</title>' > "$TINSELOR_PLAY_DIR/index.html"
"$wrapper" "$work/game" "$work/half.txt" "$base/play/" > "$work/half-said.txt"
[ "$(cat "$work/half.txt")" = "no answer" ] || fail "half a browser build was served: $(cat "$work/half.txt")"
grep -q '/play/' "$work/half-said.txt" && fail "half a browser build was offered: $(cat "$work/half-said.txt")"
grep -q '\./play --browser' "$work/half-said.txt" ||
    fail "the player was not told how to make the browser build: $(cat "$work/half-said.txt")"
touch "$TINSELOR_PLAY_DIR/tinselor.wasm"
"$wrapper" "$work/game" "$work/page.txt" "$base/play/" > "$work/page-said.txt"
[ "$(cat "$work/page.txt")" = "<title>Tinselor</title>" ] || fail "the browser build was not served: $(cat "$work/page.txt")"
grep -qx "Also in a browser, while the game runs: http://localhost:$TINSELOR_LOCAL_SCORES_PORT/play/" "$work/page-said.txt" ||
    fail "the browser build's address was not told: $(cat "$work/page-said.txt")"
rm -r "$TINSELOR_PLAY_DIR"

# A server named in the settings: no service of ours is started.
mkdir -p "$XDG_CONFIG_HOME/tinselor"
printf '[Quillmoor, QM/Tinselor]\nusername=Ann\nserver=http://scores.example.org\n' > "$XDG_CONFIG_HOME/tinselor/settings.ini"
"$wrapper" "$work/game" "$work/third.txt" "$board"
[ "$(cat "$work/third.txt")" = "no answer" ] || fail "a service was started although the settings name a server"
rm "$XDG_CONFIG_HOME/tinselor/settings.ini"

# Something already answers at the address: it is used, and left running afterwards.
"$TINSELOR_SCORES_PROGRAM" --port "$TINSELOR_LOCAL_SCORES_PORT" --db "$work/other.db" > "$work/other.log" &
ours=$!
for _ in $(seq 1 50); do answers && break; sleep 0.1; done
"$wrapper" "$work/game" "$work/fourth.txt" "$board"
[ "$(cat "$work/fourth.txt")" = "nobody,0" ] || fail "the service already running was not the one used"
kill -0 "$ours" 2>/dev/null || fail "the service already running was stopped"
echo "local scores: passed"
