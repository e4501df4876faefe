// The page in a real browser, checked against the command line: for each row of choices the
// page's file and drawing must be byte for byte what `kestrel` writes for the same designation
// and options, under the same default names. Run by run.sh, which sets KESTREL_BINARY,
// KESTREL_PAGE and KESTREL_CHROMIUM.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { startBrowser } from './browser.mjs';

const kestrel = process.env.KESTREL_BINARY;
const pagePath = process.env.KESTREL_PAGE;
const pageUrl = pathToFileURL(pagePath).href;
const scratch = mkdtempSync(join(tmpdir(), 'kestrel-web-test-'));

// ----- The command line

// The command line's option for each of the page's choices.
const cliOptions = {
  n: '--points',
  s: '--spacing',
  f: '--format',
  frame: '--frame',
  a: '--mean-line-a',
  upstream: '--upstream',
  downstream: '--downstream',
  mach: '--mach',
  te: '--te',
  chord: '--chord',
  rotate: '--rotate',
  pivot: '--pivot',
  offset: '--offset',
  units: '--units',
  'mesh-size': '--mesh-size',
  farfield: '--farfield',
  flap: '--flap',
  thickness: '--thickness',
  camber: '--camber',
  'thickness-scale': '--thickness-scale',
  'camber-scale': '--camber-scale',
  'te-gap': '--te-gap',
  'le-radius': '--le-radius',
};
// The operations, whose fields the page makes from the engine's option table.
const operations = ['flap', 'thickness', 'camber', 'thickness-scale', 'camber-scale', 'te-gap', 'le-radius'];
// The yes-or-no choices that are the command line's options without a value.
const cliFlags = {
  'farfield-box': '--farfield-box',
  'dxf-spline': '--dxf-spline',
  'scr-spline': '--scr-spline',
  'with-points': '--with-points',
};

// Text files the rows hand to both the page and the command line.
const inputFiles = {
  'stations.txt': '0\r\n0.02, 0.1 0.25\n0.5\t0.75\n0.9\n1\n',
  'bad-stations.txt': '0 0.5 half 1\n',
  'nose-stations.txt': '0.1 0.2 0.5 1\n',
  // Coordinate files: a Selig file with a comment and CR LF, a Lednicer file whose surfaces
  // hold different counts, and files that make no section.
  'section.txt': '# made by hand\r\nTEST 0010-LIKE\r\n1.0 0.00105\r\n0.8 0.0241\r\n0.5 0.0441\r\n0.3 0.0502\r\n' +
    '0.1 0.0468\r\n0.025 0.0272\r\n0.0 0.0\r\n0.025 -0.0272\r\n0.1 -0.0468\r\n0.3 -0.0502\r\n0.5 -0.0441\r\n' +
    '0.8 -0.0241\r\n1.0 -0.00105\r\n',
  'uneven.txt': 'LEDNICER TEST\n6. 5.\n\n0.0 0.0\n0.1 0.045\n0.3 0.06\n0.5 0.055\n0.8 0.03\n1.0 0.001\n\n' +
    '0.0 0.0\n0.2 -0.05\n0.5 -0.045\n0.8 -0.025\n1.0 -0.001\n',
  'not-a-number.txt': 'BAD\n1 0\n0.5 0.05\n0 0\n0.5 half\n1 0\n',
  'few.txt': 'FEW\n1 0\n0 0\n1 0\n',
  'nan.txt': 'X\n1 0\n0.5 nan\n0 0\n0.5 -0.05\n1 0\n',
};

/**
 * Runs kestrel for a designation and the page's choices in a folder of its own, with the
 * drawing too; returns the files it wrote by name, its status and its messages.
 */
function runKestrel(designationGiven, choices) {
  let designation = designationGiven;
  const folder = mkdtempSync(join(scratch, 'run-'));
  const args = ['--plot', '.'];
  for (const [key, value] of Object.entries(choices)) {
    if (key === 'redistribution') {
      if (value === 'no') args.push('--no-redistribution');
    } else if (key === 'epplerCases') {
      writeFileSync(join(folder, 'cases.txt'), value);
      args.push('--eppler-cases', 'cases.txt');
    } else if (key in cliFlags) {
      if (value === 'yes') args.push(cliFlags[key]);
    } else if (key === 'plotMeanLine') {
      args.push('--plot-mean-line');
    } else if (key === 'stations') {
      writeFileSync(join(folder, value), inputFiles[value]);
      args.push('--stations', value);
    } else if (key === 'file') {
      // The coordinate file stands for the designation.
      writeFileSync(join(folder, value), inputFiles[value]);
      designation = value;
    } else {
      assert.ok(cliOptions[key], 'no command-line option for ' + key);
      args.push(cliOptions[key], value);
    }
  }
  args.push('--', designation);
  const run = spawnSync(kestrel, args, { cwd: folder });
  const files = {};
  for (const name of readdirSync(folder)) {
    if (!(name in inputFiles) && name !== 'cases.txt') files[name] = readFileSync(join(folder, name));
  }
  return { status: run.status, stderr: run.stderr.toString(), files, args };
}

// The comparisons need kestrel's command line: a binary that only holds the dialogue reads
// its answers from the (empty) input and fails.
const cliMissing = spawnSync(kestrel, ['--version'], { input: '', timeout: 20000 }).status === 0
  ? false
  : kestrel + ' has no command line (--version fails): nothing to compare the page with';
const cliTest = (name, body) => test(name, { skip: cliMissing }, (t) => body(t));
// The measured properties and the drawing's mean line come with the json format.
const measuresMissing = cliMissing ||
  (spawnSync(kestrel, ['-f', 'json', '-o', '-', '--', '0012'], { timeout: 20000 }).status === 0
    ? false
    : kestrel + ' has no json format: no measured properties to compare the page with');
const measuresTest = (name, body) => test(name, { skip: measuresMissing }, body);

/** What the command line says about a refused run, without its "kestrel: " and help hint. */
// The page's engine (WebAssembly, with musl's sin, cos, atan, pow and log) and the program's
// (glibc's) round those functions differently in a double's last bit, so a file of double
// points (the textbook frame, a placed section) may differ from the command line's in its last
// digits: the same text around the numbers, each number within 1e-12 of the command line's
// (relatively), or one unit of its last decimal where that is coarser. A float section's files
// are the same bytes.
const kNumber = /-?\d+(?:\.\d*)?(?:[eE][-+]?\d+)?/g;

function assertSameNumbers(pageText, cliText, message) {
  if (pageText === cliText) return;
  assert.equal(pageText.replace(kNumber, '#'), cliText.replace(kNumber, '#'), message);
  const cliNumbers = cliText.match(kNumber);
  pageText.match(kNumber).forEach((text, i) => {
    const decimals = /[eE]/.test(text) ? 0 : (text.split('.')[1] || '').length;
    const unit = /[eE]/.test(text) ? 0 : 10 ** -decimals;
    const value = Number(text), expected = Number(cliNumbers[i]);
    assert.ok(Math.abs(value - expected) <= Math.max(1e-12 * Math.abs(expected), 1.0001 * unit),
              `${message}: ${text} against the command line's ${cliNumbers[i]}`);
  });
}

