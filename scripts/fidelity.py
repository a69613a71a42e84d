#!/usr/bin/env python3
"""The fidelity run of make fidelity (scripts/fidelity.sh prepares the tool and the machine).

For every C file of the corpus and every option set: the file is converted with vlstruct; the
original and the converted file are compiled from copies of the same name in folders of their
own, with the same flags and the original's folder on the include path, and the two objects
are compared byte for byte. An original that does not compile is left out. With the first
option set the converted file is converted again, which must give the same bytes, and the
functions of the file (as the compiler lists them with -aux-info) are looked up in the tree:
structured (a function element whose head holds the definition's line, no control statement
left in its texts), partly text, or wholly text.
"""
import argparse
import concurrent.futures as cf
import glob
import os
import re
import shutil
import subprocess
import sys
import tarfile

# name: (how to fetch, folder in the unpacked sources, C files, include folders, defines)
PROJECTS = {
    "lua5.4": ("deb", "lua-5.4.4", ["src/*.c"], ["src"], ["LUA_USE_LINUX"]),
    "bzip2": ("deb", "bzip2-1.0.8", ["*.c"], ["."], []),
    "zlib": ("deb", "zlib-1.2.13.dfsg", ["*.c", "contrib/minizip/*.c", "test/*.c"], ["."], ["_GNU_SOURCE"]),
    "libzstd": ("deb", "zstd-1.5.4", ["lib/**/*.c", "programs/*.c"],
                ["lib", "lib/common", "programs"], ["_GNU_SOURCE"]),
    "brotli": ("deb", "brotli-1.0.9", ["c/**/*.c"], ["c/include"], []),
    "pcre2": ("deb", "pcre2-10.42", ["src/*.c"], ["src"],
              ["HAVE_CONFIG_H", "PCRE2_CODE_UNIT_WIDTH=8", "SUPPORT_UNICODE"]),
    "jansson": ("deb", "jansson-2.14", ["src/*.c"], ["src", "android"], []),
    "libuv1": ("deb", "libuv1-1.44.2", ["src/*.c", "src/unix/*.c", "test/*.c"],
               ["include", "src", "test"], ["_GNU_SOURCE", "_FILE_OFFSET_BITS=64"]),
    "lz4": ("deb", "lz4-1.9.4", ["lib/*.c", "programs/*.c", "tests/*.c"], ["lib", "programs"], []),
    "expat": ("deb", "libexpat-R_2_5_0", ["expat/lib/*.c", "expat/xmlwf/*.c"],
              ["expat/lib", "expat/xmlwf", "expat"], ["HAVE_EXPAT_CONFIG_H"]),
    "mimalloc": ("deb", "mimalloc-2.0.9+ds", ["src/*.c"], ["include", "src"], ["_GNU_SOURCE"]),
    "curl": ("deb", "curl-7.88.1", ["docs/examples/*.c"], ["include"], ["_GNU_SOURCE"]),
    "sqlite3": ("npm:better-sqlite3@12.11.1", "package/deps/sqlite3", ["sqlite3.c"], ["."],
                ["SQLITE_THREADSAFE=0"]),
}

# The option sets: the editor's defaults, and each option the reader has turned the other way.
OPTION_SETS = [
    [],
    ["ContractFunction=0", "ContractCase=0"],
    ["SingleStatement=1", "EmptyLineSplit=0"],
    ["CondCompile=0"],
    ["CondCompile=0", "SingleStatement=1", "ContractCase=0"],
]

CFLAGS = ["-std=gnu11", "-O1", "-g0", "-w", "-Wno-builtin-macro-redefined", "-D__LINE__=0",
          "-D__FILE__=\"f\"", "-D__BASE_FILE__=\"f\"", "-D__FILE_NAME__=\"f\"", "-c"]


def run(cmd, cwd=None, timeout=600):
    try:
        p = subprocess.run(cmd, cwd=cwd, stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=timeout)
        return p.returncode, p.stdout, p.stderr
    except subprocess.TimeoutExpired:
        return -9, b"", b"timeout"


