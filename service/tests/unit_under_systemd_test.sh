#!/usr/bin/env bash
# The shipped unit started by a real systemd, with every restriction it sets: the service must
# answer /healthz, take a post and show it, run without privileges under its limits, and be rated
# 2.0 or lower by systemd-analyze asking the running manager. Where systemd runs this machine it is
# used; elsewhere (a container, a build machine) a systemd of our own runs as the first process of
# private namespaces (processes, mounts, network, cgroups), rooted in cgroups of this test's own,
# so nothing of the machine's is touched. Exit 77 (skipped), saying why, where neither can be had.
# Usage: unit_under_systemd_test.sh TINSELOR_SCORES_PROGRAM
set -uo pipefail
program=$(realpath "$1")
unit=$(cd "$(dirname "$0")/.." && pwd)/tinselor-scores.service
name=tinselor-scores-test-$$
skip() { echo "skipped: $1"; exit 77; }
fail() { echo "FAILED: $1" >&2; exit 1; }

[ "$(id -u)" -eq 0 ] || skip "starting a systemd unit needs root"
[ -x /lib/systemd/systemd ] || skip "systemd is not installed"

# The unit as shipped, under a name of its own; the drop-in only starts it without the boot's
# other units and gives it a state folder of its own.
install_unit() { # FOLDER EXEC_START
    mkdir -p "$1/$name.service.d"
    cp "$unit" "$1/$name.service"
    cat >"$1/$name.service.d/test.conf" <<EOF
[Unit]
DefaultDependencies=no
[Service]
StateDirectory=
StateDirectory=$name
ExecStart=
ExecStart=$2 --db /var/lib/$name/scores.db
EOF
}

manager=     # the private systemd's process id; empty when the machine's own is used
cgroups=()   # the cgroups made for the private systemd
cleanup() {
    if [ -n "$manager" ]; then
        # Power-off stops the unit and removes systemd's own cgroups before it exits.
        kill -s SIGRTMIN+4 "$manager" 2>/dev/null
        for _ in $(seq 1 100); do kill -0 "$manager" 2>/dev/null || break; sleep 0.1; done
        kill -0 "$manager" 2>/dev/null && kill -s KILL "$manager"
        wait 2>/dev/null
    elif [ -f "/run/systemd/system/$name.service" ]; then
        systemctl stop "$name"
        rm -rf "/run/systemd/system/$name.service" "/run/systemd/system/$name.service.d" "/run/$name"
        systemctl daemon-reload
    fi
    local own
    for own in "${cgroups[@]}"; do find "$own" -depth -type d -exec rmdir {} + 2>/dev/null; done
    rm -rf "${work:-}"
}
trap cleanup EXIT
work=$(mktemp -d)

if [ "$(ps -p 1 -o comm= 2>/dev/null)" = systemd ]; then
    port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
    args=$(sed -n 's/^ExecStart=[^ ]*//p' "$unit" | sed -e "s/--port 8080/--port $port/" -e 's/--db [^ ]*//')
    # Outside any home folder, which the unit hides from the service.
    mkdir -p "/run/$name" && cp "$program" "/run/$name/tinselor-scores"
    install_unit /run/systemd/system "/run/$name/tinselor-scores$args"
    systemctl daemon-reload && systemctl start "$name" || fail "systemd did not start the unit"
    in_manager() { timeout 20 "$@"; }
    in_network() { timeout 20 "$@"; }
else
    command -v unshare >/dev/null && command -v nsenter >/dev/null || skip "unshare and nsenter are not installed"
    port=8080
    # A cgroup of our own in every hierarchy, made beside where this test runs, so that the
    # namespace's root is ours alone.
    mount_point_of() { # FILESYSTEM_TYPE [CONTROLLER]
        awk -v type="$1" -v wanted="${2:-}" '{
            for (i = 7; $i != "-"; i++) {}
            if ($(i + 1) != type) next
            if (wanted == "") { print $5; exit }
            n = split($(i + 3), options, ",")
            for (j = 1; j <= n; j++) if (options[j] == wanted) { print $5; exit }
        }' /proc/self/mountinfo
    }
    while IFS=: read -r _ controllers path; do
        if [ -z "$controllers" ]; then point=$(mount_point_of cgroup2); else point=$(mount_point_of cgroup "${controllers%%,*}"); fi
        case $point in /sys/fs/cgroup | /sys/fs/cgroup/*) ;; *) continue ;; esac
        own=${point}${path%/}/$name
        mkdir "$own" || skip "cannot make a cgroup of our own in $point"
        cgroups+=("$own")
        if [ -f "$own/cpuset.cpus" ]; then
            cat "$own/../cpuset.cpus" >"$own/cpuset.cpus" && cat "$own/../cpuset.mems" >"$own/cpuset.mems"
        fi
        echo "$point ${controllers:-cgroup2}" >>"$work/hierarchies"
    done < <(cat /proc/self/cgroup)
    [ ${#cgroups[@]} -gt 0 ] || skip "no cgroup hierarchy is mounted"

    # Inside: the unit and the program where systemd and the unit look for them, the cgroup
    # hierarchies mounted again so that they are rooted at our own, fresh folders where the unit
    # writes, loopback up, the kernel's settings read-only.
    install_unit "$work/units" "$(sed -n 's/^ExecStart=//p' "$unit" | sed 's/--db [^ ]*//')"
    cat >"$work/inside.sh" <<INSIDE
