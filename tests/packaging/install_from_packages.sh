#!/usr/bin/env bash
# Builds the two Debian packages from the build folder, checks them with Debian's own tools where
# they are installed (lintian, appstreamcli, desktop-file-validate), unpacks them into a throwaway
# root and runs what was unpacked: the game under a virtual display to its main menu, finding its
# sounds in the installed data folder, and the score service until it answers a board request.
# Usage: install_from_packages.sh BUILD_FOLDER
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "$1" && pwd)
work=$(mktemp -d)
service=
cleanup() {
    [ -n "$service" ] && kill "$service" 2>/dev/null && wait "$service" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAILED: $1" >&2; exit 1; }

[ -d "$build/sounds" ] || fail "no sound folder in $build; tools/setup/build makes it"
(cd "$build" && cpack -B "$work/packages" >"$work/cpack.txt" 2>&1) || { cat "$work/cpack.txt" >&2; fail "cpack failed"; }
game_deb=$(ls "$work"/packages/tinselor_*.deb 2>/dev/null)
scores_deb=$(ls "$work"/packages/tinselor-scores_*.deb 2>/dev/null)
[ -f "$game_deb" ] && [ -f "$scores_deb" ] || fail "cpack made no tinselor and tinselor-scores packages: $(ls "$work/packages")"

if command -v lintian >/dev/null; then
    # Its one complaint about being run as root is no tag.
    tags=$(lintian --pedantic --display-info "$game_deb" "$scores_deb" 2>&1 | grep -v '^running with root privileges')
    [ -z "$tags" ] || fail "lintian reports: $tags"
fi

root=$work/root
dpkg -x "$game_deb" "$root" && dpkg -x "$scores_deb" "$root" || fail "dpkg -x failed"
for file in usr/games/tinselor usr/share/games/tinselor/sounds/menu/main1.wav usr/sbin/tinselor-scores \
            usr/share/man/man6/tinselor.6.gz usr/share/man/man8/tinselor-scores.8.gz \
            usr/share/applications/org.quillmoor.tinselor.desktop usr/lib/systemd/system/tinselor-scores.service; do
    [ -e "$root/$file" ] || fail "the packages install no $file"
done
[ -e "$root/usr/games/sounds" ] && fail "the sounds are installed beside the program"
grep -q '^ExecStart=/usr/sbin/tinselor-scores ' "$root/usr/lib/systemd/system/tinselor-scores.service" ||
    fail "the packaged unit does not start the packaged program"
if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$root/usr/share/applications/org.quillmoor.tinselor.desktop" || fail "desktop-file-validate"
fi
if command -v appstreamcli >/dev/null; then
    appstreamcli validate --pedantic --no-net "$root/usr/share/metainfo/org.quillmoor.tinselor.metainfo.xml" ||
        fail "appstreamcli validate"
fi

# The unpacked game, as a returning player: its settings hold a name, so it goes from the intro
# music to the main menu.
export HOME=$work/home XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data SDL_AUDIODRIVER=dummy
mkdir -p "$XDG_CONFIG_HOME/tinselor"
printf '[Quillmoor, QM/Tinselor]\nusername=Ann\nversion=1.22\n' > "$XDG_CONFIG_HOME/tinselor/settings.ini"
trace=$work/trace.txt
cat > "$work/player.sh" <<SCRIPT
#!/usr/bin/env bash
set -u
trace="$trace"
. "$here/../e2e/keys_by_trace.bash"
"$root/usr/games/tinselor" --trace "\$trace" 2>"$work/stderr.txt" &
game=\$!
waitfor "play intro.mp3"
send "play menu/main1.wav" key space
kill -TERM \$game
wait \$game
echo "exit \$?" >> "\$trace"
SCRIPT
chmod +x "$work/player.sh"
timeout 120 xvfb-run -a "$work/player.sh" || {
    cat "$trace" "$work/stderr.txt" >&2
    fail "the unpacked game did not reach its main menu"
}
grep -qx '.*exit 0' "$trace" || { cat "$trace" "$work/stderr.txt" >&2; fail "the unpacked game did not end cleanly"; }
# Its window's labels, drawn before the main menu, load the text module from where it was installed.
if grep -q 'no text in the window' "$work/stderr.txt"; then
    cat "$work/stderr.txt" >&2
    fail "the unpacked game drew no text in its window"
fi

# The unpacked service answers the game's board request.
port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
"$root/usr/sbin/tinselor-scores" --port "$port" --db "$work/scores.db" 2>"$work/service.txt" &
service=$!
board="http://127.0.0.1:$port/hiscore/hiscore.php?gameID=tinselore&action=getTop&limit=10&viewmode=ingame&dupes=false"
for _ in $(seq 1 100); do
    answer=$(python3 -c 'import sys, urllib.request; print(urllib.request.urlopen(sys.argv[1], timeout=2).status)' \
        "$board" 2>/dev/null) && break
    sleep 0.1
done
[ "${answer:-}" = 200 ] || { cat "$work/service.txt" >&2; fail "the unpacked service did not answer a board request"; }
echo "packages built, checked, unpacked and run"
