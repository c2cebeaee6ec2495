# Sourced by the scripts that test a real tinselor-scores.
# start_service PROGRAM DB LOG: starts one on a free loopback port, sets `service` to its
# process id and `base` to its address; returns 1 when it did not start within five seconds.
start_service() {
    "$1" --port 0 --db "$2" > "$3" &
    service=$!
    local port=
    for _ in $(seq 1 100); do
        port=$(sed -n 's/.* port \([0-9]*\),.*/\1/p' "$3")
        [ -n "$port" ] && break
        sleep 0.05
    done
    [ -n "$port" ] || return 1
    base=http://127.0.0.1:$port
}

# stop_service: ends the service started above, if any.
stop_service() {
    [ -n "${service:-}" ] && kill "$service" 2>/dev/null && wait "$service" 2>/dev/null
    service=
}

# fetch URL: prints the body of a GET, or fails.
fetch() {
    python3 -c 'import sys, urllib.request; sys.stdout.write(urllib.request.urlopen(sys.argv[1], timeout=5).read().decode())' "$1"
}
