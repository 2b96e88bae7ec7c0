#!/usr/bin/env node
// Opens kzbatch's overview page in a real headless Chromium, straight from
// the folder (file://) as a publisher looks at it before uploading: the rows
// as the batch made them, readable Japanese (UTF-8 declared), and links that
// open each puzzle page and answer page with their images.  A screenshot of
// the overview is kept.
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

function record_of(folder) {
  const out = {};
  for (const line of fs.readFileSync(path.join(folder, 'kzbatch.txt'), 'utf8').split('\n')) {
    const eq = line.indexOf('=');
    if (eq > 0) out[line.slice(0, eq)] = line.slice(eq + 1);
  }
  return out;
}

async function main() {
  if (!KZBATCH || !fs.existsSync(KZBATCH)) throw new Error('give the kzbatch binary with --kzbatch PATH');
  const root = fs.realpathSync(fs.mkdtempSync(path.join(os.tmpdir(), 'kz-overview-')));
  const out = path.join(root, 'week');
  let browser;
  try {
    // Two switches into one folder: the overview sorts by switch, then second.
    execFileSync(KZBATCH, ['-q', '/25', '--from', '09:00:00', '--count', '3', '--out', out]);
    execFileSync(KZBATCH, ['-q', '/13', '--from', '23:59:58', '--count', '3', '--out', out]);
    const records = {};
    for (const name of fs.readdirSync(out)) {
      if (!fs.statSync(path.join(out, name)).isDirectory()) continue;
      const record = record_of(path.join(out, name));
      records[`${record.switch} ${record.second}`] = record;
    }
    const want = ['/13 00:00:00', '/13 23:59:58', '/13 23:59:59', '/25 09:00:00', '/25 09:00:01', '/25 09:00:02'];

    browser = await launch({ width: 1280, height: 520 }, ['--allow-file-access-from-files']);
    const page = await browser.context.newPage();
    const errors = [];
    page.on('pageerror', (e) => errors.push(String(e)));
    const index = 'file://' + path.join(out, 'index.html');
    await page.goto(index);

    check((await page.title()) === '問題一覧', 'the overview title reads 問題一覧 (UTF-8 is declared)',
      await page.title());
    const rows = await page.$$eval('tbody tr', (trs) => trs.map((tr) => [...tr.querySelectorAll('td')].map((td) => td.textContent)));
    check(rows.length === 6, 'one row per puzzle', `${rows.length} rows`);
    const order = rows.map((r) => `${r[0]} ${r[1]}`);
    check(JSON.stringify(order) === JSON.stringify(want), 'rows sorted by switch and second', `${order}`);
    for (let i = 0; i < rows.length; i++) {
      const r = rows[i], rec = records[order[i]];
      if (!check(rec !== undefined, `row ${order[i]} has its folder`)) continue;
      const hints = [rec.hints_singles, rec.hints_level1, rec.hints_level2, rec.hints_level3, rec.hints_level4, rec.hints_guess];
      check(r[4] === rec.clues && JSON.stringify(r.slice(5, 11)) === JSON.stringify(hints) && r[11] === rec.attempts,
        `row ${order[i]}: clues, hints by level and attempts from its folder`, JSON.stringify(r));
      const diagonal = rec.switch.startsWith('/2');
      check(r[2] === (diagonal ? '斜めにも１～９が揃う問題' : '普通の問題') &&
        r[3] === (diagonal ? '難問３_２（超難問だが理詰めで解ける）' : '難問２（難問だが理詰めで解ける）'),
        `row ${order[i]}: type and level in the program's words`, `${r[2]} ${r[3]}`);
    }
    fs.mkdirSync(ARTIFACTS, { recursive: true });
    await page.screenshot({ path: path.join(ARTIFACTS, 'kzbatch_overview.png'), fullPage: true });

    // Every link opens its page, and the page finds its images beside it.
    const links = await page.$$eval('tbody a', (as) => as.map((a) => ({ text: a.textContent, href: a.href })));
    check(links.length === 12, 'a puzzle link and an answer link per row', `${links.length} links`);
    for (let i = 0; i < links.length; i++) {
      const link = links[i];
      await page.goto(index);
      await Promise.all([page.waitForNavigation(), page.locator('tbody a').nth(i).click()]);
      const url = page.url();
      const answer = link.text === '解答';
      const fields = await page.$$eval("input[name='nanN']", (xs) => xs.length);
      const images = await page.$$eval('img', (xs) => xs.map((x) => x.complete && x.naturalWidth > 0));
      check(url === link.href && url.endsWith(answer ? '/kz_k.htm' : '/kz.htm') && fields === 81 &&
        images.length > 0 && images.every((x) => x),
        `${order[Math.floor(i / 2)]} ${link.text}: opens ${path.basename(url)} with 81 fields and its images`,
        `${url} fields=${fields} images=${JSON.stringify(images)}`);
    }
    check(errors.length === 0, 'no script errors', errors.join('; '));
  } finally {
    if (browser) await browser.close();
    fs.rmSync(root, { recursive: true, force: true });
  }
}

run(main, 'overview', ARTIFACTS);