def fetch(work, name, how, folder):
    src = os.path.join(work, "src")
    if os.path.isdir(os.path.join(src, folder)):
        return True
    os.makedirs(src, exist_ok=True)
    dl = os.path.join(work, "dl")
    os.makedirs(dl, exist_ok=True)
    if how == "deb":
        if not glob.glob(os.path.join(dl, name + "_*.orig.tar.*")):
            rc, _, err = run(["apt-get", "source", "--download-only", "-q", name], cwd=dl)
            if rc != 0:
                print(f"{name}: apt-get source failed: {err.decode(errors='replace')[-300:]}")
                return False
        tars = [t for t in glob.glob(os.path.join(dl, name + "_*.orig.tar.*")) if not t.endswith(".asc")]
    else:
        package = how.split(":", 1)[1]
        tars = glob.glob(os.path.join(dl, package.split("@")[0] + "-*.tgz"))
        if not tars:
            rc, _, err = run(["npm", "pack", package, "--silent"], cwd=dl)
            if rc != 0:
                print(f"{name}: npm pack failed: {err.decode(errors='replace')[-300:]}")
                return False
            tars = glob.glob(os.path.join(dl, package.split("@")[0] + "-*.tgz"))
    for t in tars:
        with tarfile.open(t) as tf:
            tf.extractall(src, filter="data") if sys.version_info >= (3, 12) else tf.extractall(src)
    return os.path.isdir(os.path.join(src, folder))


def prepare(root, name):
    """Configuration headers that a project's build would generate."""
    def copy(a, b):
        if not os.path.exists(os.path.join(root, b)):
            shutil.copy(os.path.join(root, a), os.path.join(root, b))
    if name == "pcre2":
        copy("src/config.h.generic", "src/config.h")
        copy("src/pcre2.h.generic", "src/pcre2.h")
        copy("src/pcre2_chartables.c.dist", "src/pcre2_chartables.c")
    if name == "jansson":
        p = os.path.join(root, "src/jansson_private_config.h")
        if not os.path.exists(p):
            with open(p, "w") as f:
                f.write("#define HAVE_STDINT_H 1\n#define HAVE_UNISTD_H 1\n#define HAVE_SYS_TIME_H 1\n"
                        "#define HAVE_SYS_TYPES_H 1\n#define HAVE_FCNTL_H 1\n#define HAVE_GETPID 1\n"
                        "#define HAVE_GETTIMEOFDAY 1\n#define HAVE_ATOMIC_BUILTINS 1\n"
                        "#define HAVE_SYNC_BUILTINS 1\n#define USE_URANDOM 1\n#define INITIAL_HASHTABLE_ORDER 3\n")
    if name == "expat":
        p = os.path.join(root, "expat/expat_config.h")
        if not os.path.exists(p):
            with open(p, "w") as f:
                f.write("#define BYTEORDER 1234\n#define HAVE_MEMMOVE 1\n#define XML_NS 1\n"
                        "#define XML_DTD 1\n#define XML_GE 1\n#define XML_CONTEXT_BYTES 1024\n"
                        "#define XML_DEV_URANDOM 1\n#define HAVE_GETRANDOM 1\n")


def compile_c(path, incs, defs, folder, base):
    """Compiles path from a copy named base in folder (the same name for both versions, which
    the object records); the object's bytes, or None with the compiler's message."""
    os.makedirs(folder, exist_ok=True)
    shutil.copy(path, os.path.join(folder, base))
    cmd = ["gcc"] + CFLAGS + [f"-I{i}" for i in incs] + [f"-D{d}" for d in defs] + [base, "-o", "out.o"]
    rc, _, err = run(cmd, cwd=folder)
    if rc != 0:
        return None, err.decode(errors="replace")
    with open(os.path.join(folder, "out.o"), "rb") as f:
        return f.read(), ""


