#!/usr/bin/env node
// Opens kzprint's SVG grids in a real headless Chromium and compares each
// with the same grid on the PDF's page, rendered by pdftoppm: the ten lines
// each way at the same places (as shares of the grid's side, the box lines
// and the frame the thick ones), and the digits in the same cells with about
// the same ink.  A puzzle and an answer of an ordinary and of a diagonal
// puzzle are compared; screenshots are kept.
//
//   node print_svg_test.js --kzprint PATH --kzbatch PATH --print-layout PATH [--artifacts DIR]
'use strict';

const { execFileSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { option, check, launch, run } = require('./harness');

const KZPRINT = option('kzprint');
const KZBATCH = option('kzbatch');
const PRINT_LAYOUT = option('print-layout');
const ARTIFACTS = option('artifacts', path.resolve(__dirname, '../../test-artifacts'));
const SIDE = 560;  // pixels of the grid in both renderings
const SVG_GRID_MM = 90, SVG_MARGIN_MM = 2;

// Grey values of a rendered grid, one byte a pixel, row by row.
function analyse(grey, width, x0, y0, side) {
  const at = (x, y) => grey[Math.round(y) * width + Math.round(x)];
  const cell = side / 9;
  const runs = (values) => {
    const out = [];
    let start = -1;
    values.concat([255]).forEach((v, i) => {
      if (v < 128 && start < 0) start = i;
      if (v >= 128 && start >= 0) {
        out.push({ centre: (start + i - 1) / 2, width: i - start });
        start = -1;
      }
    });
    return out;
  };
  const across = [], down = [];
  for (let i = -6; i < side + 6; i++) {
    across.push(at(x0 + i, y0 + 0.08 * cell));
    down.push(at(x0 + 0.08 * cell, y0 + i));
  }
  const lines = [runs(across), runs(down)].map((rs) => rs.map((r) => ({ at: (r.centre - 6) / side, width: r.width })));
  // Dark pixels inside each cell, away from its lines.
  const ink = [];
  for (let k = 0; k < 81; k++) {
    let n = 0;
    const cx = x0 + (k % 9) * cell, cy = y0 + Math.floor(k / 9) * cell;
    for (let y = cy + 0.2 * cell; y < cy + 0.8 * cell; y++) {
      for (let x = cx + 0.2 * cell; x < cx + 0.8 * cell; x++) n += at(x, y) < 128 ? 1 : 0;
    }
    ink.push(n);
  }
  return { lines, ink };
}

function correlation(a, b) {
  const mean = (v) => v.reduce((s, x) => s + x, 0) / v.length;
  const ma = mean(a), mb = mean(b);
  let sab = 0, saa = 0, sbb = 0;
  a.forEach((x, i) => {
    sab += (x - ma) * (b[i] - mb);
    saa += (x - ma) ** 2;
    sbb += (b[i] - mb) ** 2;
  });
  return sab / Math.sqrt(saa * sbb);
}

function pdf_grid(pdf, grid) {
  // Rendered so that the grid is SIDE pixels wide, cropped to it with a margin.
  const dpi = (SIDE / grid.side) * 72;
  const scale = dpi / 72;
  const margin = 10;
  const x = Math.round(grid.x * scale) - margin, y = Math.round(grid.y * scale) - margin;
  const out = execFileSync('pdftoppm', ['-r', String(dpi), '-gray', '-f', String(grid.page), '-l', String(grid.page),
    '-x', String(x), '-y', String(y), '-W', String(SIDE + 2 * margin), '-H', String(SIDE + 2 * margin), pdf]);
  const header = /^P5\s+(\d+)\s+(\d+)\s+(\d+)\s/.exec(out.toString('latin1', 0, 40));
  const width = Number(header[1]);
  const pixels = out.subarray(header[0].length);
  return analyse(pixels, width, grid.x * scale - x, grid.y * scale - y, SIDE);
}

async function svg_grid(context, file, shot) {
  const page = await context.newPage();
  const image = Math.round(SIDE * (SVG_GRID_MM + 2 * SVG_MARGIN_MM) / SVG_GRID_MM);
  await page.setViewportSize({ width: image, height: image });
  await page.goto('file://' + file);
  await page.screenshot({ path: shot });
  // The SVG drawn into a canvas of the same size, read back as grey values.
  const grey = await page.evaluate(async ([url, size]) => {
    const img = new Image();  // an HTML image, though the page is the SVG document
    img.src = url;
    await img.decode();
    const canvas = document.createElementNS('http://www.w3.org/1999/xhtml', 'canvas');
    canvas.width = size;
    canvas.height = size;
    const ctx = canvas.getContext('2d');
    ctx.fillStyle = '#fff';
    ctx.fillRect(0, 0, size, size);
    ctx.drawImage(img, 0, 0, size, size);
    const data = ctx.getImageData(0, 0, size, size).data;
    const out = [];
    for (let i = 0; i < data.length; i += 4) out.push(Math.round((data[i] + data[i + 1] + data[i + 2]) / 3));
    return out;
  }, ['file://' + file, image]);
  await page.close();
  const margin = image * SVG_MARGIN_MM / (SVG_GRID_MM + 2 * SVG_MARGIN_MM);
  return analyse(grey, image, margin, margin, SIDE);
}

async function main() {
  for (const [name, value] of [['kzprint', KZPRINT], ['kzbatch', KZBATCH], ['print-layout', PRINT_LAYOUT]]) {
    if (!value || !fs.existsSync(value)) throw new Error(`give the ${name} binary with --${name} PATH`);
  }
  const root = fs.realpathSync(fs.mkdtempSync(path.join(os.tmpdir(), 'kz-print-svg-')));
  fs.mkdirSync(ARTIFACTS, { recursive: true });
  let browser;
  try {
    const batch = path.join(root, 'batch');
    execFileSync(KZBATCH, ['-q', '/12', '--count', '1', '--out', batch]);
    execFileSync(KZBATCH, ['-q', '/24', '--count', '1', '--out', batch]);
    const pdf = path.join(root, 'book.pdf');
    const svg = path.join(root, 'svg');
    execFileSync(KZPRINT, ['--svg', svg, '-o', pdf, batch]);
    const layout = execFileSync(PRINT_LAYOUT, ['a4', '4', '2', 'end']).toString().trim().split('\n').slice(1)
      .map((l) => l.split(' '))
      .map((f) => ({ page: Number(f[0]), puzzle: Number(f[1]), answer: f[2] === 'answer', x: Number(f[3]),
        y: Number(f[4]), side: Number(f[5]) }));

    browser = await launch({ width: 800, height: 800 }, ['--allow-file-access-from-files']);
    for (const grid of layout) {
      const name = `${grid.puzzle}${grid.answer ? '-answer' : ''}`;
      const what = `${name}.svg (${grid.puzzle === 1 ? 'ordinary' : 'diagonal'})`;
      const a = await svg_grid(browser.context, path.join(svg, `${name}.svg`),
        path.join(ARTIFACTS, `print-svg-${name}.png`));
      const b = pdf_grid(pdf, grid);
      for (const axis of [0, 1]) {
        const [sa, sb] = [a.lines[axis], b.lines[axis]];
        // Every box line and frame line wider than every cell line.
        const thick = (ls) => {
          const heavy = ls.filter((l, i) => i % 3 === 0).map((l) => l.width);
          const light = ls.filter((l, i) => i % 3 !== 0).map((l) => l.width);
          return [Math.min(...heavy) > Math.max(...light)];
        };
        check(sa.length === 10 && sb.length === 10 &&
              sa.every((l, i) => Math.abs(l.at - sb[i].at) < 0.006 && Math.abs(l.at - i / 9) < 0.006),
        `${what}: ten lines ${axis ? 'down' : 'across'} at the PDF grid's places`,
        JSON.stringify({ svg: sa, pdf: sb }));
        check(thick(sa).every(Boolean) && thick(sb).every(Boolean),
          `${what}: the box lines and the frame are the thick ones in both, ${axis ? "down" : "across"}`,
          JSON.stringify({ svg: sa.map((l) => l.width), pdf: sb.map((l) => l.width) }));
      }
      const inked = (ink) => ink.map((n) => n > 20);
      check(inked(a.ink).join() === inked(b.ink).join(), `${what}: digits in the same cells as in the PDF`);
      check(!grid.answer || inked(a.ink).every(Boolean), `${what}: an answer fills every cell`);
      const r = correlation(a.ink, b.ink);
      check(r > 0.95, `${what}: the digits' ink matches the PDF's cell by cell (r = ${r.toFixed(3)})`);
    }
  } finally {
    if (browser) await browser.close();
    fs.rmSync(root, { recursive: true, force: true });
  }
}

run(main, 'print_svg_test', ARTIFACTS);
