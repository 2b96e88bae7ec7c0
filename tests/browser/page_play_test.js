#!/usr/bin/env node
// Plays the generated puzzle pages in a real headless Chromium.
//
// kzgen makes an ordinary (/11) and a diagonal (/21) puzzle in a scratch
// directory; the images are copied beside the pages and a small server on
// 127.0.0.1 hands them out as Shift_JIS, so the page's Japanese alerts read as
// they will for a player.  Every check goes through the page's own buttons:
// digit buttons and a click on a field to enter digits, "ok" to check, "?"
// for a hint, "Ans" for the answer window.  Alerts are collected as dialogs,
// script errors as page errors.  The separator images are measured against
// the grid as Chromium draws it: each band separator spanning a grid row
// from its first field's left edge to its last field's right edge and level
// with it, each box separator as tall as a field and level with it, the rows
// drawn without gaps.  Keys typed into a clue or answer field must leave its
// digit, and the answer window must show the whole answer page.  A
// screenshot of each page is kept.
//
// A field's width follows its font (Chromium draws fields in Arial, which
// fontconfig makes Liberation Sans where it is installed and DejaVu Sans
// where not), so everything is played twice: once with fontconfig limited to
// Liberation, DejaVu and IPA Gothic, as on an ordinary install, and once to
// DejaVu and IPA Gothic.  Under each, the separators of the ordinary and the
// diagonal pages and of the answer pages are measured again at a desktop's
// and a phone's width.
//
//   node page_play_test.js --kzgen PATH --images DIR [--artifacts DIR]
//
// Exits non-zero when any check fails, after a one-line summary.
'use strict';

const { execFileSync } = require('child_process');
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const { option, check, launch, run } = require('./harness');

// ---------------------------------------------------------------- options

const KZGEN = option('kzgen', process.env.KZGEN);
const IMAGES = option('images', path.resolve(__dirname, '../../images'));
const ARTIFACTS = option('artifacts', path.resolve(__dirname, '../../test-artifacts'));
const IMAGE_FILES = ['back.gif', 'nan1.bmp', 'nan2.bmp', 'modoru.gif'];

// The font folders of Debian's fonts-liberation, fonts-dejavu-core and
// fonts-ipafont-gothic.
const LIBERATION = '/usr/share/fonts/truetype/liberation';
const DEJAVU = '/usr/share/fonts/truetype/dejavu';
const IPA_GOTHIC = '/usr/share/fonts/opentype/ipafont-gothic';

// The font set-ups the pages are played under: the folders fontconfig sees
// and the font the fields must then be drawn in.  The answer window's size
// in the page was chosen for fields in DejaVu Sans.
const FONT_SETUPS = [
  { name: 'liberation', dirs: [LIBERATION, DEJAVU, IPA_GOTHIC], field_font: 'Liberation Sans', window_sized: false },
  { name: 'dejavu', dirs: [DEJAVU, IPA_GOTHIC], field_font: 'DejaVu Sans', window_sized: true },
];

// Widths the separators are measured at: a desktop and two phones.
const WIDTHS = [1280, 390, 320];

// A fontconfig file in `dir` that lists only the set-up's font folders and
// keeps the system's rules (the aliases that choose a font for Arial among
// them); returns its path.
function fonts_conf(dir, setup) {
  for (const d of setup.dirs) {
    if (!fs.existsSync(d)) throw new Error(`missing font folder ${d} (Debian packages fonts-liberation, fonts-dejavu-core, fonts-ipafont-gothic)`);
  }
  const conf = path.join(dir, `fonts-${setup.name}.conf`);
  fs.writeFileSync(conf, ['<?xml version="1.0"?>', '<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">', '<fontconfig>',
    ...setup.dirs.map((d) => `  <dir>${d}</dir>`),
    '  <include ignore_missing="yes">/etc/fonts/conf.d</include>',
    `  <cachedir>${path.join(dir, `fontconfig-cache-${setup.name}`)}</cachedir>`,
    '</fontconfig>', ''].join('\n'));
  return conf;
}