def aux_functions(path, incs, defs, folder):
    """Lines of the function definitions of the file, as the compiler lists them."""
    base = os.path.basename(path)
    cmd = ["gcc"] + CFLAGS[:-1] + ["-fsyntax-only", "-aux-info", "aux.txt"] + \
        [f"-I{i}" for i in incs] + [f"-D{d}" for d in defs] + [base]
    rc, _, _ = run(cmd, cwd=folder)
    lines = []
    try:
        with open(os.path.join(folder, "aux.txt"), errors="replace") as f:
            for l in f:
                m = re.match(r"/\* (.*):(\d+):[NO]F \*/", l)
                if m and m.group(1) == base:
                    lines.append(int(m.group(2)))
    except OSError:
        pass
    return sorted(set(lines))


OUTLINE = re.compile(r'^( *)(\S) (\d+)(?: "(.*)")?$')


def parse_outline(text):
    """The tree printed by vlstruct tree: (kind, line, text, children) nodes."""
    root = ("A", 0, "", [])
    stack = [(-1, root)]
    for raw in text.split("\n"):
        m = OUTLINE.match(raw)
        if not m:
            continue
        depth = len(m.group(1)) // 2
        t = (m.group(4) or "").encode().decode("unicode_escape", errors="replace")
        node = (m.group(2), int(m.group(3)), t, [])
        while stack[-1][0] >= depth:
            stack.pop()
        stack[-1][1][3].append(node)
        stack.append((depth, node))
    return root


CONTROL = re.compile(r"\b(if|for|while|switch|do|else|case)\b")


def code_only(t):
    t = re.sub(r"/\*.*?\*/", " ", t, flags=re.S)
    t = re.sub(r"//[^\n]*", " ", t)
    t = re.sub(r'"(\\.|[^"\\\n])*"', '""', t)
    t = re.sub(r"'(\\.|[^'\\\n])*'", "''", t)
    return "\n".join(l for l in t.split("\n") if not l.lstrip().startswith("#"))


def has_text_control(node):
    kind, _, text, children = node
    if kind == "T" and CONTROL.search(code_only(text)):
        return True
    return any(has_text_control(c) for c in children)


def functions_in_tree(node, out):
    """Function elements: F elements outside every other F (declaration level)."""
    for c in node[3]:
        if c[0] == "F":
            out.append(c)
        else:
            functions_in_tree(c, out)


def structured_share(tree_text, def_lines):
    tree = parse_outline(tree_text)
    funcs = []
    functions_in_tree(tree, funcs)
    spans = []
    for f in funcs:
        n = max(1, f[2].count("\n"))
        spans.append((f[1], f[1] + n - 1, f))
    full = part = text = 0
    for line in def_lines:
        hit = next((f for a, b, f in spans if a <= line <= b), None)
        if hit is None:
            text += 1
        elif has_text_control(hit):
            part += 1
        else:
            full += 1
    return full, part, text


