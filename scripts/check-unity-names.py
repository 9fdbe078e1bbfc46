#!/usr/bin/env python3
"""Fails when two sources of one target give the same name to a file-local
function (in an anonymous namespace, or `static` at namespace scope).

A unity batch is one translation unit. Two file-local functions of one name
in one batch overload each other silently, and a call may take the other
file's helper; two constants or types of one name fail to compile, which
the build shows. Which files share a batch changes whenever a file is added,
so a function's name must be unique across its whole target, not only its
batch today. --all lists the constants and types too; an alias that several
sources declare for the same type or namespace (`using T = TransactionType;`,
`namespace R = HardwarePaymentRules;`) is no clash.

  scripts/check-unity-names.py [--all] <build folder>

Targets and their sources are read from the unity batch files that CMake
writes under the build folder (CMakeFiles/<target>.dir/Unity/*.cxx).
"""
import collections
import pathlib
import re
import sys

TOKEN = re.compile(
    r"""(?P<skip>//[^\n]*|/\*.*?\*/|\#(?:[^\n\\]|\\.)*)   # comments, preprocessor lines
      |(?P<str>R"(?P<delim>[^(\s]*)\(.*?\)(?P=delim)"     # raw strings
               |"(?:[^"\\\n]|\\.)*"|'(?:[^'\\\n]|\\.)*')
      |(?P<id>[A-Za-z_]\w*)
      |(?P<num>\d[\w.']*)
      |(?P<op>::|->|.)""",
    re.S | re.X)

KEYWORDS = {
    "const", "constexpr", "consteval", "constinit", "inline", "static", "extern", "thread_local",
    "unsigned", "signed", "long", "short", "int", "char", "bool", "double", "float", "void", "auto",
    "volatile", "mutable", "noexcept", "override", "final", "typename", "template", "operator",
    "decltype", "return", "sizeof", "alignas", "explicit", "virtual", "friend", "public", "private",
    "protected", "new", "delete", "true", "false", "nullptr", "this", "throw", "requires",
    "for", "if", "while", "switch", "catch", "do", "else", "case", "co_await", "co_return",
}


def tokens(text):
    for m in TOKEN.finditer(text):
        if m.group("skip") is not None or m.group(0).isspace():
            continue
        if m.group("str") is not None:
            yield ("str", '""')
        elif m.group("id") is not None:
            yield ("id", m.group("id"))
        elif m.group("num") is not None:
            yield ("num", m.group("num"))
        else:
            yield ("op", m.group(0))


def declared_name(stmt):
    """The name a namespace-scope declaration introduces, or None."""
    words = [t for k, t in stmt]
    if not words:
        return None
    # Leading template header.
    while words and words[0] == "template" and len(words) > 1 and words[1] == "<":
        depth, i = 0, 1
        while i < len(words):
            if words[i] == "<":
                depth += 1
            elif words[i] == ">":
                depth -= 1
                if depth == 0:
                    break
            elif words[i] == ">>":
                depth -= 2
            i += 1
        words = words[i + 1:]
    if not words or words[0] in ("using", "typedef", "static_assert", "extern", "friend"):
        if len(words) > 2 and words[0] == "using" and words[1] != "namespace" and words[2] == "=":
            return words[1]
        return None
    for key in ("struct", "class", "union", "enum"):
        if words[0] == key:
            rest = words[1:]
            if rest and rest[0] in ("class", "struct"):
                rest = rest[1:]
            # `struct X;` forward declarations name nothing new.
            if rest and re.match(r"[A-Za-z_]\w*$", rest[0]) and len(rest) > 1 and rest[1] != ";":
                return rest[0]
            return None
    depth = 0
    prev = None
    for kind, word in stmt:
        if word in ("<",):
            depth += 1
        elif word == ">" and depth:
            depth -= 1
        elif depth == 0 and word in ("(", "=", "{", ";", "["):
            if prev and prev[0] == "id" and prev[1] not in KEYWORDS:
                name = prev[1]
                # A macro that expands to declarations (Q_LOGGING_CATEGORY, Q_DECLARE_...).
                if re.fullmatch(r"[A-Z][A-Z0-9_]+", name) and word == "(":
                    return None
                # A function has a body; a variable built with parentheses has none.
                if word == "(" and any(w == "{" for _, w in stmt):
                    return name + "()"
                return name
            return None
        prev = (kind, word)
    return None


def alias_target(stmt):
    """What `using X = ...;` names, spelled as tokens, or None for any other
    declaration. One batch may repeat an alias that names the same type."""
    words = [t for k, t in stmt]
    if len(words) > 3 and words[0] in ("using", "namespace") and words[2] == "=":
        return " ".join([words[0]] + [w for w in words[3:] if w != ";"])
    return None