// The font Chromium draws the first grid field of `page` in, from its
// developer protocol.
async function field_font(page) {
  const cdp = await page.context().newCDPSession(page);
  try {
    const { root } = await cdp.send('DOM.getDocument', { depth: -1, pierce: true });
    await cdp.send('CSS.enable');
    const { nodeId } = await cdp.send('DOM.querySelector', { nodeId: root.nodeId, selector: 'input[name=nanN][value]:not([value=""])' });
    const { fonts } = await cdp.send('CSS.getPlatformFontsForNode', { nodeId });
    return fonts.map((f) => f.familyName).join(', ');
  } finally {
    await cdp.detach();
  }
}

// ---------------------------------------------------------------- checks

// ---------------------------------------------------------------- grids

// Digits of a page's 81 fields from its generated file: clue and answer
// fields hold ' d', empty puzzle fields hold '' (0 here).
function fields_of(file) {
  const text = fs.readFileSync(file).toString('latin1');
  const values = [...text.matchAll(/name='nanN' type='text' size=1 value='( \d)?'/g)];
  return values.map((m) => (m[1] ? Number(m[1][1]) : 0));
}

function hint_arrays(file) {
  const text = fs.readFileSync(file).toString('latin1');
  const d = text.match(/var kai_d=new Array\(([\d,]*)\);/)[1].split(',').map(Number);
  const xy = text.match(/var kai_xy=new Array\(([\d,]*)\);/)[1].split(',').map(Number);
  return { d, xy };
}

// Cell indexes of the 9 cells of each unit: rows, columns, boxes and,
// when asked, the two long diagonals.
function units(with_diagonals) {
  const out = [];
  for (let i = 0; i < 9; i++) out.push([...Array(9).keys()].map((j) => i * 9 + j));
  for (let i = 0; i < 9; i++) out.push([...Array(9).keys()].map((j) => j * 9 + i));
  for (let b = 0; b < 9; b++) {
    out.push([...Array(9).keys()].map((j) => (Math.floor(b / 3) * 3 + Math.floor(j / 3)) * 9 + (b % 3) * 3 + (j % 3)));
  }
  if (with_diagonals) {
    out.push([...Array(9).keys()].map((j) => j * 10));
    out.push([...Array(9).keys()].map((j) => j * 8 + 8));
  }
  return out;
}

const holds_one_to_nine = (grid, unit) => new Set(unit.map((k) => grid[k])).size === 9 && unit.every((k) => grid[k] >= 1 && grid[k] <= 9);
const sums_45 = (grid, unit) => unit.reduce((s, k) => s + grid[k], 0) === 45;
const is_valid = (grid, diagonals) => units(diagonals).every((u) => holds_one_to_nine(grid, u));
const lines_sum_45 = (grid) => units(false).slice(0, 18).every((u) => sums_45(grid, u));

// A wrong grid that the old row/column-sum check would accept: four empty
// cells on a rectangle change by +k, -k, -k, +k, so every row and column
// keeps its sum while row r1 gets a repeated digit.
function sum_preserving_wrong_grid(puzzle, answer) {
  for (let r1 = 0; r1 < 9; r1++) for (let r2 = r1 + 1; r2 < 9; r2++) for (let c1 = 0; c1 < 9; c1++) for (let c2 = c1 + 1; c2 < 9; c2++) {
    const a = r1 * 9 + c1, b = r1 * 9 + c2, c = r2 * 9 + c1, d = r2 * 9 + c2;
    if (puzzle[a] || puzzle[b] || puzzle[c] || puzzle[d]) continue;
    for (const k of [1, -1, 2, -2, 3, -3, 4, -4]) {
      const g = answer.slice();
      g[a] += k; g[d] += k; g[b] -= k; g[c] -= k;
      if ([a, b, c, d].every((i) => g[i] >= 1 && g[i] <= 9) && lines_sum_45(g) && !is_valid(g, false)) return g;
    }
  }
  return null;
}

