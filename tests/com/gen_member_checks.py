#!/usr/bin/env python3
"""Writes a VBScript that reads every argument-less Get of every class through CreateObject and compares
it with what the Linux library answers for the same member (asked through `mc14 rpc`).

usage: gen_member_checks.py MC14 OUTPUT.vbs [RECORDS.txt]

The optional third output lists the library's identifier and every record (identifier and field names)
for the early-bound client, which reads it at run time.
"""
import json
import math
import subprocess
import sys


def vbs_string(text):
    # Wine's VBScript has no ChrW: characters go through the script's code page (Windows-1252).
    parts, run = [], ""
    for ch in text:
        try:
            byte = ch.encode("cp1252")[0]
        except UnicodeEncodeError:
            return None
        if 32 <= byte < 127 and ch != '"':
            run += ch
        else:
            if run:
                parts.append('"' + run + '"')
                run = ""
            parts.append("Chr(%d)" % byte)
    if run or not parts:
        parts.append('"' + run + '"')
    return " & ".join(parts)


def vbs_number(x):
    if math.isnan(x) or math.isinf(x):
        return None
    return repr(float(x))


def expectation(value):
    """A VBScript boolean expression over `v` that holds when v is the value the library gave."""
    vt = value.get("vt")
    v = value.get("v")
    if vt == "Empty":
        return "IsEmpty(v)"
    if vt == "Null":
        return "IsNull(v)"
    if vt == "String":
        s = vbs_string(v)
        return None if s is None else 'VarType(v) = 8 And v = %s' % s
    if vt == "Boolean":
        return "VarType(v) = 11 And v = %s" % ("True" if v else "False")
    if vt in ("Integer", "Long", "Byte"):
        code = {"Integer": 2, "Long": 3, "Byte": 17}[vt]
        return "VarType(v) = %d And v = %d" % (code, v)
    if vt in ("Single", "Double", "Date"):
        code = {"Single": 4, "Double": 5, "Date": 7}[vt]
        n = vbs_number(float(v))
        return None if n is None else "VarType(v) = %d And CDbl(v) = %s" % (code, n)
    if vt == "Currency":
        scaled = round(float(v) * 10000)
        return "VarType(v) = 6 And v * 10000 = %d" % scaled
    if vt == "Object":
        return "IsObject(v)" if value.get("h") is not None else "IsObject(v)"
    if vt == "Array":
        items = v or []
        conds = ["IsArray(v)", "LBound(v) = %d" % value.get("lbound", 0),
                 "UBound(v) = %d" % (value.get("lbound", 0) + len(items) - 1)]
        return " And ".join(conds)
    return None


def main():
    mc14, out = sys.argv[1], sys.argv[2]
    lib = json.loads(subprocess.run([mc14, "typelib", "--json"], check=True, capture_output=True).stdout)
    requests, wanted = [], []
    for c in lib["classes"]:
        requests.append({"op": "create", "progid": c["progid"], "id": "new " + c["name"]})
        for f in c["interface"]["functions"]:
            if f["invkind"] == "get" and not f["params"]:
                wanted.append((c, f))
    # One host for all: a create answers the handle that the gets of that class then use.
    proc = subprocess.run([mc14, "rpc"], input="\n".join(json.dumps(r) for r in requests) + "\n",
                          capture_output=True, text=True, check=True)
    handles = {}
    for line in proc.stdout.splitlines():
        a = json.loads(line)
        handles[a["id"][4:]] = a["ok"]["h"]
    gets = [{"op": "get", "h": handles[c["name"]], "name": f["name"], "id": i} for i, (c, f) in enumerate(wanted)]
    creates = [dict(r) for r in requests]
    proc = subprocess.run([mc14, "rpc"], input="\n".join(json.dumps(r) for r in creates + gets) + "\n",
                          capture_output=True, text=True, check=True)
    answers = {}
    for line in proc.stdout.splitlines():
        a = json.loads(line)
        if isinstance(a.get("id"), int):
            answers[a["id"]] = a
    lines = ["' Generated at build time from the Linux library's answers: one check per member.",
             "Sub CheckMembers()", "  On Error Resume Next", "  Dim o, v, e, ok"]
    current = None
    skipped = 0
    for i, (c, f) in enumerate(wanted):
        a = answers[i]
        if c["name"] != current:
            current = c["name"]
            lines.append('  Set o = CreateObject("%s")' % c["progid"])
        name = c["name"] + "." + f["name"]
        if not all(ord(ch) < 128 for ch in f["name"]):
            skipped += 1  # a script file in the code page cannot spell every member name
            continue
        read = ("Set v = o.%s" if f["type"] not in ("Variant",) and a.get("ok", {}).get("vt") == "Object"
                else "v = o.%s") % f["name"]
        if "err" in a:
            lines.append('  Err.Clear: %s: ExpectError "%s", %d' % (read, name, a["err"]["number"]))
            continue
        cond = expectation(a["ok"])
        if cond is None:
            skipped += 1
            continue
        # The condition alone in its statement: one that raises leaves ok False, a failure, not a skip.
        lines.append('  Err.Clear: v = Empty: %s: e = Err.Number: ok = False: ok = (e = 0) And (%s): Expect "%s", ok'
                     % (read, cond, name))
    lines.append("  members = %d: skippedMembers = %d" % (len(wanted), skipped))
    lines.append("End Sub")
    with open(out, "w", encoding="cp1252", newline="\r\n") as f:
        f.write("\n".join(lines) + "\n")
    if len(sys.argv) > 3:
        # One line for the library's identifier, then per record: name, identifier, field names.
        with open(sys.argv[3], "w", encoding="ascii", newline="\r\n") as f:
            f.write(lib["guid"] + "\n")
            for r in lib["records"]:
                f.write(" ".join([r["name"], r["guid"]] + [fld["name"] for fld in r["fields"]]) + "\n")


if __name__ == "__main__":
    main()
