#!/usr/bin/python3
"""Assembles the web edition from web/ and the WebAssembly module:

  OUT/index.html            the page in one file: its style sheet and script
                            inline, the module as base64, the pictures as
                            data URLs, and a Content-Security-Policy that lets
                            it run exactly those and request nothing from
                            any other origin
  OUT/manifest.webmanifest  for installing the page where it is hosted
  OUT/sw.js                 the service worker that keeps it offline, its
                            cache named after the page's bytes
  OUT/icons/skarvel-192.png, OUT/icons/skarvel-512.png

The same inputs give the same bytes. Only Python's standard library is used.
Usage: assemble_page.py WEB_DIR MODULE.wasm OUT_DIR
"""

import base64
import hashlib
import pathlib
import re
import shutil
import sys

PICTURE_TYPES = {".png": "image/png", ".svg": "image/svg+xml"}
ICONS = ("skarvel-192.png", "skarvel-512.png")


def replace_once(page, old, new):
    """The source page and this script must agree on every placeholder."""
    if page.count(old) != 1:
        sys.exit(f"assemble_page.py: expected {old!r} once")
    return page.replace(old, new)


def data_url(path):
    kind = PICTURE_TYPES[path.suffix]
    return f"data:{kind};base64,{base64.b64encode(path.read_bytes()).decode('ascii')}"


def csp_hash(text):
    digest = hashlib.sha256(text.encode("utf-8")).digest()
    return f"'sha256-{base64.b64encode(digest).decode('ascii')}'"


def inline_pictures(page, web):
    def inline(match):
        return f'{match.group(1)}="{data_url((web / match.group(2)).resolve())}"'
    return re.sub(r'\b(src|href)="([^":#]+\.(?:png|svg))"', inline, page)


def assemble(web, module, out):
    page = inline_pictures((web / "index.html").read_text(encoding="utf-8"), web)
    style = (web / "skarvel.css").read_text(encoding="utf-8")
    script = (web / "skarvel.js").read_text(encoding="utf-8")
    page = replace_once(page, '<link rel="stylesheet" href="skarvel.css">', f"<style>{style}</style>")
    page = replace_once(page, '<script type="module" src="skarvel.js"></script>',
                        f'<script type="module">{script}</script>')
    wasm = base64.b64encode(module.read_bytes()).decode("ascii")
    page = replace_once(page, ' data-src="skarvel.wasm"></script>', f">{wasm}</script>")
    # Nothing from another origin; from the page's own, only what installing
    # it asks for (the manifest, its icons, the service worker).
    policy = "; ".join([
        "default-src 'none'",
        f"script-src {csp_hash(script)} 'wasm-unsafe-eval'",
        f"style-src {csp_hash(style)}",
        "img-src 'self' data:",
        "manifest-src 'self'",
        "worker-src 'self'",
        "base-uri 'none'",
        "form-action 'none'",
    ])
    page = replace_once(page, "@CONTENT_SECURITY_POLICY@", policy)
    page_bytes = page.encode("utf-8")

    out.mkdir(parents=True, exist_ok=True)
    (out / "index.html").write_bytes(page_bytes)
    shutil.copyfile(web / "manifest.webmanifest", out / "manifest.webmanifest")
    worker = (web / "sw.js").read_text(encoding="utf-8")
    cache = "skarvel-" + hashlib.sha256(page_bytes).hexdigest()[:16]
    (out / "sw.js").write_text(replace_once(worker, "@CACHE_NAME@", cache), encoding="utf-8")
    (out / "icons").mkdir(exist_ok=True)
    for icon in ICONS:
        shutil.copyfile(web / "icons" / icon, out / "icons" / icon)


if __name__ == "__main__":
    if len(sys.argv) != 4:
        sys.exit(__doc__.rsplit("Usage: ", 1)[1].strip())
    assemble(pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2]), pathlib.Path(sys.argv[3]))
