#!/usr/bin/env python3
"""Black-box runs of kzprint, read back with poppler's tools.

Books are made from a kzbatch folder, a site folder built here from the same
puzzles, and files of puzzle lines; their page count and size, fonts, the
clues and solutions in each grid (pdftotext in layout mode, one crop per grid
row), the box lines of a rendered page (pdftoppm), the SVG grids (xmllint),
the messages for bad lines and options, and an interrupted run are checked.
Where each grid lies on its page comes from print_layout; the clues and
solutions to compare with come from the sources and a solver written here.
"""
import json
import math
import os
import pty
import re
import resource
import select
import shutil
import signal
import stat
import subprocess
import sys
import tempfile
import threading
import time

KZPRINT = os.environ["KZPRINT"]
KZBATCH = os.environ["KZBATCH"]
PRINT_LAYOUT = os.environ["PRINT_LAYOUT"]
HERE = os.path.dirname(os.path.abspath(__file__))

# fontconfig, under pango, is no sanitized library: its cache and its own
# thread are left out of the sanitizers' reports (tests/support/*.supp).
for name, supp in (("LSAN_OPTIONS", "lsan.supp"), ("TSAN_OPTIONS", "tsan.supp")):
    extra = f"suppressions={os.path.join(HERE, '..', 'support', supp)}" + (":print_suppressions=0" if name[0] == "L" else "")
    os.environ[name] = (os.environ[name] + (":" if name[0] == "L" else " ") if os.environ.get(name) else "") + extra

failures = 0
passes = 0


def check(ok, what, detail=""):
    global failures, passes
    if ok:
        passes += 1
        print(f"  ok    {what}")
    else:
        failures += 1
        print(f"  FAIL  {what}" + (f"\n        {detail[:600]}" if detail else ""))
    return ok


def run(args, **kw):
    p = subprocess.run(args, capture_output=True, **kw)
    return p.returncode, p.stdout.decode("utf-8", "replace"), p.stderr.decode("utf-8", "replace")


# --- an independent solver ------------------------------------------------

