#!/usr/bin/env bash
# Plays the real game as a newcomer would, in a virtual X display with SDL's dummy sound driver:
# gives a name, skips the intro, walks the main menu, tests the speakers, starts an easy game,
# asks for the score, gives up, skips the losing music, hears the final report and leaves. Keys are
# typed with xdotool; what the game did is read back from its trace.
# Usage: real_run.sh TINSELOR_BINARY   (the sound folder must lie beside the binary)
set -uo pipefail
binary=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HOME=$work XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data SDL_AUDIODRIVER=dummy
trace=$work/trace.txt

if [ ! -d "$(dirname "$binary")/sounds" ]; then
    echo "no sound folder beside $binary; make it with tools/sounds/make-sounds" >&2
    exit 1
fi

cat > "$work/player.sh" <<SCRIPT
#!/usr/bin/env bash
set -u
waitfor() {
    for _ in \$(seq 1 300); do grep -q "\$1" "$trace" 2>/dev/null && return 0; sleep 0.1; done
    echo "the trace never showed: \$1" >&2
    exit 1
}
# Waits until the trace holds at least \$2 lines with \$1.
waitcount() {
    for _ in \$(seq 1 300); do [ "\$(grep -c "\$1" "$trace")" -ge "\$2" ] && return 0; sleep 0.1; done
    echo "the trace never showed \$1 \$2 times" >&2
    exit 1
}
"$binary" --trace "$trace" 2>"$work/stderr.txt" &
game=\$!
waitfor "play spost/pen.wav"
sleep 0.5
xdotool type --delay 50 "Ann"
xdotool key Return
waitfor "play intro.mp3"
sleep 1
xdotool key space
waitfor "play menu/main1.wav"
xdotool key Down
waitfor "play menu/main2.wav"
xdotool key Up
waitcount "play menu/main1.wav" 2
sleep 0.3
xdotool key Down
sleep 0.3
xdotool key Return
waitfor "play menu/testspeak.wav"
waitcount "play menu/mainintro.wav" 2
xdotool key Return
waitcount "play menu/main1.wav" 3
xdotool key Return
waitfor "play menu/dif1.wav"
xdotool key Return
waitfor "place game"
xdotool key s
waitcount "place game" 2
xdotool key Escape
waitfor "play info/ars.wav"
xdotool key Return
waitfor "play endings/lose.mp3"
sleep 1
xdotool key space
waitfor "play info/tgc.wav"
waitcount "play menu/mainintro.wav" 3
xdotool key Return
xdotool key End
sleep 0.3
xdotool key Return
waitfor "play menu/exiting.wav"
wait \$game
echo "exit \$?" >> "$trace"
SCRIPT
chmod +x "$work/player.sh"
timeout 120 xvfb-run -a "$work/player.sh"
status=$?

fail() {
    echo "FAILED: $1" >&2
    echo "--- trace ---" >&2; cat "$trace" >&2
    echo "--- stderr ---" >&2; cat "$work/stderr.txt" >&2
    exit 1
}
[ $status -eq 0 ] || fail "the player script ended with $status"

# The events that must appear, in this order.
expected=(
    "play spost/pen.wav"
    "place intro"
    "play intro.mp3"
    "key down 32 0"
    "stop intro.mp3"
    "play menu/menu.wav flags=1"
    "play menu/mainintro.wav"
    "play menu/main1.wav"
    "key down 40 0"
    "play menu/main2.wav"
    "key down 38 0"
    "play menu/main1.wav"
    "key down 40 0"
    "play menu/main2.wav"
    "key down 13 0"
    "place testspeak"
    "play menu/testspeak.wav"
    "play menu/mainintro.wav"
    "play menu/difmenu.wav"
    "play menu/dif1.wav"
    "play background.wav flags=1"
    "play info/lvl.wav"
    "play numbers/1.wav"
    "place game"
    "key down 83 0"
    "place stopped"
    "play info/ycs.wav"
    "place game"
    "key down 27 0"
    "place intro"
    "play info/ars.wav"
    "key down 13 0"
    "play endings/lose.mp3"
    "key down 32 0"
    "stop endings/lose.mp3"
    "play info/yts.wav"
    "play info/tgc.wav"
    "play menu/menu.wav flags=1"
    "play menu/mainintro.wav"
    "key down 35 0"
    "play menu/main6.wav"
    "key down 13 0"
    "stop menu/menu.wav"
    "play menu/exiting.wav"
    "exit 0"
)
line=0
for event in "${expected[@]}"; do
    found=$(tail -n +$((line + 1)) "$trace" | grep -n -F -m1 -- "$event" | cut -d: -f1)
    [ -n "$found" ] || fail "expected '$event' after line $line of the trace"
    line=$((line + found))
done
grep -q "^Ann$\|username=Ann" "$XDG_CONFIG_HOME/tinselor/settings.ini" || fail "the name was not saved"
echo "real run: 1 passed, 0 failed"
