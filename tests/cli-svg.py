#!/usr/bin/env python3
"""Checks exprtree-cli --format=svg: on hostile and ordinary texts the
document is well-formed XML, says the text in its title with whatever XML
cannot hold made U+FFFD, has no script and no external reference, holds a
group per node with its label, a link per operand and a place per missing
one, and rsvg-convert renders it.

    cli-svg.py EXPRTREE_CLI
"""
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ElementTree

SVG = "{http://www.w3.org/2000/svg}"

# A text, the title it gets, and the nodes, links and missing places of
# its picture.
ROWS = [
    ("1+2*3", "1+2*3", {"1": "1", "2": "+", "3": "2", "4": "*", "5": "3"},
     {"2-1", "2-4", "4-3", "4-5"}, set()),
    ("1+", "1+", {"1": "1", "2": "+"}, {"2-1"}, {"2-right"}),
    ("-", "-", {"1": "-"}, set(), {"1-right"}),
    ("2147483647", "2147483647", {}, set(), set()),
    ("<script>&\"'x", "<script>&\"'x", {}, set(), set()),
    ("1\x01\x1b[2J\x7f", "1\ufffd\ufffd[2J\ufffd", {"1": "1"}, set(), set()),
    ("1\uffff\ufffe", "1\ufffd\ufffd", {"1": "1"}, set(), set()),
    ("]]><!--", "]]><!--", {}, set(), set()),
]

# Bytes that are not UTF-8, given as an argument.
BYTE_ROWS = [(b"1\xff\xc0\x80+2", "1\ufffd\ufffd\ufffd+2")]


def picture(cli, argument):
    run = subprocess.run([cli, "--format=svg", "--", argument], capture_output=True)
    if run.returncode > 2 or not run.stdout:
        sys.exit(f"{argument!r}: status {run.returncode}, {run.stderr!r}")
    return run.stdout


def check(cli, argument, title, nodes, edges, missing):
    document = picture(cli, argument)
    root = ElementTree.fromstring(document)
    said = root.find(f"{SVG}title").text or ""
    if said != title:
        sys.exit(f"{argument!r}: title {said!r}, expected {title!r}")
    if root.get("role") != "img":
        sys.exit(f"{argument!r}: no role img")
    for element in root.iter():
        if element.tag == f"{SVG}script" or any("href" in name for name in element.attrib):
            sys.exit(f"{argument!r}: a script or an external reference")
    found = {group.get("data-node"): "".join(group.itertext())
             for group in root.iter() if group.get("data-node") is not None}
    if found != nodes:
        sys.exit(f"{argument!r}: nodes {found}, expected {nodes}")
    links = {element.get("data-edge") for element in root.iter() if element.get("data-edge")}
    places = {element.get("data-missing") for element in root.iter() if element.get("data-missing")}
    if links != edges or places != missing:
        sys.exit(f"{argument!r}: links {links} and places {places}, expected {edges} and {missing}")
    with tempfile.NamedTemporaryFile(suffix=".svg") as svg, \
            tempfile.NamedTemporaryFile(suffix=".png") as png:
        svg.write(document)
        svg.flush()
        subprocess.run(["rsvg-convert", "-o", png.name, svg.name], check=True)
        with open(png.name, "rb") as rendered:
            made = rendered.read(8)
        if not made.startswith(b"\x89PNG"):
            sys.exit(f"{argument!r}: rsvg-convert made no PNG")
    print(f"{argument!r}: well-formed, {len(nodes)} nodes, rendered")


def main():
    cli = sys.argv[1]
    for argument, title, nodes, edges, missing in ROWS:
        check(cli, argument, title, nodes, edges, missing)
    for argument, title in BYTE_ROWS:
        # Passed on as the bytes themselves.
        check(cli, argument.decode("utf-8", "surrogateescape"), title, {"1": "1"}, set(), set())


main()
