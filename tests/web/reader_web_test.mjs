// The web edition in headless Chromium, from a copy of its static folder on
// a server of its own: the screens of a tour through the issue, each equal
// to screen-preview's dump of its file, text and colours; the keys of the
// old keyboard; a save offered as a download with the export's bytes; the
// ways out and starting again.
//
//   node tests/web/reader_web_test.mjs BUILD_DIR SITE_DIR
//
// BUILD_DIR holds the native screen-preview. Prints "ok"/"not ok" a check
// and ends with "N passed, N failed".
import { execFileSync } from 'node:child_process';
import { cpSync, existsSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { launch, poll, screen_cells, screen_rows, serve, sleep } from './lib.mjs';

const [build_dir, site_dir] = process.argv.slice(2);
if (!build_dir || !site_dir) {
  console.error('usage: reader_web_test.mjs BUILD_DIR SITE_DIR');
  process.exit(2);
}
const source = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const issue = path.join(source, 'content/issue');
const scratch = mkdtempSync(path.join(tmpdir(), 'qp-web.'));
const downloads = path.join(scratch, 'downloads');

// The VGA's colours by the console's numbers, as the old screen showed them.
const VGA = ['#000000', '#0000aa', '#00aa00', '#00aaaa', '#aa0000', '#aa00aa', '#aa5500',
  '#aaaaaa', '#555555', '#5555ff', '#55ff55', '#55ffff', '#ff5555', '#ff55ff', '#ffff55',
  '#ffffff'];
const PAGER_LINE =
    '\n   <D>Pgdown  <U>PgUp  <B>Begin  <L>Last Page   <ESC>Quit this article';

let passed = 0;
let failed = 0;
async function check(name, test) {
  let why = '';
  try {
    why = (await test()) || '';
  } catch (error) {
    why = String(error && error.message || error);
  }
  if (why) {
    failed++;
    console.log(`not ok - ${name}`);
    console.error('  ' + why.split('\n').join('\n  '));
  } else {
    passed++;
    console.log(`ok - ${name}`);
  }
}

// ---- what the screens should be ------------------------------------------------

const preview = (mode, file) =>
  execFileSync(path.join(build_dir, 'screen-preview'), [mode, file], {encoding: 'utf8'})
      .split('\n').slice(0, 25);

// A Screen as the reader shows it on a fresh console: its rows and attributes.
function expected(file) {
  return {
    rows: preview('--dump', file).map((row) => row.replace(/ +$/, '')),
    attrs: preview('--dump-attr', file)
        .map((row) => Array.from({length: 80}, (_, i) => parseInt(row.substr(2 * i, 2), 16))),
  };
}

// An article page under the pager line, as the pager shows it.
function expected_page(file) {
  const composed = path.join(scratch, path.basename(file));
  writeFileSync(composed, Buffer.concat([Buffer.from('\x1b[2J'), readFileSync(file),
                                         Buffer.from('\n' + PAGER_LINE)]));
  return expected(composed);
}

const screen = (relative) => expected(path.join(issue, relative));

// ---- what the page shows ----------------------------------------------------------

function differences(want, got) {
  const lines = [];
  for (let y = 0; y < 25; y++)
    if (want[y] !== got[y]) lines.push(`row ${y + 1}: want ${JSON.stringify(want[y])}`,
                                       `        got  ${JSON.stringify(got[y])}`);
  return lines.join('\n');
}

// Waits until the page shows `want` (rows), up to five seconds.
async function shows(page, want, timeout = 5000) {
  let got;
  await poll(async () => {
    got = await screen_rows(page);
    return differences(want.rows, got) === '';
  }, timeout);
  return differences(want.rows, got);
}

// Every cell in the colours of its attribute byte: the background always,
// the foreground and blinking where something is drawn.
async function colours_match(page, want) {
  const cells = await screen_cells(page);
  const wrong = [];
  for (let y = 0; y < 25; y++) {
    for (let x = 0; x < 80; x++) {
      const attr = want.attrs[y][x];
      const cell = cells[y][x];
      const drawn = cell.ch !== ' ' && cell.ch !== '\u00a0';
      const fg = VGA[attr & 15], bg = VGA[(attr >> 4) & 7], blink = (attr & 0x80) !== 0;
      if (cell.bg !== bg || (drawn && (cell.fg !== fg || cell.blink !== blink)))
        wrong.push(`(${x + 1},${y + 1}) '${cell.ch}': want ${fg} on ${bg}${blink ? ' blinking' : ''}` +
                   `, got ${cell.fg} on ${cell.bg}${cell.blink ? ' blinking' : ''}`);
    }
  }
  return wrong.slice(0, 8).join('\n');
}

async function screen_is(page, want) {
  return (await shows(page, want)) || (await colours_match(page, want));
}

async function row_has(page, text, timeout = 5000) {
  let rows;
  const found = await poll(async () => {
    rows = await screen_rows(page);
    return rows.some((row) => row.includes(text));
  }, timeout);
  return found ? '' : `no row holds ${JSON.stringify(text)}:\n${rows.join('\n')}`;
}

// The cell at column x, row y (from 1) in these VGA colours.
async function cell_is(page, x, y, ch, fg, bg) {
  const cell = (await screen_cells(page))[y - 1][x - 1];
  if (cell.ch === ch && cell.fg === VGA[fg] && cell.bg === VGA[bg]) return '';
  return `(${x},${y}): want '${ch}' ${VGA[fg]} on ${VGA[bg]}, got '${cell.ch}' ${cell.fg} on ${cell.bg}`;
}

// The first cell of the first place `text` is shown is in these VGA colours.
async function colours_at_text(page, text, fg, bg) {
  const rows = await screen_rows(page);
  const y = rows.findIndex((row) => row.includes(text));
  if (y < 0) return `no row holds ${JSON.stringify(text)}`;
  return cell_is(page, rows[y].indexOf(text) + 1, y + 1, text[0], fg, bg);
}

const blink_covers = (page) => page.evaluate(() => document.querySelectorAll('.blink-cover').length);
const offered_downloads = (page) => page.evaluate(() => window.quillpost.downloads);

// What saving gives for these page files, from the export's own model.
function export_of(files) {
  return execFileSync('python3', [path.join(source, 'tests/e2e/export_expected.py'), ...files]);
}

// Downloads the browser has finished, by the name it gave them.
const finished_downloads = new Set();
function follow_downloads(cdp) {
  const names = new Map();
  cdp.on('Browser.downloadWillBegin', (event) => names.set(event.guid, event.suggestedFilename));
  cdp.on('Browser.downloadProgress', (event) => {
    if (event.state === 'completed') finished_downloads.add(names.get(event.guid));
  });
}

async function downloaded(name, timeout = 5000) {
  const done = await poll(() => finished_downloads.has(name), timeout);
  return done ? readFileSync(path.join(downloads, name)) : null;
}

// ---- the tour --------------------------------------------------------------------

// Served from a copy of the folder: it holds all it needs.
const site = path.join(scratch, 'site');
cpSync(site_dir, site, {recursive: true});
const server = await serve(site);
const browser = await launch();
const started = Date.now();
try {
  const page = await browser.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  await page.setViewport({width: 1280, height: 800});
  const cdp = await page.createCDPSession();
  follow_downloads(cdp);
  await cdp.send('Browser.setDownloadBehavior',
                 {behavior: 'allow', downloadPath: downloads, eventsEnabled: true});
  await page.goto(server.url, {waitUntil: 'load'});
  const key = (name) => page.keyboard.press(name);

  await check('the first opening screen', () => screen_is(page, screen('opening-1.ans')));
  await key('F5');
  await check('an extended key ends it: the second opening screen',
              () => screen_is(page, screen('opening-2.ans')));
  await key('x');
  const page_one = screen('page-one.ans');
  await check('PageOne, text and colours', () => screen_is(page, page_one));
  await check('known cells of PageOne: "F1" yellow, "for help" brown, the frame light blue',
              async () => (await row_has(page, 'F1 for help')) ||
                          (await cell_is(page, 35, 7, 'F', 14, 0)) ||
                          (await cell_is(page, 38, 7, 'f', 6, 0)) ||
                          (await cell_is(page, 4, 8, '╔', 9, 0)));
  await check('nothing blinks on PageOne: no blink covers',
              async () => (await blink_covers(page)) === 0 ? '' : 'blink covers on PageOne');

  await key('F1');
  await check('F1 shows the PageOne help', () => row_has(page, 'Welcome To Quillpost Magazine'));
  await key('z');
  await check('a key puts PageOne back whole', () => screen_is(page, page_one));
  for (const name of ['ArrowUp', 'ArrowLeft', 'Escape', 'Home', 'Enter', '9']) await key(name);
  await sleep(300);
  await check('arrows, ESC and keys without meaning change nothing on PageOne',
              () => screen_is(page, page_one));

  await key('e');
  await check("E opens the Editors' Corner menu", () => screen_is(page, screen('e/menu.ans')));
  await key('a');
  const pages = ['e/a-01.ans', 'e/a-02.ans', 'e/a-03.ans'].map((file) => path.join(issue, file));
  await check('A opens the article: page 1 under the pager line',
              () => screen_is(page, expected_page(pages[0])));
  await key('d');
  await check('D gives page 2', () => screen_is(page, expected_page(pages[1])));
  await key('PageDown');
  await check('PgDn gives page 3', () => screen_is(page, expected_page(pages[2])));
  await key('PageUp');
  await check('PgUp gives page 2 again', () => screen_is(page, expected_page(pages[1])));
  await key('F1');
  await check('F1 in the article shows the article help, black on cyan',
              async () => (await row_has(page, 'F2')) ||
                          (await colours_at_text(page, 'F2', 0, 3)));
  await key('z');
  await check('a key takes the help away', () => screen_is(page, expected_page(pages[1])));

  await key('F2');
  await check('F2 asks for a file name in the red-framed grey popup',
              async () => (await row_has(page, 'Save this article as :')) ||
                          (await cell_is(page, 12, 5, ' ', 7, 4)) ||
                          (await cell_is(page, 20, 8, 'S', 0, 7)));
  await page.keyboard.type('saved.txt');
  await key('Enter');
  await check('after the save, page 1 again', () => screen_is(page, expected_page(pages[0])));
  await check('the save is downloaded as saved.txt, byte for byte the export',
              async () => {
                const got = await downloaded('saved.txt');
                if (!got) return 'no download named saved.txt';
                const want = export_of(pages);
                return got.equals(want) ? '' : `${got.length} bytes, not the export's ${want.length}`;
              });
  await check('one download for one save', async () => {
    const names = await offered_downloads(page);
    return names.length === 1 && names[0] === 'saved.txt' ? '' : JSON.stringify(names);
  });

  await key('Escape');
  await check('ESC leaves the article for its menu', () => screen_is(page, screen('e/menu.ans')));
  await key('r');
  await check('R returns to PageOne', () => screen_is(page, page_one));
  await key('b');
  await check('B opens the ads', () => screen_is(page, screen('b/menu.ans')));
  await key('f');
  const blinking = screen('b/f.ans');
  await check('F shows an ad with blinking text', () => screen_is(page, blinking));
  await check('each run of blinking text has a cover in its background', async () => {
    const covers = await page.evaluate(() => Array.from(
        document.querySelectorAll('.blink-cover'),
        (cover) => ({bg: getComputedStyle(cover).backgroundColor, animated: getComputedStyle(cover).animationName})));
    if (covers.length === 0) return 'no blink covers';
    const rgb = (hex) => `rgb(${[1, 3, 5].map((i) => parseInt(hex.substr(i, 2), 16)).join(', ')})`;
    const backgrounds = new Set();
    blinking.attrs.forEach((row) => row.forEach((attr) => {
      if (attr & 0x80) backgrounds.add(rgb(VGA[(attr >> 4) & 7]));
    }));
    const wrong = covers.filter((cover) => !backgrounds.has(cover.bg) || cover.animated !== 'blink-cover');
    return wrong.length ? JSON.stringify(wrong) : '';
  });
  await key('z');
  await check('a key returns to the ads', () => screen_is(page, screen('b/menu.ans')));
  await check('and the covers go with the blinking text',
              async () => (await blink_covers(page)) === 0 ? '' : 'blink covers left over');
  await key('Escape');
  await check('ESC returns to PageOne', () => screen_is(page, page_one));
  await key('q');
  await check('Q shows the first closing screen', () => screen_is(page, screen('closing-1.ans')));
  await key('1');
  await check('then the second', () => screen_is(page, screen('closing-2.ans')));
  await key('2');
  await check('then the last', () => screen_is(page, screen('closing-3.ans')));
  await key('3');
  await check('a key ends the reader, the last screen left on show', async () => {
    await page.waitForFunction(() => window.quillpost.ended, {timeout: 5000});
    return screen_is(page, screen('closing-3.ans'));
  });
  await page.mouse.click(640, 400);
  await check('a click starts it again', () => screen_is(page, screen('opening-1.ans')));
  await key('x');
  await key('x');
  await check('PageOne again', () => screen_is(page, page_one));
  await key('i');
  await check('I ends at once, PageOne left on show', async () => {
    await page.waitForFunction(() => window.quillpost.ended, {timeout: 5000});
    return screen_is(page, page_one);
  });
  await key('x');
  await check('a key starts it again', () => screen_is(page, screen('opening-1.ans')));
  await check('no script errors', () => errors.join('\n'));

  const minimal = await browser.newPage();
  await minimal.goto(server.url + '?arg=/0', {waitUntil: 'load'});
  await check('?arg=/0 starts in minimal mode at PageOne', () => screen_is(minimal, page_one));
  await minimal.keyboard.press('F1');
  await sleep(300);
  await check('F1 does nothing in minimal mode', () => screen_is(minimal, page_one));
  await minimal.keyboard.press('q');
  await check('Q there shows only the last closing screen',
              () => screen_is(minimal, screen('closing-3.ans')));
} finally {
  await browser.close();
  await server.close();
  rmSync(scratch, {recursive: true, force: true});
}
console.log(`web tour: ${((Date.now() - started) / 1000).toFixed(1)} s`);
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed === 0 ? 0 : 1);
