#!/usr/bin/env python3
"""Serves the web build's page on 127.0.0.1 and prints its address.

    tools/web/serve.py [SITE_DIR] [--port N]     (default build-web/site, port 8037; 0: any free)

The page is served with the cross-origin isolation headers (COOP/COEP), so a build that uses
shared memory works from the same server, with the wasm MIME type browsers require for streaming
compilation, and with nothing cached, so a rebuilt game is what the next reload gets.
"""
import argparse
import functools
import http.server
import os
import sys


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".js": "text/javascript",
        ".data": "application/octet-stream",
    }

    def end_headers(self):
        self.send_header("Cross-Origin-Opener-Policy", "same-origin")
        self.send_header("Cross-Origin-Embedder-Policy", "require-corp")
        self.send_header("Cache-Control", "no-store")
        super().end_headers()

    def log_message(self, fmt, *args):
        if os.environ.get("TIDEGATE_SERVE_LOG"):
            super().log_message(fmt, *args)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser(description="Serve the Tidegate web page on 127.0.0.1")
    ap.add_argument("site", nargs="?", default=os.path.join(here, "..", "..", "build-web", "site"))
    ap.add_argument("--port", type=int, default=8037)
    args = ap.parse_args()
    site = os.path.abspath(args.site)
    if not os.path.isfile(os.path.join(site, "index.html")):
        print(f"serve: no page in {site} (build it with tools/web/build.sh)", file=sys.stderr)
        return 2
    handler = functools.partial(Handler, directory=site)
    try:
        server = http.server.ThreadingHTTPServer(("127.0.0.1", args.port), handler)
    except OSError as e:
        print(f"serve: cannot listen on 127.0.0.1:{args.port} ({e.strerror}); try --port 0",
              file=sys.stderr)
        return 1
    print(f"Tidegate is served at http://127.0.0.1:{server.server_address[1]}/  (Ctrl+C stops)",
          flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
