#!/usr/bin/env bash
# The demo's venue server is made as the local server settings make one: its
# own local server becomes its venue server, whatever back office it signed
# in to first; the synchronisation token it holds stays, and the keys it
# does not name are kept.
set -uo pipefail
become="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
prefs="$work/preferences.json"
cat >"$prefs" <<'JSON'
{"host": "127.0.0.1", "port": "36610", "hostDBType": "sqlite", "is_server_on": "false",
 "tokenSync": "sync-token-of-the-back-office", "wpid": "1", "login": "demo.bistro"}
JSON
# No back office listens on the port: a token it held is not asked again.
if ! python3 "$become" "$prefs" 1; then
  echo "the server preferences were not written" >&2
  exit 1
fi
python3 - "$prefs" <<'PY'
import json, os, stat, sys
path = sys.argv[1]
with open(path) as f:
    prefs = json.load(f)
wanted = {"host": "127.0.0.1", "port": "36500", "hostDBType": "sqlite", "is_server_on": "true",
          "tokenSync": "sync-token-of-the-back-office", "wpid": "1", "login": "demo.bistro"}
failures = ["%s is %r, not %r" % (key, prefs.get(key), value) for key, value in wanted.items()
            if prefs.get(key) != value]
if stat.S_IMODE(os.stat(path).st_mode) != 0o600:
    failures.append("the preferences are readable by others")
if failures:
    sys.exit("\n".join(failures))
PY
