"""The module's WebAssembly as the page carries it: gzipped, which more than
halves it, and in base64 inside a script element that only holds data."""
import base64
import gzip


def packed_code(path):
    """mtime=0 keeps the page the same from one build to the next."""
    return base64.b64encode(gzip.compress(path.read_bytes(), compresslevel=9, mtime=0)).decode("ascii")