// A wrong grid in which every row and every column still holds 1-9 once:
// two digits x, y swapped on the corners of an all-empty rectangle whose
// corners hold x, y / y, x and lie in four different boxes, so each of those
// boxes gets a repeat.  Such a rectangle need not exist; null then.
function row_column_valid_wrong_grid(puzzle, answer) {
  for (let r1 = 0; r1 < 9; r1++) for (let r2 = r1 + 1; r2 < 9; r2++) for (let c1 = 0; c1 < 9; c1++) for (let c2 = c1 + 1; c2 < 9; c2++) {
    if (Math.floor(r1 / 3) === Math.floor(r2 / 3) || Math.floor(c1 / 3) === Math.floor(c2 / 3)) continue;
    const a = r1 * 9 + c1, b = r1 * 9 + c2, c = r2 * 9 + c1, d = r2 * 9 + c2;
    if (puzzle[a] || puzzle[b] || puzzle[c] || puzzle[d]) continue;
    if (answer[a] !== answer[d] || answer[b] !== answer[c]) continue;
    const g = answer.slice();
    [g[a], g[b], g[c], g[d]] = [answer[b], answer[a], answer[d], answer[c]];
    return g;
  }
  return null;
}

// Ordinary solutions of the clues (rows, columns and boxes only), depth
// first; returns the first one that differs from `answer`, or null.
function other_ordinary_solution(puzzle, answer) {
  const grid = puzzle.slice();
  const ordinary = units(false);
  const peers = [...Array(81).keys()].map((k) => new Set(ordinary.filter((u) => u.includes(k)).flat()));
  let nodes = 0;
  function solve() {
    if (++nodes > 2000000) return null;
    let best = -1, best_options = null;
    for (let k = 0; k < 81; k++) {
      if (grid[k]) continue;
      const used = new Set([...peers[k]].map((p) => grid[p]));
      const options = [1, 2, 3, 4, 5, 6, 7, 8, 9].filter((d) => !used.has(d));
      if (best_options === null || options.length < best_options.length) { best = k; best_options = options; }
      if (options.length === 0) return null;
    }
    if (best < 0) return grid.some((v, k) => v !== answer[k]) ? grid.slice() : null;
    for (const d of best_options) {
      grid[best] = d;
      const found = solve();
      if (found) return found;
    }
    grid[best] = 0;
    return null;
  }
  return solve();
}

// ---------------------------------------------------------------- puzzles

function make_puzzle(root, name, sw) {
  const dir = path.join(root, name);
  fs.mkdirSync(dir, { recursive: true });
  for (const f of ['kz.htm', 'kz_k.htm', 'kz.txt']) fs.rmSync(path.join(dir, f), { force: true });
  execFileSync(KZGEN, [sw], { cwd: dir, stdio: ['ignore', 'ignore', 'inherit'], timeout: 180000 });
  fs.mkdirSync(path.join(dir, 'images'), { recursive: true });
  for (const f of IMAGE_FILES) fs.copyFileSync(path.join(IMAGES, f), path.join(dir, 'images', f));
  return {
    dir,
    name,
    puzzle: fields_of(path.join(dir, 'kz.htm')),
    answer: fields_of(path.join(dir, 'kz_k.htm')),
    hints: hint_arrays(path.join(dir, 'kz.htm')),
  };
}

// Files of the scratch directory over HTTP on 127.0.0.1, the pages as
// Shift_JIS (they declare no character set themselves).
// Paths handed out with 200, for the check that the background was fetched.
const served = new Set();