set -e
mount -t tmpfs tmpfs /run
mkdir -p /run/systemd/system /run/local-bin
cp -r "$work/units/." /run/systemd/system/
cp "$program" /run/local-bin/tinselor-scores
mount --bind /run/local-bin /usr/local/bin
mount -t tmpfs -o mode=755 tmpfs /sys/fs/cgroup
while read -r point hierarchy; do
    mkdir -p "\$point"
    if [ "\$hierarchy" = cgroup2 ]; then mount -t cgroup2 cgroup2 "\$point"; else mount -t cgroup -o "\${hierarchy/#name=/none,name=}" cgroup "\$point"; fi
done <"$work/hierarchies"
for folder in /var/lib /var/tmp /var/log /tmp; do mount -t tmpfs tmpfs "\$folder"; done
mount --bind /proc/sys /proc/sys && mount -o remount,bind,ro /proc/sys
ip link set lo up
exec env container=tinselor-test /lib/systemd/systemd --system --unit=$name.service
INSIDE
    (
        for own in "${cgroups[@]}"; do echo "$BASHPID" >"$own/cgroup.procs" || exit 1; done
        exec unshare --pid --fork --mount --propagation private --cgroup --net --uts --ipc --mount-proc bash "$work/inside.sh"
    ) >"$work/manager.log" 2>&1 &
    launcher=$!
    for _ in $(seq 1 50); do
        manager=$(tr -d ' ' 2>/dev/null <"/proc/$launcher/task/$launcher/children")
        [ -n "$manager" ] && break
        kill -0 "$launcher" 2>/dev/null || skip "the namespaces could not be made: $(cat "$work/manager.log")"
        sleep 0.1
    done
    [ -n "$manager" ] || skip "no systemd in the namespaces: $(cat "$work/manager.log")"
    # Each call bounded, so that a stuck manager fails the test rather than outliving it.
    in_manager() { timeout 20 nsenter -t "$manager" -m -p -C "$@"; }
    in_network() { timeout 20 nsenter -t "$manager" -n "$@"; }
fi

fetch() { in_network python3 -c 'import sys, urllib.request; sys.stdout.write(urllib.request.urlopen(sys.argv[1], timeout=2).read().decode())' "http://127.0.0.1:$port$1"; }
answering_by=$((SECONDS + 15))
while [ $SECONDS -lt $answering_by ] && [ "$(fetch /healthz 2>/dev/null)" != ok ]; do sleep 0.1; done
[ "$(fetch /healthz 2>/dev/null)" = ok ] ||
    fail "the service does not answer under its unit: $(in_manager systemctl status "$name" --no-pager 2>&1)"
[ "$(fetch '/hiscore/hiscore.php?action=addNew&gameID=tinselore&userID=Ann&score=42')" = 1 ] || fail "a post was not stored"
fetch '/hiscore/hiscore.php?gameID=tinselore&action=getTop&limit=10&viewmode=ingame&dupes=false' | grep -qx 'Ann,42' ||
    fail "the post is not on the board"

# What the kernel holds the running service to.
pid=$(in_manager systemctl show -p MainPID --value "$name")
status=$(in_manager cat "/proc/$pid/status")
for held in 'CapEff:	0000000000000000' 'CapBnd:	0000000000000000' 'NoNewPrivs:	1' 'Seccomp:	2'; do
    grep -qx "$held" <<<"$status" || fail "the service runs without '$held': $status"
done
grep -q '^Uid:	0	' <<<"$status" && fail "the service runs as root"
in_manager grep -q '^Max open files  *16384  *16384 ' "/proc/$pid/limits" || fail "open files are not limited to 16384"
for limit in MemoryMax=536870912 TasksMax=64; do
    [ "$(in_manager systemctl show -p "${limit%%=*}" "$name")" = "$limit" ] || fail "the unit's $limit is not in force"
done
group=$(in_manager systemctl show -p ControlGroup --value "$name")
# The kernel's own limit, in the unit's cgroup of the controller's hierarchy (v1) or of the one (v2).
kernel_limit() { # V1_HIERARCHY V1_FILE V2_FILE
    in_manager sh -c "cat /sys/fs/cgroup/$1$group/$2 2>/dev/null || cat /sys/fs/cgroup$group/$3 2>/dev/null"
}
[ "$(kernel_limit memory memory.limit_in_bytes memory.max)" = 536870912 ] || fail "the kernel does not hold the service to 512 MiB"
[ "$(kernel_limit pids pids.max pids.max)" = 64 ] || fail "the kernel does not hold the service to 64 tasks"

rating=$(in_manager systemd-analyze security --no-pager "$name" 2>&1)
exposure=$(sed -n 's/.*Overall exposure level for [^:]*: \([0-9.]*\).*/\1/p' <<<"$rating")
[ -n "$exposure" ] || fail "systemd-analyze gave no rating: $rating"
awk -v e="$exposure" 'BEGIN { exit !(e <= 2.0) }' || fail "exposure $exposure is above 2.0: $(grep '✗' <<<"$rating")"
echo "the unit's service answered under ${manager:+a private }systemd, exposure $exposure as it runs"
