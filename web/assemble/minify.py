"""The page's script with its comments and blanks taken out and its local
names shortened, so that the page stays within its size."""
import os
import subprocess


def minify(terser, source):
    """The script as terser writes it when it only mangles: nothing is
    rewritten, and strings, properties and the DOM's names stay as they
    are. Debian's terser finds its own modules under /usr/share/nodejs,
    which a Node.js from elsewhere does not search by itself."""
    environment = dict(os.environ)
    environment["NODE_PATH"] = os.pathsep.join(
        filter(None, (environment.get("NODE_PATH"), "/usr/share/nodejs")))
    result = subprocess.run([str(terser), "--module", "--mangle"], input=source, text=True,
                            encoding="utf-8", capture_output=True, env=environment, check=False)
    if result.returncode != 0:
        raise SystemExit(f"terser failed: {result.stderr.strip()}")
    return result.stdout