function refusal(stderr) {
  return stderr.replace(/^kestrel: /, '').replace(/Try 'kestrel --help' for the options\.\n$/, '').trimEnd();
}

// ----- The page

let browser;
let page;

before(async () => {
  browser = await startBrowser({ viewport: { width: 1280, height: 900 } });
  page = await browser.context.newPage();
  page.on('pageerror', (error) => assert.fail('page error: ' + error.message));
});

after(async () => {
  await browser?.close();
  rmSync(scratch, { recursive: true, force: true });
});

/** A fresh load of the page (a change of the fragment alone would not reload it). */
async function open(fragment = '') {
  await page.goto('about:blank');
  await page.goto(pageUrl + fragment);
  await page.waitForSelector('body[data-ready="true"]');
  await settled();
}

/** Waits for the engine's answer to the last change (a change marks the page busy at once). */
async function settled() {
  await page.waitForFunction(() => document.body.dataset.busy === 'false', null, { timeout: 120000 });
}

/** Types the designation, then sets each choice the way a user does. */
async function choose(designation, choices) {
  await page.fill('#designation', designation);
  for (const [key, value] of Object.entries(choices)) {
    switch (key) {
      case 'n': await page.fill('#points', value); break;
      case 's': await page.selectOption('#spacing', value); break;
      case 'f': await page.selectOption('#format', value); break;
      case 'frame': await page.selectOption('#frame', value); break;
      case 'a': await page.fill('#mean-line-a', value); break;
      case 'redistribution': await page.setChecked('#redistribution', value !== 'no'); break;
      case 'upstream': case 'downstream': case 'mach': await page.fill('#' + key, value); break;
      case 'epplerCases': await page.fill('#eppler-cases', value); break;
      case 'te': case 'chord': case 'rotate': case 'pivot': case 'offset': await page.fill('#' + key, value); break;
      case 'units': await page.selectOption('#units', value); break;
      case 'mesh-size': case 'farfield': await page.fill('#' + key, value); break;
      case 'farfield-box': case 'dxf-spline': case 'scr-spline': case 'with-points':
        await page.setChecked('#' + key, value === 'yes');
        break;
      case 'stations': {
        const file = join(scratch, value);
        writeFileSync(file, inputFiles[value]);
        await page.setInputFiles('#station-file', file);
        await page.waitForFunction((name) => document.getElementById('station-file-status').textContent.startsWith(name), value);
        break;
      }
      case 'file': await chooseCoordinateFile(value); break;
      default:
        assert.ok(operations.includes(key), 'no control for ' + key);
        if (!(await page.$eval('#operations', (group) => group.open))) await page.click('#operations summary');
        await page.fill('#' + key, value);
    }
  }
  await settled();
}

/** Chooses one of the input files as the section, as a user does with the file field. */
async function chooseCoordinateFile(name) {
  const file = join(scratch, name);
  writeFileSync(file, inputFiles[name]);
  await page.setInputFiles('#coordinate-file', file);
  await page.waitForFunction((name) => document.getElementById('coordinate-file-status').textContent.startsWith(name), name);
  await settled();
}

async function download(button) {
  await settled();
  const [file] = await Promise.all([page.waitForEvent('download'), page.click(button)]);
  return { name: file.suggestedFilename(), bytes: readFileSync(await file.path()) };
}

/** The outline's points as the page draws them, [[x, y], ...] as text. */
function outline() {
  return page.$eval('#outline', (polygon) => polygon.getAttribute('points').trim().split(/\s+/).map((pair) => pair.split(',')));
}

/**
 * The table's rows, [[number, x upper, y upper, x lower, y lower], ...] as text: the table lays
 * out only the rows in its window, so it is scrolled through from the top (or only its first
 * and last windows read, with `ends`).
 */
function tableRows(ends = false) {
  return page.evaluate(async (ends) => {
    const wrap = document.getElementById('table-wrap');
    const frames = () => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done)));
    const rows = new Map();
    const read = () => {
      for (const row of wrap.querySelectorAll('tbody tr:not(.spacer)')) rows.set(row.cells[0].textContent, [...row.cells].map((cell) => cell.textContent));
    };
    wrap.scrollTop = 0;
    await frames();
    read();
    while (wrap.scrollTop + wrap.clientHeight < wrap.scrollHeight - 1) {
      wrap.scrollTop = ends ? wrap.scrollHeight : wrap.scrollTop + wrap.clientHeight / 2;
      await frames();
      read();
    }
    wrap.scrollTop = 0;
    return [...rows.values()];
  }, ends);
}

// Answers to the Eppler questions: Mach 0.3; two angles, 0 and 4 degrees; moments printed;
// angles from the chord line; Cp; no plot; one Re and transition combination, printout option
// 1, Re 3 000 000, natural transition; a CD-CL plot; no flap.
const epplerAnswers = ['0.3', '2', '0', '4', 'Y', '1', '2', 'N', '1', '1', '3000000', '3', 'Y', 'N'];

// ----- Every family and format: the page's files are the command line's

const rows = [
  { designation: '2412', choices: { n: '61' } },
  { designation: '23112', choices: { f: 'ises', upstream: '3', downstream: '4.5', mach: '0.5' } },
  { designation: '0012-63', choices: { f: 'eppler', s: 'equal', n: '40' } },
  { designation: '23012-63', choices: { f: 'wibco', n: '60' } },
  { designation: '4412', choices: { f: 'eppler', n: '60', epplerCases: epplerAnswers.join('\n') + '\n' } },
  { designation: '16-212', choices: { f: 'loftsman', s: 'half-cosine-le', n: '41' } },
  { designation: '65(2)-415', choices: { f: 'vsaero', a: '0.5' } },
  { designation: '64A210', choices: { f: 'scr', frame: 'naca' } },
  { designation: 'biconvex:0.06', choices: { f: 'selig', s: 'half-cosine-te', n: '30' } },
  { designation: 'biconvex:6e-2', choices: { f: 'selig', n: '30' } },
  { designation: 'NACA 4415', choices: { frame: 'chord', redistribution: 'no' } },
  { designation: '63-012', choices: { f: 'selig', frame: 'naca' } },
  { designation: 'naca2412', choices: { f: 'selig', stations: 'stations.txt' } },
  { designation: '65-210', choices: { f: 'ises', n: '160' } },
  { designation: '2412', choices: { te: 'closed', chord: '2', rotate: '5', pivot: '0.3', offset: '0.1,-0.2', n: '40', f: 'selig' } },
  { designation: '23012', choices: { te: '0.004', frame: 'chord', rotate: '-3', f: 'vsaero' } },
  { designation: '2412', choices: { f: 'geo', n: '40', 'mesh-size': '0.02', farfield: '15', 'farfield-box': 'yes', units: 'mm' } },
  { designation: '0012-63', choices: { f: 'dxf', 'dxf-spline': 'yes', units: 'in' } },
  { designation: '16-212', choices: { f: 'scr', 'scr-spline': 'yes', n: '30' } },
  { designation: '65(2)-415', choices: { f: 'json', 'with-points': 'yes', n: '25' } },
  { designation: '64A210', choices: { f: 'csv', units: 'cm', n: '20' } },
  { designation: '2412', choices: { flap: '0.7,0.5t,10', n: '40' } },
  { designation: '4412', choices: { thickness: '0.15', 'camber-scale': '0.5', n: '30', f: 'lednicer' } },
  { designation: '0012', choices: { 'te-gap': '0.01,0.8', 'le-radius': '1.5,0.2', n: '30' } },
  { designation: '2412', choices: { camber: '0.03', 'thickness-scale': '1.2', frame: 'chord', n: '30' } },
  { designation: '', choices: { file: 'section.txt' } },
  { designation: '', choices: { file: 'section.txt', n: '40', f: 'lednicer' } },
  { designation: '', choices: { file: 'section.txt', s: 'equal', n: '30', 'thickness-scale': '1.2', chord: '2' } },
];