def initialized(words):
    """Whether a statement's first brace opens an initializer (`T x = {`):
    an `=` before it outside parentheses. A default argument's `=` sits
    inside the parameter list and leaves the brace a function body."""
    paren = 0
    for w in words:
        if w == "{":
            return False
        if w in ("(", "["):
            paren += 1
        elif w in (")", "]"):
            paren -= 1
        elif w == "=" and paren == 0:
            return True
    return False


def file_local_names(path):
    """Yields (qualified name, alias target or None) for each file-local
    entity of a source."""
    text = path.read_text(errors="replace")
    toks = list(tokens(text))
    scopes = []          # 'anon', 'ns:<name>' or 'block'
    i = 0
    n = len(toks)

    def at_namespace_scope():
        return all(s != "block" for s in scopes)

    stmt = []
    depth = 0            # brace depth inside the current statement
    paren = 0
    while i < n:
        kind, word = toks[i]
        if depth == 0 and paren == 0 and not stmt:
            if word == "namespace" and at_namespace_scope():
                j = i + 1
                parts = []
                while j < n and toks[j][1] not in ("{", ";", "="):
                    if toks[j][0] == "id" and toks[j][1] != "inline":
                        parts.append(toks[j][1])
                    j += 1
                if j < n and toks[j][1] == "{":
                    scopes.append("ns:" + "::".join(parts) if parts else "anon")
                    i = j + 1
                    continue
            if word == "}":
                if scopes:
                    scopes.pop()
                i += 1
                continue
            if word == ";":
                i += 1
                continue
            if word == "extern" and i + 2 < n and toks[i + 1][0] == "str" and toks[i + 2][1] == "{":
                scopes.append("ns:")
                i += 3
                continue
        stmt.append((kind, word))
        if word in ("(", "["):
            paren += 1
        elif word in (")", "]"):
            paren -= 1
        elif word == "{":
            depth += 1
        elif word == "}":
            depth -= 1
            if depth == 0 and paren == 0:
                # A body closed: a function or class ends here unless an
                # initializer or a declarator list goes on to a semicolon.
                j = i + 1
                follows = toks[j][1] if j < n else ""
                starts = [w for _, w in stmt]
                is_init = initialized(starts)
                if not is_init and follows not in (";", ",") and not (
                        starts and starts[0] in ("struct", "class", "union", "enum")):
                    yield from emit(stmt, scopes)
                    stmt = []
        elif word == ";" and depth == 0 and paren == 0:
            yield from emit(stmt, scopes)
            stmt = []
        i += 1


def emit(stmt, scopes):
    if not all(s != "block" for s in scopes):
        return
    local = "anon" in scopes or (stmt and any(w == "static" for _, w in stmt[:3]))
    if not local:
        return
    name = declared_name(stmt)
    if name:
        qual = "::".join(s[3:] for s in scopes if s.startswith("ns:") and s[3:])
        yield ((qual + "::" + name) if qual else name), alias_target(stmt)


def targets(build):
    found = collections.defaultdict(list)
    for unity in sorted(build.glob("**/CMakeFiles/*.dir/Unity/*.cxx")):
        target = unity.parent.parent.name[:-len(".dir")]
        for line in unity.read_text().splitlines():
            m = re.match(r'#include "(.*\.cpp)"', line)
            if not m or "/.rcc/" in m.group(1) or "_autogen/" in m.group(1):
                continue
            source = pathlib.Path(m.group(1))
            # A build folder keeps the batches of sources since moved or
            # removed until its target is configured anew.
            if source.exists():
                found[target].append(source)
    return found


def main():
    args = [a for a in sys.argv[1:] if a != "--all"]
    every = len(args) != len(sys.argv) - 1
    if len(args) != 1:
        print(__doc__, file=sys.stderr)
        return 2
    build = pathlib.Path(args[0])
    groups = targets(build)
    if not groups:
        print(f"check-unity-names: no unity batches under {build} (is VELMAR_UNITY on?)", file=sys.stderr)
        return 2
    clashes = 0
    for target, files in sorted(groups.items()):
        owners = collections.defaultdict(set)
        aliases = collections.defaultdict(set)
        for path in files:
            for name, alias in set(file_local_names(path)):
                owners[name].add(path)
                aliases[name].add(alias)
        for name, paths in sorted(owners.items()):
            same_alias = len(aliases[name]) == 1 and None not in aliases[name]
            if len(paths) > 1 and not same_alias and (every or name.endswith("()")):
                clashes += 1
                print(f"{target}: '{name}' is file-local in {len(paths)} sources:")
                for p in sorted(paths):
                    print(f"    {p}")
    if clashes:
        print(f"check-unity-names: {clashes} names clash; give each helper a name of its own file")
        return 1
    print(f"check-unity-names: {sum(len(f) for f in groups.values())} sources in {len(groups)} targets, no clash")
    return 0


if __name__ == "__main__":
    sys.exit(main())
