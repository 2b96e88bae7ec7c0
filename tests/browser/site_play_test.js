// kzsite's pages in Chromium at a phone's and a desktop's size: a puzzle
// played to the end by keyboard and by taps, pencil marks, undo and redo,
// clues that refuse input, check, hints followed to the solution, progress
// kept over a reload, saved games whose time or "solved" cannot hold, no
// horizontal scrolling down to 320 px, no console
// error and no request outside the site's folder, axe-core's serious and
// critical rules, today's page by the visitor's date, the archive's links
// and the printed page.
'use strict';

const { execFileSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { pathToFileURL } = require('url');
const { option, check, launch, run } = require('./harness');

const kzsite = option('kzsite');
const artifacts = option('artifacts', path.join(os.tmpdir(), 'kz-site-artifacts'));
const axe_source = fs.readFileSync(require.resolve('axe-core/axe.min.js'), 'utf8');

const work = fs.mkdtempSync(path.join(os.tmpdir(), 'kz-site-browser-'));
const site_ja = path.join(work, 'ja');
const site_en = path.join(work, 'en');

function make_sites() {
  execFileSync(kzsite, ['-q', '--from', '2027-01-01', '--days', '3', '--out', site_ja]);
  execFileSync(kzsite, ['-q', '--from', '2027-01-01', '--days', '1', '--lang', 'en', '--levels', '/11,/2133', '--out', site_en]);
}

function puzzle_of(site, date, stem) {
  return JSON.parse(fs.readFileSync(path.join(site, date, stem, 'puzzle.json'), 'utf8'));
}

function url_of(site, rel) {
  return pathToFileURL(path.join(site, rel)).href;
}

// A page that records console errors, page errors and every request that
// leaves the site's folder.
async function open_page(context, site, rel) {
  const page = await context.newPage();
  const problems = [];
  const root = pathToFileURL(site).href;
  page.on('console', (m) => { if (m.type() === 'error') problems.push(`console: ${m.text()}`); });
  page.on('pageerror', (e) => problems.push(`page error: ${e.message}`));
  page.on('request', (r) => { if (!r.url().startsWith(root)) problems.push(`request: ${r.url()}`); });
  await page.goto(url_of(site, rel));
  return { page, problems };
}

async function no_horizontal_scroll(page) {
  return page.evaluate(() => document.documentElement.scrollWidth <= document.documentElement.clientWidth);
}

async function axe_findings(page) {
  await page.addScriptTag({ content: axe_source });
  const result = await page.evaluate(async () => (await window.axe.run(document)).violations
    .filter((v) => v.impact === 'serious' || v.impact === 'critical')
    .map((v) => `${v.id}: ${v.nodes.length} nodes (${v.nodes[0].target})`));
  return result;
}

const cell = (page, k) => page.locator('#g .c').nth(k);
const cell_text = (page, k) => page.evaluate((i) => document.querySelectorAll('#g .c')[i].textContent, k);
const result_of = (page) => page.evaluate(() => document.getElementById('msg').getAttribute('data-result'));

// Moves the selection to cell k by arrow keys from where it is.
async function go_to(page, k) {
  const sel = await page.evaluate(() => [...document.querySelectorAll('#g .c')].findIndex((e) => e.classList.contains('sel')));
  const from = sel < 0 ? 0 : sel;
  if (sel < 0) await cell(page, 0).click();
  const dr = Math.floor(k / 9) - Math.floor(from / 9), dc = (k % 9) - (from % 9);
  for (let i = 0; i < Math.abs(dr); i++) await page.keyboard.press(dr > 0 ? 'ArrowDown' : 'ArrowUp');
  for (let i = 0; i < Math.abs(dc); i++) await page.keyboard.press(dc > 0 ? 'ArrowRight' : 'ArrowLeft');
}

async function play_by_keyboard(context, label, date) {
  const p = puzzle_of(site_ja, date, '11');
  const { page, problems } = await open_page(context, site_ja, `${date}/11/index.html`);
  for (let k = 0; k < 81; k++) {
    if (p.clues[k] !== '0') continue;
    await go_to(page, k);
    await page.keyboard.press(p.solution[k]);
  }
  check(await result_of(page) === 'right', `${label}: a puzzle played to the end by keyboard is solved`,
    await page.textContent('#msg'));
  check((await page.textContent('#msg')).includes('正解です'), `${label}: the solved message is the program's own wording`);
  check(problems.length === 0, `${label}: no console error or outside request while playing`, problems.join('; '));
  await page.close();
}

async function play_by_taps(context, label, date, tap) {
  const p = puzzle_of(site_ja, date, '13');
  const { page, problems } = await open_page(context, site_ja, `${date}/13/index.html`);
  const pad = (d) => page.locator(`#pad button[data-d="${d}"]`);
  const empties = [...p.clues].map((c, k) => (c === '0' ? k : -1)).filter((k) => k >= 0);
  // Half by cell then digit, the rest by digit then its cells.
  const half = Math.floor(empties.length / 2);
  for (const k of empties.slice(0, half)) {
    await tap(cell(page, k));
    await tap(pad(p.solution[k]));
  }
  // Tapping the selected cell again lets it go; a digit then arms.
  await tap(cell(page, empties[half - 1]));
  for (let d = 1; d <= 9; d++) {
    const cells = empties.slice(half).filter((k) => p.solution[k] === String(d));
    if (cells.length === 0) continue;
    await tap(pad(d));
    for (const k of cells) await tap(cell(page, k));
    if (await page.evaluate(() => !!document.querySelector('#pad button[aria-pressed="true"]'))) await tap(pad(d));
  }
  check(await result_of(page) === 'right', `${label}: a puzzle played to the end by taps is solved`, await page.textContent('#msg'));
  check(problems.length === 0, `${label}: no console error or outside request while tapping`, problems.join('; '));
  await page.close();
}

async function editing(context, label) {
  const p = puzzle_of(site_ja, '2027-01-03', '15');
  const { page } = await open_page(context, site_ja, '2027-01-03/15/index.html');
  const clue = [...p.clues].findIndex((c) => c !== '0');
  const empty = [...p.clues].findIndex((c) => c === '0');
  const other = String((+p.clues[clue] % 9) + 1);

  await go_to(page, clue);
  await page.keyboard.press(other);
  await page.keyboard.press('Delete');
  check(await cell_text(page, clue) === p.clues[clue], `${label}: a clue refuses typing and erasing`);
  check(await page.evaluate((i) => document.querySelectorAll('#g .c')[i].classList.contains('given'), clue) &&
        await page.evaluate((i) => getComputedStyle(document.querySelectorAll('#g .c')[i]).fontWeight, clue) !==
        await page.evaluate((i) => getComputedStyle(document.querySelectorAll('#g .c')[i]).fontWeight, empty),
  `${label}: clues look different from entries`);

  // Pencil marks, undo and redo.
  await go_to(page, empty);
  await page.keyboard.press('p');
  await page.keyboard.press('3');
  await page.keyboard.press('7');
  const marks = () => page.evaluate((i) => {
    const m = document.querySelectorAll('#g .c')[i].querySelector('.m');
    return m ? [...m.children].map((s) => s.textContent).join('') : '';
  }, empty);
  check(await marks() === '37', `${label}: pencil mode notes 3 and 7 in a cell`, await marks());
  await page.keyboard.press('Control+z');
  check(await marks() === '3', `${label}: undo takes the last note back`, await marks());
  await page.keyboard.press('Control+y');
  check(await marks() === '37', `${label}: redo puts it again`, await marks());
  await page.keyboard.press('p');

  // A wrong entry, its clash, and check.
  const wrong = String((+p.solution[empty] % 9) + 1);
  await page.keyboard.press(wrong);
  check(await cell_text(page, empty) === wrong, `${label}: a digit replaces the notes`);
  await page.click('#check');
  check(await result_of(page) === 'wrong' || await result_of(page) === 'unfinished',
    `${label}: check reports the unfinished grid`, await page.textContent('#msg'));
  check(await page.evaluate((i) => document.querySelectorAll('#g .c')[i].classList.contains('wrong'), empty),
    `${label}: check marks the wrong entry`);
  const clash = await page.evaluate(() => document.querySelectorAll('#g .c.clash').length);
  const peers_hold = await page.evaluate(([i, d]) => {
    const r = Math.floor(i / 9), c = i % 9, cells = document.querySelectorAll('#g .c');
    for (let k = 0; k < 81; k++) {
      const kr = Math.floor(k / 9), kc = k % 9;
      const peer = k !== i && (kr === r || kc === c || (Math.floor(kr / 3) === Math.floor(r / 3) && Math.floor(kc / 3) === Math.floor(c / 3)));
      if (peer && cells[k].textContent === d) return true;
    }
    return false;
  }, [empty, wrong]);
  check((clash > 0) === peers_hold, `${label}: a clash is marked exactly when a peer holds the digit`, `${clash} marked, peer holds: ${peers_hold}`);

  // Highlights of the selection.
  const counts = await page.evaluate(() => [document.querySelectorAll('#g .c.peer').length, document.querySelectorAll('#g .c.sel').length]);
  check(counts[0] === 20 && counts[1] === 1, `${label}: the selected cell's row, column and box are highlighted`, counts.join(','));

  // Reload restores the entry.
  await page.reload();
  // The page may still be settling on a loaded machine: give it a moment to
  // show the stored entry before reading it.
  await page.waitForFunction(([i, d]) => document.querySelectorAll('#g .c')[i].textContent === d,
    [empty, wrong], { timeout: 5000 }).catch(() => {});
  const restored = await cell_text(page, empty);
  check(restored === wrong, `${label}: a reload restores the progress`, `cell ${empty}: '${restored}', want '${wrong}'; stored: ${await page.evaluate(() => JSON.stringify(Object.keys(localStorage)))}`);
  await page.keyboard.press('Control+z');
  await page.close();
}

// Saved games the page finds in localStorage.  The clock goes on from a
// stored time only when it is a whole, non-negative number of milliseconds,
// and the game counts as solved (its clock standing) only when the stored
// grid is the solution.  Each case is stored from another page of the site,
// since the play page saves its own game when it is left; the page's clock
// is Playwright's, moved on by a minute and a second after loading, in a
// browser of its own, as the clock is the whole browser's.
async function stored_games() {
  const b = await launch({ width: 1280, height: 900 });
  try {
    await play_stored_games(b.context, 'stored games');
  } finally {
    await b.close();
  }
}

async function play_stored_games(context, label) {
  const date = '2027-01-03', p = puzzle_of(site_ja, date, '11');
  const page = await context.newPage();
  const problems = [];
  page.on('pageerror', (e) => problems.push(e.message));
  // The clock stands but for runFor, so no time passes while a page loads.
  await page.clock.install({ time: new Date(2027, 0, 3, 9, 0, 0) });
  await page.clock.pauseAt(new Date(2027, 0, 3, 9, 0, 1));
  await page.goto(url_of(site_ja, `${date}/11/index.html`));
  const key = await page.evaluate(() => `kzsite:${JSON.parse(document.getElementById('kzdata').textContent).key}`);
  const empties = [...p.clues].map((c, k) => (c === '0' ? k : -1)).filter((k) => k >= 0);
  const partial = [...p.clues].map((c, k) => (empties.indexOf(k) >= 0 && empties.indexOf(k) < 5 ? p.solution[k] : c)).join('');
  const wrong = [...p.solution].map((c, k) => (k === empties[0] ? String((+c % 9) + 1) : c)).join('');
  const cases = [
    // what is stored: its grid, its time as it stands in the stored text and
    // its "solved"; the clock after loading, and whether it then stands
    ['a negative time', partial, '-5e6', false, '0:00', false],
    ['a huge time', partial, '1e308', false, '0:00', false],
    ['a time past any number', partial, '1e999', false, '0:00', false],
    ['a time as text', partial, '"754000"', false, '0:00', false],
    ['"solved" with an empty grid', p.clues, '754000', true, '12:34', false],
    ['"solved" with a wrong grid', wrong, '754000', true, '12:34', false],
    ['a game in progress', partial, '754000', false, '12:34', false],
    ['a solved game', p.solution, '754000', true, '12:34', true],
  ];
  const later_by_61s = (clock) => { const [m, s] = clock.split(':').map(Number); return `${m + 1}:${String(s + 1).padStart(2, '0')}`; };
  for (const [what, v, t, solved, clock, stands] of cases) {
    await page.goto(url_of(site_ja, 'archive.html'));
    await page.evaluate(([k, text]) => localStorage.setItem(k, text), [key, `{"v":"${v}","m":[],"t":${t},"h":0,"s":${solved}}`]);
    await page.goto(url_of(site_ja, `${date}/11/index.html`));
    const shown = await page.textContent('#time');
    await page.clock.runFor(61000);
    const later = await page.textContent('#time');
    const want = stands ? clock : later_by_61s(clock);
    check(shown === clock && later === want, `${label}: ${what}: the clock shows ${clock}, 61 s later ${want}`, `${shown}, then ${later}`);
    const grid = await page.evaluate(() => [...document.querySelectorAll('#g .c')].map((e) => e.textContent || '0').join(''));
    check(grid === v, `${label}: ${what}: the stored grid is shown`, grid);
  }
  check(problems.length === 0, `${label}: no page error with stored games`, problems.join('; '));
  await page.close();
}

async function hints(context, label, site, date, stem, words) {
  const p = puzzle_of(site, date, stem);
  const { page, problems } = await open_page(context, site, `${date}/${stem}/index.html`);
  await page.evaluate(() => localStorage.clear());
  await page.reload();
  let steps = 0, shown_patterns = 0, named = true, at_cell = true;
  for (; steps < 81; steps++) {
    await page.click('#hint');
    const k = await page.evaluate(() => document.getElementById('msg').getAttribute('data-cell'));
    if (k === null) break;
    const d = await page.evaluate(() => document.getElementById('msg').getAttribute('data-digit'));
    at_cell = at_cell && d === p.solution[+k] &&
      await page.evaluate((i) => document.querySelectorAll('#g .c')[i].classList.contains('hint'), +k);
    named = named && (await page.textContent('#msg')).includes(words);
    shown_patterns += await page.evaluate(() => document.querySelectorAll('#g .c.pat, #g .rm').length > 0 ? 1 : 0);
    await page.keyboard.press(d);
  }
  check(at_cell, `${label}: each hint marks its cell on the grid with the solution's digit`);
  check(named, `${label}: each hint names its technique`);
  check(await result_of(page) === 'right', `${label}: the hints, followed step by step, solve ${stem}`, `${steps} hints`);
  check(p.grade === 'singles' || shown_patterns > 0, `${label}: a technique's cells or removed candidates are shown`, `${shown_patterns}`);
  await page.click('#hint');
  check(problems.length === 0, `${label}: no console error while hinting`, problems.join('; '));
  await page.close();
}

async function answer(context, label) {
  const p = puzzle_of(site_ja, '2027-01-02', '15');
  const { page } = await open_page(context, site_ja, '2027-01-02/15/index.html');
  const pages_before = context.pages().length;
  await page.click('#ans');
  const shown = await page.evaluate(() => [...document.querySelectorAll('#g .c')].map((e) => e.textContent).join(''));
  check(shown === p.solution && context.pages().length === pages_before,
    `${label}: the answer appears in the page itself, no window opens`);
  await page.close();
}

async function layout(context, label, width) {
  const { page } = await open_page(context, site_ja, '2027-01-01/15/index.html');
  const box = await cell(page, 40).boundingBox();
  check(Math.abs(box.width - box.height) < 0.5, `${label}: cells are square`, `${box.width} x ${box.height}`);
  if (width === 390) check(box.width >= 32, `${label}: cells are at least 32 px at 390 px wide`, `${box.width}`);
  check(await no_horizontal_scroll(page), `${label}: the play page does not scroll sideways`);
  const viewport = await page.evaluate(() => !!document.querySelector('meta[name=viewport]') && document.characterSet);
  check(viewport === 'UTF-8', `${label}: a viewport and UTF-8 are declared`, `${viewport}`);
  await page.screenshot({ path: path.join(artifacts, `site-play-${width}.png`), fullPage: true });
  const findings = await axe_findings(page);
  check(findings.length === 0, `${label}: axe-core finds nothing serious on the play page`, findings.join('; '));
  await page.close();
  for (const rel of ['index.html', 'archive.html']) {
    const { page: p2, problems } = await open_page(context, site_ja, rel);
    check(await no_horizontal_scroll(p2), `${label}: ${rel} does not scroll sideways`);
    const f2 = await axe_findings(p2);
    check(f2.length === 0, `${label}: axe-core finds nothing serious on ${rel}`, f2.join('; '));
    check(problems.length === 0, `${label}: ${rel} makes no outside request and logs no error`, problems.join('; '));
    await p2.close();
  }
}

async function narrow() {
  const b = await launch({ width: 320, height: 640 });
  try {
    for (const rel of ['2027-01-01/15/index.html', 'index.html', 'archive.html']) {
      const { page } = await open_page(b.context, site_ja, rel);
      check(await no_horizontal_scroll(page), `320 px: ${rel} does not scroll sideways`);
      if (rel.endsWith('15/index.html')) {
        const box = await cell(page, 0).boundingBox();
        check(box.width >= 32, '320 px: cells stay at least 32 px', `${box.width}`);
        await page.screenshot({ path: path.join(artifacts, 'site-play-320.png'), fullPage: true });
      }
      await page.close();
    }
  } finally {
    await b.close();
  }
}

async function site_pages(context, label) {
  // Today by the visitor's clock, and the latest date without script.
  const { page } = await open_page(context, site_ja, 'index.html');
  await page.clock.setFixedTime(new Date(2027, 0, 2, 12, 0, 0));
  await page.reload();
  check(await page.textContent('#day') === '2027-01-02', `${label}: today's page shows the visitor's date`, await page.textContent('#day'));
  const links = await page.$$eval('#list a', (as) => as.map((a) => a.getAttribute('href')));
  check(links.length === 3 && links.every((h) => h.startsWith('2027-01-02/') && fs_exists(h)), `${label}: it links that date's three puzzles`, links.join(' '));
  await page.close();

  const { page: arch } = await open_page(context, site_ja, 'archive.html');
  const hrefs = await arch.$$eval('table a', (as) => as.map((a) => a.getAttribute('href')));
  check(hrefs.length === 9 && hrefs.every(fs_exists), `${label}: the archive links every puzzle of the site`, hrefs.join(' '));
  check(await arch.$$eval('h2', (h) => h.map((x) => x.textContent).join()) === '2027年1月', `${label}: the archive is a calendar by month`);
  await arch.close();
}

function fs_exists(rel) { return fs.existsSync(path.join(site_ja, rel)); }

async function without_script() {
  const b = await launch({ width: 390, height: 844 }, [], { javaScriptEnabled: false });
  try {
    const { page } = await open_page(b.context, site_ja, 'index.html');
    check(await page.textContent('#day') === '2027-01-03', 'without script: today\'s page shows the latest date');
    await page.close();
  } finally {
    await b.close();
  }
}

async function printed(context) {
  const { page } = await open_page(context, site_ja, '2027-01-01/13/index.html');
  await cell(page, [...puzzle_of(site_ja, '2027-01-01', '13').clues].indexOf('0')).click();
  await page.keyboard.press('5');
  await page.emulateMedia({ media: 'print' });
  const seen = await page.evaluate(() => [getComputedStyle(document.getElementById('side')).display,
    document.querySelector('h1').offsetHeight > 0, document.querySelector('.sub').textContent]);
  check(seen[0] === 'none' && seen[1] && seen[2].includes('2027-01-01') && seen[2].includes('難問２'),
    'print: the controls are hidden; title, date and level are shown', seen.join(' | '));
  const pdf = await page.pdf({ format: 'A4' });
  const pages = (pdf.toString('latin1').match(/\/Type\s*\/Page[^s]/g) || []).length;
  check(pages === 1, 'print: the page prints on one sheet', `${pages} pages`);
  await page.close();
}

async function english(context) {
  const { page, problems } = await open_page(context, site_en, '2027-01-01/11/index.html');
  check(await page.evaluate(() => document.documentElement.lang) === 'en', 'English: the page says lang="en"');
  check((await page.textContent('#tools')).includes('Hint'), 'English: the controls are in English');
  const findings = await axe_findings(page);
  check(findings.length === 0, 'English: axe-core finds nothing serious', findings.join('; '));
  check(problems.length === 0, 'English: no console error', problems.join('; '));
  await page.close();
  await hints(context, 'English, diagonal', site_en, '2027-01-01', '2133', 'Technique:');
}

async function main() {
  if (!kzsite) throw new Error('usage: site_play_test.js --kzsite PATH [--artifacts DIR]');
  fs.mkdirSync(artifacts, { recursive: true });
  make_sites();
  for (const [width, height] of [[390, 844], [1280, 900]]) {
    const label = `${width}x${height}`;
    const phone = width < 500;
    const b = await launch({ width, height }, [], phone ? { hasTouch: true, isMobile: true } : {});
    try {
      const tap = phone ? (l) => l.tap() : (l) => l.click();
      await layout(b.context, label, width);
      await play_by_keyboard(b.context, label, phone ? '2027-01-01' : '2027-01-02');
      await play_by_taps(b.context, label, phone ? '2027-01-01' : '2027-01-02', tap);
      await editing(b.context, label);
      await hints(b.context, label, site_ja, phone ? '2027-01-01' : '2027-01-02', '15', '使う技');
      await answer(b.context, label);
      await site_pages(b.context, label);
      if (!phone) {
        await printed(b.context);
        await english(b.context);
      }
    } finally {
      await b.close();
    }
  }
  await narrow();
  await without_script();
  await stored_games();
}

run(() => main().finally(() => fs.rmSync(work, { recursive: true, force: true })), 'site_play_test', artifacts);
