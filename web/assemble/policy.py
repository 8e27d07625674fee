"""The page's Content-Security-Policy: its own script and styles, by hash,
and nothing else but its inlined faces."""
import base64
import hashlib


def digest(text):
    return "'sha256-" + base64.b64encode(hashlib.sha256(text.encode("utf-8")).digest()).decode() + "'"


def content_security_policy(scripts, style):
    return "; ".join([
        "default-src 'none'",
        "script-src " + " ".join(digest(script) for script in scripts) + " 'wasm-unsafe-eval'",
        f"style-src {digest(style)}",
        # The picture is drawn into a PNG from a blob of its own document.
        "img-src blob:",
        "font-src data:",
        "base-uri 'none'",
        "form-action 'none'",
    ])