function serve(root) {
  const types = { '.htm': 'text/html; charset=Shift_JIS', '.gif': 'image/gif', '.bmp': 'image/bmp' };
  const server = http.createServer((req, res) => {
    const rel = decodeURIComponent(new URL(req.url, 'http://127.0.0.1').pathname);
    const file = path.resolve(root, '.' + rel);
    if (!file.startsWith(root + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      res.writeHead(404);
      res.end();
      return;
    }
    served.add(rel);
    res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' });
    res.end(fs.readFileSync(file));
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

// ---------------------------------------------------------------- the page

class PuzzlePage {
  constructor(page, url) {
    this.page = page;
    this.url = url;
    this.dialogs = [];
    this.errors = [];
    page.on('dialog', (d) => {
      this.dialogs.push(d.message());
      d.accept().catch(() => {});
    });
    page.on('pageerror', (e) => this.errors.push(String(e)));
  }

  async load() {
    await this.page.goto(this.url, { waitUntil: 'load' });
    this.fields = this.page.locator('form[name=nan1] input[name=nanN]');
  }

  button(label) {
    return this.page.locator(`form[name=nan2] input[type=button][value="${label}"]`);
  }

  // Presses a button that answers with an alert; returns the alert's text.
  async press(label) {
    const before = this.dialogs.length;
    await this.button(label).click();
    const deadline = Date.now() + 5000;
    while (this.dialogs.length === before && Date.now() < deadline) await this.page.waitForTimeout(20);
    return this.dialogs.length > before ? this.dialogs[this.dialogs.length - 1] : null;
  }

  // Enters digits as a player does: a digit button (the blank button for 0),
  // then a click on each field that takes it.
  async enter(cells) {
    const by_digit = new Map();
    for (const [k, d] of cells) {
      if (!by_digit.has(d)) by_digit.set(d, []);
      by_digit.get(d).push(k);
    }
    for (const [d, ks] of by_digit) {
      await this.button(d === 0 ? ' ' : String(d)).click();
      for (const k of ks) await this.fields.nth(k).click();
    }
  }

  // Every empty field of `puzzle` set to the digit of `grid` there.
  async enter_grid(puzzle, grid) {
    await this.enter([...Array(81).keys()].filter((k) => !puzzle[k]).map((k) => [k, grid[k]]));
  }

  async values() {
    return this.fields.evaluateAll((fs) => fs.map((f) => f.value));
  }
}

const NOT_FINISHED = 'まだ入力が終わっていません';
const WRONG = '間違っていると思いますが・・・';

// "横n縦mはpです" somewhere in a hint's text, as cell index and digit.
function hint_of(message) {
  const m = /横(\d)縦(\d)は(\d)です/.exec(message || '');
  if (!m) return null;
  return { cell: (Number(m[2]) - 1) * 9 + (Number(m[1]) - 1), digit: Number(m[3]) };
}

// The separator images of a page against its grid as drawn: each of the two
// band separators (nan2.bmp, under rows 3 and 6) with its left and right
// edges within 1 px of those of the rows above and below it, from the first
// field's left to the last field's right; the 18 box separators (nan1.bmp)
// within 2 px of the height of a field and level with the field before them
// (top and bottom within 1 px).  The grid is drawn as one block: each row
// starts where the row or band separator above it ends.  Where the window is
// too narrow for a row, the rows wrap (as they always have); the band
// separators then keep a whole row's width, nine fields and two box
// separators, and the rows are not checked for gaps.
async function check_separators(page, what) {
  const m = await page.evaluate(() => {
    const box = (e) => {
      const r = e.getBoundingClientRect();
      return { left: r.left, right: r.right, top: r.top, bottom: r.bottom, width: r.width, height: r.height };
    };
    const images = (src) => [...document.querySelectorAll('img')].filter((i) => i.getAttribute('src') === src).map(box);
    return {
      fields: [...document.querySelectorAll('input[name=nanN]')].map(box),
      bands: images('images/nan2.bmp'),
      spacers: images('images/nan1.bmp'),
    };
  });
  if (!check(m.fields.length === 81 && m.bands.length === 2 && m.spacers.length === 18,
    `${what}: 81 fields, 2 band and 18 box separators`, JSON.stringify([m.fields.length, m.bands.length, m.spacers.length]))) return;
  const px = (v) => `${Math.round(v * 10) / 10} px`;
  const row_fields = (r) => m.fields.slice(9 * r, 9 * r + 9);
  const wrapped = [...Array(9).keys()].some((r) => row_fields(r).some((f) => Math.abs(f.top - m.fields[9 * r].top) > 1));
  if (wrapped) {
    // Nine fields and the row's two box separators put side by side.
    const whole = m.fields.slice(0, 9).reduce((w, f) => w + f.width, 0) + m.spacers[0].width + m.spacers[1].width;
    console.log(`  note  ${what}: a grid row (${px(whole)}) does not fit beside the page's margins and wraps`);
    m.bands.forEach((band, i) => {
      check(Math.abs(band.width - whole) <= 1, `${what}: band separator ${i + 1} is ${px(band.width)} wide, a whole row ${px(whole)}`);
    });
  } else {
    m.bands.forEach((band, i) => {
      const edges = [3 * i + 2, 3 * i + 3].map((r) => ({ r, left: m.fields[9 * r].left, right: m.fields[9 * r + 8].right }));
      const off = edges.filter((e) => Math.abs(band.left - e.left) > 1 || Math.abs(band.right - e.right) > 1);
      check(off.length === 0,
        `${what}: band separator ${i + 1} spans the rows above and below it (x ${px(band.left)} to ${px(band.right)})`,
        off.map((e) => `row ${e.r + 1}: x ${px(e.left)} to ${px(e.right)}`).join('; '));
    });
  }
  const field_h = m.fields[0].height;
  const off = m.spacers.filter((s) => Math.abs(s.height - field_h) > 2);
  check(off.length === 0, `${what}: box separators are ${px(m.spacers[0].height)} tall, a field ${px(field_h)}`,
    JSON.stringify(off.map((s) => s.height)));
  // Box separator s stands after the third or sixth field of row s / 2.
  const beside = (s) => m.fields[9 * Math.floor(s / 2) + 3 * (s % 2) + 2];
  const raised = m.spacers.map((s, i) => ({ i, s, f: beside(i) }))
    .filter(({ s, f }) => Math.abs(s.top - f.top) > 1 || Math.abs(s.bottom - f.bottom) > 1);
  check(raised.length === 0, `${what}: box separators are level with their fields (first: y ${px(m.spacers[0].top)}-${px(m.spacers[0].bottom)}, field ${px(beside(0).top)}-${px(beside(0).bottom)})`,
    JSON.stringify(raised.map(({ i, s, f }) => `separator ${i + 1}: y ${s.top}-${s.bottom}, field ${f.top}-${f.bottom}`)));
  if (wrapped) return;
  // Where each row starts against the bottom of what is drawn above it.
  const gaps = [];
  for (let r = 1; r < 9; r++) {
    const above = r % 3 === 0 ? m.bands[r / 3 - 1].bottom : m.fields[9 * (r - 1)].bottom;
    if (Math.abs(m.fields[9 * r].top - above) > 1) gaps.push(`row ${r + 1} at y ${m.fields[9 * r].top}, above it ends at ${above}`);
  }
  for (let i = 0; i < 2; i++) {
    const row_bottom = m.fields[9 * (3 * i + 2)].bottom;
    if (Math.abs(m.bands[i].top - row_bottom) > 1) gaps.push(`band ${i + 1} at y ${m.bands[i].top}, row above ends at ${row_bottom}`);
  }
  check(gaps.length === 0, `${what}: rows and band separators follow each other without a gap`, gaps.join('; '));
}

// Typing over filled-in fields of a page: a click in the field, then keys
// that would add, delete or replace its text.  The fields must keep their
// digits.  Returns the fields' values afterwards.
async function type_into(page, indexes) {
  const fields = page.locator('input[name=nanN]');
  for (const k of indexes) {
    await fields.nth(k).click();
    await page.keyboard.press('End');
    await page.keyboard.type('7');
    await page.keyboard.press('Backspace');
    await page.keyboard.press('Backspace');
    await page.keyboard.press('Control+A');
    await page.keyboard.type('3');
    await page.keyboard.press('Delete');
  }
  return fields.evaluateAll((fs) => fs.map((f) => f.value));
}

// A screenshot for the font set-up in test-artifacts/.
async function screenshot(page, name, setup) {
  fs.mkdirSync(ARTIFACTS, { recursive: true });
  await page.screenshot({ path: path.join(ARTIFACTS, `${name}_${setup.name}.png`), fullPage: true });
}

async function check_ordinary_page(context, base, p, setup) {
  console.log(`ordinary puzzle (/11), ${p.puzzle.filter(Boolean).length} clues`);
  const page = new PuzzlePage(await context.newPage(), `${base}/${p.name}/kz.htm`);

  // A fresh page: times are shown while no hint has been asked for.
  await page.load();
  const font = await field_font(page.page);
  check(font === setup.field_font, `the fields are drawn in ${setup.field_font}`, font);
  check((await page.page.title()) === '数字のお遊び', 'title reads right as Shift_JIS', await page.page.title());
  const shown = await page.values();
  check(shown.length === 81 && shown.every((v, k) => v === (p.puzzle[k] ? ` ${p.puzzle[k]}` : '')), '81 fields show the clues');
  const images = await page.page.locator('img').evaluateAll((is) => is.map((i) => [i.getAttribute('src'), i.complete && i.naturalWidth > 0]));
  check(images.length === 21 && images.every(([, loaded]) => loaded), 'all 21 images are loaded', JSON.stringify(images.filter(([, l]) => !l)));
  check(served.has(`/${p.name}/images/back.gif`), 'the background image is fetched');
  await check_separators(page.page, 'puzzle page');
  const clues = [...Array(81).keys()].filter((k) => p.puzzle[k]);
  const typed_over = await type_into(page.page, [clues[0], clues[clues.length - 1]]);
  check(typed_over.every((v, k) => v === (p.puzzle[k] ? ` ${p.puzzle[k]}` : '')), 'typing in clue fields leaves their digits',
    JSON.stringify(clues.filter((k) => typed_over[k] !== ` ${p.puzzle[k]}`).map((k) => [k, typed_over[k]])));
  await screenshot(page.page, 'kz_ordinary_fresh', setup);

  let msg = await page.press('ok');
  check(new RegExp(`^${NOT_FINISHED}\\n\\d+分\\d+秒経過$`).test(msg || ''), '"ok" on the fresh grid: not finished, with the time', msg);

  await page.enter_grid(p.puzzle, p.answer);
  msg = await page.press('ok');
  check(/^おめでとう！！！　正解です\n今回はわずか\d+分\d+秒でした\n早いですね　簡単でしたか？$/.test(msg || ''), '"ok" on the answer: 正解 with the time', msg);
  await screenshot(page.page, 'kz_ordinary_solved', setup);

  // A fresh page again, now with hints.
  await page.load();
  msg = await page.press('?');
  let hint = hint_of(msg);
  check(hint !== null && msg === `横${hint.cell % 9 + 1}縦${Math.floor(hint.cell / 9) + 1}は${hint.digit}です`, 'first hint is a plain single', msg);
  check(hint && p.puzzle[hint.cell] === 0 && p.answer[hint.cell] === hint.digit, 'first hint names an empty cell and its digit in the answer page', msg);
  check(hint && hint.cell === p.hints.xy[0] && hint.digit === p.hints.d[0] % 10, 'first hint is the first entry of the hint arrays');

  // Filled in right, the hint moves on; filled in wrong, it names that cell.
  await page.enter([[hint.cell, hint.digit]]);
  msg = await page.press('?');
  const second = hint_of(msg);
  check(second && second.cell !== hint.cell && p.answer[second.cell] === second.digit, 'after the hinted digit, the next hint names another cell rightly', msg);
  await page.enter([[second.cell, (second.digit % 9) + 1]]);
  msg = await page.press('?');
  const again = hint_of(msg);
  check(again && again.cell === second.cell && again.digit === second.digit, 'a wrongly filled hinted cell is hinted again', msg);

  msg = await page.press('ok');
  check(msg === NOT_FINISHED, '"ok" on an unfinished grid after a hint: まだ入力が終わっていません', msg);

  // Grids the old row and column sums would have passed.
  const sum_grid = sum_preserving_wrong_grid(p.puzzle, p.answer);
  if (check(sum_grid !== null, 'a wrong grid with every row and column summing to 45 exists')) {
    await page.enter_grid(p.puzzle, sum_grid);
    msg = await page.press('ok');
    check(msg === WRONG, 'rows and columns summing to 45 with a repeat: not correct', msg);
  }
  const swap_grid = row_column_valid_wrong_grid(p.puzzle, p.answer);
  if (swap_grid) {
    check(units(false).slice(0, 18).every((u) => holds_one_to_nine(swap_grid, u)) && !is_valid(swap_grid, false), 'swapped grid has right rows and columns and wrong boxes');
    await page.enter_grid(p.puzzle, swap_grid);
    msg = await page.press('ok');
    check(msg === WRONG, 'every row and column 1-9 but boxes wrong: not correct', msg);
  } else {
    console.log('  note  no all-empty swap rectangle in this puzzle; box-only check done on the sum grid');
  }

  // A field whose second character is no digit counts as not filled in.
  await page.enter_grid(p.puzzle, p.answer);
  const target = p.puzzle.findIndex((v) => v === 0);
  for (const typed of ['.a', '.0', '.(', 'xy', '7']) {
    // The click lets the focus handler put in the chosen digit first; the
    // typing then replaces the field's whole text.
    await page.fields.nth(target).click();
    await page.fields.nth(target).fill(typed);
    const value = await page.fields.nth(target).inputValue();
    msg = await page.press('ok');
    check(value === typed && msg === NOT_FINISHED, `typed "${typed}" in a field counts as unfinished`, `${JSON.stringify(value)}: ${msg}`);
  }
  await page.enter([[target, p.answer[target]]]);
  msg = await page.press('ok');
  check(msg === '正解です', '"ok" on the answer after hints: 正解です', msg);

  // The hint texts of the harder kinds, on a page whose first hint is made
  // one of them (the puzzles made here need singles only).
  await page.enter([[p.hints.xy[0], 0]]);
  const expected_tail = { 1: 'やや難しいかもしれませんが\n', 2: '難しいかもしれませんが\n', 3: 'かなり難しいかもしれませんが\n', 4: 'かなり難しいかもしれませんが\n', 9: '山勘ですが\n' };
  for (const kind of [1, 2, 3, 4, 9]) {
    await page.page.evaluate((k) => { kai_d[0] = k * 10 + (kai_d[0] % 10); }, kind);
    msg = await page.press('?');
    const cell = p.hints.xy[0];
    let want = `${expected_tail[kind]}横${cell % 9 + 1}縦${Math.floor(cell / 9) + 1}は${p.hints.d[0] % 10}です`;
    if (kind === 3) want += '\nヒントは xyzWing です';
    if (kind === 4) want += '\nヒントは sword fish です';
    check(msg === want, `hint of kind ${kind} reads right`, JSON.stringify(msg));
  }

  // "Ans" opens the answer page in its own window.
  const [popup] = await Promise.all([page.page.waitForEvent('popup'), page.button('Ans').click()]);
  await popup.waitForLoadState('load');
  const answer_values = await popup.locator('input[name=nanN]').evaluateAll((fs) => fs.map((f) => f.value));
  check(popup.url().endsWith('/kz_k.htm'), '"Ans" opens kz_k.htm', popup.url());
  check(answer_values.length === 81 && answer_values.every((v, k) => v === ` ${p.answer[k]}`), 'the answer window shows the answer');
  // The window shows the whole answer page as drawn: every row of fields
  // on one line, nothing to scroll, and no more than a little room to spare.
  const drawn = await popup.evaluate(() => {
    const fields = [...document.querySelectorAll('input[name=nanN]')].map((f) => f.getBoundingClientRect());
    const body = getComputedStyle(document.body);
    return {
      inner: [window.innerWidth, window.innerHeight],
      scroll: [document.documentElement.scrollWidth, document.documentElement.scrollHeight],
      // The grid (centred in the window) and the body's margins round it.
      page: [Math.max(...fields.map((f) => f.right)) - Math.min(...fields.map((f) => f.left)) + parseFloat(body.marginLeft) + parseFloat(body.marginRight),
        Math.max(...fields.map((f) => f.bottom)) + parseFloat(body.marginBottom)],
      wrapped: [...Array(9).keys()].filter((r) => new Set(fields.slice(9 * r, 9 * r + 9).map((f) => f.top)).size > 1).length,
    };
  });
  const [iw, ih] = drawn.inner;
  check(drawn.wrapped === 0 && drawn.scroll[0] <= iw && drawn.scroll[1] <= ih && drawn.page[0] <= iw && drawn.page[1] <= ih,
    `the answer window (${iw} x ${ih}) shows the whole answer page (${drawn.page[0]} x ${drawn.page[1]}) without wrapping or scrolling`,
    JSON.stringify(drawn));
  if (setup.window_sized) {
    check(iw - drawn.page[0] <= 48 && ih - drawn.page[1] <= 48, 'the answer window is no more than 48 px wider and taller than its page', JSON.stringify(drawn));
  } else {
    // The window keeps the size chosen for fields in DejaVu Sans.
    check(ih - drawn.page[1] <= 48, 'the answer window is no more than 48 px taller than its page', JSON.stringify(drawn));
    console.log(`  note  the answer window is sized for fields in DejaVu Sans: ${iw - drawn.page[0]} px to spare beside the page`);
  }
  const answer_typed = await type_into(popup, [0, 80]);
  check(answer_typed.every((v, k) => v === ` ${p.answer[k]}`), 'typing in the answer window leaves its digits', JSON.stringify([answer_typed[0], answer_typed[80]]));
  await check_separators(popup, 'answer window');
  await screenshot(popup, 'kz_answer', setup);

  check(page.errors.length === 0, 'no script error on the ordinary page', page.errors.join(' | '));
}

async function check_diagonal_page(context, base, p, other, setup) {
  console.log(`diagonal puzzle (/21), ${p.puzzle.filter(Boolean).length} clues`);
  const page = new PuzzlePage(await context.newPage(), `${base}/${p.name}/kz.htm`);
  await page.load();
  check(is_valid(p.answer, true), 'the answer page holds a diagonal solution');

  const msg0 = await page.press('?');
  const hint = hint_of(msg0);
  check(hint && p.puzzle[hint.cell] === 0 && p.answer[hint.cell] === hint.digit, 'diagonal page: first hint names an empty cell and its digit', msg0);

  check(is_valid(other, false) && !is_valid(other, true) && other.every((v, k) => !p.puzzle[k] || v === p.puzzle[k]),
    'found an ordinary solution of the clues that breaks a diagonal');
  await page.enter_grid(p.puzzle, other);
  let msg = await page.press('ok');
  check(msg === WRONG, 'right rows, columns and boxes but a wrong diagonal: not correct', msg);

  await page.enter_grid(p.puzzle, p.answer);
  msg = await page.press('ok');
  check(msg === '正解です', 'diagonal page: the answer is 正解です', msg);
  await screenshot(page.page, 'kz_diagonal_solved', setup);
  check(page.errors.length === 0, 'no script error on the diagonal page', page.errors.join(' | '));
}

// The separators of the puzzle and answer pages of `puzzles` at each of
// WIDTHS, in a window of that width.
async function check_widths(context, base, puzzles) {
  const page = await context.newPage();
  for (const width of WIDTHS) {
    await page.setViewportSize({ width, height: 640 });
    for (const p of puzzles) {
      for (const file of ['kz.htm', 'kz_k.htm']) {
        await page.goto(`${base}/${p.name}/${file}`, { waitUntil: 'load' });
        await check_separators(page, `${p.name}/${file} at ${width} px`);
      }
    }
  }
  await page.close();
}

// ---------------------------------------------------------------- main

async function main() {
  if (!KZGEN || !fs.existsSync(KZGEN)) throw new Error('give the kzgen binary with --kzgen PATH');
  for (const f of IMAGE_FILES) {
    if (!fs.existsSync(path.join(IMAGES, f))) throw new Error(`missing image ${path.join(IMAGES, f)}`);
  }
  const root = fs.realpathSync(fs.mkdtempSync(path.join(os.tmpdir(), 'kz-browser-')));
  const server = await serve(root);
  const base = `http://127.0.0.1:${server.address().port}`;
  let browser;
  try {
    const ordinary = make_puzzle(root, 'ordinary', '/11');
    // A diagonal puzzle whose clues also allow an ordinary solution that
    // breaks a diagonal; most do, a few runs at most are needed.
    let diagonal = null, other = null;
    for (let run = 1; run <= 8 && other === null; run++) {
      diagonal = make_puzzle(root, `diagonal${run}`, '/21');
      other = other_ordinary_solution(diagonal.puzzle, diagonal.answer);
    }

    check(other !== null, 'a diagonal puzzle with a second ordinary solution was made');
    for (const setup of FONT_SETUPS) {
      console.log(`fonts: ${setup.dirs.join(', ')}`);
      served.clear();
      const env = { ...process.env, FONTCONFIG_FILE: fonts_conf(root, setup) };
      browser = await launch({ width: 480, height: 520 }, [], { env });
      const context = browser.context;
      await check_ordinary_page(context, base, ordinary, setup);
      if (other !== null) await check_diagonal_page(context, base, diagonal, other, setup);
      await check_widths(context, base, [ordinary, diagonal]);
      await browser.close();
      browser = null;
    }
  } finally {
    if (browser) await browser.close();
    server.close();
    fs.rmSync(root, { recursive: true, force: true });
  }
}

run(main, 'browser', ARTIFACTS);
