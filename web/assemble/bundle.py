"""The page's ES modules as one module script."""
import re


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