/** Whether the command line refused a run for a format or an option it does not have. */
function lacksFeature(run) {
  return run.status === 2 && /^kestrel: (unknown option |--format: )/.test(run.stderr);
}

describe('the page writes what the command line writes', () => {
  for (const { designation, choices } of rows) {
    cliTest(designation + ' ' + JSON.stringify(choices), async (t) => {
      const cli = runKestrel(designation, choices);
      // A row of a format or option newer than the binary (built from another branch).
      if (lacksFeature(cli)) return t.skip(cli.stderr.split('\n')[0]);
      assert.equal(cli.status, 0, cli.args.join(' ') + ': ' + cli.stderr);
      const perSurface = Number(/(\d+) points per surface/.exec(cli.stderr)[1]);

      await open();
      await choose(designation, choices);
      assert.equal(await page.textContent('#run-error'), '');
      assert.equal(await page.locator('.error:visible').count(), 0);

      const file = await download('#download');
      assert.ok(file.name in cli.files, file.name + ' is not among ' + Object.keys(cli.files));
      assert.ok(!file.name.endsWith('.svg'));
      assertSameNumbers(file.bytes.toString('latin1'), cli.files[file.name].toString('latin1'), file.name);
      const svg = await download('#download-svg');
      assert.ok(svg.name in cli.files && svg.name.endsWith('.svg'), svg.name);
      assert.equal(svg.bytes.toString('latin1'), cli.files[svg.name].toString('latin1'));

      // The drawing and the table show the same points: the outline runs from the upper
      // trailing edge over the nose (shared by both surfaces) to the lower trailing edge.
      const points = await outline();
      assert.equal(points.length, 2 * perSurface - 1);
      const table = await tableRows();
      assert.equal(table.length, perSurface);
      table.forEach(([index, xUpper, yUpper, xLower, yLower], i) => {
        assert.equal(index, String(i + 1));
        assert.deepEqual([xUpper, yUpper], points[perSurface - 1 - i]);
        if (i > 0) assert.deepEqual([xLower, yLower], points[perSurface - 1 + i]);
      });
      if (choices.f === 'selig') {
        // A Selig file lists the same points in the same order.
        const lines = file.bytes.toString('latin1').trimEnd().split('\n').slice(1);
        assert.deepEqual(lines.map((line) => line.trim().split(/\s+/)), points);
      }
    });
  }
});

describe('every format the page lists', () => {
  // The list comes from the engine, so a format new to the command line is compared here too.
  cliTest('downloads what the command line writes for it', async () => {
    await open('#2412&n=30');
    const formats = await page.$$eval('#format option', (options) => options.map((option) => option.value));
    assert.ok(formats.length >= 7, formats.join(', '));
    for (const format of formats) {
      await choose('2412', { f: format });
      assert.deepEqual(await page.locator('.error:visible').allTextContents(), [], format);
      const cli = runKestrel('2412', { f: format, n: '30' });
      assert.equal(cli.status, 0, cli.args.join(' ') + ': ' + cli.stderr);
      const file = await download('#download');
      assert.ok(file.name in cli.files, format + ': ' + file.name + ' is not among ' + Object.keys(cli.files));
      assertSameNumbers(file.bytes.toString('latin1'), cli.files[file.name].toString('latin1'),
                        format + ': the page\'s file against the command line\'s');
    }
  });
});

// ----- Refusals read as the command line's

/**
 * A refusal as the page shows it: the one-line reason beside the field, and the forms the field
 * takes, if the message lists them, as [form, meaning] pairs under a heading.
 */
function splitRefusal(message) {
  const [first, ...list] = message.split('\n');
  if (list.length === 0) return { reason: first, heading: '', forms: [] };
  const split = first.indexOf('; ');
  return {
    reason: first.slice(0, split),
    heading: first.slice(split + 2),
    // Two columns, the second starting where it does on the first line.
    forms: list.map((line) => {
      const column = /^\s*\S.*?\s{2,}/.exec(list[0])[0].length;
      return [line.slice(0, column).trim(), line.slice(column).trim()];
    }),
  };
}

async function shownRefusal(where) {
  const reason = (await page.textContent(where)).trimEnd();
  if (where !== '#designation-error' || !(await page.isVisible('#designation-forms'))) return { reason, heading: '', forms: [] };
  return page.$eval('#designation-forms', (details, reason) => ({
    reason,
    heading: details.querySelector('summary').textContent,
    forms: [...details.querySelectorAll('dt')].map((term) => [term.textContent, term.nextElementSibling.textContent]),
  }), reason);
}

/**
 * The command line's message as the page words it: each of its spellings of an option (the
 * keys of `spelt`) as the page's (the field's label, or a file's name alone).
 */
function asThePageSpellsIt(message, spelt = {}) {
  let text = message;
  for (const [cli, label] of Object.entries(spelt)) text = text.split(cli).join(label);
  return text;
}

const points = { '--points': 'Points per surface' };
const refused = [
  { designation: '2412x', choices: {}, where: '#designation-error' },
  { designation: '-12', choices: {}, where: '#designation-error' },
  { designation: 'biconvex:0.06x', choices: {}, where: '#designation-error' },
  { designation: '', choices: {}, where: '#designation-error' },
  { designation: '2412', choices: { n: '1' }, where: '#points-error', spelt: points },
  { designation: '2412', choices: { n: '1000001' }, where: '#points-error', spelt: points },
  { designation: '2412', choices: { f: 'ises', mach: '1' }, where: '#mach-error', spelt: { '--mach': 'ISES Mach number' } },
  { designation: '65-415', choices: { a: '1.5' }, where: '#mean-line-a-error', spelt: { '--mean-line-a': '6-series mean line a' } },
  { designation: '2412', choices: { stations: 'bad-stations.txt' }, where: '#station-file-error', spelt: { '--stations ': '' } },
  { designation: '2412', choices: { stations: 'nose-stations.txt' }, where: '#station-file-error', spelt: { '--stations ': '' } },
  { designation: '0012-67', choices: {}, where: '#designation-error' },
  { designation: '2412', choices: { f: 'eppler', n: '120' }, where: '#points-error',
    spelt: { ...points, '-f eppler': 'Format eppler', '-n 99': 'Points per surface 99' } },
  { designation: '2412', choices: { f: 'ises', upstream: '100' }, where: '#format-error' },
  { designation: '65-099', choices: {}, where: '#designation-error' },
  { designation: '2412', choices: { thickness: '0.6' }, where: '#thickness-error', spelt: { '--thickness': 'Thickness' } },
  { designation: '2412', choices: { 'te-gap': '0.6,0.8' }, where: '#te-gap-error', spelt: { '--te-gap': 'TE gap' } },
  // Refused by the operation itself, which names its option in its own words.
  { designation: '2412', choices: { flap: '0.7,0,90' }, where: '#flap-error', spelt: { '--flap': 'Flap' } },
];

