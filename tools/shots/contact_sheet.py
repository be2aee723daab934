"""The contact sheet of a `./tovaro shots` run: one HTML page with every screenshot of every script, under its
script and the step (line and name) that took it, and for a script that failed, why.

The run folder holds, per script NAME: NAME/ (its screenshots), NAME.log (the game's output) and NAME.status
(its exit status)."""

import argparse
import html
import os
import re
import sys

SHOT = re.compile(r"^\s*screenshot\s+(\S+)")
FAILURE = re.compile(r"Script failed: (.*)")


def steps(script):
    """The screenshot steps of a script, in order, as (line number, name)."""
    found = []
    with open(script, encoding="utf-8") as f:
        for number, line in enumerate(f, start=1):
            match = SHOT.match(line)
            if match:
                found.append((number, match.group(1)))
    return found


def read(path, default=""):
    try:
        with open(path, encoding="utf-8", errors="replace") as f:
            return f.read()
    except OSError:
        return default


def script_section(run, scripts, file_name):
    name = file_name[: -len(".script")]
    status = read(os.path.join(run, name + ".status"), "").strip()
    failure = FAILURE.search(read(os.path.join(run, name + ".log")))
    if status == "0":
        verdict = '<span class="passed">passed</span>'
    elif status == "":
        verdict = '<span class="failed">not run</span>'
    else:
        reason = failure.group(1) if failure else "exit status " + status
        verdict = '<span class="failed">failed: %s</span>' % html.escape(reason)
    parts = ['<section id="%s">' % html.escape(name, quote=True),
             "<h2>%s %s</h2>" % (html.escape(file_name), verdict), '<div class="shots">']
    for line, shot in steps(os.path.join(scripts, file_name)):
        picture = os.path.join(name, shot + ".png")
        caption = "line %d: screenshot %s" % (line, shot)
        if os.path.exists(os.path.join(run, picture)):
            parts.append('<figure><a href="%s"><img src="%s" alt="%s" loading="lazy"></a><figcaption>%s'
                         "</figcaption></figure>" % (html.escape(picture, quote=True), html.escape(picture, quote=True),
                                                      html.escape(caption, quote=True), html.escape(caption)))
        else:
            parts.append('<figure class="missing"><div>not taken</div><figcaption>%s</figcaption></figure>'
                         % html.escape(caption))
    parts.append("</div></section>")
    return "\n".join(parts)


PAGE = """<!DOCTYPE html>
<html lang="en"><head><meta charset="utf-8"><title>Tovaro screenshots</title>
<style>
body {{ font-family: sans-serif; background: #222; color: #eee; margin: 1em; }}
h2 {{ font-size: 1.1em; border-bottom: 1px solid #555; }}
.passed {{ color: #7d7; }} .failed {{ color: #f77; }}
.shots {{ display: flex; flex-wrap: wrap; gap: 12px; }}
figure {{ margin: 0; width: 200px; }} img {{ width: 200px; border: 1px solid #444; }}
figure.missing div {{ width: 200px; height: 356px; border: 1px dashed #f77; display: flex;
  align-items: center; justify-content: center; color: #f77; }}
figcaption {{ font-size: 0.8em; word-break: break-all; }}
</style></head><body>
<h1>Tovaro screenshots</h1>
<p>{summary}</p>
{sections}
</body></html>
"""


def write(run, scripts):
    names = sorted(n for n in os.listdir(scripts) if n.endswith(".script"))
    sections = [script_section(run, scripts, n) for n in names]
    passed = sum(1 for n in names if read(os.path.join(run, n[: -len(".script")] + ".status")).strip() == "0")
    summary = "%d of %d scripts passed" % (passed, len(names))
    page = os.path.join(run, "index.html")
    with open(page, "w", encoding="utf-8") as f:
        f.write(PAGE.format(summary=html.escape(summary), sections="\n".join(sections)))
    return page


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--scripts", required=True, help="the folder of the scripts that were run")
    parser.add_argument("run", help="the folder the run wrote")
    options = parser.parse_args(argv)
    write(options.run, options.scripts)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
