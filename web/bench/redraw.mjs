// Benchmark: how long the page takes from a change of the designation to the redrawn section,
// at 160 points per surface, in headless Chromium, measured in the page with the Performance
// API; and the size of the one-file page. Not a test: it prints figures and checks nothing.
// Usage: node bench/redraw.mjs [PAGE] [ROUNDS]   (PAGE defaults to ../build-web/index.html)
import { statSync } from 'node:fs';
import { resolve } from 'node:path';
import { pathToFileURL } from 'node:url';
import { startBrowser } from '../test/browser.mjs';

const pagePath = resolve(process.argv[2] || new URL('../../build-web/index.html', import.meta.url).pathname);
const rounds = Number(process.argv[3] || 200);
// Every family, so the figure is no one family's.
const designations = ['2412', '23012', '0012-63', '23012-63', '16-212', '65-212', '64A210', 'biconvex:0.06'];

const browser = await startBrowser({ viewport: { width: 1280, height: 900 } });
try {
  const page = await browser.context.newPage();
  await page.goto(pathToFileURL(pagePath).href + '#2412&n=160');
  await page.waitForSelector('body[data-ready="true"]');

  const samples = await page.evaluate(async ({ designations, rounds }) => {
    const field = document.getElementById('designation');
    const nextFrame = () => new Promise((done) => requestAnimationFrame(() => setTimeout(done, 0)));
    const results = { drawn: [], laidOut: [], painted: [] };
    for (let round = -20; round < rounds; ++round) {  // 20 rounds to warm up first
      field.value = designations[(round + 20) % designations.length];
      performance.mark('change');
      // The page redraws in its input handler: the engine, the SVG and the table.
      field.dispatchEvent(new Event('input', { bubbles: true }));
      performance.mark('drawn');
      // Style and layout of the new drawing and table, without waiting for the next frame.
      document.getElementById('coordinates').getBoundingClientRect();
      performance.mark('laid out');
      await nextFrame();
      performance.mark('painted');
      const drawn = performance.measure('drawn', 'change', 'drawn').duration;
      const laidOut = performance.measure('laid out', 'change', 'laid out').duration;
      const painted = performance.measure('painted', 'change', 'painted').duration;
      if (round >= 0) {
        results.drawn.push(drawn);
        results.laidOut.push(laidOut);
        results.painted.push(painted);
      }
      performance.clearMarks();
      performance.clearMeasures();
    }
    const svgPoints = document.querySelector('#outline').getAttribute('points').trim().split(/\s+/).length;
    return { ...results, svgPoints };
  }, { designations, rounds });

  const stats = (values) => {
    const sorted = [...values].sort((a, b) => a - b);
    const at = (q) => sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
    return `median ${at(0.5).toFixed(2)} ms, p90 ${at(0.9).toFixed(2)} ms, min ${sorted[0].toFixed(2)} ms`;
  };
  console.log(`${rounds} designation changes at 160 points per surface (${samples.svgPoints} outline points), ${await browser.context.browser()?.version() ?? 'Chromium'}`);
  console.log(`  change -> engine run, SVG and table in the page: ${stats(samples.drawn)}`);
  console.log(`  change -> the same, laid out:                   ${stats(samples.laidOut)}`);
  console.log(`  change -> next frame (redrawn on screen):       ${stats(samples.painted)}`);
  const size = statSync(pagePath).size;
  console.log(`index.html: ${size} bytes (${(size / 1024).toFixed(1)} KiB)`);
} finally {
  await browser.close();
}