describe('the designation field', () => {
  test('shows the examples of the command line\'s list of forms', async () => {
    await open('#2412');
    const forms = spawnSync(kestrel, ['--', 'x'], { encoding: 'utf8' }).stderr;
    const examples = (await page.textContent('#designation-help')).split(', ');
    assert.ok(examples.length >= 8, examples.join(', '));
    for (const example of examples) assert.ok(forms.includes(example + ' ') || forms.includes(example + ','), example);
  });
});

describe('a refused choice shows the command line\'s message', () => {
  for (const { designation, choices, where, spelt } of refused) {
    cliTest(JSON.stringify(designation) + ' ' + JSON.stringify(choices), async () => {
      const cli = runKestrel(designation, choices);
      assert.equal(cli.status, 2, cli.stderr);
      await open();
      await choose(designation, choices);
      assert.equal(await page.isVisible(where), true);
      assert.deepEqual(await shownRefusal(where), splitRefusal(asThePageSpellsIt(refusal(cli.stderr), spelt)));
      // Every message on the page names the fields, not the command line's options.
      for (const message of await page.locator('.error:visible').allTextContents()) {
        assert.doesNotMatch(message, /(^|[\s(])--?[a-z]/, message);
      }
      assert.equal(await page.isDisabled('#download'), true);
      assert.equal(await page.isDisabled('#download-svg'), true);
    });
  }
});

describe('the Eppler analysis cases', () => {
  test('one answer a line become the deck\'s cards after the coordinates', async () => {
    await open('#4412&f=eppler&n=20');
    const plain = (await download('#download')).bytes.toString('latin1');
    assert.ok(plain.endsWith('\r\nENDE\r\n'));
    await page.fill('#eppler-cases', epplerAnswers.join('\r\n'));
    await settled();
    const deck = (await download('#download')).bytes.toString('latin1');
    const cards = deck.slice(plain.length - 'ENDE\r\n'.length).split('\r\n');
    // floor(1000 M) in four positions; ALFA: moments 1, 1, angle code 3 (chord, Cp), the
    // count and floor(100 alpha) in five positions each.
    assert.equal(cards[0], 'MACH        300');
    assert.equal(cards[1], 'ALFA113  2    0  400');
    assert.match(cards[2], /^RE  1/);
    assert.deepEqual(cards.slice(3), ['CDCL', 'ENDE', '']);
  });

  test('too few or too many answers are refused with the reason', async () => {
    await open('#4412&f=eppler&n=20');
    await page.fill('#eppler-cases', epplerAnswers.slice(0, -1).join('\n'));
    await settled();
    assert.equal(await page.textContent('#run-error'), 'Eppler cases: the answers end before the questions do');
    assert.equal(await page.isDisabled('#download'), true);
    await page.fill('#eppler-cases', [...epplerAnswers, 'N'].join('\n'));
    await settled();
    assert.equal(await page.textContent('#run-error'), 'Eppler cases: 1 answers are left over after the last question');
    await page.fill('#eppler-cases', epplerAnswers.join('\n'));
    await settled();
    assert.equal(await page.isDisabled('#download'), false);
  });
});

// ----- The link

describe('the URL fragment', () => {
  test('follows the choices, the designation first, only what differs from the defaults', async () => {
    await open();
    await choose('16-212', { n: '41', s: 'half-cosine-le', f: 'ises', mach: '0.3', frame: 'chord', redistribution: 'no' });
    assert.equal(new URL(page.url()).hash, '#16-212&n=41&s=half-cosine-le&f=ises&frame=chord&redistribution=no&mach=0.3');
  });

  test('opens the section it names at once, as if chosen by hand', async () => {
    const fragment = '#65(2)-415&n=45&f=ises&frame=chord&a=0.6&redistribution=no&mach=0.4';
    const choices = { n: '45', f: 'ises', frame: 'chord', a: '0.6', redistribution: 'no', mach: '0.4' };
    await open(fragment);
    assert.equal(await page.inputValue('#designation'), '65(2)-415');
    assert.equal(await page.inputValue('#points'), '45');
    assert.equal(await page.inputValue('#format'), 'ises');
    assert.equal(await page.inputValue('#mean-line-a'), '0.6');
    assert.equal(await page.inputValue('#mach'), '0.4');
    assert.equal(await page.isChecked('#redistribution'), false);
    const restored = await download('#download');
    await open();
    await choose('65(2)-415', choices);
    const chosen = await download('#download');
    assert.equal(restored.name, chosen.name);
    assert.equal(restored.bytes.toString('latin1'), chosen.bytes.toString('latin1'));
    // A mean line a of 0.6 and no redistribution change the file: the link carried them.
    await choose('65(2)-415', { a: '', redistribution: 'yes' });
    assert.notEqual((await download('#download')).bytes.toString('latin1'), chosen.bytes.toString('latin1'));
    if (!cliMissing) {
      const cli = runKestrel('65(2)-415', choices);
      assert.equal(restored.bytes.toString('latin1'), cli.files[restored.name].toString('latin1'));
    }
  });

  cliTest('keeps the placement, named after the options, and a link reproduces it', async () => {
    const choices = { te: 'closed', chord: '2', rotate: '5', pivot: '0.3', offset: '0.1,-0.2' };
    await open();
    await choose('4412', choices);
    const fragment = '#4412&te=closed&chord=2&rotate=5&pivot=0.3&offset=0.1,-0.2';
    assert.equal(new URL(page.url()).hash, fragment);
    await open(fragment);
    for (const [key, value] of Object.entries(choices)) assert.equal(await page.inputValue('#' + key), value);
    const file = await download('#download');
    assert.ok(file.bytes.equals(runKestrel('4412', choices).files[file.name]));
    // Placed at a chord of 2, the drawing's scales are in the section's own units.
    const labels = await page.$$eval('#plot .scale-text text', (texts) => texts.map((text) => text.textContent));
    assert.ok(labels.includes('x') && labels.includes('y') && labels.includes('2'), labels.join(' '));
  });

  test('typed into the address bar, redraws the page', async () => {
    await open('#2412');
    await page.evaluate(() => { location.hash = '#0012&n=20'; });
    await page.waitForFunction(() => document.getElementById('designation').value === '0012');
    await settled();
    assert.equal((await outline()).length, 39);
  });
});

// ----- Drawing, keyboard, labels, narrow screens

describe('the drawing', () => {
  test('marks the points when they are few enough to see, not when they are many', async () => {
    await open('#2412&n=20');
    // One dot for each point: a line of no length in the markers' path.
    const dots = () => page.$$eval('#plot .marker', (paths) => paths.map((path) => path.getAttribute('d').match(/h0/g).length));
    assert.deepEqual(await dots(), [39]);
    await page.fill('#points', '400');
    await settled();
    assert.deepEqual(await dots(), []);
  });

  test('reads out x/c and y/c under the pointer', async () => {
    await open('#2412&n=30');
    const points = await outline();
    for (const index of [0, 29, 45]) {
      const [x, y] = points[index].map(Number);
      const at = await page.$eval('#outline', (polygon, [px, py]) => {
        const point = polygon.ownerSVGElement.createSVGPoint();
        point.x = px;
        point.y = py;
        const screen = point.matrixTransform(polygon.getScreenCTM());
        return { x: screen.x, y: screen.y };
      }, [x, y]);
      await page.mouse.move(at.x, at.y);
      const text = await page.textContent('#readout');
      const [, xRead, yRead] = /x\/c (-?[\d.]+), y\/c (-?[\d.]+)/.exec(text);
      // One screen pixel is about 1/800 of the chord here.
      assert.ok(Math.abs(Number(xRead) - x) < 0.003, text + ' for ' + points[index]);
      assert.ok(Math.abs(Number(yRead) - y) < 0.003, text + ' for ' + points[index]);
    }
    // The page as a user sees it, to be looked at.
    await page.screenshot({ path: join(dirname(pagePath), 'screenshot.png') });
  });
});

describe('the keyboard alone', () => {
  test('types a designation, steps through the points and downloads the file', async () => {
    await open('#2412&n=25');
    await page.keyboard.press('Tab');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'designation');
    await page.keyboard.press('Control+A');
    await page.keyboard.type('4415');
    await settled();
    let stepped = false;
    for (let presses = 0; presses < 40; ++presses) {
      await page.keyboard.press('Tab');
      const focused = await page.evaluate(() => document.activeElement.id);
      if (focused === 'plot') {
        await page.keyboard.press('ArrowRight');
        await page.keyboard.press('ArrowRight');
        const [x, y] = (await outline())[1];
        assert.equal(await page.textContent('#readout'), `point 2 of 49 (upper): x/c ${x}, y/c ${y}`);
        stepped = true;
      }
      if (focused === 'download') break;
    }
    assert.ok(stepped, 'the drawing takes the focus');
    const [file] = await Promise.all([page.waitForEvent('download'), page.keyboard.press('Enter')]);
    // The default format is the Selig file, which analysis and CAD programs take.
    assert.equal(file.suggestedFilename(), 'naca4415.dat');
    const bytes = readFileSync(await file.path()).toString('latin1');
    assert.match(bytes, /^NACA 4415\n/);
    if (!cliMissing) assert.equal(bytes, runKestrel('4415', { n: '25' }).files['naca4415.dat'].toString('latin1'));
  });

  test('every control has a label', async () => {
    await open();
    const unlabelled = await page.$$eval('input, select, textarea, button', (controls) =>
      controls.filter((c) => (c.labels ? c.labels.length === 0 : true) && c.textContent.trim() === '').map((c) => c.id));
    assert.deepEqual(unlabelled, []);
  });
});

