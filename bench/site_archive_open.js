// Opens DIR/archive.html of a kzsite site in Debian's chromium five times
// and prints each load's navigation timing (start to the end of the load
// event) and the median, in milliseconds.
'use strict';

const path = require('path');
const { pathToFileURL } = require('url');
const { launch } = require(path.join(__dirname, '..', 'tests', 'browser', 'harness.js'));

async function main() {
  const dir = process.argv[2];
  const b = await launch({ width: 1280, height: 900 });
  const times = [];
  try {
    for (let i = 0; i < 5; i++) {
      const page = await b.context.newPage();
      await page.goto(pathToFileURL(path.join(dir, 'archive.html')).href, { waitUntil: 'load' });
      const t = await page.evaluate(() => {
        const n = performance.getEntriesByType('navigation')[0];
        return [n.loadEventEnd - n.startTime, document.querySelectorAll('table a').length];
      });
      times.push(t[0]);
      console.log(`load ${i + 1}: ${t[0].toFixed(1)} ms, ${t[1]} links`);
      await page.close();
    }
  } finally {
    await b.close();
  }
  times.sort((a, b) => a - b);
  console.log(`median: ${times[2].toFixed(1)} ms`);
}

main().catch((e) => { console.error(e); process.exitCode = 1; });
