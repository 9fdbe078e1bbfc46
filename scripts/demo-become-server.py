#!/usr/bin/env python3
# What the local server settings do when they make a demo terminal the
# venue's server, for scripts/run --server-and-client:
#   demo-become-server.py PREFERENCES BACK_OFFICE_PORT
# The back office's token for the server's own synchronisation ("tokenSync",
# asked with the terminal's token unless it has one), then the terminal's own
# local server as its venue server ("host", "port", "hostDBType") and
# "is_server_on". The server terminal keeps its orders where its clients keep
# theirs, so both show one floor and number from one sequence; it reaches the
# back office through the account's api.url.
import json, os, sys, urllib.request
path, port = sys.argv[1], sys.argv[2]
with open(path) as f:
    prefs = json.load(f)
if not prefs.get("tokenSync"):
    request = urllib.request.Request(
        "http://127.0.0.1:%s/api/v1.9/getSyncToken" % port, data=b"{}", method="POST",
        headers={"Authorization": "Bearer " + prefs.get("token", ""), "Content-Type": "application/json"})
    # Loopback only: no proxy of the environment.
    opener = urllib.request.build_opener(urllib.request.ProxyHandler({}))
    with opener.open(request, timeout=10) as reply:
        token = json.load(reply).get("token")
    if not token:
        sys.exit("the back office gave no synchronisation token")
    prefs["tokenSync"] = token
prefs["host"] = "127.0.0.1"
prefs["port"] = "36500"
prefs["is_server_on"] = "true"
prefs["hostDBType"] = "sqlite"
with open(path, "w") as f:
    json.dump(prefs, f)
os.chmod(path, 0o600)
