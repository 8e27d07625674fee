"""The default text's conversion written into the page, as the page would
show it once its core is ready (first-view.mjs, run by Node.js on the same
core), so that the first frame shows it."""
import html
import json
import pathlib
import re
import subprocess

SCRIPT = pathlib.Path(__file__).with_name("first-view.mjs")


def default_text(template):
    """The box's text as the page starts with it."""
    return html.unescape(re.search(r'<input id="expression"[^>]* value="([^"]*)"', template)[1])


def first_view(node, module, code, text):
    result = subprocess.run([str(node), str(SCRIPT), str(module), str(code), text], text=True,
                            encoding="utf-8", capture_output=True, check=False)
    if result.returncode != 0:
        raise SystemExit(f"the default text's conversion could not be made: {result.stderr.strip()}")
    return json.loads(result.stdout)


def written_in(template, view):
    """The template with each element marked data-first-view holding its
    markup in place of what it held, and the picture's size for the
    styles; every marked element, and only they, must be given some."""
    markup = dict(view["markup"])

    def fill(match):
        element = re.search(r'\bid="([^"]+)"', match["open"])[1]
        if element not in markup:
            raise SystemExit(f"the first view gives nothing for #{element}")
        return match["open"] + markup.pop(element) + match["close"]

    page = re.sub(r'(?P<open><(?P<tag>\w+)\s[^>]*\bdata-first-view\b[^>]*>)[^<]*(?P<close></(?P=tag)>)', fill,
                  template)
    if markup:
        raise SystemExit(f"the page marks no element for {', '.join(sorted(markup))}")
    size = view["picture"]
    style = f"\n#picture {{ --picture-width: {size['width']}; --picture-height: {size['height']}; }}\n"
    return page, style