describe('a phone\'s width', () => {
  test('needs no sideways scrolling and shows the drawing after the designation', async () => {
    await page.setViewportSize({ width: 375, height: 800 });
    try {
      await open('#64A210&n=40&f=ises');
      assert.ok(await page.evaluate(() => document.documentElement.scrollWidth <= 375));
      const field = await page.locator('#designation').boundingBox();
      const drawing = await page.locator('#plot').boundingBox();
      const stations = await page.locator('fieldset').first().boundingBox();
      assert.ok(field.y < drawing.y && drawing.y < stations.y);
      await page.screenshot({ path: join(dirname(pagePath), 'screenshot-phone.png'), fullPage: true });
    } finally {
      await page.setViewportSize({ width: 1280, height: 900 });
    }
  });

  test('at 360 pixels, shows the whole table without sideways scrolling', async () => {
    await page.setViewportSize({ width: 360, height: 740 });
    try {
      // Negative values in every column but the first: the widest numbers.
      await open('#2412&n=40&rotate=5');
      const wrap = await page.$eval('#coordinates .table-wrap', (element) => [element.scrollWidth, element.clientWidth]);
      assert.ok(wrap[0] <= wrap[1], 'the table is ' + wrap[0] + ' pixels wide in ' + wrap[1]);
      assert.ok(await page.evaluate(() => document.documentElement.scrollWidth <= 360));
    } finally {
      await page.setViewportSize({ width: 1280, height: 900 });
    }
  });
});

// ----- A million points: the engine works off the page's thread

describe('a million points per surface', () => {
  // A Selig file: the formats with fixed fields hold fewer points.
  cliTest('the page answers a click while it computes, and the download is the command line\'s', async () => {
    await open('#2412&n=20&f=selig');
    // Every click on the page notes how long it waited and whether the engine was at work.
    await page.evaluate(() => {
      window.clicks = [];
      document.addEventListener('click', (event) => {
        window.clicks.push({ waited: performance.now() - event.timeStamp, busy: document.body.dataset.busy });
      }, true);
    });
    await page.fill('#points', '1000000');
    await page.click('#mean-line');
    const [click] = await page.evaluate(() => window.clicks);
    assert.equal(click.busy, 'true', 'the click came after the computation');
    assert.ok(click.waited < 100, 'the click waited ' + click.waited + ' ms');
    await settled();
    assert.equal(await page.isChecked('#mean-line'), true);

    // Drawn and tabulated thinned, every point in the file.
    assert.equal((await outline()).length, 2 * 2000 - 1);
    assert.match(await page.textContent('#thinned'), /2000 of the 1000000 points per surface/);
    // The table's rows in view: a window's worth, not two thousand.
    assert.ok(await page.locator('#table tbody tr:not(.spacer)').count() < 100);
    const ends = await tableRows(true);
    assert.equal(ends[0][0], '1');
    assert.equal(ends.at(-1)[0], '1000000');
    const file = await download('#download');
    const cli = runKestrel('2412', { n: '1000000', f: 'selig' });
    assert.equal(cli.status, 0, cli.stderr);
    assert.equal(file.name, 'naca2412.dat');
    assertSameNumbers(file.bytes.toString('latin1'), cli.files['naca2412.dat'].toString('latin1'),
                      'the page\'s file against the command line\'s');
  });

  test('a change while the engine computes supersedes the computation: the last one wins', async () => {
    await open('#2412&n=20&f=selig');
    await page.fill('#points', '1000000');
    await page.fill('#designation', '0012');
    await page.fill('#points', '30');
    await settled();
    assert.equal(await page.textContent('#readout'), 'NACA 0012: 30 points per surface');
    assert.equal((await outline()).length, 59);
  });
});

