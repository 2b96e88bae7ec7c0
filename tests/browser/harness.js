// What the browser tests share: their command-line options, the checks and
// their summary, and Debian's chromium started headless with a fresh profile.
'use strict';

const { chromium } = require('playwright-core');
const { execSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');

function option(name, fallback) {
  const i = process.argv.indexOf(`--${name}`);
  if (i >= 0 && i + 1 < process.argv.length) return process.argv[i + 1];
  return fallback;
}

const counts = { passed: 0, failed: 0 };

function check(ok, what, detail) {
  if (ok) {
    counts.passed++;
    console.log(`  ok    ${what}`);
  } else {
    counts.failed++;
    console.log(`  FAIL  ${what}${detail === undefined ? '' : `\n        ${detail}`}`);
  }
  return ok;
}

// The chromium on PATH (never a downloaded browser), headless, in a new
// empty profile that close() removes again.  Flags keep it off the network.
async function launch(viewport, extra_args = [], context_options = {}) {
  let browser_path;
  try {
    browser_path = execSync('command -v chromium', { shell: '/bin/sh' }).toString().trim();
  } catch {
    throw new Error('chromium is not on PATH (Debian package "chromium")');
  }
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'kz-chromium-profile-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: browser_path,
    headless: true,
    viewport,
    ...context_options,
    args: ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
      '--disable-component-update', '--disable-sync', ...extra_args],
  });
  return {
    context,
    async close() {
      await context.close();
      fs.rmSync(profile, { recursive: true, force: true });
    },
  };
}

// Runs the test's main function, counts an exception as a failed check, and
// prints the one-line summary; the exit status says whether all passed.
function run(main, name, artifacts) {
  main()
    .catch((e) => {
      counts.failed++;
      console.log(`  FAIL  ${e && e.stack ? e.stack : e}`);
    })
    .finally(() => {
      console.log(`${name}: ${counts.passed} passed, ${counts.failed} failed; screenshots in ${artifacts}`);
      process.exitCode = counts.failed === 0 ? 0 : 1;
    });
}

module.exports = { option, check, launch, run };
