#!/usr/bin/env bash
# The README's proxy examples: each is read out of the README as it stands, checked by its own
# tool's validator (nginx -t, caddy validate), then run in front of the real service on free
# ports with a throwaway certificate, where a post and a board read must pass through it, the
# browser build must arrive compressed with its isolation headers, and /metrics must stay closed
# to the public. Each tool that is missing is skipped; exit 77
# (skipped) when both are.
# Usage: proxy_examples_test.sh README TINSELOR_SCORES_PROGRAM
set -uo pipefail
readme=$1
program=$2
work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null; done
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAILED: $1" >&2; exit 1; }
free_port() { python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'; }
answers() { (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null; }
wait_for() { for _ in $(seq 1 100); do answers "$1" && return 0; sleep 0.1; done; return 1; }

# The fenced block of the README whose info string is $1, without its indentation.
example() { awk -v kind="$1" '$1 == "```" kind { inside = 1; next } inside && $1 == "```" { exit } inside' "$readme" | sed 's/^   //'; }

# A browser build of the kinds of file a real one has, each large enough to be worth compressing.
mkdir -p "$work/play/sounds"
for i in $(seq 1 200); do echo "<p>Press any key to start</p>"; done > "$work/play/index.html"
head -c 65536 /dev/zero > "$work/play/tinselor.wasm"
head -c 65536 /dev/zero > "$work/play/sounds/step.wav"
service_port=$(free_port)
"$program" --port "$service_port" --db "$work/scores.db" --forwarded-for \
    --trusted-proxy 127.0.0.1 --trusted-proxy ::1 --play-dir "$work/play" >"$work/service.log" 2>&1 &
pids+=($!)
wait_for "$service_port" || fail "the service did not start: $(cat "$work/service.log")"
openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=scores.example.org -keyout "$work/key.pem" \
    -out "$work/cert.pem" 2>/dev/null || fail "no throwaway certificate"

# A post and a board read through the proxy at https port $1; /metrics answered with the
# status $3 to a client on this machine.
through_proxy() {
    local base="https://scores.example.org:$1" resolve="scores.example.org:$1:127.0.0.1" name=$2
    local post board metrics
    post=$(curl -sk --resolve "$resolve" "$base/hiscore/hiscore.php?action=addNew&gameID=tinselore&userID=$name&score=7")
    board=$(curl -sk --resolve "$resolve" "$base/hiscore/hiscore.php?gameID=tinselore&action=getTop&limit=10&viewmode=ingame&dupes=false")
    [ "$post" = 1 ] || fail "$name: a post through the proxy was answered '$post'"
    grep -q "$name,7" <<<"$board" || fail "$name: the board through the proxy is '$board'"
    # Forwarded through a proxy the service trusts, the address counted is the player's.
    grep -q "127.0.0.1 GET /hiscore/hiscore.php?action=addNew&gameID=tinselore&userID=$name&score=7 200" \
        "$work/service.log" || fail "$name: the service did not see the player's address"
    # The browser build keeps the headers that let it run threads, and comes compressed whole.
    local file headers
    for file in index.html tinselor.wasm sounds/step.wav; do
        headers=$(curl -sk --compressed -D - -o "$work/fetched" --resolve "$resolve" "$base/play/$file" | tr -d '\r')
        grep -qix 'cross-origin-opener-policy: same-origin' <<<"$headers" &&
            grep -qix 'cross-origin-embedder-policy: require-corp' <<<"$headers" ||
            fail "$name: /play/$file lost its isolation headers through the proxy: $headers"
        grep -qix 'content-encoding: gzip' <<<"$headers" || fail "$name: /play/$file came uncompressed: $headers"
        cmp -s "$work/fetched" "$work/play/$file" || fail "$name: /play/$file did not arrive whole"
    done
    metrics=$(curl -sk -o /dev/null -w '%{http_code}' --resolve "$resolve" "$base/metrics")
    [ "$metrics" = "$3" ] || fail "$name: /metrics through the proxy was answered $metrics, not $3"
    echo "$name: post, board and browser build passed through, /metrics answered $metrics"
}

checked=0
if command -v nginx >/dev/null; then
    example nginx >"$work/tinselor-scores.conf"
    grep -q proxy_pass "$work/tinselor-scores.conf" || fail "no nginx example in the README"
    port=$(free_port)
    sed -i -e "s|/etc/letsencrypt/live/scores.example.org/fullchain.pem|$work/cert.pem|" \
        -e "s|/etc/letsencrypt/live/scores.example.org/privkey.pem|$work/key.pem|" \
        -e "s|127.0.0.1:8080|127.0.0.1:$service_port|" -e "s|listen 443|listen $port|" \
        -e "s|listen \[::\]:443|listen [::1]:$port|" "$work/tinselor-scores.conf"
    mkdir -p "$work/nginx"
    cat >"$work/nginx.conf" <<CONF
events {}
http {
    access_log off;
    client_body_temp_path $work/nginx/body;
    proxy_temp_path $work/nginx/proxy;
    fastcgi_temp_path $work/nginx/fastcgi;
    uwsgi_temp_path $work/nginx/uwsgi;
    scgi_temp_path $work/nginx/scgi;
    include $work/tinselor-scores.conf;
}
CONF
    nginx_args=(-c "$work/nginx.conf" -p "$work/nginx" -g "pid $work/nginx.pid; error_log $work/nginx/error.log;")
    nginx -t "${nginx_args[@]}" 2>"$work/nginx-t.log" || fail "nginx -t refuses the README's example: $(cat "$work/nginx-t.log")"
    echo "nginx -t: the README's example is valid"
    nginx "${nginx_args[@]}" -g "daemon off;" 2>>"$work/nginx/error.log" &
    pids+=($!)
    wait_for "$port" || fail "nginx did not start: $(cat "$work/nginx/error.log")"
    # nginx lets the host read /metrics from the machine itself.
    through_proxy "$port" nginxplayer 200
    checked=$((checked + 1))
else
    echo "nginx is not installed: its example is not checked"
fi

if command -v caddy >/dev/null; then
    example caddy >"$work/Caddyfile"
    grep -q reverse_proxy "$work/Caddyfile" || fail "no Caddy example in the README"
    export HOME=$work XDG_DATA_HOME=$work/caddy-data XDG_CONFIG_HOME=$work/caddy-config
    caddy validate --config "$work/Caddyfile" --adapter caddyfile >"$work/caddy-validate.log" 2>&1 ||
        fail "caddy validate refuses the README's example: $(cat "$work/caddy-validate.log")"
    echo "caddy validate: the README's example is valid"
    port=$(free_port)
    admin=$(free_port)
    # Run as written, but on free ports and with the throwaway certificate instead of one from
    # the internet.
    {
        printf '{\n\tadmin 127.0.0.1:%s\n\thttps_port %s\n\thttp_port %s\n\tauto_https disable_redirects\n}\n' \
            "$admin" "$port" "$(free_port)"
        sed -e "s|127.0.0.1:8080|127.0.0.1:$service_port|" \
            -e "s|^scores.example.org {|scores.example.org {\n\ttls $work/cert.pem $work/key.pem|" "$work/Caddyfile"
    } >"$work/Caddyfile.run"
    caddy run --config "$work/Caddyfile.run" --adapter caddyfile >"$work/caddy.log" 2>&1 &
    pids+=($!)
    wait_for "$port" || fail "caddy did not start: $(cat "$work/caddy.log")"
    through_proxy "$port" caddyplayer 403
    checked=$((checked + 1))
else
    echo "caddy is not installed: its example is not checked"
fi

[ $checked -gt 0 ] || exit 77
echo "proxy examples: passed"
