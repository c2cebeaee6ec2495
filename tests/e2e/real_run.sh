#!/usr/bin/env bash
# Plays the real game as a newcomer would, in a virtual X display with SDL's dummy sound driver:
# gives a name, skips the intro, asks for help and walks the main menu, tests the speakers, starts an easy game,
# asks for the score and for help, gives up, skips the losing music, hears the final report and leaves. Keys are
# typed with xdotool; what the game did is read back from its trace.
# Usage: real_run.sh TINSELOR_BINARY   (the sound folder must lie beside the binary)
set -uo pipefail
. "$(dirname "$0")/trace_order.bash"
. "$(dirname "$0")/own_display.bash"
binary=$1
work=$(mktemp -d)
trap 'stop_display; rm -rf "$work"' EXIT
export HOME=$work XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data SDL_AUDIODRIVER=dummy
trace=$work/trace.txt

if [ ! -d "$(dirname "$binary")/sounds" ]; then
    echo "no sound folder beside $binary; make it with tools/sounds/make-sounds" >&2
    exit 1
fi

cat > "$work/player.sh" <<SCRIPT
#!/usr/bin/env bash
set -u
trace="$trace"
. "$(cd "$(dirname "$0")" && pwd)/keys_by_trace.bash"
"$binary" --trace "$trace" 2>"$work/stderr.txt" &
game=\$!
waitfor "play spost/pen.wav"
send "speak A" type A
send "speak n" type n
send "speak n" type n
send "play intro.mp3" key Return
send "stop intro.mp3" key space
waitfor "play menu/main1.wav"
send "play help/mainmenu.wav" key F1
send "play menu/main2.wav" key Down
send "play menu/main1.wav" key Up
send "play menu/main2.wav" key Down
send "play menu/testspeak.wav" key Return
waitfor "play menu/main1.wav" 3
send "play menu/dif1.wav" key Return
send "place game" key Return
send "play info/ycs.wav" key s
waitfor "place game" 2
send "play help/game.wav" key F1
waitfor "place game" 3
send "play info/ars.wav" key Escape
send "play endings/lose.mp3" key Return
send "stop endings/lose.mp3" key space
waitfor "play menu/mainintro.wav" 3
# Home cuts the menu's introduction short, or, once it has ended, goes to the first entry:
# either way the first entry is spoken next, so the keys after it cannot be taken by the intro.
send "play menu/main1.wav" key Home
send "play menu/main6.wav" key End
send "play menu/exiting.wav" key Return
wait \$game
echo "exit \$?" >> "$trace"
SCRIPT
chmod +x "$work/player.sh"
start_display || { echo "no virtual display" >&2; exit 1; }
timeout 120 "$work/player.sh"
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
    "play help/firsttime.wav"
    "play help/skipmusic.wav"
    "play intro.mp3"
    "key down 32 0"
    "stop intro.mp3"
    "play menu/menu.wav flags=1"
    "play menu/mainintro.wav"
    "play menu/main1.wav"
    "key down 112 0"
    "play help/mainmenu.wav"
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
    "key down 112 0"
    "place stopped"
    "play help/game.wav"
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
    "key down 36 0"
    "play menu/main1.wav"
    "key down 35 0"
    "play menu/main6.wav"
    "key down 13 0"
    "stop menu/menu.wav"
    "play menu/exiting.wav"
    "exit 0"
)
expect_in_order "$trace" "${expected[@]}"
grep -q "^Ann$\|username=Ann" "$XDG_CONFIG_HOME/tinselor/settings.ini" || fail "the name was not saved"
echo "real run: 1 passed, 0 failed"
