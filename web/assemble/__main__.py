"""Makes exprtree.html, one file that needs nothing else: the page's
template with its styles, its script and the module inlined, the module's
WebAssembly gzipped (packed.py), the BIZ UD
faces cut down to the characters the page can show (faces.py) and inlined
as WOFF2, their licence notice (licence.py), and a Content-Security-Policy
that allows only the page's own script and styles (policy.py). The page's
modules become one script (bundle.py), made smaller (minify.py). The
default text's conversion is written in (first_view.py), and a short
script before the page is drawn keeps it hidden where a link names
something else."""
import argparse
import pathlib

from bundle import bundle
from packed import packed_code
from first_view import default_text, first_view, written_in
from faces import characters_shown, characters_written, mincho_characters, subset
from licence import licence_text
from minify import minify
from policy import content_security_policy


def parse_arguments():
    parser = argparse.ArgumentParser(description=__doc__)
    for name in ("page-dir", "module", "code", "gothic", "mincho", "licence", "pyftsubset", "terser", "node",
                 "work", "output"):
        parser.add_argument("--" + name, required=True, type=pathlib.Path)
    parser.add_argument("--view-sources", required=True, nargs="+", type=pathlib.Path,
                        help="the C++ sources that write the views and messages")
    return parser.parse_args()


# The page is handed out as it is, to be opened anywhere; it stays small.
MAX_PAGE_BYTES = 300 * 1000


def escape_html(text):
    return text.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")


def main():
    arguments = parse_arguments()
    page = arguments.page_dir
    template = (page / "exprtree.html").read_text(encoding="utf-8")
    template, first_view_style = written_in(
        template, first_view(arguments.node, arguments.module, arguments.code, default_text(template)))
    script = minify(arguments.terser, bundle(page, "page.js"))
    opening = minify(arguments.terser, (page / "link-opening.js").read_text(encoding="utf-8"))
    words = (page / "words.js").read_text(encoding="utf-8")
    style = (page / "exprtree.css").read_text(encoding="utf-8") + first_view_style
    module = arguments.module.read_text(encoding="utf-8")
    licence = licence_text(arguments.licence)
    # HTML ends a script or style element at its end tag in any case.
    if any("</script" in text.lower() for text in (module, script, opening)):
        raise SystemExit("a script holds </script and cannot be inlined")
    if "</style" in style.lower():
        raise SystemExit("the styles hold </style and cannot be inlined")

    style = style.replace("@GOTHIC@", subset(arguments.pyftsubset, arguments.gothic,
                                             characters_shown(template, script, style, licence,
                                                              characters_written(
                                                                  arguments.view_sources)),
                                             arguments.work))
    style = style.replace("@MINCHO@", subset(arguments.pyftsubset, arguments.mincho,
                                             mincho_characters(template, words), arguments.work))
    policy = content_security_policy(scripts=(module, script, opening), style=style)
    html = template
    for key, value in (("@CSP@", policy), ("@LICENCE@", escape_html(licence)),
                       ("@STYLE@", style), ("@OPENING@", opening), ("@SCRIPT@", script), ("@MODULE@", module),
                       ("@CODE@", packed_code(arguments.code))):
        if html.count(key) != 1:
            raise SystemExit(f"the template must hold {key} once")
        html = html.replace(key, value)
    size = len(html.encode("utf-8"))
    if size > MAX_PAGE_BYTES:
        raise SystemExit(f"the page would be {size} bytes, more than {MAX_PAGE_BYTES}")
    arguments.output.write_text(html, encoding="utf-8")


main()
