#!/usr/bin/env bash
# The real game with the player's speech-dispatcher voice, against a daemon that stops answering:
# silent from the start, stalled after the handshake, never ending a message, or killed
# mid-message. The game must keep answering keys while it speaks (or tries to), hand the list over
# to the built-in voice, and end in order at one SIGTERM, within two seconds, whatever it waits on.
# Usage: stalled_speech.sh TINSELOR_BINARY FAKE_SPEECHD   (the sound folder must lie beside the game)
set -uo pipefail
. "$(dirname "$0")/game_cases.bash"
binary=$1
fake=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
need_sounds "$binary"

# name | what the daemon hangs from ("-": it answers, "kill": killed once the list speaks) |
# where the signal finds the game ("intro": the intro music; "list": the score list's speech)
cases=(
    "silent daemon, closed at the intro||intro"
    "silent daemon, closed in a score list||list"
    "stalls after the handshake|SPEAK|list"
    "never ends a message|-|list"
    "killed mid-message|kill|list"
)

cat > "$work/one-case.sh" <<'SCRIPT'
#!/usr/bin/env bash
# one-case.sh BINARY FAKE FOLDER HANG MOMENT HELPERS
set -u
binary=$1 fake=$2 folder=$3 hang=$4 moment=$5 helpers=$6
trace=$folder/trace.txt
export HOME=$folder XDG_CONFIG_HOME=$folder/config XDG_DATA_HOME=$folder/data SDL_AUDIODRIVER=dummy
export TINSELOR_SPEECH=speechd SPEECHD_ADDRESS=unix_socket:$folder/speechd.sock
# As in a session with no runtime folder: a sound-server client would leave its folders in $HOME.
unset XDG_RUNTIME_DIR
TRACE_WAIT_TRIES=600
. "$helpers/keys_by_trace.bash"
if [ "$hang" = - ] || [ "$hang" = kill ]; then
    "$fake" "$folder/speechd.sock" &
else
    "$fake" "$folder/speechd.sock" --hang-from "$hang" &
fi
daemon=$!
trap 'kill -KILL $game $daemon 2>/dev/null' EXIT
for _ in $(seq 1 100); do [ -S "$folder/speechd.sock" ] && break; sleep 0.05; done
"$binary" --trace "$trace" 2>"$folder/stderr.txt" &
game=$!
waitfor "play intro.mp3"
if [ "$moment" = list ]; then
    send "stop intro.mp3" key space
    waitfor "play menu/main1.wav"
    send "play menu/main2.wav" key Down
    send "play menu/main3.wav" key Down
    send "speak Use your" key Return
    [ "$hang" = kill ] && kill -KILL $daemon
    # Keys reach the game while it waits on the speech, whatever the daemon does; once the
    # built-in voice has taken over, the list reads on.
    send "key down 40" key Down
    waitfor "speak position"
    send "speak position" key Up
fi
sleep 0.5
start=$(date +%s%N)
kill -TERM $game
{ wait $game; } 2>/dev/null
status=$?
echo "exit $status after $(( ($(date +%s%N) - start) / 1000000 )) ms" >> "$trace"
trap - EXIT
kill -TERM $daemon 2>/dev/null
wait $daemon 2>/dev/null
exit 0
SCRIPT
chmod +x "$work/one-case.sh"

failures=0
for entry in "${cases[@]}"; do
    IFS='|' read -r name hang moment <<<"$entry"
    folder=$(case_folder "$work" "$name")

    timeout 120 xvfb-run -a "$work/one-case.sh" "$binary" "$fake" "$folder" "$hang" "$moment" \
        "$(cd "$(dirname "$0")" && pwd)"
    status=$?
    ending=$(grep '^exit ' "$folder/trace.txt" 2>/dev/null)
    took=$(echo "$ending" | sed -n 's/^exit [0-9]* after \([0-9]*\) ms$/\1/p')
    problem=""
    if [ $status -ne 0 ]; then
        problem="the case could not be played ($status)"
    elif ! echo "$ending" | grep -q '^exit 0 '; then
        problem="SIGTERM should end the game in order, with status 0: $ending"
    elif [ -z "$took" ] || [ "$took" -gt 2000 ]; then
        problem="SIGTERM took more than 2 s to end the game: $ending"
    elif [ "$moment" = list ] && ! grep -q "speaking with espeak-ng instead" "$folder/stderr.txt"; then
        problem="the built-in voice never took over"
    elif [ ! -e "$folder/data/tinselor/hs.tsl" ]; then
        problem="the shut-down did not run: no local score table was saved"
    elif [ -n "$(find "$folder" -name 'pulse*')" ]; then
        problem="a sound-server client was opened: $(find "$folder" -name 'pulse*')"
    fi
    report_case "$name" "$folder" "$problem" "$ending"
done
echo "stalled speech: $((${#cases[@]} - failures)) passed, $failures failed"
[ $failures -eq 0 ]
