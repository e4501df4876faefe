// Benchmark: in headless Chromium, how long the page takes from a change of the designation to
// the redrawn section at 160 points per surface (the engine in its worker, the drawing and the
// table), the time to the first drawing at 1,000,000 points per surface with the most memory
// the page's tab held meanwhile, and the size of the one-file page. Not a test:
// it prints figures and checks nothing.
// Usage: node bench/redraw.mjs [PAGE] [ROUNDS]   (PAGE defaults to ../build-web/index.html)
import { readdirSync, readFileSync, statSync } from 'node:fs';
import { resolve } from 'node:path';
import { pathToFileURL } from 'node:url';
import { startBrowser } from '../test/browser.mjs';

const pagePath = resolve(process.argv[2] || new URL('../../build-web/index.html', import.meta.url).pathname);
const rounds = Number(process.argv[3] || 200);
// Every family, so the figure is no one family's.
const designations = ['2412', '23012', '0012-63', '23012-63', '16-212', '65-212', '64A210', 'biconvex:0.06'];

/**
 * Resident memory in bytes of this browser's largest renderer process: the page's tab, which
 * runs its workers too (the others hold blank pages and the browser's own).
 */
function rendererMemory(profile) {
  let bytes = 0;
  for (const pid of readdirSync('/proc').filter((name) => /^\d+$/.test(name))) {
    try {
      const command = readFileSync(`/proc/${pid}/cmdline`, 'latin1');
      if (!command.includes(profile) || !command.includes('--type=renderer')) continue;
      const rss = /VmRSS:\s+(\d+) kB/.exec(readFileSync(`/proc/${pid}/status`, 'latin1'));
      if (rss) bytes = Math.max(bytes, Number(rss[1]) * 1024);
    } catch {
      // The process ended while it was being read.
    }
  }
  return bytes;
}

const stats = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const at = (q) => sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
  return `median ${at(0.5).toFixed(2)} ms, p90 ${at(0.9).toFixed(2)} ms, min ${sorted[0].toFixed(2)} ms`;
};

const browser = await startBrowser({ viewport: { width: 1280, height: 900 } });
try {
  const page = await browser.context.newPage();
  await page.goto(pathToFileURL(pagePath).href + '#2412&n=160');
  await page.waitForSelector('body[data-ready="true"]');

  const samples = await page.evaluate(async ({ designations, rounds }) => {
    const field = document.getElementById('designation');
    const drawn = () => new Promise((done) => {
      if (document.body.dataset.busy === 'false') return done();
      new MutationObserver((_, observer) => {
        if (document.body.dataset.busy === 'false') observer.disconnect(), done();
      }).observe(document.body, { attributes: true });
    });
    const nextFrame = () => new Promise((done) => requestAnimationFrame(() => setTimeout(done, 0)));
    const results = { drawn: [], painted: [] };
    for (let round = -20; round < rounds; ++round) {  // 20 rounds to warm up first
      field.value = designations[(round + 20) % designations.length];
      const start = performance.now();
      field.dispatchEvent(new Event('input', { bubbles: true }));
      await drawn();
      // Style and layout of the new drawing and table.
      document.getElementById('coordinates').getBoundingClientRect();
      const laidOut = performance.now();
      await nextFrame();
      const painted = performance.now();
      if (round >= 0) {
        results.drawn.push(laidOut - start);
        results.painted.push(painted - start);
      }
    }
    return results;
  }, { designations, rounds });
  console.log(`${rounds} designation changes at 160 points per surface, Chromium ${browser.context.browser()?.version() ?? ''}`);
  console.log(`  change -> engine (worker), drawing and table laid out: ${stats(samples.drawn)}`);
  console.log(`  change -> next frame (redrawn on screen):               ${stats(samples.painted)}`);

  // A million points per surface: the time to the first drawing, and the memory meanwhile.
  for (let run = 0; run < 3; ++run) {
    await page.goto('about:blank');
    // A Selig file: the formats with fixed fields hold fewer points.
    await page.goto(pathToFileURL(pagePath).href + '#2412&n=20&f=selig');
    await page.waitForSelector('body[data-ready="true"]');
    let peak = rendererMemory(browser.profile);
    const sampler = setInterval(() => { peak = Math.max(peak, rendererMemory(browser.profile)); }, 20);
    const start = Date.now();
    await page.fill('#points', '1000000');
    await page.waitForFunction(() => document.body.dataset.busy === 'false', null, { timeout: 300000, polling: 10 });
    const first = Date.now() - start;
    // The download held as a Blob, the page at rest.
    await new Promise((done) => setTimeout(done, 500));
    clearInterval(sampler);
    peak = Math.max(peak, rendererMemory(browser.profile));
    console.log(`1,000,000 points per surface: first drawing after ${first} ms, the tab's memory at most ${(peak / 2 ** 20).toFixed(0)} MiB`);
  }

  const size = statSync(pagePath).size;
  console.log(`index.html: ${size} bytes (${(size / 1024).toFixed(1)} KiB)`);
} finally {
  await browser.close();
}
