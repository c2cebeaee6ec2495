#!/usr/bin/env bash
# A score waiting to be posted must survive every way the real game can end. Each case starts the
# game with a held score (h.tsl), drives it with xdotool to a moment read from its trace, then ends
# it with a signal: SIGKILL (nothing of the game runs, as in a crash or a power cut), or SIGHUP,
# SIGTERM, SIGINT (the game shuts down in order). Then the file must hold exactly what it should.
# The score service points at a closed local port, so every post fails at once. The cases run side
# by side, each in a folder and on a virtual display of its own: each mostly waits for the game's
# prompts to play. The cases on a full disk mount a tmpfs left without room over the data folder,
# in a mount namespace of their own.
# Usage: pending_score_kills.sh TINSELOR_BINARY   (the sound folder must lie beside the binary)
set -uo pipefail
. "$(dirname "$0")/game_cases.bash"
binary=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
need_sounds "$binary"

# name | keys, each "trace line to wait for=key" | signal | the moment to send it | what h.tsl must hold
# | the disk (empty: room to spare)
cases=(
    "killed at the question|none|KILL|play info/pf1.wav|held"
    "killed in the menu after keeping it|play info/pf1.wav=n|KILL|play menu/main1.wav|held"
    "killed after a failed post|play info/pf1.wav=y,play spost/ayc.wav=y|KILL|play menu/main1.wav|held"
    "killed after dropping it|play info/pf1.wav=y,play spost/ayc.wav=n|KILL|play menu/main1.wav|none"
    "hung up at the question|none|HUP|play info/pf1.wav|held"
    "terminated in the menu|play info/pf1.wav=n|TERM|play menu/main1.wav|held"
    "interrupted in the menu after dropping it|play info/pf1.wav=y,play spost/ayc.wav=n|INT|play menu/main1.wav|none"
    "killed after a failed post on a full disk|play info/pf1.wav=y,play spost/ayc.wav=y|KILL|play menu/main1.wav|held|full"
    "terminated after a failed post on a full disk|play info/pf1.wav=y,play spost/ayc.wav=y|TERM|play menu/main1.wav|held|full"
)

cat > "$work/one-case.sh" <<'SCRIPT'
#!/usr/bin/env bash
# one-case.sh BINARY FOLDER KEYS SIGNAL MOMENT HELPERS: runs the game once in FOLDER and ends it.
set -u
binary=$1 folder=$2 keys=$3 signal=$4 moment=$5 helpers=$6
trace=$folder/trace.txt
export HOME=$folder XDG_CONFIG_HOME=$folder/config XDG_DATA_HOME=$folder/data SDL_AUDIODRIVER=dummy
TRACE_WAIT_TRIES=600
. "$helpers/keys_by_trace.bash"
. "$helpers/own_display.bash"
# A script that gives up leaves no game behind.
trap 'kill -KILL ${game:-} 2>/dev/null; stop_display' EXIT
start_display || exit 1
"$binary" --trace "$trace" 2>"$folder/stderr.txt" &
game=$!
waitfor "play intro.mp3"
send "stop intro.mp3" key space
if [ "$keys" != none ]; then
    IFS=, read -ra steps <<<"$keys"
    for step in "${steps[@]}"; do
        waitfor "${step%=*}"
        send "key down" key "${step#*=}"
    done
fi
waitfor "$moment"
kill -"$signal" $game
{ wait $game; } 2>/dev/null
echo "exit $?" >> "$trace"
trap stop_display EXIT
SCRIPT
chmod +x "$work/one-case.sh"

cat > "$work/on-full-disk.sh" <<'SCRIPT'
#!/usr/bin/env bash
# on-full-disk.sh FOLDER COMMAND...: runs COMMAND with FOLDER's data folder on a disk with no room
# left, then copies what that disk holds to FOLDER/data-after, since the mount ends with us.
set -u
folder=$1
shift
data=$folder/data/tinselor
cp -a "$data" "$folder/data-before"
mount -t tmpfs -o size=8k tmpfs "$data" || exit 3
cp -a "$folder/data-before/." "$data/"
head -c 1M /dev/zero > "$data/filler" 2>/dev/null
"$@"
status=$?
cp -a "$data" "$folder/data-after"
exit $status
SCRIPT
chmod +x "$work/on-full-disk.sh"
# A mount namespace needs root, or a user namespace that maps us to it.
full_disk=(unshare -rm "$work/on-full-disk.sh")
if ! unshare -rm true 2>/dev/null; then
    full_disk=()
fi

held=$(printf '\x2c\x01\x00\x00' | od -An -tx1)  # 300, as the game writes it
# The folder case_folder made for a case.
folder_of() { echo "$work/$(echo "$1" | tr ' ,' '--')"; }
for entry in "${cases[@]}"; do
    IFS='|' read -r name keys signal moment expected disk <<<"$entry"
    folder=$(case_folder "$work" "$name")
    printf '\x2c\x01\x00\x00' > "$folder/data/tinselor/h.tsl"
    on_disk=()
    if [ "$disk" = full ]; then
        if [ ${#full_disk[@]} -eq 0 ]; then
            echo skipped > "$folder/status"
            continue
        fi
        on_disk=("${full_disk[@]}" "$folder")
    fi
    {
        timeout 120 "${on_disk[@]}" "$work/one-case.sh" "$binary" "$folder" "$keys" "$signal" "$moment" \
            "$(cd "$(dirname "$0")" && pwd)" > "$folder/script.txt" 2>&1
        echo $? > "$folder/status"
    } &
done
wait

failures=0
for entry in "${cases[@]}"; do
    IFS='|' read -r name keys signal moment expected disk <<<"$entry"
    folder=$(folder_of "$name")
    status=$(cat "$folder/status")
    if [ "$status" = skipped ]; then
        echo "skipped: $name (no mount namespace can be made here)"
        continue
    fi
    data=$folder/data/tinselor
    [ "$disk" = full ] && data=$folder/data-after
    file=$data/h.tsl
    problem=""
    if [ $status -ne 0 ]; then
        problem="the case could not be played ($status)"
    elif [ "$expected" = held ] && [ "$(od -An -tx1 "$file" 2>/dev/null)" != "$held" ]; then
        problem="h.tsl should hold 300 but holds: $(od -An -tx1 "$file" 2>&1)"
    elif [ "$expected" = none ] && [ -e "$file" ]; then
        problem="h.tsl should be gone but holds: $(od -An -tx1 "$file")"
    elif [ "$signal" != KILL ] && ! grep -q "^exit 0$" "$folder/trace.txt"; then
        problem="SIG$signal should end the game in order, with status 0: $(grep '^exit' "$folder/trace.txt")"
    elif ls "$data" | grep -q '\.tmp$'; then
        problem="a temporary file was left behind: $(ls "$data")"
    fi
    report_case "$name" "$folder" "$problem"
    [ -n "$problem" ] && { echo "--- script ---" >&2; cat "$folder/script.txt" >&2; }
done
echo "pending score kills: $((${#cases[@]} - failures)) passed, $failures failed"
[ $failures -eq 0 ]
