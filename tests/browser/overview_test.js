#!/usr/bin/env node
// Opens kzbatch's overview pages in a real headless Chromium, straight from
// the folder (file://) as a publisher looks at them before uploading: the
// rows as the batch made them, readable Japanese (UTF-8 declared), a
// repeated puzzle marked, links that open each puzzle page and answer page
// with their images and the puzzle the row names, a layout that fits a
// 1280 px desktop and a 390 px phone without sideways scrolling of the page,
// a folder copied out alone that still works, and a day of 86 400 rows split
// into pages of ten minutes that each open quickly.  Screenshots of the overview are kept.
//
//   node overview_test.js --kzbatch PATH [--artifacts DIR]
//
// Exits non-zero when any check fails, after a one-line summary.
'use strict';

const { execFileSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { option, check, launch, run } = require('./harness');

const KZBATCH = option('kzbatch', process.env.KZBATCH);
const ARTIFACTS = option('artifacts', path.resolve(__dirname, '../../test-artifacts'));

// A page of the overview must open in under a second; the bound here is
// loose so that a loaded machine does not fail the test, while a page of a
// whole day at once (over a minute) still does.  The figures are printed.
const OPEN_BOUND_MS = 4000;

function record_of(folder) {
  const out = {};
  for (const line of fs.readFileSync(path.join(folder, 'kzbatch.txt'), 'utf8').split('\n')) {
    const eq = line.indexOf('=');
    if (eq > 0) out[line.slice(0, eq)] = line.slice(eq + 1);
  }
  return out;
}

// The rows of the page: the switch of the table's heading, then the cells.
async function rows_of(page) {
  return page.$$eval('tbody tr', (trs) => trs.map((tr) => {
    let heading = tr.closest('.scroll').previousElementSibling;
    while (heading && heading.tagName !== 'H2') heading = heading.previousElementSibling;
    return [heading ? heading.textContent.split(' ')[0] : '?', ...[...tr.querySelectorAll('td')].map((td) => td.textContent)];
  }));
}

// Whether the page fits the viewport's width (no sideways scrolling of the
// page), and for each table box: whether it shows the whole table, whether
// its first link is in view unscrolled, and whether its time column stays
// in view with the box scrolled to its end.
async function layout_of(page) {
  return page.evaluate(() => {
    const doc = document.documentElement;
    const boxes = [...document.querySelectorAll('.scroll')].map((box) => {
      const fits = box.scrollWidth <= box.clientWidth;
      const link_in_view = box.querySelector('tbody a').getBoundingClientRect().right <= window.innerWidth;
      box.scrollLeft = box.scrollWidth;
      const time = box.querySelector('tbody td.t').getBoundingClientRect();
      const cells = [...box.querySelectorAll('tbody tr:first-child td')].map((td) => td.getBoundingClientRect());
      const last = cells[cells.length - 1];
      const out = {
        fits, link_in_view, scrolls: getComputedStyle(box).overflowX === 'auto',
        right: box.getBoundingClientRect().right,
        time_in_view: time.left >= box.getBoundingClientRect().left - 1 && time.right <= window.innerWidth,
        last_in_view: last.right <= box.getBoundingClientRect().right + 1,
      };
      box.scrollLeft = 0;
      return out;
    });
    return { page_width: doc.scrollWidth, view: window.innerWidth, boxes,
      font: parseFloat(getComputedStyle(document.querySelector('tbody td')).fontSize) };
  });
}

function check_layout(layout, where) {
  check(layout.page_width <= layout.view, `${where}: the page does not scroll sideways`,
    `${layout.page_width} px wide in ${layout.view}`);
  check(layout.boxes.length > 0 && layout.boxes.every((b) => b.right <= layout.view + 0.5 && b.scrolls),
    `${where}: every table sits in a box inside the page that scrolls sideways itself`, JSON.stringify(layout.boxes));
  check(layout.boxes.every((b) => b.link_in_view),
    `${where}: every table's first link is in view without scrolling`, JSON.stringify(layout.boxes));
  check(layout.boxes.every((b) => b.time_in_view && b.last_in_view),
    `${where}: scrolled to its end, a table shows its last column and still its time column`, JSON.stringify(layout.boxes));
  check(layout.font >= 12, `${where}: the cells' text is at least 12 px`, `${layout.font} px`);
}

// A day of synthetic folders (records only) of one switch, into `dir`.
function synthetic_day(dir) {
  for (let s = 0; s < 86400; s++) {
    const hh = String(Math.floor(s / 3600)).padStart(2, '0');
    const mm = String(Math.floor(s / 60) % 60).padStart(2, '0');
    const ss = String(s % 60).padStart(2, '0');
    const folder = path.join(dir, `11-${hh}${mm}${ss}`);
    fs.mkdirSync(folder, { recursive: true });
    fs.writeFileSync(path.join(folder, 'kzbatch.txt'),
      `switch=/11\nsecond=${hh}:${mm}:${ss}\npuzzle=made\nattempts=${1 + s % 37}\nclues=${24 + s % 9}\n` +
      `hints_singles=${50 + s % 7}\nhints_level1=0\nhints_level2=0\nhints_level3=0\nhints_level4=0\nhints_guess=0\n`);
  }
}

async function open_timed(page, url) {
  const start = Date.now();
  await page.goto(url, { waitUntil: 'load' });
  await page.evaluate(() => document.body.getBoundingClientRect().height);  // laid out
  return Date.now() - start;
}

async function main() {
  if (!KZBATCH || !fs.existsSync(KZBATCH)) throw new Error('give the kzbatch binary with --kzbatch PATH');
  const root = fs.realpathSync(fs.mkdtempSync(path.join(os.tmpdir(), 'kz-overview-')));
  const out = path.join(root, 'week');
  const browsers = [];
  try {
    // Three switches into one folder: the overview sorts by switch, then
    // second.  /12 at 00:46:47 makes the puzzle of 00:42:41 again.
    execFileSync(KZBATCH, ['-q', '/25', '--from', '09:00:00', '--count', '3', '--out', out]);
    execFileSync(KZBATCH, ['-q', '/13', '--from', '23:59:58', '--count', '3', '--out', out]);
    execFileSync(KZBATCH, ['-q', '/12', '--from', '00:42:41', '--count', '1', '--out', out]);
    execFileSync(KZBATCH, ['-q', '/12', '--from', '00:46:47', '--count', '1', '--out', out]);
    const records = {};
    for (const name of fs.readdirSync(out)) {
      if (!fs.statSync(path.join(out, name)).isDirectory()) continue;
      const record = record_of(path.join(out, name));
      records[`${record.switch} ${record.second}`] = record;
    }
    const want = ['/12 00:42:41', '/12 00:46:47', '/13 00:00:00', '/13 23:59:58', '/13 23:59:59',
      '/25 09:00:00', '/25 09:00:01', '/25 09:00:02'];

    const desktop = await launch({ width: 1280, height: 900 }, ['--allow-file-access-from-files']);
    browsers.push(desktop);
    const page = await desktop.context.newPage();
    const errors = [], elsewhere = [];
    page.on('pageerror', (e) => errors.push(String(e)));
    page.on('request', (r) => { if (!r.url().startsWith('file://')) elsewhere.push(r.url()); });
    const index = 'file://' + path.join(out, 'index.html');
    await page.goto(index);

    check((await page.title()) === '問題一覧', 'the overview title reads 問題一覧 (UTF-8 is declared)',
      await page.title());
    const rows = await rows_of(page);
    check(rows.length === want.length, 'one row per puzzle', `${rows.length} rows`);
    const order = rows.map((r) => `${r[0]} ${r[1]}`);
    check(JSON.stringify(order) === JSON.stringify(want), 'rows sorted by switch and second', `${order}`);
    for (let i = 0; i < rows.length; i++) {
      const r = rows[i], rec = records[order[i]];
      if (!check(rec !== undefined, `row ${order[i]} has its folder`)) continue;
      const hints = [rec.hints_singles, rec.hints_level1, rec.hints_level2, rec.hints_level3, rec.hints_level4, rec.hints_guess];
      check(r[2] === '問題' && r[3] === '解答' && r[4] === rec.clues && JSON.stringify(r.slice(5, 11)) === JSON.stringify(hints) &&
        r[11] === rec.attempts,
        `row ${order[i]}: its links, then clues, hints by level and attempts from its folder`, JSON.stringify(r));
      check(r[12] === (order[i] === '/12 00:46:47' ? '00:42:41 と同じ問題' : ''),
        `row ${order[i]}: ${order[i] === '/12 00:46:47' ? 'says it repeats 00:42:41' : 'repeats nothing'}`, r[12]);
    }
    const headings = await page.$$eval('h2', (hs) => hs.map((h) => h.textContent));
    check(JSON.stringify(headings) === JSON.stringify([
      '/12 普通の問題・難問１（やや難問だが理詰めで解ける）', '/13 普通の問題・難問２（難問だが理詰めで解ける）',
      '/25 斜めにも１～９が揃う問題・難問３_２（超難問だが理詰めで解ける）']),
    "a table per switch, headed by its type and level in the program's words", JSON.stringify(headings));
    check_layout(await layout_of(page), '1280 × 900');
    check((await layout_of(page)).boxes.every((b) => b.fits), '1280 × 900: every table is shown whole');
    fs.mkdirSync(ARTIFACTS, { recursive: true });
    await page.screenshot({ path: path.join(ARTIFACTS, 'kzbatch_overview.png'), fullPage: true });

    // Every link opens its page with its images and the puzzle its row names.
    const links = await page.$$eval('tbody a', (as) => as.map((a) => ({ text: a.textContent, href: a.href })));
    check(links.length === 2 * want.length + 1, 'a puzzle link and an answer link per row, and one to the repeated puzzle',
      `${links.length} links`);
    for (let i = 0; i < links.length; i++) {
      const link = links[i];
      await page.goto(index);
      await Promise.all([page.waitForNavigation(), page.locator('tbody a').nth(i).click()]);
      const url = page.url();
      const answer = link.text === '解答';
      const fields = await page.$$eval("input[name='nanN']", (xs) => xs.map((x) => x.value.trim() || '0').join(''));
      const images = await page.$$eval('img', (xs) => xs.map((x) => x.complete && x.naturalWidth > 0));
      const folder = path.basename(path.dirname(url));
      const rec = Object.values(records).find((r) => `${r.switch.slice(1)}-${r.second.replace(/:/g, '')}` === folder);
      const grid = rec && (answer ? rec.solution_grid : rec.puzzle_grid);
      check(url === link.href && url.endsWith(answer ? '/kz_k.htm' : '/kz.htm') && fields.length === 81 &&
        fields === grid && images.length > 0 && images.every((x) => x),
        `${folder} ${link.text}: opens ${path.basename(url)} with its images and the ${answer ? 'solution' : 'clues'} of its record`,
        `${url} fields=${fields} record=${grid} images=${JSON.stringify(images)}`);
    }

    // One folder copied out alone, as a publisher uploads it, from a batch
    // that is then gone: its page still finds its images.
    const alone = path.join(root, 'alone');
    execFileSync('cp', ['-r', path.join(out, '13-235959'), alone]);
    fs.renameSync(out, out + '.gone');
    await page.goto('file://' + path.join(alone, 'kz.htm'));
    const alone_images = await page.$$eval('img', (xs) => xs.map((x) => x.complete && x.naturalWidth > 0));
    check(alone_images.length > 0 && alone_images.every((x) => x), 'a folder copied alone shows its images',
      JSON.stringify(alone_images));
    fs.renameSync(out + '.gone', out);
    check(errors.length === 0, 'no script errors', errors.join('; '));

    const phone = await launch({ width: 390, height: 844 }, ['--allow-file-access-from-files']);
    browsers.push(phone);
    const small = await phone.context.newPage();
    await small.goto(index);
    check_layout(await layout_of(small), '390 × 844');
    await small.screenshot({ path: path.join(ARTIFACTS, 'kzbatch_overview_phone.png'), fullPage: true });

    // A day: 86 400 folders (their records only) and one real one.
    const day = path.join(root, 'day');
    const made_at = Date.now();
    synthetic_day(day);
    execFileSync(KZBATCH, ['-q', '/13', '--from', '12:00:00', '--count', '1', '--out', day]);
    console.log(`        a day of synthetic folders and its overview made in ${Date.now() - made_at} ms`);
    const pages = fs.readdirSync(day).filter((n) => n.endsWith('.html')).sort();
    check(pages.length === 1 + 144 + 1 && pages.includes('index.html') && pages.includes('index-11-0000.html') &&
      pages.includes('index-11-2350.html') && pages.includes('index-13-1200.html'),
    'a day: the index and a page per switch and ten minutes', `${pages.length}: ${pages.slice(0, 4)}...`);
    for (const [browser, size] of [[desktop, '1280 × 900'], [phone, '390 × 844']]) {
      const p = await browser.context.newPage();
      p.on('request', (r) => { if (!r.url().startsWith('file://')) elsewhere.push(r.url()); });
      const index_ms = await open_timed(p, 'file://' + path.join(day, 'index.html'));
      const part_links = await p.$$eval('tbody a', (as) => as.map((a) => a.href));
      check(part_links.length === 145, `${size}: the day's index links every page`, `${part_links.length}`);
      check_layout(await layout_of(p), `${size}, the day's index`);
      // Every twelfth page (one an hour, each hour's first) and the last.
      const sample = part_links.filter((_, i) => i % 12 === 5 || i === part_links.length - 1);
      const opened = [];
      for (const href of sample) {
        opened.push(await open_timed(p, href));
        const rows = (await p.$$('tbody tr')).length;
        const last = href.endsWith('index-13-1200.html');
        if (!check(rows === (last ? 1 : 600), `${size}: ${path.basename(href)} holds its ${last ? 'one row' : '600 rows'}`,
          `${rows} rows`)) break;
      }
      check_layout(await layout_of(p), `${size}, a page of ten minutes`);
      if (size === '390 × 844') await p.screenshot({ path: path.join(ARTIFACTS, 'kzbatch_overview_part_phone.png') });
      const sorted = [...opened].sort((x, y) => x - y);
      console.log(`        ${size}: the day's index opened in ${index_ms} ms; ${opened.length} pages of ten ` +
        `minutes: median ${sorted[Math.floor(sorted.length / 2)]} ms, slowest ${sorted[sorted.length - 1]} ms`);
      check(Math.max(index_ms, ...opened) < OPEN_BOUND_MS,
        `${size}: the index and every page tried open within ${OPEN_BOUND_MS} ms`, `${index_ms} ${opened}`);
    }
    const biggest = Math.max(...pages.map((n) => fs.statSync(path.join(day, n)).size));
    console.log(`        largest page ${biggest} bytes`);
    check(elsewhere.length === 0, 'the pages ask nothing of another host', elsewhere.join(' '));
  } finally {
    for (const b of browsers) await b.close();
    fs.rmSync(root, { recursive: true, force: true });
  }
}

run(main, 'overview', ARTIFACTS);
