# Sourced by the scripts that run the real game once per case, each case in a folder of its own
# that serves as its home, with the game's trace.txt and stderr.txt.

# need_sounds BINARY: ends the script when no sound folder lies beside the game.
need_sounds() {
    if [ ! -d "$(dirname "$1")/sounds" ]; then
        echo "no sound folder beside $1; make it with tools/sounds/make-sounds" >&2
        exit 1
    fi
}

# case_folder WORK NAME: makes the folder of the case NAME, with settings that name the player
# and point the score service at a closed local port (every post fails at once); prints its path.
case_folder() {
    local folder
    folder=$1/$(echo "$2" | tr ' ,' '--')
    mkdir -p "$folder/config/tinselor" "$folder/data/tinselor"
    printf '[Quillmoor, QM/Tinselor]\nusername=Ann\nversion=1.22\nserver=http://127.0.0.1:9\n' \
        > "$folder/config/tinselor/settings.ini"
    echo "$folder"
}

# report_case NAME FOLDER PROBLEM [DETAIL]: "ok", or the problem with the case's trace and
# stderr; counts the failures in `failures`.
report_case() {
    if [ -n "$3" ]; then
        failures=$((failures + 1))
        echo "FAILED: $1: $3" >&2
        echo "--- trace ---" >&2; cat "$2/trace.txt" >&2
        echo "--- stderr ---" >&2; cat "$2/stderr.txt" >&2
    else
        echo "ok: $1${4:+ ($4)}"
    fi
}
