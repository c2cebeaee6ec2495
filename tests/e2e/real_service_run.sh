#!/usr/bin/env bash
# The real game and the real score service together, as on a family's machine: a short easy game
# in which one gift is caught, its score posted to a tinselor-scores on this machine, and the
# easy board then read aloud from the service's answer. Under a virtual X display with SDL's
# dummy sound driver; keys are typed with xdotool, each after the trace line it answers.
# Usage: real_service_run.sh TINSELOR_BINARY TINSELOR_SCORES_BINARY
#        (the sound folder must lie beside the game)
set -uo pipefail
. "$(dirname "$0")/trace_order.bash"
. "$(dirname "$0")/own_display.bash"
binary=$1
scores=$2
. "$(dirname "$0")/../../service/tests/scores_service.bash"
work=$(mktemp -d)
cleanup() {
    stop_service
    stop_display
    rm -rf "$work"
}
trap cleanup EXIT
export HOME=$work XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data SDL_AUDIODRIVER=dummy
trace=$work/trace.txt

fail() {
    echo "FAILED: $1" >&2
    echo "--- trace ---" >&2; cat "$trace" >&2
    echo "--- game's stderr ---" >&2; cat "$work/stderr.txt" >&2
    echo "--- service log ---" >&2; cat "$work/service.txt" >&2
    exit 1
}
[ -d "$(dirname "$binary")/sounds" ] || { echo "no sound folder beside $binary" >&2; exit 1; }

start_service "$scores" "$work/scores.db" "$work/service.txt" || fail "the service did not start"
mkdir -p "$XDG_CONFIG_HOME/tinselor"
printf '[Quillmoor, QM/Tinselor]\nusername=Ann\nserver=%s\n' "$base" > "$XDG_CONFIG_HOME/tinselor/settings.ini"

cat > "$work/player.sh" <<SCRIPT
#!/usr/bin/env bash
set -u
trace="$trace"
. "$(cd "$(dirname "$0")" && pwd)/keys_by_trace.bash"
"$binary" --trace "\$trace" 2>"$work/stderr.txt" &
game=\$!
waitfor "play intro.mp3"
window=\$(xdotool search --sync --class tinselor | head -1)
xdotool windowfocus --sync "\$window" 2>/dev/null
send "stop intro.mp3" key space
waitfor "play menu/main1.wav"
xdotool key Return
waitfor "play menu/dif1.wav"
xdotool key Return
waitfor "place game"

# The first gift: its pan tells how many squares it is from the player, 200 a square.
waitfor "play gifts/gift[1-4].wav flags=1"
pan=\$(grep -m1 "play gifts/gift[1-4].wav flags=1" "\$trace" | sed 's/.* pan=\(-\?[0-9]*\).*/\1/')
steps=\$(( pan / 200 ))
direction=Right; code=39
[ \$steps -lt 0 ] && { direction=Left; code=37; steps=\$(( -steps )); }
for i in \$(seq 1 \$steps); do
    xdotool key \$direction
    waitfor "key up \$code" \$i
done
xdotool key Control_L
waitfor "play whiphit.wav"

xdotool key Escape
waitfor "play info/ars.wav"
send "play endings/lose.mp3" key Return
send "stop endings/lose.mp3" key space
waitfor "play info/tgc.wav"

# Entry 5 posts the last score.
waitfor "play menu/main1.wav" 2
xdotool key End
waitfor "play menu/main6.wav"
xdotool key Up
waitfor "play menu/main5.wav"
xdotool key Return
waitfor "play spost/ayc.wav"
xdotool key y
waitfor "play spost/yss.wav"

# Entry 4, the easy board.
waitfor "play menu/main1.wav" 3
xdotool key End
waitfor "play menu/main6.wav" 2
xdotool key Up
waitfor "play menu/main5.wav" 2
xdotool key Up
waitfor "play menu/main4.wav"
xdotool key Return
waitfor "play menu/dif1.wav" 2
xdotool key Return
waitfor "speak position 1."
xdotool key Return

waitfor "play menu/main1.wav" 4
xdotool key End
waitfor "play menu/main6.wav" 3
xdotool key Return
waitfor "play menu/exiting.wav"
wait \$game
echo "exit \$?" >> "\$trace"
SCRIPT
chmod +x "$work/player.sh"
start_display || fail "no virtual display"
timeout 150 "$work/player.sh"
status=$?
[ $status -eq 0 ] || fail "the player script ended with $status"

# The game's side, in order: the catch, the post answered 1, both boards and the version
# fetched, the post's success told, the board read from the service's answer.
expected=(
    "play whiphit.wav"
    "play info/yts.wav"
    "play spost/ayc.wav"
    "key down 89 0"
    "play spost/ppw.wav"
    "http $base/hiscore/hiscore.php?action=addNew&gameID=tinselore&userID=Ann&score=5 -> 1"
    "play spost/yss.wav"
    "http $base/hiscore/hiscore.php?gameID=tinselore&action=getTop&limit=10&viewmode=ingame&dupes=false&Submit=Submit -> 6"
    "http $base/hiscore/hiscore.php?gameID=tinselori&action=getTop&limit=10&viewmode=ingame&dupes=false&Submit=Submit -> 9"
    "http $base/games.php?action=checkver&game=Tinselor -> 4"
    "speak position 1. Ann , with 5 points."
    "play menu/exiting.wav"
    "exit 0"
)
expect_in_order "$trace" "${expected[@]}"
! grep -q "play menu/newversion.wav" "$trace" || fail "the version check announced a new version"
! grep -q "play spost/err.wav" "$trace" || fail "the post was told as failed"
grep -qF '"Ann,5|nobody,0' "$XDG_DATA_HOME/tinselor/hse.tsl" || fail "the easy board cache lacks the score: $(cat "$XDG_DATA_HOME/tinselor/hse.tsl")"

# The service's side: the row in its database, on its web page and in its log.
python3 - "$work/scores.db" <<'PY' || fail "the database does not hold the posted score"
import sqlite3, sys
rows = sqlite3.connect(sys.argv[1]).execute("SELECT board, name, score FROM scores").fetchall()
sys.exit(0 if rows == [("tinselore", "Ann", 5)] else 1)
PY
fetch "$base/" | grep -qF '<th scope="row">Ann</th><td>5</td>' || fail "the boards page does not show the score"
grep -qF "GET /hiscore/hiscore.php?action=addNew&gameID=tinselore&userID=Ann&score=5 200" "$work/service.txt" ||
    fail "the service's log lacks the post"
echo "real service run: passed"
