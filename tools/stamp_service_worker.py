#!/usr/bin/env python3
"""Writes the page's service worker from its template: the version is a hash
of the template and of every file in the page's folder, and the list of files
to cache is that folder's files, so any change to the page makes a new version.

    stamp_service_worker.py TEMPLATE PAGE_DIR"""

import hashlib
import json
import sys
from pathlib import Path

WORKER = "service-worker.js"


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: stamp_service_worker.py TEMPLATE PAGE_DIR")
    template, page = Path(sys.argv[1]), Path(sys.argv[2])
    files = sorted(path.name for path in page.iterdir() if path.is_file() and path.name != WORKER)
    # The worker's own code counts too: a change to how it caches is a new version.
    digest = hashlib.sha256(template.read_bytes())
    for name in files:
        content = (page / name).read_bytes()
        digest.update(f"{name}\0{len(content)}\0".encode())
        digest.update(content)
    worker = (template.read_text()
              .replace("'@VERSION@'", json.dumps(digest.hexdigest()[:16]).replace('"', "'"))
              .replace("@FILES@", json.dumps(files)))
    (page / WORKER).write_text(worker)
    print(f"{WORKER}: version {digest.hexdigest()[:16]}, {len(files)} files")


if __name__ == "__main__":
    main()
