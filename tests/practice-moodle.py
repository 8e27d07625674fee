#!/usr/bin/env python3
"""The companion's practice sets as Moodle XML: well-formed, of Moodle's
question structure (a quiz of multichoice questions, each with its name,
text, general feedback and answers, one of them worth 100 %), and the same
questions, choices and right answers as its JSON Lines.

    practice-moodle.py EXPRTREE_CLI
"""

import json
import subprocess
import sys
import xml.etree.ElementTree as ElementTree

CLI = sys.argv[1]
SETS = [1, 7, 42, 65536, 999999999]
FORMATS = {"plain_text", "html", "moodle_auto_format", "markdown"}


def written(n, language, form):
    run = subprocess.run([CLI, f"--practice={n}", f"--format={form}", f"--lang={language}"],
                         capture_output=True, check=False)
    assert run.returncode == 0 and run.stderr == b"", (n, form, run.returncode, run.stderr)
    return run.stdout


def text_of(element, name):
    child = element.find(name)
    assert child is not None, name
    if name != "name":
        assert child.get("format") in FORMATS, child.attrib
    text = child.find("text")
    assert text is not None and text.text, name
    return text.text


def check(n, language):
    where = f"set {n} ({language})"
    root = ElementTree.fromstring(written(n, language, "moodle"))
    assert root.tag == "quiz", where
    questions = root.findall("question")
    lines = written(n, language, "json").decode("utf-8").splitlines()
    assert len(questions) == len(lines) == 10, where
    for question, line in zip(questions, lines):
        expected = json.loads(line)
        said = f"{where}, question {expected['number']}"
        assert question.get("type") == "multichoice", said
        assert text_of(question, "name"), said
        assert expected["text"] in text_of(question, "questiontext"), said
        assert expected["question"] in text_of(question, "questiontext"), said
        assert text_of(question, "generalfeedback") == expected["feedback"], said
        assert question.findtext("single") == "true", said
        for number in ("defaultgrade", "penalty"):
            float(question.findtext(number))
        answers = question.findall("answer")
        assert [answer.findtext("text") for answer in answers] == expected["choices"], said
        fractions = [answer.get("fraction") for answer in answers]
        assert fractions.count("100") == 1 and set(fractions) == {"100", "0"}, said
        assert fractions.index("100") == expected["right"], said


for n in SETS:
    for language in ("ja", "en"):
        check(n, language)
print(f"{len(SETS) * 2} sets checked")
