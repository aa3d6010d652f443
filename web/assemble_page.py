#!/usr/bin/python3
"""Assembles the web edition from web/ and the WebAssembly module:

  OUT/index.html            the page in one file: its style sheets as one
                            and its scripts as one (skarvel.js and the files
                            it imports: the module's wrapper, program.mjs,
                            and the page's parts) inline, the module as
                            base64, the pictures as data URLs, and a
                            Content-Security-Policy that lets it run exactly
                            those and request nothing from any other origin
  OUT/manifest.webmanifest  for installing the page where it is hosted
  OUT/icons/...             the icons the manifest names
  OUT/sw.js                 the service worker that keeps all of these
                            offline, its cache named after their bytes
  DEPFILE                   the files of WEB_DIR that these were made from,
                            for the build

VERSION, the project's version, stands in the page where it says @VERSION@.

The same inputs give the same bytes. Only Python's standard library is used.
Usage: assemble_page.py WEB_DIR MODULE.wasm VERSION OUT_DIR DEPFILE
"""

import base64
import hashlib
import json
import pathlib
import re
import sys

PICTURE_TYPES = {".png": "image/png", ".svg": "image/svg+xml"}


def fail(message):
    sys.exit(f"assemble_page.py: {message}")


def replace_once(text, old, new):
    """The sources and this script must agree on every placeholder."""
    if text.count(old) != 1:
        fail(f"expected {old!r} once")
    return text.replace(old, new)


class Sources:
    """The files of the web folder, each noted as it is read."""

    def __init__(self, web):
        self.web = web
        self.read = []

    def path(self, name):
        path = (self.web / name).resolve()
        self.read.append(path)
        return path

    def text(self, name):
        return self.path(name).read_text(encoding="utf-8")


def make_path(path):
    """A path as a depfile writes it."""
    return str(path.resolve()).replace(" ", "\\ ")


def data_url(path):
    kind = PICTURE_TYPES[path.suffix]
    return f"data:{kind};base64,{base64.b64encode(path.read_bytes()).decode('ascii')}"


def csp_hash(text):
    digest = hashlib.sha256(text.encode("utf-8")).digest()
    return f"'sha256-{base64.b64encode(digest).decode('ascii')}'"


def cache_name(files):
    """The worker's cache, named after every file it keeps, so that a
    release which changes any of them, an icon alone too, brings a new
    worker. The page carries the name, which it is hashed without. The
    prefix, with the naming's version and separators of its own, is what
    sw.js knows the page's caches by."""
    digest = hashlib.sha256()
    for name, data in files.items():
        digest.update(f"{name}\0{len(data)}\0".encode("utf-8"))
        digest.update(data)
    return "skarvel-page:1:" + digest.hexdigest()[:16]


def inline_pictures(page, sources):
    def inline(match):
        return f'{match.group(1)}="{data_url(sources.path(match.group(2)))}"'
    return re.sub(r'\b(src|href)="([^":#]+\.(?:png|svg))"', inline, page)


# A script's imports of the page's own files: the names, and the file; the
# block they stand in with the blank line after it; and any line that begins
# an import or an export.
IMPORT = re.compile(r"^import \{([^}]*)\} from '\./([\w.]+)';\n", flags=re.MULTILINE)
IMPORTS = re.compile(r"^(?:import \{[^}]*\} from '\./[\w.]+';\n)+\n?", flags=re.MULTILINE)
IMPORT_OR_EXPORT = re.compile(r"^(?:import|export)\b.*", flags=re.MULTILINE)
# What a file declares at its top, exported or not, by name.
TOP_LEVEL = re.compile(r"^(export )?(?:async )?(?:function\*?|class|const|let|var) ([\w$]+)", flags=re.MULTILINE)
STYLE_SHEET = re.compile(r'^<link rel="stylesheet" href="([\w.]+\.css)">\n', flags=re.MULTILINE)
ONE_SCOPE = "the page's files are joined into one scope"


class Script:
    """One of the page's files: its imports, each a file and the names taken
    from it, what it declares at its top, and its text as the joined script
    has it: without its imports, its exports plain declarations."""

    def __init__(self, name, text):
        self.imports = []
        for names, imported in IMPORT.findall(text):
            names = [binding.strip() for binding in names.split(",") if binding.strip()]
            for binding in names:
                if not re.fullmatch(r"[\w$]+", binding):
                    fail(f"{name} imports {{{binding}}} from {imported}: {ONE_SCOPE}, where a name cannot be "
                         "another in each file; import it by its own name")
            self.imports.append((imported, names))
        self.text = IMPORTS.sub("", text)
        declared = TOP_LEVEL.findall(self.text)
        self.defined = [name for _, name in declared]
        self.exported = {name for export, name in declared if export}
        self.text = re.sub(r"^export ", "", self.text, flags=re.MULTILINE)
        left = IMPORT_OR_EXPORT.search(self.text)
        if left:
            fail(f"{name}: {left.group(0)!r}: {ONE_SCOPE}, which takes imports only as import {{names}} from "
                 "'./file.js', and exports only before a function, class, const, let or var")