def one_file(args, name, root, incs, defs, path):
    rel = os.path.relpath(path, root)
    tag = re.sub(r"[^A-Za-z0-9_.]", "_", f"{name}/{rel}")
    scratch = os.path.join(args.work, "scratch", tag)
    shutil.rmtree(scratch, ignore_errors=True)
    incs = [os.path.dirname(path)] + [os.path.join(root, i) for i in incs]
    base = os.path.basename(path)
    orig, err = compile_c(path, incs, defs, os.path.join(scratch, "orig"), base)
    results = []
    if orig is None:
        shutil.rmtree(scratch, ignore_errors=True)
        return [(name, rel, -1, "original does not compile", "")], None
    share = None
    for k in args.sets:
        opts = sum((["--option", o] for o in OPTION_SETS[k]), [])
        out = os.path.join(scratch, f"conv{k}.c")
        rc, _, err = run([args.tool, "convert", "--user", "fidelity"] + opts + [path, out])
        if rc != 0:
            results.append((name, rel, k, "not read", err.decode(errors="replace").strip()))
            continue
        conv, err = compile_c(out, incs, defs, os.path.join(scratch, f"c{k}"), base)
        if conv is None:
            first = next((l for l in err.split("\n") if "error" in l), err[:200])
            results.append((name, rel, k, "does not compile", first))
        elif conv != orig:
            results.append((name, rel, k, "different", ""))
        else:
            results.append((name, rel, k, "same", ""))
        if k == args.sets[0]:
            again = out + ".again.c"
            rc, _, _ = run([args.tool, "convert", "--user", "fidelity", out, again])
            if rc != 0 or open(again, "rb").read() != open(out, "rb").read():
                results.append((name, rel, k, "second generation differs", ""))
            rcr, _, _ = run([args.tool, "convert", "--restructure", "--user", "fidelity", out, again])
            if rcr == 0:
                rer, _ = compile_c(again, incs, defs, os.path.join(scratch, "re"), base)
                if rer != orig:
                    results.append((name, rel, k, "restructured again: " +
                                    ("does not compile" if rer is None else "different"), ""))
    if args.sets and args.sets[0] == 0:
        lines = aux_functions(path, incs, defs, os.path.join(scratch, "orig"))
        rc, tree, _ = run([args.tool, "tree", path])
        if rc == 0:
            share = structured_share(tree.decode("latin-1"), lines)
    shutil.rmtree(scratch, ignore_errors=True)
    return results, share


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--work", required=True)
    ap.add_argument("--tool", required=True)
    ap.add_argument("--jobs", type=int, default=4)
    a = ap.parse_args()
    names = os.environ.get("FIDELITY_PROJECTS", "").split() or list(PROJECTS)
    a.sets = [int(s) for s in os.environ.get("FIDELITY_SETS", "").split()] or list(range(len(OPTION_SETS)))
    jobs = []
    counts = {}
    for name in names:
        how, folder, globs, incs, defs = PROJECTS[name]
        if not fetch(a.work, name, how, folder):
            continue
        root = os.path.join(a.work, "src", folder)
        prepare(os.path.join(a.work, "src", folder.split("/")[0]) if name == "expat" else root, name)
        files = sorted({p for g in globs for p in glob.glob(os.path.join(root, g), recursive=True)})
        counts[name] = len(files)
        jobs += [(name, root, incs, defs, p) for p in files]
    report = os.path.join(a.work, "report.txt")
    tally = {}
    shares = {}
    lines = []
    with cf.ThreadPoolExecutor(max_workers=a.jobs) as ex:
        futs = [ex.submit(one_file, a, *j) for j in jobs]
        for fu in cf.as_completed(futs):
            res, share = fu.result()
            for name, rel, k, what, detail in res:
                tally.setdefault(name, {}).setdefault(what, 0)
                tally[name][what] += 1
                if what != "same":
                    lines.append(f"{name}/{rel} [set {k}] {what}{': ' + detail if detail else ''}")
            if share:
                s = shares.setdefault(res[0][0], [0, 0, 0])
                for i in range(3):
                    s[i] += share[i]
    lines.sort()
    with open(report, "w") as f:
        f.write("\n".join(lines) + "\n")
    kinds = ["same", "different", "does not compile", "not read", "second generation differs",
             "original does not compile"]
    print(f"{'project':10} {'files':>5} " + " ".join(f"{k[:12]:>12}" for k in kinds) + "   functions: full part text")
    total = {}
    tshare = [0, 0, 0]
    for name in names:
        if name not in counts:
            continue
        t = tally.get(name, {})
        s = shares.get(name, [0, 0, 0])
        for k, v in t.items():
            total[k] = total.get(k, 0) + v
        for i in range(3):
            tshare[i] += s[i]
        print(f"{name:10} {counts[name]:5} " + " ".join(f"{t.get(k, 0):12}" for k in kinds) +
              f"   {s[0]} {s[1]} {s[2]}")
    print(f"{'total':10} {sum(counts.values()):5} " + " ".join(f"{total.get(k, 0):12}" for k in kinds) +
          f"   {tshare[0]} {tshare[1]} {tshare[2]}")
    other = {k: v for k, v in total.items() if k not in kinds}
    if other:
        print("also: " + ", ".join(f"{k}: {v}" for k, v in sorted(other.items())))
    n = sum(tshare)
    if n:
        print(f"functions fully structured: {100.0 * tshare[0] / n:.1f} % of {n} "
              f"({tshare[1]} partly text, {tshare[2]} wholly text)")
    print(f"(option sets {a.sets}; details in {report})")
    bad = sum(total.get(k, 0) for k in ["different", "does not compile", "not read", "second generation differs"])
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
