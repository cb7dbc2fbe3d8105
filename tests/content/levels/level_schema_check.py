#!/usr/bin/env python3
"""The JSON Schemas of `pindrow --level-schema` against an independent validator (python3-jsonschema):
every shipped content file passes, and a few broken files are refused by the validator and by the
game's own reader (exit 2, the file named on stderr).

Usage: level_schema_check.py PINDROW ASSETS_DIR
"""
import json
import pathlib
import re
import shutil
import subprocess
import sys
import tempfile

import jsonschema

pindrow, assets = sys.argv[1], pathlib.Path(sys.argv[2])
schemas = json.loads(subprocess.run([pindrow, "--level-schema"], check=True, capture_output=True, text=True).stdout)
failures = []

validators = {}
for kind in ("catalogue", "level", "tuning"):
    jsonschema.Draft202012Validator.check_schema(schemas[kind])
    validators[kind] = jsonschema.Draft202012Validator(schemas[kind])


def errors(kind, text):
    return list(validators[kind].iter_errors(json.loads(text)))


catalogue = json.loads((assets / "catalogue.json").read_text())
shipped = [("catalogue", "catalogue.json"), ("tuning", "tuning.json")]
shipped += [("level", name) for name in sorted(set(catalogue["levels"] + catalogue.get("tutorials", []) + catalogue.get("videos", [])))]
for kind, name in shipped:
    for e in errors(kind, (assets / name).read_text()):
        failures.append(f"shipped {name} fails the {kind} schema: {e.message} at {list(e.absolute_path)}")


def level_text(change):
    return change((assets / "levels" / "level_01.json").read_text())


def with_json(change):
    def apply(text):
        doc = json.loads(text)
        change(doc)
        return json.dumps(doc)
    return apply


broken = [
    ("level", "levels/level_01.json", level_text(with_json(lambda d: d.update(gtaes=[])))),
    ("level", "levels/level_01.json", level_text(lambda t: re.sub(r'"at": *[0-9.]+', '"at": 1e400', t, count=1))),
    ("level", "levels/level_01.json", level_text(with_json(lambda d: d["coins"][0].update(count=100000000)))),
    ("level", "levels/level_01.json", level_text(with_json(lambda d: d["runOut"].update(minDz=1e-30)))),
    ("level", "levels/level_01.json", level_text(with_json(lambda d: d.pop("goal")))),
    ("catalogue", "catalogue.json", json.dumps({"schema": 1, "levels": []})),
    ("tuning", "tuning.json", json.dumps({"pages": {"diamonds": 100000000}})),
    ("tuning", "tuning.json", json.dumps({"track": {"stripeSpacing": 1e-30}})),
    ("tuning", "tuning.json", json.dumps({"runner": {"speed": 0}, "camera": {"farClip": -1}})),
]
if not re.search(r'"at": *[0-9.]+', (assets / "levels" / "level_01.json").read_text()):
    failures.append('levels/level_01.json holds no "at": to break')

for kind, name, text in broken:
    what = f"broken {name}: {text[:80]}"
    if not errors(kind, text):
        failures.append(f"{what}: the validator accepted it")
    with tempfile.TemporaryDirectory() as folder:
        copy = pathlib.Path(folder) / "assets"
        shutil.copytree(assets, copy)
        (copy / name).write_text(text)
        run = subprocess.run([pindrow, "--headless", "--frames", "1", "--assets", str(copy), "--data-dir", str(pathlib.Path(folder) / "data")],
                             capture_output=True, text=True, timeout=60)
        if run.returncode != 2 or name not in run.stderr:
            failures.append(f"{what}: the game's reader gave exit {run.returncode}: {run.stderr.strip()[:200]}")

for f in failures:
    print(f)
print(f"{len(shipped)} shipped files, {len(broken)} broken files: {len(failures)} failures")
sys.exit(1 if failures else 0)