// ----- Sections compared

/** The drawn sections: [{stroke, points}], the current section's first. */
function drawnOutlines() {
  return page.$$eval('#plot polygon.section', (polygons) => polygons.reverse().map((polygon) =>
    ({ stroke: polygon.getAttribute('stroke'), points: polygon.getAttribute('points'), current: polygon.id === 'outline' })));
}

function legend() {
  return page.$$eval('#legend li', (items) => items.map((item) => item.querySelector('span:nth-child(2)').textContent));
}

describe('the comparison', () => {
  test('adds sections, draws them together each in its colour, and the link reproduces it', async () => {
    await open('#2412&n=30');
    await page.click('#compare-add');
    await settled();
    await choose('0012-63', { n: '40', frame: 'chord' });
    await page.click('#compare-add');
    await settled();
    await choose('65(2)-415', {});
    assert.equal(new URL(page.url()).hash, '#65(2)-415&n=40&frame=chord&cmp=2412;n=30&cmp=0012-63;n=40;frame=chord');
    assert.deepEqual(await legend(), ['NACA 65(2)-415 (this section)', 'NACA 2412 (30 points)', 'NACA 0012-63 (40 points, frame=chord)']);
    const drawn = await drawnOutlines();
    assert.equal(drawn.length, 3);
    assert.equal(new Set(drawn.map(({ stroke }) => stroke)).size, 3);
    // One transform for all: the sections stand at the same scale, in their true proportions.
    assert.equal(await page.locator('#plot g[transform] polygon').count(), 3);

    // Each is drawn as it is drawn alone.
    const link = page.url();
    await open('#2412&n=30');
    assert.equal(drawn[1].points, (await drawnOutlines())[0].points);
    await open('#0012-63&n=40&frame=chord');
    assert.equal(drawn[2].points, (await drawnOutlines())[0].points);

    await page.goto('about:blank');
    await page.goto(link);
    await page.waitForSelector('body[data-ready="true"]');
    await settled();
    assert.deepEqual(await drawnOutlines(), drawn);

    await page.click('#legend li:nth-child(2) .remove');
    await settled();
    assert.equal(new URL(page.url()).hash, '#65(2)-415&n=40&frame=chord&cmp=0012-63;n=40;frame=chord');
    assert.deepEqual(await legend(), ['NACA 65(2)-415 (this section)', 'NACA 0012-63 (40 points, frame=chord)']);
    assert.equal((await drawnOutlines()).length, 2);
  });

  test('holds eight sections at most', async () => {
    const eight = ['0006', '0009', '0012', '0015', '0018', '0021', '0024', '2412'].map((d) => 'cmp=' + d + ';n=20').join('&');
    await open('#4412&n=20&' + eight);
    assert.equal((await drawnOutlines()).length, 9);
    assert.equal(await page.isDisabled('#compare-add'), true);
  });

  test('a section of the comparison the engine refuses is named with the reason', async () => {
    await open('#2412&n=20&cmp=2412x');
    const items = await page.$$eval('#legend li', (list) => list.map((item) => item.textContent));
    assert.match(items[1], /2412x: '2412x' is not a designation/);
    assert.equal((await drawnOutlines()).length, 1);
  });
});

// ----- The drawing's scales and the mean line

describe('the scales and the mean line', () => {
  test('a y scale stands beside the section; the mean line shows on request and in the link', async () => {
    await open('#4412&n=30');
    const labels = await page.$$eval('#plot .scale-text text', (texts) => texts.map((text) => text.textContent));
    for (const expected of ['0', '0.25', '1', 'x/c', 'y/c', '0.05']) assert.ok(labels.includes(expected), expected + ' in ' + labels);
    assert.equal(await page.locator('#mean-line-drawn').count(), 0);
    await page.check('#mean-line');
    assert.equal(new URL(page.url()).hash, '#4412&n=30&mean-line=yes');
    assert.equal(await page.locator('#mean-line-drawn').count(), 1);
    await open('#4412&n=30&mean-line=yes');
    assert.equal(await page.isChecked('#mean-line'), true);
    assert.equal(await page.locator('#mean-line-drawn').count(), 1);
  });

  measuresTest('the mean line is the engine\'s, and the drawing downloaded with it is the command line\'s', async () => {
    await open('#4412&n=30&mean-line=yes');
    const cli = runKestrel('4412', { n: '30', plotMeanLine: true });
    assert.equal(cli.status, 0, cli.stderr);
    const cliSvg = cli.files['naca4412.svg'].toString('latin1');
    const cliMean = /<polyline id="mean-line"[^>]* points="([^"]*)"/.exec(cliSvg)[1];
    assert.equal(await page.getAttribute('#mean-line-drawn', 'points'), cliMean);
    const svg = await download('#download-svg');
    assert.equal(svg.bytes.toString('latin1'), cliSvg);
  });
});

// ----- The properties of each section compared

describe('the properties', () => {
  measuresTest('of each section side by side are those of the json format', async () => {
    const sections = [['2412', { n: '60' }], ['0012-63', { n: '40' }], ['65(2)-415', { n: '100', frame: 'chord' }]];
    await open('#2412&n=60&cmp=0012-63;n=40&cmp=65(2)-415;frame=chord');
    const shown = await page.$$eval('#properties-table tbody tr', (rows) =>
      rows.map((row) => [row.dataset.key, [...row.cells].slice(1).map((cell) => cell.textContent)]));
    assert.deepEqual(shown.map(([key]) => key), ['thickness_ratio', 'thickness_position', 'max_camber', 'camber_position',
      'leading_edge_radius', 'trailing_edge_thickness', 'trailing_edge_angle_degrees', 'area']);
    sections.forEach(([designation, choices], column) => {
      const cli = runKestrel(designation, { ...choices, f: 'json' });
      assert.equal(cli.status, 0, cli.stderr);
      const name = Object.keys(cli.files).find((file) => file.endsWith('.json'));
      const { properties } = JSON.parse(cli.files[name].toString('utf8'));
      for (const [key, values] of shown) {
        assertSameNumbers(values[column], String(properties[key]), designation + ' ' + key);
      }
    });
    // The headings name the sections, the current one first.
    const headings = await page.$$eval('#properties-table thead th', (cells) => cells.map((cell) => cell.textContent));
    assert.deepEqual(headings, ['', 'NACA 2412', 'NACA 0012-63 (40 points)', 'NACA 65(2)-415 (100 points, frame=chord)']);
  });
});

// ----- The extruded solid

/** The facets of a binary STL: [[x0, y0, z0, x1, ...], ...], the corners of each. */
function stlFacets(bytes) {
  const view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
  const count = view.getUint32(80, true);
  assert.equal(bytes.length, 84 + 50 * count);
  return Array.from({ length: count }, (_, i) =>
    Array.from({ length: 9 }, (_, k) => view.getFloat32(84 + 50 * i + 12 + 4 * k, true)));
}

