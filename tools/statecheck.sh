#!/usr/bin/env bash
# Every register is a member of its subsystem's state struct. The subsystem library's objects
# may hold in writable data only the state structs themselves and constants: a variable of a
# file's own (an anonymous namespace or `static` in a .cpp) or a function-local static passes
# only when its declaration makes the object itself const (`const`, `constexpr`, a pointer
# `* const`); a table built once at first use from constants is such a constant. What nm shows
# cannot tell const from mutable for an object built at run time, so the declaration is read
# from the object's sources. The few objects that are no program state are named below.
# Runs on a finished build: bash tools/statecheck.sh [build folder].
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/test}
objects=$(find "$build/CMakeFiles/cncsyscommon.dir" "$build/CMakeFiles/cncsysscan.dir" -name '*.o' | sort)
[ -n "$objects" ] || { echo "statecheck: no objects under $build" >&2; exit 1; }
objects=$objects python3 - "$PWD" "$build" <<'PY'
import os, re, subprocess, sys

root, build = sys.argv[1], sys.argv[2]
states = {f"cnc::{s}" for s in
          "core settings cfg uis gfx exch pth nc ncread nctools nest nestshell nestloop platesroom partsroom filesroom viewroom outputroom nestdialogs nestcosting eng bevel cad".split()}
# Objects kept outside the state structs, each with why it is no register of a run.
exceptions = {
    # The upward call table: the program's wiring, filled once at start-up; a reset of the
    # run's state keeps the connections.
    "cnc::hooks()::table",
    "cnc::enghooks()::table",  # the nesting engine's, filled the same way
    "cnc::pthhooks()::table",  # the path steps', filled the same way
    # Handles: open files, printers, the database connection and query, the loaded service
    # library. They own what a copy could not share, so the state structs stay copyable;
    # what a job left open is closed by the reset before the state goes.
    "cnc::(anonymous namespace)::file3",            # exchange/camline.cpp: CAM input file
    "cnc::(anonymous namespace)::records",          # exchange/igesread.cpp: the IGES file's buffer
    "cnc::(anonymous namespace)::ncfile",           # nc/ncoutput.cpp: the NC file being written
    "cnc::(anonymous namespace)::plotfile_()::file",
    "cnc::(anonymous namespace)::chosenstate()::c",  # the chosen printer
    "cnc::(anonymous namespace)::held()::s",        # the print surfaces
    "cnc::(anonymous namespace)::keeper()::instance",  # the default printer dialog
    "cnc::(anonymous namespace)::loadservicelibrary(cnc::(anonymous namespace)::ServiceError&)::handle",
    "cnc::(anonymous namespace)::loadservicelibrary(cnc::(anonymous namespace)::ServiceError&)::loadedpath",
    "cnc::platedbsource()::source",
    "cnc::(anonymous namespace)::query()::q",
    "cnc::(anonymous namespace)::currentrecord()::r",
    # The NC machine dialog: its controls' events are registered for its own address and
    # dropped by its destructor, so it is built once and never copied.
    "cnc::ncmachinedialog()::form",
    # Room kept only so that a large drawing does not allocate again: every use empties it
    # before it reads it.
    "cnc::(anonymous namespace)::linecopy",
    "cnc::(anonymous namespace)::camreading::keptlinks()::kept",
    "cnc::compactentities()::newnumber",
    "cnc::(anonymous namespace)::indexedcandidates(bool)::found",
    "cnc::(anonymous namespace)::work()::w",
    # Caches of what constants give: the join index is rebuilt when the drawing it was made
    # for changes, the word checks' traits when the control type changes, the toolbar
    # pictures are drawn once from their painters.
    "cnc::(anonymous namespace)::chainindex()::index",
    "cnc::(anonymous namespace)::checktraitsof(short)::c",
    # The engine's own texts where no program connects its hooks: each entry's English text,
    # held so that the reference handed out stays valid.
    "cnc::enginedefaults::text[abi:cxx11](short, short, std::basic_string_view<char, std::char_traits<char> >)::held",
    "cnc::nestbitmap(std::__cxx11::basic_string<char, std::char_traits<char>, std::allocator<char> > const&)::done",
    "cnc::nesticon(std::__cxx11::basic_string<char, std::char_traits<char>, std::allocator<char> > const&)::done",
}
compilerowned = re.compile(r"^(guard variable|DW\.ref|typeinfo|vtable|__odr_asan|__asan|\.L)")

