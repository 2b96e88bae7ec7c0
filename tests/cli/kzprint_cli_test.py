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
import subprocess
import sys
import tempfile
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
        print(f"  FAIL  {what}" + (f"\n        {detail}" if detail else ""))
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
    print(f"kzprint tests in {work}")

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

    def compare_grids(pdf, paper, per_page, puzzles, answers, what):
        pages, grids = layout_of(paper, per_page, len(puzzles), answers)
        got_pages, size = pdf_pages(pdf)
        check(got_pages == pages, f"{what}: {pages} pages", f"pdfinfo says {got_pages}")
        read = read_grids(pdf, size[0], grids)
        wrong = [f"{'answer' if a else 'puzzle'} {n}: {v}" for (n, a), v in sorted(read.items())
                 if v != (puzzles[n - 1]["solution"] if a else puzzles[n - 1]["clues"])]
        check(not wrong, f"{what}: every grid's digits read back in their cells ({len(read)} grids)",
              "; ".join(wrong[:3]))

    print("sources")
    rc, _, err = run([KZPRINT, "-o", "batch.pdf", "batch"])
    check(rc == 0 and err == "", "a kzbatch folder prints with status 0", err)
    compare_grids("batch.pdf", "a4", 4, batch, "end", "the batch book")
    text = page_text("batch.pdf", 2) + page_text("batch.pdf", 3)
    for n, p in enumerate(batch, 1):
        level = "普通の問題" if not p["diagonal"] else "斜め・難問２"
        words = r"\s+".join(map(re.escape, p["origin"].split()))
        check(re.search(rf"No\.{n}\s+{level}\s+{words}", text) is not None,
              f"batch puzzle {n} is headed by its number, level and switch with second")
    check("解答" in page_text("batch.pdf", 4), "the answers of a Japanese book are headed 解答")
    title = page_text("batch.pdf", 1)
    check("ナンバープレイス" in title and "5問" in title and "普通の問題" in title and "斜め・難問２" in title,
          "the title page names the title, the number of puzzles and the levels", title.strip())

    rc, _, err = run([KZPRINT, "-o", "site.pdf", "site"])
    check(rc == 0 and err == "", "a site folder prints with status 0", err)
    compare_grids("site.pdf", "a4", 4, site, "end", "the site book")
    text = page_text("site.pdf", 2)
    for n, origin in enumerate(site_origins, 1):
        level = "Easy" if n % 2 else "Diagonal, hard"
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
            (["-o"], "-o needs a value"),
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
    d = re.search(r'kReleaseDate = "([^"]+)"', version).group(1)
    rc, out, _ = run([KZPRINT, "--version"])
    check(rc == 0 and out == f"kzprint (kzgen) {v}, {d}\n", "--version names the release", out)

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

    print(f"kzprint: {passes} passed, {failures} failed")
    if not failures:
        os.chdir("/")
        shutil.rmtree(work)
    return 1 if failures else 0


def make_a4():
    rc, _, err = run([KZPRINT, "--paper", "a4", "--per-page", "4", "-o", "a4.pdf", "lines.txt"])
    assert rc == 0, err
    return "a4.pdf"


if __name__ == "__main__":
    sys.exit(main())