/** The volume the facets enclose, positive when they face outward. */
function signedVolume(facets) {
  let six = 0;
  for (const [ax, ay, az, bx, by, bz, cx, cy, cz] of facets) {
    six += ax * (by * cz - bz * cy) + ay * (bz * cx - bx * cz) + az * (bx * cy - by * cx);
  }
  return six / 6;
}

/** The directed edges used other than once, or whose reverse is not used once. */
function badEdges(facets) {
  const uses = new Map();
  const corner = (f, k) => f.slice(3 * k, 3 * k + 3).join(',');
  for (const f of facets) {
    for (let k = 0; k < 3; k++) {
      const edge = corner(f, k) + ' ' + corner(f, (k + 1) % 3);
      uses.set(edge, (uses.get(edge) || 0) + 1);
    }
  }
  return [...uses].filter(([edge, count]) => {
    const [from, to] = edge.split(' ');
    return count !== 1 || uses.get(to + ' ' + from) !== 1;
  }).length;
}

describe('the extruded STL', () => {
  measuresTest('is a closed solid of the section\'s area times the span', async () => {
    await open('#2412&n=30');
    const area = await page.$eval('#properties-table tr[data-key="area"] td:nth-child(2)',
      (cell) => Number(cell.title || cell.textContent));
    for (const span of ['1', '2.5']) {
      await page.fill('#stl-span', span);
      const stl = await download('#download-stl');
      assert.equal(stl.name, 'naca2412-extruded.stl');
      const facets = stlFacets(stl.bytes);
      // Two facets on each side of the outline (59 points: the trailing edge is open), 57 on
      // each end cap.
      assert.equal(facets.length, 4 * (2 * 30 - 1) - 4);
      assert.equal(badEdges(facets), 0);
      // The area is shown as the engine's float: its last bit bounds the difference.
      const volume = signedVolume(facets);
      assert.ok(Math.abs(volume - area * Number(span)) <= 3e-7 * area * Number(span),
        `volume ${volume}, area ${area} times span ${span}`);
    }
    assert.equal(await page.locator('#stl-error:visible').count(), 0);
  });

  test('refuses a span that is no length, beside the button', async () => {
    await open('#2412&n=30');
    await page.fill('#stl-span', '0');
    await page.click('#download-stl');
    await page.waitForSelector('#stl-error:visible');
    assert.equal(await page.textContent('#stl-error'), 'STL (extruded): the span must be a positive length');
    // The refusal goes once the span is changed, or the section it was of is changed.
    await page.fill('#stl-span', '2');
    await page.waitForSelector('#stl-error', { state: 'hidden' });
    await page.fill('#stl-span', '0');
    await page.click('#download-stl');
    await page.waitForSelector('#stl-error:visible');
    await page.fill('#designation', '0012');
    await page.waitForSelector('#stl-error', { state: 'hidden' });
  });
});

// ----- Addresses the page cannot follow

describe('an address value that is not valid', () => {
  // A value no field can hold leaves the section undrawn; a part that names no field is only
  // reported.
  for (const [fragment, where, reason, drawn] of [
    ['#2412&f=xyz', '#format-error', /^Format: 'xyz' is none of led, /, false],
    ['#2412&f=7', '#format-error', /^Format: '7' is none of led, /, false],
    ['#2412&s=5', '#spacing-error', /^Spacing: '5' is none of equal, /, false],
    ['#2412&frame=nasa', '#frame-error', /^Frame: 'nasa' is none of chord, naca$/, false],
    ['#2412&zz=1', '#run-error', /'zz=1', which the page does not know/, true],
  ]) {
    test(fragment + ' is refused beside its field', async () => {
      await open(fragment);
      assert.match(await page.textContent(where), reason);
      assert.equal(await page.isDisabled('#download'), !drawn);
      // The address keeps a value until its field is changed; a part that names none goes.
      assert.equal(new URL(page.url()).hash, drawn ? '#2412' : fragment);
    });
  }

  cliTest('n=abc is refused as the field refuses it', async () => {
    await open('#2412&n=abc');
    assert.equal(await page.textContent('#points-error'), asThePageSpellsIt(refusal(runKestrel('2412', { n: 'abc' }).stderr), points));
  });

  test('choosing a value in the field ends the refusal', async () => {
    await open('#2412&f=xyz&n=20');
    await page.selectOption('#format', 'ises');
    await settled();
    assert.equal(await page.isVisible('#format-error'), false);
    assert.equal(new URL(page.url()).hash, '#2412&n=20&f=ises');
    assert.equal(await page.isDisabled('#download'), false);
  });
});

// ----- What the page says while a section is refused, and what the legend counts

describe('a refused section', () => {
  for (const [fragment, field, value] of [
    ['#2412&n=30', '#designation', '2412x'],
    ['#2412&n=30', '#points', '1000001'],
    ['#2412&n=30&f=ises', '#mach', '1'],
  ]) {
    test(`${fragment} with ${field} ${value}: the download names no file`, async () => {
      await open(fragment);
      assert.match(await page.textContent('#download'), /naca2412\.\w+/);
      await page.fill(field, value);
      await settled();
      assert.equal(await page.isDisabled('#download'), true);
      assert.equal((await page.textContent('#download')).trim(), 'Download');
      await page.fill(field, field === '#designation' ? '4412' : '');
      await settled();
      assert.match(await page.textContent('#download'), field === '#designation' ? /naca4412\./ : /naca2412\./);
    });
  }

  test('an address value no field holds: the download names no file', async () => {
    await open('#2412&f=xyz');
    assert.equal((await page.textContent('#download')).trim(), 'Download');
  });
});

