#!/usr/bin/env bash
# Sends two short lines and one of 300 MB through exprtree-cli in each
# format, with its virtual memory bounded to about 400 MB: every record and
# view is written and the status is that of the texts, as if the long line
# had been cut to what the format keeps of it, 256 bytes for the views and
# 1 MiB for a JSON record, which then says "truncated": true.
#
#     cli-long-line.sh EXPRTREE_CLI
set -euo pipefail
cli="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0

ones() { head -c "$1" /dev/zero | tr '\0' '1'; }
texts() { # the long line's count of digits, what follows them
    printf '1+2\n3*\n'
    ones "$1"
    printf '%s\n' "$2"
}

run() { # name, format, the long line's count of digits, what follows them
    local status=0
    (
        ulimit -v 400000
        exec "$cli" --format="$2"
    ) < <(texts "$3" "$4") >"$work/$1.out" 2>"$work/$1.err" || status=$?
    echo "$status" >"$work/$1.status"
}

for format in text dot json postfix; do
    run "$format-long" "$format" 300000000 +4
    if [[ "$format" == json ]]; then
        run "$format-cut" "$format" $((1 << 20)) ""
    else
        run "$format-cut" "$format" 256 ""
    fi
    for part in status err; do
        if ! cmp -s "$work/$format-long.$part" "$work/$format-cut.$part"; then
            printf -- '--format=%s: the %s differs from the cut line'"'"'s:\n%s\n' \
                "$format" "$part" "$(head -c 400 "$work/$format-long.$part")"
            failed=1
        fi
    done
    if [[ "$format" != json ]] && ! cmp -s "$work/$format-long.out" "$work/$format-cut.out"; then
        echo "--format=$format: the views differ from the cut line's"
        failed=1
    fi
done

/usr/bin/python3 - "$work/json-long.out" "$work/json-cut.out" <<'CHECK' || failed=1
import json, sys
long = [json.loads(line) for line in open(sys.argv[1], encoding="utf-8")]
cut = [json.loads(line) for line in open(sys.argv[2], encoding="utf-8")]
assert len(long) == 3, f"{len(long)} records, expected 3"
assert [r.get("truncated") for r in long] == [None, None, True], "only the long line is cut"
assert "truncated" not in cut[2], "a line of exactly 1 MiB is whole"
assert list(long[2])[:2] == ["text", "truncated"], list(long[2])
del long[2]["truncated"]
assert long == cut, "the records differ from the cut line's"
assert len(long[2]["text"]) == 1 << 20
CHECK

if ((failed == 0)); then
    echo "a 300 MB line takes bounded memory in every format"
fi
exit "$failed"