def sources(obj):
    if "/Unity/" in obj:
        with open(obj[:-2], encoding="utf-8") as f:
            return re.findall(r'#include "([^"]+)"', f.read())
    return [os.path.join(root, obj.split(".dir/", 1)[1][:-2])]

headers = []
for top, dirs, files in os.walk(root):
    dirs[:] = [d for d in dirs if not d.startswith(".") and d not in ("build", "tests", "bench", "fuzz")]
    headers += [os.path.join(top, f) for f in files if f.endswith(".h")]
texts = {}
def lines(path):
    if path not in texts:
        try:
            with open(path, encoding="utf-8", errors="replace") as f:
                texts[path] = f.read().splitlines()
        except OSError:
            texts[path] = []
    return texts[path]

qualifier = r"(?:static|inline|thread_local|constinit|constexpr|const|volatile|mutable)"
headpattern = re.compile(r"^(" + qualifier + r"\s+)*[A-Za-z_][\w:]*(\s*<.*>)?[\s*&]*(const[\s*&]*)*\s*([A-Za-z_]\w*)\s*$")

def split_declaration(line):
    """The head (qualifiers, type, first name) and the names declared, or None."""
    depth, quote, cut, names, i = 0, None, None, [], 0
    while i < len(line):
        c = line[i]
        if quote:
            if c == "\\": i += 1
            elif c == quote: quote = None
        elif c in "\"'": quote = c
        elif c in "<([{": 
            if cut is None and c in "([{" and depth == 0: cut = i
            depth += 1
        elif c in ">)]}": depth -= 1
        elif depth == 0 and c in "=;,":
            if cut is None: cut = i
            if c == ";": break
            if c == ",":
                m = re.match(r"\s*[*&]*\s*([A-Za-z_]\w*)", line[i + 1:])
                if m: names.append(m.group(1))
        elif c == "/" and line[i:i + 2] == "//": break
        i += 1
    if cut is None: return None
    head = line[:cut]
    m = headpattern.match(head)
    if not m: return None
    return head, [m.group(4)] + names

def isconst(head, name):
    kind = head[:head.rstrip().rfind(name)]
    words = re.findall(r"\w+|\*", kind)
    if "constexpr" in words: return True
    if "*" in words: return "const" in words[len(words) - 1 - words[::-1].index("*"):]
    return "const" in words

def declarations(leaf, local, paths):
    found = []
    for path in paths:
        for text in lines(path):
            if not re.search(r"\b" + re.escape(leaf) + r"\b", text): continue
            stripped = text.lstrip()
            if local != stripped.startswith("static "): continue
            if not local and text != stripped: continue  # a file's own variables stand at column 0
            split = split_declaration(stripped)
            if split and leaf in split[1]: found.append(isconst(split[0], split[1][0]))
    return found

failed, seen = [], set()
for obj in os.environ["objects"].split():
    out = subprocess.run(["nm", "-C", "--defined-only", "--format=sysv", obj],
                         capture_output=True, text=True, check=True).stdout
    for row in out.splitlines():
        f = row.split("|")
        if len(f) < 7: continue
        name, cls, kind, section = f[0].strip(), f[2].strip(), f[3].strip(), f[6].strip()
        if kind != "OBJECT" or not re.match(r"\.(data|bss|tbss|tdata)", section): continue
        if section.startswith(".data.rel.ro") or compilerowned.match(name): continue
        if name in states or name in exceptions: continue
        shared = cls in "uvVW"  # an inline function's static: one object in every user
        key = (name, "" if shared else obj)
        if key in seen: continue
        seen.add(key)
        plain = name.replace("[abi:cxx11]", "").replace("(anonymous namespace)", "anonymous")
        local = bool(re.search(r"\)( const)?::[^:]+$", plain))
        leaf = plain.rsplit("::", 1)[-1]
        found = declarations(leaf, local, sources(obj)) if not shared else []
        if not found: found = declarations(leaf, local, headers)
        if not found or not all(found):
            where = obj[len(build) + 1:].replace("CMakeFiles/", "")
            failed.append(f"{'function-local static' if local else 'file variable'}\t{name}\t{where}")
if failed:
    files = sum(1 for f in failed if f.startswith("file"))
    print(f"statecheck: {files} file variables and {len(failed) - files} function-local statics "
          "outside the state structs:", file=sys.stderr)
    print("\n".join(sorted(failed)), file=sys.stderr)
    sys.exit(1)
print("statecheck: every register is a state-struct member")
PY
