// What the web edition's test, its benchmark and its screenshot tool share: a
// static server for the site on 127.0.0.1, headless Chromium, reading the
// page's screen, and waiting for it.
import { createRequire } from 'node:module';
import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const require = createRequire(path.join(here, '../../web/package.json'));
const puppeteer = require('puppeteer-core');

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript',
  '.css': 'text/css',
  '.wasm': 'application/wasm',
};

// Serves the files of `dir` as any static host would, on a free port of
// 127.0.0.1; resolves to {url, close}.
export function serve(dir) {
  const server = createServer(async (request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://host').pathname);
    const file = path.join(dir, name.endsWith('/') ? name + 'index.html' : name);
    if (!file.startsWith(dir + path.sep)) return response.writeHead(403).end();
    try {
      const body = await readFile(file);
      response.writeHead(200, {'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream'});
      response.end(body);
    } catch {
      response.writeHead(404).end();
    }
  });
  return new Promise((resolve) => {
    server.listen(0, '127.0.0.1', () => resolve({
      url: `http://127.0.0.1:${server.address().port}/`,
      close: () => new Promise((done) => server.close(done)),
    }));
  });
}

// Debian's Chromium, headless; CHROMIUM names another. WebGL comes from
// the software renderer, as on a machine without a GPU. The browser makes
// no connections of its own: the test needs none, and a closed network
// refuses them.
export function launch() {
  return puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    args: [
      '--no-sandbox', '--enable-unsafe-swiftshader', '--window-size=1280,800',
      '--disable-background-networking', '--disable-component-update', '--disable-sync',
      '--disable-quic', '--no-first-run',
    ],
  });
}

// The 25 rows the widget shows, without trailing spaces, as screen-preview
// --dump prints them.
export function screen_rows(page) {
  return page.evaluate(() => {
    const buffer = window.quillpost.term.buffer.active;
    const rows = [];
    for (let y = 0; y < 25; y++)
      rows.push(buffer.getLine(buffer.viewportY + y).translateToString(false).replace(/ +$/, ''));
    return rows;
  });
}

// Each cell as shown: its text, its colours as #rrggbb and whether it blinks.
export function screen_cells(page) {
  return page.evaluate(() => {
    const {term, palette} = window.quillpost;
    const theme = term.options.theme;
    const colour = (palette_index, is_default, is_palette, fallback) =>
        is_default ? fallback : is_palette && palette_index >= 16 ? palette[palette_index - 16] : null;
    const buffer = term.buffer.active;
    const rows = [];
    for (let y = 0; y < 25; y++) {
      const line = buffer.getLine(buffer.viewportY + y);
      const cells = [];
      for (let x = 0; x < 80; x++) {
        const cell = line.getCell(x);
        cells.push({
          ch: cell.getChars() || ' ',
          fg: colour(cell.getFgColor(), cell.isFgDefault(), cell.isFgPalette(), theme.foreground),
          bg: colour(cell.getBgColor(), cell.isBgDefault(), cell.isBgPalette(), theme.background),
          blink: cell.isBlink() !== 0,
        });
      }
      rows.push(cells);
    }
    return rows;
  });
}

export const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Calls `test` every 50 ms until it gives something true, for up to
// timeout_ms (at least once); resolves to its last result.
export async function poll(test, timeout_ms) {
  const end = Date.now() + timeout_ms;
  let result;
  do {
    result = await test();
    if (result) return result;
    await sleep(50);
  } while (Date.now() < end);
  return result;
}