def page_script(sources, entry="skarvel.js"):
    """The page's script and the files it imports, as one inline module
    script: a page from disk may not import, so each file comes once, after
    the files it imports, their exports become plain declarations and their
    imports of one another go. In the one scope a file would see what it did
    not import, so what that would hide is refused: an import cycle (each
    file imports only files below it, and nothing imports the entry), a
    name declared at the top of two files, an import that renames, and an
    import of a name its file does not export."""
    scripts, order = {}, []

    def visit(name, path):
        if name in path:
            cycle = " -> ".join(path[path.index(name):] + [name])
            fail(f"import cycle: {cycle}: {ONE_SCOPE}, in which each file comes after the files it imports; "
                 "move what they share into a file of its own below them")
        if name in scripts:
            return
        scripts[name] = script = Script(name, sources.text(name))
        for imported, _ in script.imports:
            visit(imported, path + [name])
        order.append(name)

    visit(entry, [])
    declared_in = {}
    for name in order:
        script = scripts[name]
        for imported, names in script.imports:
            for missing in sorted(set(names) - scripts[imported].exported):
                fail(f"{name} imports {missing} from {imported}, which does not export it")
        for defined in script.defined:
            if defined in declared_in:
                fail(f"{defined} is declared at the top of both {declared_in[defined]} and {name}: {ONE_SCOPE}, "
                     "where it would be one name; rename one of them")
            declared_in[defined] = name
    return "\n".join(scripts[name].text for name in order)


def page_style(page, sources):
    """The page with its style sheets as one: their text joined in the order
    the page links them, in place of the first link."""
    names = STYLE_SHEET.findall(page)
    if not names:
        fail("expected the page to link a style sheet")
    style = "".join(sources.text(name) for name in names)
    first = True

    def inline(match):
        nonlocal first
        text = f"<style>{style}</style>\n" if first else ""
        first = False
        return text

    return STYLE_SHEET.sub(inline, page), style


def assemble(web, module, version, out, depfile):
    sources = Sources(web)
    page, style = page_style(inline_pictures(sources.text("index.html"), sources), sources)
    page = replace_once(page, "@VERSION@", version)
    script = page_script(sources)
    page = replace_once(page, '<script type="module" src="skarvel.js"></script>',
                        f'<script type="module">{script}</script>')
    wasm = base64.b64encode(module.read_bytes()).decode("ascii")
    page = replace_once(page, ' data-src="skarvel.wasm"></script>', f">{wasm}</script>")
    # Nothing from another origin; from the page's own, only what installing
    # it asks for (the manifest, its icons, the service worker). Without
    # manifest-src, default-src would refuse the manifest in Chromium;
    # WebKitGTK, built without manifests, logs that it knows no such directive.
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

    manifest = sources.path("manifest.webmanifest")
    icons = [icon["src"] for icon in json.loads(manifest.read_text(encoding="utf-8"))["icons"]]
    kept = {"index.html": page.encode("utf-8"), "manifest.webmanifest": manifest.read_bytes(),
            **{icon: sources.path(icon).read_bytes() for icon in icons}}
    cache = cache_name(kept)
    kept["index.html"] = replace_once(page, "@CACHE_NAME@", cache).encode("utf-8")

    for name, data in kept.items():
        (out / name).parent.mkdir(parents=True, exist_ok=True)
        (out / name).write_bytes(data)
    files = ["./", *kept]
    worker = replace_once(sources.text("sw.js"), "@CACHE_NAME@", cache)
    worker = replace_once(worker, "['@FILES@']", json.dumps(files))
    (out / "sw.js").write_text(worker, encoding="utf-8")

    depfile.write_text(f"{make_path(out / 'index.html')}: {' '.join(map(make_path, dict.fromkeys(sources.read)))}\n",
                       encoding="utf-8")


if __name__ == "__main__":
    if len(sys.argv) != 6:
        sys.exit(__doc__.rsplit("Usage: ", 1)[1].strip())
    web, module, version, out, depfile = sys.argv[1:]
    if not re.fullmatch(r"[0-9]+(\.[0-9]+)*", version):
        fail(f"no version: {version!r}")
    assemble(pathlib.Path(web), pathlib.Path(module), version, pathlib.Path(out), pathlib.Path(depfile))
