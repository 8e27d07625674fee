"""The BIZ UD faces cut down to the characters the page can show in them."""
import base64
import re
import string
import subprocess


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
    show, and every other character of the page's own texts, its styles'
    generated content among them."""
    shown = set(string.printable) - set("\t\n\r\x0b\x0c")
    for text in texts:
        shown.update(ch for ch in text if ord(ch) > 0x7F)
    return "".join(sorted(shown))


MINCHO_ELEMENT = re.compile(r'class="(?:caption|button)"[^>]*data-text="(\w+)"[^>]*>([^<]*)<')


def mincho_characters(template, words):
    """Every character of the elements drawn in the Mincho face, the caption
    and the buttons, in every language: their Japanese as the template
    writes it, and their English as the page's words (words.js) hold it
    under the same name."""
    elements = MINCHO_ELEMENT.findall(template)
    if not elements:
        raise SystemExit("the template names no caption or button drawn in Mincho")
    fixed_english = re.search(r"^export const FixedEnglish = \{$(.*?)^\};$", words,
                              re.MULTILINE | re.DOTALL)
    if fixed_english is None:
        raise SystemExit("words.js holds no FixedEnglish")
    texts = []
    for name, japanese in elements:
        english = re.search(r'^\s*' + name + r': "((?:[^"\\]|\\.)*)",$', fixed_english.group(1),
                            re.MULTILINE)
        if english is None:
            raise SystemExit(f"words.js has no English for the Mincho text {name}")
        texts += [japanese, english.group(1)]
    return "".join(sorted(set("".join(texts))))


# The OpenType layout features a browser applies to horizontal text unless
# the styles ask for others, which the page's do not. The rest, such as the
# alternate forms of every kanji, would pull their glyphs into the subset
# and weigh more than the characters themselves.
DEFAULT_FEATURES = "ccmp,locl,rlig,liga,clig,calt,kern,mark,mkmk"


def subset(pyftsubset, face, characters, work):
    """The face cut down to the characters and the features a browser
    applies by default, as WOFF2 in base64."""
    work.mkdir(parents=True, exist_ok=True)
    glyphs = work / (face.stem + ".txt")
    glyphs.write_text(characters, encoding="utf-8")
    cut = work / (face.stem + ".woff2")
    subprocess.run([str(pyftsubset), str(face), f"--text-file={glyphs}", "--flavor=woff2",
                    f"--layout-features={DEFAULT_FEATURES}", "--no-hinting", "--desubroutinize",
                    f"--output-file={cut}"], check=True)
    return base64.b64encode(cut.read_bytes()).decode("ascii")
