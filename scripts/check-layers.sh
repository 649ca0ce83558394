#!/usr/bin/env bash
# The layer rules, checked on every #include of the tree. Prints one line per
# violation, naming the file, the include and the rule; exits 1 if any.
#
# This table is the layer graph: each code folder and the folders directly
# below it. A folder may include itself and everything it reaches
# downwards; "qt" marks the only folders that may include Qt.
# docs/DEVELOPING.md draws the same graph.
#
#   folder                   qt  directly below it
read -r -d '' LAYERS <<'EOF'
common                   -   -
platform                 -   common
editor/localisation      -   platform common
editor/catalogue         -   editor/localisation platform common
editor/output            -   editor/catalogue platform common
editor/exchange          -   editor/catalogue platform common
editor/journal           -   editor/catalogue platform common
editor/english           -   editor/catalogue platform common
editor/memory            -   platform common
editor/session           -   editor/journal editor/english editor/catalogue editor/memory
editor/machine           -   editor/catalogue platform common
editor/output/embedded   -   -
editor/headless          -   editor/exchange editor/output editor/catalogue
editor/ui                qt  editor/session editor/english editor/output editor/exchange editor/journal editor/catalogue editor/localisation editor/memory editor/machine
editor/ui/app            qt  editor/ui editor/headless editor/output/embedded
reviser                  -   platform common
reviser/ui               qt  reviser
reviser/ui/app           qt  reviser/ui
bench                    -   editor/output editor/journal editor/english editor/memory reviser
bench/ui                 qt  editor/ui
bench/memory             -   editor/memory
bench/machine            -   editor/machine
fuzz                     -   reviser editor/exchange
EOF
#
# Tests mirror the code: tests/<folder> tests <folder> and follows its rules;
# it may also use tests/support and the test helpers of the folders below.
# Deliberate crossings, each with its reason:
read -r -d '' CROSSINGS <<'EOF'
tests/editor/output      reviser                 a written package must read back through LinguaPatch's reader
tests/editor/output      editor/output/embedded   the embedded image must head a written package
tests/editor/journal     editor/output            a restored run must give the revision document the killed run had
EOF
# TinyXML is the format layer's own: only headers in common may include
# <tinyxml.h> or common/CXmlDoc.h; the layers above see language files as
# string records.
#
# tests/e2e runs the built programs, alone or behind LinguaDesk's window, and
# may include any code, Qt and the test helpers of any folder; tests/support
# serves every test (Qt only in tests/support/ui).
set -uo pipefail
cd "$(dirname "$0")/.."

git grep --untracked -n -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]' -- '*.cpp' '*.h' '*.cpp.in' |
awk -v layers="$LAYERS" -v crossings="$CROSSINGS" '
function dirof(p) { return (p ~ /\//) ? substr(p, 1, match(p, /\/[^\/]*$/) - 1) : "" }
# The folder of the table that holds path p (longest prefix), or "".
function layerof(p,   d) {
    for (d = dirof(p); d != ""; d = dirof(d))
        if (d in below || d in testof || d == "tests/e2e" || d == "tests/support" || d == "tests/support/ui")
            return d
    return ""
}
function fail(file, line, what, rule) {
    printf "%s:%s: includes %s: %s\n", file, line, what, rule
    bad = 1
}
BEGIN {
    n = split(layers, rows, "\n")
    for (i = 1; i <= n; i++) {
        m = split(rows[i], f, " ")
        qt[f[1]] = (f[2] == "qt")
        below[f[1]] = 1
        reaches[f[1], f[1]] = 1
        for (j = 3; j <= m; j++) if (f[j] != "-") reaches[f[1], f[j]] = 1
    }
    for (l in below) testof["tests/" l] = l
    n = split(crossings, rows, "\n")
    for (i = 1; i <= n; i++) { split(rows[i], f, " "); crossing[f[1], f[2]] = 1 }
    for (k in below) for (a in below) for (b in below)
        if ((a, k) in reaches && (k, b) in reaches) reaches[a, b] = 1
}
{
    file = $0; sub(/:.*/, "", file)
    rest = substr($0, length(file) + 2)
    line = rest; sub(/:.*/, "", line)
    text = substr(rest, length(line) + 2)
    from = layerof(file)
    if (from == "") { fail(file, line, "-", "its folder is not in the layer table of scripts/check-layers.sh"); next }

    if (match(text, /<[^>]*>/)) {
        header = substr(text, RSTART + 1, RLENGTH - 2)
        if (header == "tinyxml.h" && file ~ /\.h$/ && from != "common") {
            fail(file, line, "<" header ">", "only the format layer (common) shows TinyXML in a header; above it, language files are string records")
            next
        }
        if (header !~ /^(Q[A-Za-z]|qt[a-z]*\/|q[a-z]+\.h$)/) next
        code = (from in testof) ? testof[from] : from
        if (from == "tests/support/ui" || from == "tests/e2e" || qt[code]) next
        fail(file, line, "<" header ">", "Qt is included only in the ui folders (editor/ui, reviser/ui, their tests)")
        next
    }
    match(text, /"[^"]*"/)
    header = substr(text, RSTART + 1, RLENGTH - 2)
    if (header == "common/CXmlDoc.h" && file ~ /\.h$/ && from != "common") {
        fail(file, line, "\"" header "\"", "only the format layer (common) shows TinyXML in a header; above it, language files are string records")
        next
    }
    path = (header ~ /\//) ? header : dirof(file) "/" header
    to = layerof(path)
    if (to == "") { fail(file, line, "\"" header "\"", "the included folder is not in the layer table of scripts/check-layers.sh"); next }
    if (to == from) next

    if (from ~ /^tests\//) {
        if (to == "tests/support" || to == "tests/support/ui") next
        if (from == "tests/e2e") next
        if (from == "tests/support" || from == "tests/support/ui") {
            if (to ~ /^tests\//) fail(file, line, "\"" header "\"", from " may not include other tests (shared test code lives in tests/support)")
            else if (to !~ /^(common|platform)$/) fail(file, line, "\"" header "\"", "tests/support may include only common and platform")
            next
        }
        code = testof[from]
        target = (to in testof) ? testof[to] : to
        if ((code, target) in reaches || (from, target) in crossing) next
        fail(file, line, "\"" header "\"", "tests of " code " may include only what " code " may include, and their helpers")
        next
    }
    # fuzz targets are tests run by libFuzzer: they may share the test helpers
    if (from == "fuzz" && to == "tests/support") next
    if (to ~ /^tests\//) { fail(file, line, "\"" header "\"", "code may not include tests"); next }
    if ((from, to) in reaches) next
    if ((from ~ /^editor/ && to ~ /^reviser/) || (from ~ /^reviser/ && to ~ /^editor/))
        fail(file, line, "\"" header "\"", "LinguaDesk (editor/) and LinguaPatch (reviser/) never include each other")
    else
        fail(file, line, "\"" header "\"", from " may not include " to " (the layer graph points downwards)")
}
END { exit bad }
'