def units(diagonal):
    us = [[r * 9 + c for c in range(9)] for r in range(9)]
    us += [[r * 9 + c for r in range(9)] for c in range(9)]
    us += [[(b // 3 * 3 + i // 3) * 9 + b % 3 * 3 + i % 3 for i in range(9)] for b in range(9)]
    if diagonal:
        us += [[i * 10 for i in range(9)], [i * 9 + 8 - i for i in range(9)]]
    return us


def solve(clues, diagonal=False):
    """The solutions of an 81-digit string, at most two."""
    peers = [set() for _ in range(81)]
    for u in units(diagonal):
        for a in u:
            peers[a].update(b for b in u if b != a)
    grid = [int(ch) for ch in clues]
    found = []

    def search():
        best, options = -1, None
        for k in range(81):
            if grid[k] == 0:
                o = set(range(1, 10)) - {grid[p] for p in peers[k]}
                if options is None or len(o) < len(options):
                    best, options = k, o
                    if len(o) <= 1:
                        break
        if best < 0:
            found.append("".join(map(str, grid)))
            return
        for d in sorted(options):
            grid[best] = d
            search()
            if len(found) >= 2:
                break
        grid[best] = 0

    search()
    return found


# --- reading books back ---------------------------------------------------

PITCH = 2.0  # points per character in pdftotext's fixed-pitch layout


def layout_of(paper, per_page, puzzles, answers):
    out = subprocess.run([PRINT_LAYOUT, paper, str(per_page), str(puzzles), answers],
                         capture_output=True, text=True, check=True).stdout.split("\n")
    pages = int(out[0].split()[1])
    grids = []
    for line in out[1:]:
        if not line:
            continue
        f = line.split()
        grids.append({"page": int(f[0]), "puzzle": int(f[1]), "answer": f[2] == "answer",
                      "x": float(f[3]), "y": float(f[4]), "side": float(f[5]),
                      "pens": (float(f[6]), float(f[7]), float(f[8]))})
    return pages, grids


def pdf_pages(pdf):
    info = subprocess.run(["pdfinfo", pdf], capture_output=True, text=True).stdout
    pages = int(re.search(r"Pages:\s+(\d+)", info).group(1))
    size = re.search(r"Page size:\s+([\d.]+) x ([\d.]+) pts", info)
    return pages, (float(size.group(1)), float(size.group(2)))


def read_grids(pdf, paper_width, grids):
    """The digits pdftotext finds in each grid: one fixed-pitch crop of the
    page's whole width per row of cells, every digit put into the cell under
    its centre.  Returns {(puzzle, answer): 81-character string}."""
    found = {(g["puzzle"], g["answer"]): ["0"] * 81 for g in grids}
    bands = {}
    for g in grids:
        bands.setdefault((g["page"], round(g["y"], 2), g["side"]), []).append(g)
    for (page, y, side), members in bands.items():
        cell = side / 9
        for r in range(9):
            top = y + r * cell + cell * 0.1
            text = subprocess.run(
                ["pdftotext", "-layout", "-fixed", str(PITCH), "-f", str(page), "-l", str(page),
                 "-x", "0", "-y", str(int(top)), "-W", str(int(paper_width) + 1),
                 "-H", str(int(cell * 0.8)), pdf, "-"],
                capture_output=True, text=True).stdout
            # With a fixed pitch, columns count from the page's left edge.
            for line in text.replace("\f", "").split("\n"):
                for m in re.finditer(r"\d", line):
                    centre = m.start() * PITCH + 0.155 * cell
                    for g in members:
                        c = math.floor((centre - g["x"]) / cell)
                        if 0 <= centre - g["x"] < side:
                            found[(g["puzzle"], g["answer"])][r * 9 + c] = m.group()
    return {k: "".join(v) for k, v in found.items()}


def compare_grids(pdf, paper, per_page, puzzles, answers, what):
    pages, grids = layout_of(paper, per_page, len(puzzles), answers)
    got_pages, size = pdf_pages(pdf)
    check(got_pages == pages, f"{what}: {pages} pages", f"pdfinfo says {got_pages}")
    read = read_grids(pdf, size[0], grids)
    wrong = [f"{'answer' if a else 'puzzle'} {n}: {v}" for (n, a), v in sorted(read.items())
             if v != (puzzles[n - 1]["solution"] if a else puzzles[n - 1]["clues"])]
    check(not wrong, f"{what}: every grid's digits read back in their cells ({len(read)} grids)",
          "; ".join(wrong[:3]))


def page_text(pdf, page):
    return subprocess.run(["pdftotext", "-layout", "-f", str(page), "-l", str(page), pdf, "-"],
                          capture_output=True, text=True).stdout


def render_gray(pdf, page, dpi):
    """Page `page` as rows of grey values (0 black, 255 white)."""
    data = subprocess.run(["pdftoppm", "-r", str(dpi), "-gray", "-f", str(page), "-l", str(page), pdf],
                          capture_output=True, check=True).stdout
    m = re.match(rb"P5\s+(\d+)\s+(\d+)\s+(\d+)\s", data)
    w, h = int(m.group(1)), int(m.group(2))
    pixels = data[m.end():]
    return w, h, pixels


def dark_runs(values, threshold=128):
    runs, start = [], None
    for i, v in enumerate(values + [255]):
        if v < threshold and start is None:
            start = i
        elif v >= threshold and start is not None:
            runs.append((start, i - start))
            start = None
    return runs


# --- fixtures ---------------------------------------------------------------

def kz_txt_clues(path):
    lines = open(path, "rb").read().decode("cp932").split("\r\n")
    digits = ""
    for r in range(9):
        row = lines[2 * r + 1]
        for c in range(9):
            ch = row[2 * c + 1]
            digits += "0" if ch == "\u3000" else str(ord(ch) - ord("１") + 1)
    return digits


NOBODY = 65534
# The kzprint that runs as nobody: a copy in the test's folder when the build
# lies where nobody may not go (a clone in a folder of mode 700).
KZPRINT_FOR_NOBODY = KZPRINT


def unprivileged():
    """A preexec_fn under which permissions count: root's runs become
    nobody's; a user's are left as they are."""
    if os.geteuid() != 0:
        return None

    def drop():
        os.setgroups([])
        os.setgid(NOBODY)
        os.setuid(NOBODY)
    return drop


def temporaries(folder, stem):
    return sorted(n for n in os.listdir(folder) if n.startswith(stem))


def wait_for(found, seconds=20):
    deadline = time.time() + seconds
    while time.time() < deadline and not found():
        time.sleep(0.002)
    return found()


def damaged_sites():
    """A site whose manifest is damaged, or that bad titles are given for, is
    refused whole with status 2 by kzsite's own reader and title check, and a
    named pipe in place of site.json is refused without waiting for it."""
    good = json.load(open("site/site.json"))

    def refused(what, edit, expected, folder=None):
        shutil.rmtree("site-bad", ignore_errors=True)
        os.makedirs("site-bad")
        m = json.loads(json.dumps(good))
        edit(m)
        with open("site-bad/site.json", "w") as f:
            json.dump(m, f)
        if folder:
            folder()
        rc, _, err = run([KZPRINT, "-o", "refused.pdf", "site-bad"], timeout=60)
        check(rc == 2 and err == f"kzprint: cannot read 'site-bad': its site.json: {expected}\n"
              and not os.path.exists("refused.pdf"), f"a site {what}: status 2 and one line", err)

    def swap_solution(m):
        p = m["dates"][0]["puzzles"][0]
        s = p["solution"]
        p["solution"] = s[1] + s[0] + s[2:]
        p["clues"] = "00" + p["clues"][2:]

    def changed_second_on_disk():
        os.makedirs("site-bad/2027-01-01/11")
        p = dict(good["dates"][0]["puzzles"][0], date="2027-01-01", second="00:00:05")
        json.dump(p, open("site-bad/2027-01-01/11/puzzle.json", "w"))

    for what, edit, expected, folder in (
            ("with a date that does not exist", lambda m: m["dates"][1].update(date="2027-02-30"),
             "a date entry has no date YYYY-MM-DD", None),
            ("with three puzzles for two levels", lambda m: m["dates"][0]["puzzles"].append(m["dates"][1]["puzzles"][0]),
             "date 2027-01-01 does not have one puzzle per level", None),
            ("whose solution is no solution grid", swap_solution,
             "date 2027-01-01: /11: the solution is not a solution grid", None),
            ("whose grade is below its switch's level", lambda m: m["dates"][1]["puzzles"][1].update(grade="1"),
             "date 2027-01-02: /23: the grade 1 is not one of its switch's level", None),
            ("whose second is another date's", lambda m: m["dates"][1]["puzzles"][0].update(second="00:00:00"),
             "date 2027-01-02: /11: the second 00:00:00 is another date's too", None),
            ("whose second differs from its date folder's", lambda m: None,
             "date 2027-01-01: /11: second 00:00:00 in the manifest, 00:00:05 in 2027-01-01/11/puzzle.json",
             changed_second_on_disk),
            ("with a NUL in its title", lambda m: m.update(title="a\0b"),
             'the title "a\\u{0000}b" holds the control character U+0000', None),
            ("with U+FFFE in its title", lambda m: m.update(title="a\ufffe"),
             'the title "a\\u{FFFE}" holds the noncharacter U+FFFE', None)):
        refused(what, edit, expected, folder)

    shutil.rmtree("site-bad", ignore_errors=True)
    os.makedirs("site-bad")
    os.mkfifo("site-bad/site.json")
    try:
        rc, _, err = run([KZPRINT, "-o", "refused.pdf", "site-bad"], timeout=20)
        check(rc == 2 and err == "kzprint: cannot read 'site-bad': its site.json: it is not a regular file\n",
              "a named pipe as site.json: status 2 at once", err)
    except subprocess.TimeoutExpired:
        check(False, "a named pipe as site.json: status 2 at once", "still waiting after 20 s")

    for title, shown, fault in ((b"one\ntwo", '"one\\ntwo"', "holds the control character U+000A"),
                                (b"bell\x07", '"bell\\u{0007}"', "holds the control character U+0007"),
                                (b"bad \xff", '"bad \\xFF"', "is not UTF-8 text"),
                                ("x\ufffe".encode(), '"x\\u{FFFE}"', "holds the noncharacter U+FFFE"),
                                (b"", '""', "is empty")):
        rc, _, err = run([KZPRINT.encode(), b"--title", title, b"-o", b"refused.pdf", b"site"], timeout=60)
        check(rc == 2 and err == f"kzprint: --title {shown} {fault}\n" and not os.path.exists("refused.pdf"),
              f"--title {shown}: status 2 and one line", err)


def main():
    work = tempfile.mkdtemp(prefix="kzprint-test-")
    os.chdir(work)
    # Runs as nobody (see unprivileged) look into the fixtures.
    os.chmod(work, 0o755)
    print(f"kzprint tests in {work}")
    if os.geteuid() == 0:
        global KZPRINT_FOR_NOBODY
        os.makedirs("bin", mode=0o755)
        KZPRINT_FOR_NOBODY = os.path.join(work, "bin", "kzprint")
        shutil.copy2(KZPRINT, KZPRINT_FOR_NOBODY)
        os.chmod(KZPRINT_FOR_NOBODY, 0o755)
        # The sanitizers' suppression files too, which nobody must read.
        for name in ("LSAN_OPTIONS", "TSAN_OPTIONS"):
            for supp in ("lsan.supp", "tsan.supp"):
                path = os.path.join(HERE, "..", "support", supp)
                copy = os.path.join(work, "bin", supp)
                if path in os.environ.get(name, ""):
                    shutil.copy2(path, copy)
                    os.chmod(copy, 0o644)
                    os.environ[name] = os.environ[name].replace(path, copy)

    # A batch of ordinary and diagonal puzzles.
    for sw, count in (("/11", 3), ("/23", 2)):
        rc, _, err = run([KZBATCH, "-q", "--count", str(count), "--out", "batch", sw])
        assert rc == 0, err
    batch = []  # in switch and second order
    for folder in ("11-000000", "11-000001", "11-000002", "23-000000", "23-000001"):
        clues = kz_txt_clues(f"batch/{folder}/kz.txt")
        diagonal = folder.startswith("23")
        sols = solve(clues, diagonal)
        assert len(sols) == 1, folder
        batch.append({"clues": clues, "solution": sols[0], "diagonal": diagonal,
                      "origin": f"/{folder[:2]} {folder[3:5]}:{folder[5:7]}:{folder[7:9]}"})

    # A site of the same puzzles over two days, in the form kzsite writes.
    os.makedirs("site")
    dates = []
    for day, pair in (("2027-01-01", (batch[0], batch[3])), ("2027-01-02", (batch[1], batch[4]))):
        dates.append({"date": day, "puzzles": [
            {"switch": p["origin"][:3], "second": p["origin"][4:], "clues": p["clues"],
             "solution": p["solution"], "grade": "singles" if not p["diagonal"] else "2"} for p in pair]})
    json.dump({"format": 1, "title": "Fixture Site", "lang": "en", "levels": ["/11", "/23"],
               "dates": dates, "feed": "added by a later kzsite"}, open("site/site.json", "w"))
    site = [batch[0], batch[3], batch[1], batch[4]]
    site_origins = ["2027-01-01  /11 00:00:00", "2027-01-01  /23 00:00:00",
                    "2027-01-02  /11 00:00:01", "2027-01-02  /23 00:00:01"]

    # Puzzle lines: more of kzbatch's puzzles, of two levels.
    for sw, count in (("/11", 8), ("/13", 5)):
        rc, _, err = run([KZBATCH, "-q", "--count", str(count), "--out", "pool", sw])
        assert rc == 0, err
    pool = [kz_txt_clues(f"pool/{n}/kz.txt") for n in sorted(os.listdir("pool")) if os.path.isdir(f"pool/{n}")]
    lines = [{"clues": l, "solution": solve(l)[0], "diagonal": False} for l in pool[:13]]
    assert len(lines) == 13
    with open("lines.txt", "w") as f:
        f.write("\n".join(l["clues"] for l in lines) + "\n")

    print("sources")
    rc, _, err = run([KZPRINT, "-o", "batch.pdf", "batch"])
    check(rc == 0 and err == "", "a kzbatch folder prints with status 0", err)
    compare_grids("batch.pdf", "a4", 4, batch, "end", "the batch book")
    text = page_text("batch.pdf", 2) + page_text("batch.pdf", 3)
    for n, p in enumerate(batch, 1):
        level = "普通" if not p["diagonal"] else "斜め・難問２"
        words = r"\s+".join(map(re.escape, p["origin"].split()))
        check(re.search(rf"No\.{n}\s+{level}\s+{words}", text) is not None,
              f"batch puzzle {n} is headed by its number, level and switch with second")
    check("解答" in page_text("batch.pdf", 4), "the answers of a Japanese book are headed 解答")
    title = page_text("batch.pdf", 1)
    check("ナンバープレイス" in title and "5問" in title and "普通" in title and "斜め・難問２" in title,
          "the title page names the title, the number of puzzles and the levels", title.strip())

    rc, _, err = run([KZPRINT, "-o", "site.pdf", "site"])
    check(rc == 0 and err == "", "a site folder prints with status 0", err)
    compare_grids("site.pdf", "a4", 4, site, "end", "the site book")
    text = page_text("site.pdf", 2)
    for n, origin in enumerate(site_origins, 1):
        level = "easy" if n % 2 else "diagonal, hard 2"
        words = r"\s+".join(map(re.escape, origin.split()))
        check(re.search(rf"No\. {n}\s+{level}\s+{words}", text) is not None,
              f"site puzzle {n} in date order, in the site's language, with its date", origin)
    check("Fixture Site" in page_text("site.pdf", 1), "a site's book takes the site's title")
    check("Answers" in page_text("site.pdf", 3), "the answers of an English book are headed Answers")
    rc, _, _ = run([KZPRINT, "--lang", "ja", "--title", "一月", "-o", "site-ja.pdf", "site"])
    check(rc == 0 and "一月" in page_text("site-ja.pdf", 1) and "斜め・難問２" in page_text("site-ja.pdf", 2),
          "--lang and --title override the site's")

    rc, _, err = run([KZPRINT, "-o", "all.pdf", "site", "batch", "lines.txt"])
    together = site + batch + lines
    check(rc == 0, "several sources print into one book", err)
    compare_grids("all.pdf", "a4", 4, together, "end", "the book of three sources in the order given")

    print("paper sizes and puzzles to a page")
    sizes = {"a4": (595.276, 841.89), "a5": (419.528, 595.276), "b5": (515.906, 728.504), "letter": (612, 792)}
    for paper, per_page in (("a4", 1), ("a4", 2), ("a4", 6), ("a5", 2), ("a5", 4), ("b5", 4), ("b5", 6),
                            ("letter", 1), ("letter", 4)):
        what = f"--paper {paper} --per-page {per_page}"
        rc, _, err = run([KZPRINT, "--paper", paper, "--per-page", str(per_page), "-o", "p.pdf", "lines.txt"])
        if not check(rc == 0, f"{what}: status 0", err):
            continue
        pages, size = pdf_pages("p.pdf")
        check(all(abs(a - b) < 0.01 for a, b in zip(size, sizes[paper])), f"{what}: page size {sizes[paper]}",
              str(size))
        compare_grids("p.pdf", paper, per_page, lines, "end", what)
        rc, _, _ = run([KZPRINT, "--paper", paper, "--per-page", str(per_page), "--answers", "none",
                        "-o", "q.pdf", "lines.txt"])
        check(pdf_pages("q.pdf")[0] == 1 + math.ceil(len(lines) / per_page),
              f"{what} --answers none: the title page and the puzzle pages alone")
    rc, _, _ = run([KZPRINT, "--paper", "a5", "-o", "a5.pdf", "lines.txt"])
    check(pdf_pages("a5.pdf")[0] == layout_of("a5", 2, len(lines), "end")[0], "a5 has 2 puzzles to a page by default")

    print("fonts")
    fonts = subprocess.run(["pdffonts", "all.pdf"], capture_output=True, text=True).stdout.split("\n")[2:]
    fonts = [f for f in fonts if f.strip()]
    check(fonts and all(re.search(r"\s(yes)\s+(yes)\s+(yes)\s+\d+\s+\d+$", f) for f in fonts),
          f"every font of the book is embedded as a subset ({len(fonts)} fonts)", "\n".join(fonts))
    check(any("IPAGothic" in f for f in fonts), "the Japanese text is in IPAGothic")
    # A machine whose fontconfig knows only DejaVu.
    with open("dejavu.conf", "w") as f:
        f.write('<?xml version="1.0"?>\n<fontconfig><dir>/usr/share/fonts/truetype/dejavu</dir>'
                f'<cachedir>{work}/fontcache</cachedir></fontconfig>\n')
    rc, _, err = run([KZPRINT, "-o", "dejavu.pdf", "lines.txt"], env=dict(os.environ, FONTCONFIG_FILE=f"{work}/dejavu.conf"))
    check(rc == 0 and re.fullmatch(r"kzprint: the font IPAGothic is not installed \(Debian package fonts-ipafont-gothic\); "
                                   r"the text is set in (no font|'[^']+'), which may lack Japanese characters\n", err) is not None,
          "without IPAGothic the book is still made, with a warning that names the font used", err)

    print("lines on a rendered page")
    dpi = 300
    scale = dpi / 72
    pages, grids = layout_of("a4", 4, len(lines), "end")
    a4_book = make_a4()
    for page in (2, 3, pages):  # a left and a right page, and an answer page
        w, h, pixels = render_gray(a4_book, page, dpi)
        for g in [g for g in grids if g["page"] == page][:4]:
            cell = g["side"] / 9
            thin, box, frame = (p * scale for p in g["pens"])
            what = f"page {page} grid {g['puzzle']}{' (answer)' if g['answer'] else ''}"
            for axis in ("across", "down"):
                # A line through the top of the first cells, clear of the digits.
                if axis == "across":
                    y = int((g["y"] + 0.08 * cell) * scale)
                    x0, x1 = int((g["x"] - 3) * scale), int((g["x"] + g["side"] + 3) * scale)
                    values = list(pixels[y * w + x0:y * w + x1])
                    origin = x0
                else:
                    x = int((g["x"] + 0.08 * cell) * scale)
                    y0, y1 = int((g["y"] - 3) * scale), int((g["y"] + g["side"] + 3) * scale)
                    values = [pixels[y * w + x] for y in range(y0, y1)]
                    origin = y0
                runs = dark_runs(values)
                start = g["x"] if axis == "across" else g["y"]
                expected = [((start + i * cell) * scale, frame if i in (0, 9) else box if i % 3 == 0 else thin)
                            for i in range(10)]
                ok = len(runs) == 10 and all(
                    abs(origin + s + n / 2 - centre) <= 1.5 and abs(n - width) <= 1.6
                    for (s, n), (centre, width) in zip(runs, expected))
                check(ok, f"{what}, {axis}: ten lines where the layout puts them, box lines and frame thick",
                      f"runs {[(origin + s, n) for s, n in runs]} expected {[(round(c, 1), round(wd, 1)) for c, wd in expected]}")

    print("SVG grids")
    rc, _, err = run([KZPRINT, "--svg", "svg", "-o", "svg.pdf", "batch"])
    names = sorted(os.listdir("svg"))
    want = sorted([f"{n}.svg" for n in range(1, 6)] + [f"{n}-answer.svg" for n in range(1, 6)])
    check(rc == 0 and [n for n in names if not n.startswith(".")] == want, "--svg writes <n>.svg and <n>-answer.svg",
          str(names))
    rc, _, err = run(["xmllint", "--noout"] + [f"svg/{n}" for n in want])
    check(rc == 0, "every SVG is well-formed XML", err)

    print("bad lines")
    # A clue that clashes with no other but not with the one solution either:
    # no solution is left.
    unsolvable = list(lines[3]["clues"])
    peers = lambda k: {p for u in units(False) if k in u for p in u}
    k = next(k for k in range(81) if unsolvable[k] == "0")
    unsolvable[k] = next(d for d in "123456789" if d != lines[3]["solution"][k]
                         and all(unsolvable[p] != d for p in peers(k)))
    unsolvable = "".join(unsolvable)
    bad = [lines[0]["clues"], "12345", lines[1]["clues"][:40] + "x" + lines[1]["clues"][41:],
           "11" + "0" * 79, "# a comment", "", "." * 81, unsolvable, lines[2]["clues"]]
    with open("bad.txt", "w") as f:
        f.write("\n".join(bad) + "\n")
    rc, out, err = run([KZPRINT, "-o", "bad.pdf", "bad.txt"])
    expected = ("kzprint: bad.txt: line 2: 5 characters, a puzzle has 81\n"
                "kzprint: bad.txt: line 3: 'x' at position 41, not a digit or '.'\n"
                "kzprint: bad.txt: line 4: 1 twice in row 1\n"
                "kzprint: bad.txt: line 7: more than one solution, left out\n"
                "kzprint: bad.txt: line 8: no solution, left out\n")
    check(rc == 1, "a file with bad lines: status 1", f"status {rc}")
    check(err == expected, "each bad line is named on standard error", err)
    compare_grids("bad.pdf", "a4", 4, [lines[0], lines[2]], "end", "the book of the good lines")
    rc, _, err = run([KZPRINT, "-o", "none.pdf", "-"], input=b"12345\n")
    check(rc == 2 and not os.path.exists("none.pdf") and err.endswith("kzprint: no puzzle to print\n"),
          "a source without one good puzzle writes no book, status 2", err)

    print("options and failures")
    for args, message in (
            (["--paper", "a3"], "--paper takes a4, a5, b5 or letter, not 'a3'"),
            (["--per-page", "3"], "--per-page takes 1, 2, 4 or 6, not '3'"),
            (["--answers", "start"], "--answers takes end or none, not 'start'"),
            (["--lang", "fr"], "--lang takes ja or en, not 'fr'"),
            (["--colour"], "unknown option '--colour'"),
            (["-o"], "option '-o' needs a value"),
            (["-o", "", "lines.txt"], "-o needs a non-empty value"),
            (["lines.txt"], "no book to write: give -o BOOK.pdf"),
            (["-o", "x.pdf"], "no SOURCE to print from")):
        rc, out, err = run([KZPRINT] + args + (["-o", "x.pdf", "lines.txt"] if "-o" not in args and args != ["lines.txt"] and args[:1] != ["-o"] else []))
        check(rc == 2 and err == f"kzprint: {message} (kzprint --help shows the usage)\n" and out == ""
              and not os.path.exists("x.pdf"), f"{' '.join(args)}: status 2 and one line", err)
    for args, message in ((["-o", "x.pdf", "missing"], "kzprint: cannot read 'missing': No such file or directory\n"),
                          (["-o", "x.pdf", "svg"],
                           "kzprint: cannot read 'svg': neither a kzsite folder (no site.json) nor a kzbatch folder (no puzzle folders)\n"),
                          (["-o", "no/such/dir/x.pdf", "lines.txt"], "kzprint: cannot write 'no/such/dir/x.pdf': cannot create it\n")):
        rc, _, err = run([KZPRINT] + args)
        check(rc == 2 and err == message and not os.path.exists("x.pdf"), f"{' '.join(args)}: status 2", err)
    # A file-size limit below the book's size: a write fails half-way.
    limit = lambda: resource.setrlimit(resource.RLIMIT_FSIZE, (8000, 8000))
    rc, _, err = run([KZPRINT, "-o", "limited.pdf", "lines.txt"], preexec_fn=limit)
    check(rc == 2 and err.startswith("kzprint: cannot write 'limited.pdf'") and
          not any(n.startswith("limited.pdf") or n.startswith(".limited.pdf") for n in os.listdir(".")),
          "a book that cannot be written whole: status 2, nothing left", err)
    rc, out, _ = run([KZPRINT, "--help"])
    check(rc == 0 and out.startswith("usage: kzprint [--paper a4|a5|b5|letter] [--per-page 1|2|4|6]"), "--help")
    version = open(os.path.join(HERE, "..", "..", "src", "core", "version.h")).read()
    v = re.search(r'kVersion = "([^"]+)"', version).group(1)
    rc, out, _ = run([KZPRINT, "--version"])
    check(rc == 0 and out == f"kzprint {v}\n", "--version names the release", out)

    print("damaged sites and titles")
    damaged_sites()

    print("interrupted and large runs")
    big = [l["clues"] for l in lines] * 160
    with open("big.txt", "w") as f:
        f.write("\n".join(big) + "\n")
    with open("book.pdf", "wb") as f:
        f.write(b"the earlier book")
    p = subprocess.Popen([KZPRINT, "-o", "book.pdf", "big.txt"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    deadline = time.time() + 20
    while time.time() < deadline and not any(n.startswith(".book.pdf.") for n in os.listdir(".")):
        time.sleep(0.002)
    started = any(n.startswith(".book.pdf.") for n in os.listdir("."))
    p.send_signal(signal.SIGTERM)
    p.wait()
    check(started, "the book is drawn under a temporary name")
    check(p.returncode == -signal.SIGTERM, "a terminated run ends by its signal", str(p.returncode))
    check(open("book.pdf", "rb").read() == b"the earlier book" and not any(n.startswith(".book.pdf.") for n in os.listdir(".")),
          "an interrupted run leaves the earlier book and no half one")

    # Progress on a terminal, none on a pipe.
    pid, fd = pty.fork()
    if pid == 0:
        os.dup2(os.open(os.devnull, os.O_WRONLY), 1)
        os.execv(KZPRINT, [KZPRINT, "-o", "big.pdf", "big.txt"])
    seen = b""
    while True:
        r, _, _ = select.select([fd], [], [], 30)
        if not r:
            break
        try:
            chunk = os.read(fd, 65536)
        except OSError:
            break
        if not chunk:
            break
        seen += chunk
    _, status = os.waitpid(pid, 0)
    total = pdf_pages("big.pdf")[0]
    check(os.waitstatus_to_exitcode(status) == 0 and f"page {total} of {total}".encode() in seen
          and b"page 1 of" in seen, "a large book shows its progress on a terminal", seen[-80:].decode("utf-8", "replace"))
    rc, _, err = run([KZPRINT, "-o", "big2.pdf", "big.txt"])
    check(rc == 0 and err == "", "and nothing on a pipe", err[:80])

    book_place_checks(lines)
    batch_folder_checks(batch)
    streaming_checks(lines)
    svg_failure_checks(lines)
    stale_temporary_checks(lines)
    diagonal_line_checks(batch)
    unreadable_source_checks()

    print(f"kzprint: {passes} passed, {failures} failed")
    if not failures:
        os.chdir("/")
        shutil.rmtree(work)
    return 1 if failures else 0


def book_place_checks(lines):
    print("the book's place")
    os.mkfifo("pipe")
    os.mkdir("folder.pdf")
    # A copy of the lines, so that a run which overwrote its source spoils
    # no later test.
    shutil.copy("lines.txt", "source.txt")
    os.link("source.txt", "source-link.txt")
    before = open("source.txt", "rb").read()
    cases = [(["-o", "pipe", "source.txt"], "'pipe': it is not a regular file"),
             (["-o", "folder.pdf", "source.txt"], "'folder.pdf': it is a directory"),
             (["-o", "source.txt", "source.txt"], "'source.txt': it is the source 'source.txt'"),
             (["-o", "source-link.txt", "bad.txt", "source.txt"], "'source-link.txt': it is the source 'source.txt'"),
             (["-o", "source.txt", "-"], "'source.txt': it is the source '-'")]
    device = None
    if os.geteuid() == 0:
        # A device as /dev/full is, made here rather than risking the real one.
        try:
            os.mknod("device", 0o666 | stat.S_IFCHR, os.makedev(1, 7))
            device = "device"
            cases.append((["-o", "device", "source.txt"], "'device': it is not a regular file"))
        except OSError as e:
            print(f"  skip  a character device as the book: mknod fails ({e.strerror})")
    else:
        print("  skip  a character device as the book: only root can make one")
    for args, message in cases:
        with open("source.txt", "rb") as stdin:
            rc, _, err = run([KZPRINT, "--svg", "untouched-svg"] + args, stdin=stdin)
        check(rc == 2 and err == f"kzprint: cannot write {message}\n" and not os.path.exists("untouched-svg")
              and not any(n.startswith(".") for n in os.listdir(".")), f"-o {args[1]} is refused, nothing touched", err)
    check(stat.S_ISFIFO(os.stat("pipe").st_mode) and os.path.isdir("folder.pdf")
          and open("source.txt", "rb").read() == before and os.stat("source.txt").st_nlink == 2
          and (device is None or stat.S_ISCHR(os.stat(device).st_mode)),
          "the pipe, the directory, the device and the source are as they were")


def batch_folder_checks(batch):
    print("kzbatch folders left out")
    shutil.copytree("batch", "broken")
    # Copies of a folder under other names: one no record fits, one whose
    # record is cut at a line's end.
    shutil.copytree("batch/11-000000", "broken/13-000000")
    shutil.copytree("batch/11-000000", "broken/11-000009")
    record = open("broken/11-000000/kzbatch.txt").read()
    open("broken/11-000009/kzbatch.txt", "w").write("".join(record.splitlines(True)[:4]))
    os.chmod("broken/11-000000/kzbatch.txt", 0)
    os.remove("broken/11-000001/kzbatch.txt")
    open("broken/11-000002/kzbatch.txt", "w").close()
    open("broken/23-000000/kzbatch.txt", "w").write(record[:record.index("hints_level2=") + 5])
    os.mkdir("broken/notes")  # no puzzle folder, not reported
    os.chmod(".", 0o777)
    rc, _, err = run([KZPRINT_FOR_NOBODY, "-o", "broken.pdf", "broken"], preexec_fn=unprivileged())
    os.chmod(".", 0o755)
    expected = ("kzprint: broken: 11-000000: cannot read kzbatch.txt: Permission denied, left out\n"
                "kzprint: broken: 11-000001: cannot read kzbatch.txt: No such file or directory, left out\n"
                "kzprint: broken: 11-000002: kzbatch.txt is empty, left out\n"
                "kzprint: broken: 11-000009: kzbatch.txt is not a whole record, left out\n"
                "kzprint: broken: 13-000000: kzbatch.txt is the record of 11-000000, left out\n"
                "kzprint: broken: 23-000000: kzbatch.txt is cut short (its last line has no line feed), left out\n")
    check(rc == 1 and err == expected, "every puzzle folder left out is named with why, status 1", err)
    check(os.path.exists("broken.pdf") and "1問" in page_text("broken.pdf", 1),
          "the book holds the one good folder's puzzle")
    os.chmod("broken/11-000000/kzbatch.txt", 0o644)


def streaming_checks(lines):
    print("messages as they are found")
    # A line that cannot be a block's title is told at once; the book is
    # made only once the input ends.
    p = subprocess.Popen([KZPRINT, "-o", "streamed.pdf", "-"], stdin=subprocess.PIPE, stderr=subprocess.PIPE)
    p.stdin.write(b"1234567890123\n")
    p.stdin.flush()
    ready, _, _ = select.select([p.stderr], [], [], 20)
    first = os.read(p.stderr.fileno(), 4096) if ready else b""
    check(first == b"kzprint: -: line 1: 13 characters, a puzzle has 81\n" and not os.path.exists("streamed.pdf"),
          "a bad line is named while the input is still open", first.decode("utf-8", "replace"))
    p.stdin.write((lines[0]["clues"] + "\n").encode())
    p.stdin.close()
    rest = p.stderr.read()
    p.wait()
    check(p.returncode == 1 and rest == b"" and os.path.exists("streamed.pdf"), "and the book follows at the end",
          rest.decode("utf-8", "replace"))

    # Memory: millions of bad lines within a limit a few hundred thousand
    # kept messages would pass.
    limit = 256 << 20
    cap = lambda: resource.setrlimit(resource.RLIMIT_AS, (limit, limit))
    rc, _, err = run([KZPRINT, "-o", "capped.pdf", "lines.txt"], preexec_fn=cap)
    if rc != 0:
        print(f"  skip  bad lines under a memory limit: kzprint does not run in {limit >> 20} MB here "
              f"(a sanitizer build?): {err.strip()[:80]}")
        return
    os.remove("capped.pdf")
    count = 3_000_000
    p = subprocess.Popen([KZPRINT, "-o", "capped.pdf", "-"], stdin=subprocess.PIPE, stderr=subprocess.PIPE,
                         preexec_fn=cap)

    def feed():
        chunk = b"12345\n" * 100_000
        try:
            for _ in range(count // 100_000):
                p.stdin.write(chunk)
            p.stdin.close()
        except BrokenPipeError:
            pass  # the run ended early: the check below says so
    writer = threading.Thread(target=feed)
    writer.start()
    told = 0
    while block := p.stderr.read1(1 << 20):
        told += block.count(b"\n")
    writer.join()
    p.wait()
    # Bad lines alone: the run ends without drawing a book, whose fonts would
    # need more room than the reading measured here.
    check(p.returncode == 2 and told == count + 1 and not os.path.exists("capped.pdf"),
          f"{count} bad lines are each named within {limit >> 20} MB of address space",
          f"status {p.returncode}, {told} messages")


def svg_failure_checks(lines):
    print("SVG grids that cannot be written")
    with open("one.txt", "w") as f:
        f.write(lines[0]["clues"] + "\n")
    grids = ("1.svg", "1-answer.svg")

    def earlier(book, svg):
        os.makedirs(svg, exist_ok=True)
        for name in grids:
            open(f"{svg}/{name}", "w").write("earlier " + name)
        open(book, "w").write("earlier book")
        os.chmod(book, 0o666)

    def untouched(book, svg):
        folder = os.path.dirname(book)
        return (open(book).read() == "earlier book" and sorted(os.listdir(svg)) == sorted(grids)
                and all(open(f"{svg}/{n}").read() == "earlier " + n for n in grids)
                and not any(n.startswith(".") for n in os.listdir(folder)))

    # A folder the run may not write in: the book is not put in place either.
    os.mkdir("ro")
    os.chmod("ro", 0o777)
    earlier("ro/book.pdf", "ro/svg")
    os.chmod("ro/svg", 0o555)
    rc, _, err = run([KZPRINT_FOR_NOBODY, "--svg", "ro/svg", "-o", "ro/book.pdf", "one.txt"], preexec_fn=unprivileged())
    check(rc == 2 and err == "kzprint: cannot write in 'ro/svg'; the book and the SVG grids are left as they were\n"
          and untouched("ro/book.pdf", "ro/svg"),
          "an SVG folder that cannot be written in: status 2, the earlier book and grids stay", err)
    os.chmod("ro/svg", 0o755)

    # A full disk, as a file-size limit that the book and the first grid are
    # under and the answer grid is not.
    rc, _, _ = run([KZPRINT, "--answers", "none", "--svg", "sizes", "-o", "sizes.pdf", "one.txt"])
    sizes = [os.path.getsize(p) for p in ("sizes.pdf", "sizes/1.svg", "sizes/1-answer.svg")]
    if rc != 0 or max(sizes[:2]) >= sizes[2]:
        print(f"  skip  a full disk half-way through the grids: the sizes {sizes} allow no such limit")
    else:
        earlier("full/book.pdf", "full/svg")
        limit = max(sizes[:2]) + 1
        rc, _, err = run([KZPRINT, "--answers", "none", "--svg", "full/svg", "-o", "full/book.pdf", "one.txt"],
                         preexec_fn=lambda: resource.setrlimit(resource.RLIMIT_FSIZE, (limit, limit)))
        check(rc == 2 and err == "kzprint: cannot write 'full/svg/1-answer.svg': File too large; "
              "the book and the SVG grids are left as they were\n" and untouched("full/book.pdf", "full/svg"),
              "a grid that fails half-way: status 2, the earlier book and grids stay, no half set", err)

    # Ended by a signal while the grids are drawn.
    earlier("stopped/book.pdf", "stopped/svg")
    p = subprocess.Popen([KZPRINT, "--svg", "stopped/svg", "-o", "stopped/book.pdf", "big.txt"],
                         stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    drawing = wait_for(lambda: temporaries("stopped/svg", ".kzprint-svg-"))
    p.send_signal(signal.SIGTERM)
    p.wait()
    check(drawing and p.returncode == -signal.SIGTERM and untouched("stopped/book.pdf", "stopped/svg"),
          "a run ended while the grids are drawn leaves the earlier book and grids, and no temporaries",
          f"status {p.returncode}, {sorted(os.listdir('stopped/svg'))[:6]}")


def stale_temporary_checks(lines):
    print("stale temporaries")
    with open("slow.txt", "w") as f:
        f.write("\n".join([l["clues"] for l in lines] * 400) + "\n")
    # A run killed while it draws its grids leaves its book's temporary and
    # its grid folder.
    os.makedirs("stale/svg")
    p = subprocess.Popen([KZPRINT, "--svg", "stale/svg", "-o", "stale/book.pdf", "slow.txt"], stderr=subprocess.DEVNULL)
    wait_for(lambda: temporaries("stale/svg", ".kzprint-svg-"))
    p.kill()
    p.wait()
    killed = temporaries("stale", ".book.pdf.") + temporaries("stale/svg", ".kzprint-svg-")
    check(len(killed) == 2 and re.fullmatch(r"\.book\.pdf\.[A-Za-z0-9]{6}", killed[0]) is not None,
          "SIGKILL leaves the temporaries", str(killed))
    # Names that only look alike: a user's files, another book's temporary,
    # a folder.
    keep = {".book.pdf.old", ".book.pdf.x.AbC123", ".other.pdf.AbC123", ".book.pdf", ".book.pdf.Dir123"}
    for name in keep - {".book.pdf.Dir123"}:
        open(f"stale/{name}", "w").write("keep")
    os.mkdir("stale/.book.pdf.Dir123")
    dotted = lambda: set(temporaries("stale", ".")) | set(temporaries("stale/svg", "."))
    rc, _, err = run([KZPRINT, "--svg", "stale/svg", "-o", "stale/book.pdf", "one.txt"])
    check(rc == 0 and len(killed) == 2 and dotted() == keep, "a later run removes them and nothing else",
          f"{err} left {sorted(dotted())}")

    # A run still drawing the same book keeps its temporary.
    live = subprocess.Popen([KZPRINT, "-o", "stale/book.pdf", "slow.txt"], stderr=subprocess.DEVNULL)
    wait_for(lambda: dotted() - keep)
    running = dotted() - keep
    rc, _, err = run([KZPRINT, "-o", "stale/book.pdf", "one.txt"])
    check(rc == 0 and len(running) == 1 and dotted() == keep | running, "a running one's temporary is left alone",
          f"{err} {sorted(running)}")
    live.wait()
    check(live.returncode == 0 and dotted() == keep, "and that run finishes")

    # Names as long as the system allows: their temporaries are shortened.
    for length in (247, 248, 250, 255):
        name = "b" * (length - 4) + ".pdf"
        rc, _, err = run([KZPRINT, "-o", name, "one.txt"])
        check(rc == 0 and os.path.isfile(name) and os.path.getsize(name) > 0, f"a book name of {length} bytes", err)
        if os.path.exists(name):
            os.remove(name)
    name = "é" * 125 + ".pdf"  # 254 bytes in two-byte characters
    long_temporaries = lambda: [n for n in os.listdir(".") if n.startswith(".é")]
    p = subprocess.Popen([KZPRINT, "-o", name, "slow.txt"], stderr=subprocess.DEVNULL)
    wait_for(long_temporaries)
    p.kill()
    p.wait()
    left = long_temporaries()
    whole = all(len(n.encode()) <= 255 and n.encode().decode("utf-8", "strict") == n for n in left)
    rc, _, err = run([KZPRINT, "-o", name, "one.txt"])
    check(len(left) == 1 and whole and rc == 0 and not long_temporaries(),
          "a long name's temporary is cut at a character's end and removed by the next run", f"{left} {err}")
    if os.path.exists(name):
        os.remove(name)


def diagonal_line_checks(batch):
    print("diagonal puzzle lines")
    diagonal = [p for p in batch if p["diagonal"]]
    with open("diagonal.txt", "w") as f:
        f.write("".join(p["clues"] + "\n" for p in diagonal))
    rc, _, err = run([KZPRINT, "-o", "diagonal.pdf", "diagonal.txt"])
    check(rc == 2, "without --diagonal the lines are ordinary puzzles, here of several solutions", err)
    rc, _, err = run([KZPRINT, "--diagonal", "-o", "diagonal.pdf", "diagonal.txt"])
    if not check(rc == 0 and err == "", "--diagonal prints them as kzgrade --diagonal grades them", err):
        return
    compare_grids("diagonal.pdf", "a4", 4, diagonal, "end", "the diagonal book")
    text = page_text("diagonal.pdf", 2)
    check(all(re.search(rf"No\.{n}\s+斜め・難問２\s+diagonal\.txt:{n}", text) for n in (1, 2)),
          "each is headed as a diagonal puzzle of its level", text[:200])
    # The diagonals shaded as for a batch's diagonal puzzle: a blank cell on
    # the diagonal is grey, one off both white.
    dpi = 100
    _, grids = layout_of("a4", 4, len(diagonal), "end")
    g = next(g for g in grids if g["page"] == 2 and g["puzzle"] == 1 and not g["answer"])
    w, _, pixels = render_gray("diagonal.pdf", 2, dpi)
    clues = diagonal[0]["clues"]
    shade = lambda k: pixels[int((g["y"] + (k // 9 + 0.2) * g["side"] / 9) * dpi / 72) * w
                             + int((g["x"] + (k % 9 + 0.2) * g["side"] / 9) * dpi / 72)]
    on = [shade(k) for k in range(81) if clues[k] == "0" and (k % 10 == 0 or k % 8 == 0 and 0 < k < 80)]
    off = [shade(k) for k in range(81) if clues[k] == "0" and k % 10 != 0 and not (k % 8 == 0 and 0 < k < 80)]
    check(on and off and max(on) < 235 and min(off) > 245, "the long diagonals are shaded", f"on {on} off {off[:9]}")


def unreadable_source_checks():
    print("unreadable sources")
    os.makedirs("closed/inner")
    shutil.copy("lines.txt", "closed/inner/lines.txt")
    shutil.copy("lines.txt", "closed/mode0.txt")
    shutil.copytree("batch", "closed/batch")
    os.chmod("closed/mode0.txt", 0)
    os.chmod("closed/batch", 0)
    os.chmod("closed/inner", 0)
    for source in ("closed/inner/lines.txt", "closed/mode0.txt", "closed/batch"):
        rc, _, err = run([KZPRINT_FOR_NOBODY, "-o", "closed.pdf", source], preexec_fn=unprivileged())
        check(rc == 2 and err == f"kzprint: cannot read '{source}': Permission denied\n",
              f"{source} without permission: the system's reason", err)
    os.chmod("closed/inner", 0o755)
    os.chmod("closed/batch", 0o755)


def make_a4():
    rc, _, err = run([KZPRINT, "--paper", "a4", "--per-page", "4", "-o", "a4.pdf", "lines.txt"])
    assert rc == 0, err
    return "a4.pdf"


if __name__ == "__main__":
    sys.exit(main())
