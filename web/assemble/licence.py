"""The faces' licence notice, from Debian's copyright file."""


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
