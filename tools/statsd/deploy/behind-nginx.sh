#!/usr/bin/env bash
# behind-nginx.sh LISTEN_PORT STATSD_PORT DIR
# Starts a private nginx (prefix DIR, pid file DIR/nginx.pid, logs in DIR) with the statsd site in front of
# one statsd already listening on 127.0.0.1:STATSD_PORT, serving on 127.0.0.1:LISTEN_PORT. For tests and for
# trying the site; stop it with: kill "$(cat DIR/nginx.pid)". Under root the workers run as nobody.
set -euo pipefail
if [ $# -ne 3 ]; then
  echo "usage: $0 LISTEN_PORT STATSD_PORT DIR" >&2
  exit 2
fi
listen=$1 upstream=$2 dir=$3
for port in "$listen" "$upstream"; do
  if ! [[ "$port" =~ ^[0-9]+$ ]] || [ "$port" -lt 1 ] || [ "$port" -gt 65535 ]; then
    echo "behind-nginx: not a port: $port" >&2
    exit 2
  fi
done
nginx=$(command -v nginx || echo /usr/sbin/nginx)
if [ ! -x "$nginx" ]; then
  echo "behind-nginx: nginx is not installed (tools/deps.sh installs it)" >&2
  exit 3
fi
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$dir"
dir=$(cd "$dir" && pwd)
mkdir -p "$dir/temp"
user_line=""
if [ "$(id -u)" -eq 0 ]; then
  user_line="user nobody nogroup;"
  chown nobody:nogroup "$dir/temp"
fi

# The site as shipped, with its listen line and upstream servers pointed at the given ports.
sed -e "s/^\( *\)listen 8080;/\1listen 127.0.0.1:$listen;/" \
    -e "/^ *server 127\.0\.0\.1:880[23] /d" \
    -e "s/server 127\.0\.0\.1:8801 /server 127.0.0.1:$upstream /" \
    "$here/nginx-statsd.conf" > "$dir/statsd-site.conf"

cat > "$dir/nginx.conf" <<CONF
$user_line
worker_processes 2;
worker_rlimit_nofile 16384;
pid $dir/nginx.pid;
error_log $dir/error.log warn;
events {
    worker_connections 8192;
}
http {
    access_log off;
    client_body_temp_path $dir/temp/body;
    proxy_temp_path $dir/temp/proxy;
    fastcgi_temp_path $dir/temp/fastcgi;
    uwsgi_temp_path $dir/temp/uwsgi;
    scgi_temp_path $dir/temp/scgi;
    include $dir/statsd-site.conf;
}
CONF
"$nginx" -t -q -p "$dir" -e "$dir/error.log" -c "$dir/nginx.conf"
"$nginx" -p "$dir" -e "$dir/error.log" -c "$dir/nginx.conf"
# nginx forks into the background; it is ready once its pid file is written.
for _ in $(seq 50); do
  [ -s "$dir/nginx.pid" ] && exit 0
  sleep 0.1
done
echo "behind-nginx: nginx did not start; see $dir/error.log" >&2
exit 1