describe('the legend', () => {
  // Sections whose points differ from the count asked for or left to the default: the 6-series
  // in the textbook frame, a cambered section kept at its computational stations.
  for (const section of ['65-415;n=160', '2412;frame=chord;redistribution=no', '0012;n=26', '64A210']) {
    test(`names the points ${section} is drawn with`, async () => {
      await open('#0012&n=20&cmp=' + section);
      const [, compared] = await drawnOutlines();
      const drawn = (compared.points.trim().split(/\s+/).length + 1) / 2;
      const [, name] = await legend();
      const [, count] = /\((\d+) points/.exec(name) || [];
      assert.equal(Number(count), drawn, name);
      assert.doesNotMatch(name, /[(\s]n=/);
    });
  }
});

describe('the redistribution box', () => {
  test('stands in the chord frame, and in the textbook frame gives way to the reason', async () => {
    await open('#2412&frame=chord');
    assert.equal(await page.isVisible('#redistribution'), true);
    assert.equal(await page.isEnabled('#redistribution'), true);
    assert.equal(await page.isVisible('#redistribution-note'), false);
    await page.selectOption('#frame', 'naca');
    await settled();
    assert.equal(await page.isVisible('#redistribution'), false);
    assert.match(await page.textContent('#redistribution-note'), /^Redistribute the points: for the chord frame only; the textbook frame/);
  });

  test('a link of the textbook frame with the box unticked still opens the section', async () => {
    await open('#2412&frame=naca&redistribution=no&n=20');
    assert.equal(await page.isDisabled('#download'), false);
    assert.equal((await outline()).length, 39);
  });
});

// ----- Two widths

/** Runs the body at a viewport width, then goes back to the tests' own. */
async function atWidth(width, body) {
  await page.setViewportSize({ width, height: 900 });
  try {
    await body();
  } finally {
    await page.setViewportSize({ width: 1280, height: 900 });
  }
}

describe('the page at 1280 and 360 pixels', () => {
  for (const width of [1280, 360]) {
    test(`at ${width} pixels the drawing's scales are at least 10 pixels high`, () => atWidth(width, async () => {
      await open('#2412&n=30');
      const heights = await page.$$eval('#plot .scale-text text', (texts) => texts.map((text) => text.getBoundingClientRect().height));
      assert.ok(heights.length >= 6, heights.join(' '));
      for (const height of heights) assert.ok(height >= 10, 'a scale label ' + height + ' pixels high');
    }));
  }

  test('at 360 pixels the format stands right under the download, before the other fields', () => atWidth(360, async () => {
    await open('#2412&n=30');
    const download = await page.locator('#download').boundingBox();
    const format = await page.locator('#format').boundingBox();
    assert.ok(format.y > download.y, 'the format is above the download');
    for (const other of await page.locator('#controls > fieldset:not(#file-options), #operations').all()) {
      assert.ok(format.y < (await other.boundingBox()).y, 'a group of fields stands between the download and the format');
    }
  }));

  test('at 360 pixels two sections\' properties fit, clear of the table\'s edge', () => atWidth(360, async () => {
    await open('#2412&n=30&cmp=0012-63');
    const { wide, inside, rights, edge } = await page.$eval('#properties .table-wrap', (wrap) => ({
      wide: wrap.scrollWidth,
      inside: wrap.clientWidth,
      rights: [...wrap.querySelectorAll('td')].map((cell) => {
        const range = document.createRange();
        range.selectNodeContents(cell);
        return range.getBoundingClientRect().right;
      }),
      edge: wrap.getBoundingClientRect().right,
    }));
    assert.ok(wide <= inside, 'the table is ' + wide + ' pixels wide in ' + inside);
    for (const right of rights) assert.ok(right <= edge - 4, 'a value ends ' + (edge - right) + ' pixels from the edge');
  }));
});

// ----- The operations

describe('the operations', () => {
  test('have a field each, made from the engine\'s options and described as --help describes them, folded away', async () => {
    await open('#2412');
    assert.equal(await page.$eval('#operations', (group) => group.open), false);
    assert.equal(await page.isVisible('#flap'), false);
    // The help's lines wrapped, its blanks as one.
    const help = spawnSync(kestrel, ['--help', 'all'], { encoding: 'utf8' }).stdout.replace(/\s+/g, ' ');
    for (const name of operations) {
      const described = await page.textContent('#' + name + '-help');
      assert.ok(help.includes(described), name + ': ' + described);
    }
  });

  test('an address with an operation opens them, and the link reproduces the section', async () => {
    await open('#2412&n=30');
    await choose('2412', { flap: '0.75,0.5t,12', 'te-gap': '0.005,0.5' });
    const link = new URL(page.url()).hash;
    assert.equal(link, '#2412&n=30&flap=0.75,0.5t,12&te-gap=0.005,0.5');
    const drawn = await outline();
    await open(link);
    assert.equal(await page.$eval('#operations', (group) => group.open), true);
    assert.equal(await page.inputValue('#flap'), '0.75,0.5t,12');
    assert.deepEqual(await outline(), drawn);
  });
});

// ----- A coordinate file as the section

describe('a coordinate file', () => {
  cliTest('whose surfaces hold different counts is drawn and tabulated as the command line writes it', async () => {
    await open('#2412');
    await chooseCoordinateFile('uneven.txt');
    assert.equal(await page.textContent('#readout'), 'LEDNICER TEST: 6 and 5 points on the upper and lower surfaces');
    assert.equal((await outline()).length, 10);
    const table = await tableRows();
    assert.equal(table.length, 6);
    assert.deepEqual(table[5].slice(3), ['', '']);
    assert.equal(await page.isDisabled('#designation'), true);
    assert.match(await page.textContent('#redistribution-note'), /coordinate file's section keeps its own points/);
    const cli = runKestrel('', { file: 'uneven.txt' });
    assert.equal(cli.status, 0, cli.stderr);
    const file = await download('#download');
    assert.ok(file.bytes.equals(cli.files[file.name]), file.name);
  });

  for (const name of ['not-a-number.txt', 'few.txt', 'nan.txt']) {
    cliTest(`${name} is refused beside the file's field with the command line's reason`, async () => {
      const cli = runKestrel('', { file: name });
      assert.equal(cli.status, 1, cli.stderr);
      await open('#2412');
      await chooseCoordinateFile(name);
      assert.equal(await page.textContent('#coordinate-file-error'), refusal(cli.stderr));
      assert.equal(await page.isDisabled('#download'), true);
      assert.equal((await page.textContent('#download')).trim(), 'Download');
    });
  }

  test('dropped on the drawing becomes the section, as if chosen', async () => {
    await open('#2412');
    await chooseCoordinateFile('section.txt');
    const chosen = await outline();
    await open('#2412');
    await page.$eval('#plot', (plot, text) => {
      const files = new DataTransfer();
      files.items.add(new File([text], 'section.txt'));
      plot.dispatchEvent(new DragEvent('dragover', { dataTransfer: files, bubbles: true, cancelable: true }));
      plot.dispatchEvent(new DragEvent('drop', { dataTransfer: files, bubbles: true, cancelable: true }));
    }, inputFiles['section.txt']);
    await page.waitForFunction(() => document.getElementById('coordinate-file-status').textContent.startsWith('section.txt'));
    await settled();
    assert.deepEqual(await outline(), chosen);
  });

  test('is compared with built sections, and kept in the comparison when the designation is back', async () => {
    // No count asked for: the file keeps its own seven points a surface.
    await open('#0012&cmp=2412;n=20');
    await chooseCoordinateFile('section.txt');
    assert.deepEqual(await legend(), ['TEST 0010-LIKE (this section)', 'NACA 2412 (20 points)']);
    assert.equal((await drawnOutlines()).length, 2);
    const fileOutline = await outline();
    await page.click('#compare-add');
    await settled();
    await page.click('#coordinate-file-clear');
    await settled();
    assert.equal(await page.isDisabled('#designation'), false);
    assert.deepEqual(await legend(), ['NACA 0012 (this section)', 'NACA 2412 (20 points)', 'TEST 0010-LIKE (7 points)']);
    const drawn = await drawnOutlines();
    assert.equal(drawn[2].points.trim().split(/\s+/).length, fileOutline.length);
    // The file is the browser's: the link holds the built sections alone.
    assert.equal(new URL(page.url()).hash, '#0012&cmp=2412;n=20');
  });
});
