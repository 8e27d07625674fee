#!/usr/bin/env python3
"""Makes exprtree.html, one file that needs nothing else: the page's
template with its styles, its script and the module inlined, the BIZ UD
faces cut down to the characters the page can show (its own texts, and
every character the views and messages can write, taken from the code that
writes them) and inlined as WOFF2,
their licence notice, and a Content-Security-Policy that allows only the
page's own script and styles, by hash."""
import argparse
import base64
import hashlib
import pathlib
import re
import string
import subprocess


def parse_arguments():
    parser = argparse.ArgumentParser(description=__doc__)
    for name in ("page-dir", "module", "gothic", "mincho", "licence", "pyftsubset", "work",
                 "output"):
        parser.add_argument("--" + name, required=True, type=pathlib.Path)
    parser.add_argument("--view-sources", required=True, nargs="+", type=pathlib.Path,
                        help="the C++ sources that write the views and messages")
    return parser.parse_args()


CPP_TOKENS = re.compile(r"""//[^\n]*|/\*.*?\*/|"(?:[^"\\\n]|\\.)*"|'(?:[^'\\\n]|\\.)*'""",
                        re.DOTALL)


def string_literals(source):
    """The contents of the string literals of C++ source, comments and
    character literals left out."""
    return [token[1:-1] for token in CPP_TOKENS.findall(source) if token.startswith('"')]


def characters_written(sources):
    """Every character the views and messages can show: those of the string
    literals of the code that writes them. The rest they show, digits and
    operators, is ASCII."""
    return "".join(literal for source in sources
                   for literal in string_literals(source.read_text(encoding="utf-8")))


def characters_shown(*texts):
    """Every printable ASCII character, which a box may hold and the views
    show, and every other character of the page's own texts."""
    shown = set(string.printable) - set("\t\n\r\x0b\x0c")
    for text in texts:
        shown.update(ch for ch in text if ord(ch) > 0x7F)
    return "".join(sorted(shown))


def mincho_texts(template):
    """The texts of the caption and the buttons, the elements drawn in the
    Mincho face."""
    return re.findall(r'class="(?:caption|button)"[^>]*>([^<]*)<', template)


def subset(pyftsubset, face, characters, work):
    work.mkdir(parents=True, exist_ok=True)
    glyphs = work / (face.stem + ".txt")
    glyphs.write_text(characters, encoding="utf-8")
    cut = work / (face.stem + ".woff2")
    subprocess.run([str(pyftsubset), str(face), f"--text-file={glyphs}", "--flavor=woff2",
                    "--layout-features=*", "--no-hinting", "--desubroutinize",
                    f"--output-file={cut}"], check=True)
    return base64.b64encode(cut.read_bytes()).decode("ascii")


def licence_text(copyright_file):
    """The SIL Open Font License paragraph of a Debian copyright file, with
    the faces' copyright lines."""
    lines = copyright_file.read_text(encoding="utf-8").splitlines()
    # The licence's text is the paragraph under a "License:" line of its
    # own; the line that names it for the files has none.
    text = []
    for start, line in enumerate(lines):
        if line.startswith("License: SIL-1.1") or line.startswith("License: OFL-1.1"):
            body = []
            for following in lines[start + 1:]:
                if not following.startswith(" "):
                    break
                body.append("" if following.strip() == "." else following[1:])
            text = max(text, body, key=len)
    if len(text) < 10:
        raise SystemExit(f"no SIL Open Font License found in {copyright_file}")
    return "\n".join(["Copyright 2022 The BIZ UDGothic Project Authors",
                      "Copyright 2022 The BIZ UDMincho Project Authors", ""] + text)


IMPORT = re.compile(r'^import \{[^}]*\} from "\./([\w-]+\.js)";\n', re.MULTILINE)


def bundle(folder, entry):
    """The page's ES modules as one module script, each after those it
    imports: their imports dropped and their exports made plain, since they
    then share one scope. A name declared twice fails when the page loads,
    which its tests see."""
    order = []

    def visit(name, importers):
        if name in order:
            return
        if name in importers:
            raise SystemExit(f"the page's modules import each other in a circle at {name}")
        for needed in IMPORT.findall((folder / name).read_text(encoding="utf-8")):
            visit(needed, importers | {name})
        order.append(name)

    visit(entry, frozenset())
    parts = []
    for name in order:
        source = IMPORT.sub("", (folder / name).read_text(encoding="utf-8"))
        if re.search(r"^\s*import\b", source, re.MULTILINE):
            raise SystemExit(f"{name}: an import not of the form import {{ ... }} from \"./name.js\";")
        parts.append(f"// {name}\n" + re.sub(r"^export ", "", source, flags=re.MULTILINE))
    return "\n".join(parts)


# The page is handed out as it is, to be opened anywhere; it stays small.
MAX_PAGE_BYTES = 250 * 1000


def escape_html(text):
    return text.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")


def digest(text):
    return "'sha256-" + base64.b64encode(hashlib.sha256(text.encode("utf-8")).digest()).decode() + "'"


def main():
    arguments = parse_arguments()
    page = arguments.page_dir
    template = (page / "exprtree.html").read_text(encoding="utf-8")
    script = bundle(page, "page.js")
    style = (page / "exprtree.css").read_text(encoding="utf-8")
    module = arguments.module.read_text(encoding="utf-8")
    licence = licence_text(arguments.licence)
    # HTML ends a script or style element at its end tag in any case.
    if any("</script" in text.lower() for text in (module, script)):
        raise SystemExit("a script holds </script and cannot be inlined")
    if "</style" in style.lower():
        raise SystemExit("the styles hold </style and cannot be inlined")

    style = style.replace("@GOTHIC@", subset(arguments.pyftsubset, arguments.gothic,
                                             characters_shown(template, script, licence,
                                                              characters_written(
                                                                  arguments.view_sources)),
                                             arguments.work))
    style = style.replace("@MINCHO@", subset(arguments.pyftsubset, arguments.mincho,
                                             "".join(mincho_texts(template)), arguments.work))
    policy = "; ".join([
        "default-src 'none'",
        f"script-src {digest(module)} {digest(script)} 'wasm-unsafe-eval'",
        f"style-src {digest(style)}",
        "font-src data:",
        "base-uri 'none'",
        "form-action 'none'",
    ])
    html = template
    for key, value in (("@CSP@", policy), ("@LICENCE@", escape_html(licence)),
                       ("@STYLE@", style), ("@SCRIPT@", script), ("@MODULE@", module)):
        if html.count(key) != 1:
            raise SystemExit(f"the template must hold {key} once")
        html = html.replace(key, value)
    size = len(html.encode("utf-8"))
    if size > MAX_PAGE_BYTES:
        raise SystemExit(f"the page would be {size} bytes, more than {MAX_PAGE_BYTES}")
    arguments.output.write_text(html, encoding="utf-8")


main()
