// The web edition's weight and start: the size of each file of the site, raw
// and gzipped, and how long after navigation starts the first frame is
// drawn in headless Chromium (median of RUNS fresh page loads, no cache).
//
//   node bench/web_first_frame.mjs build-web/site [RUNS]
import { readdirSync, readFileSync } from 'node:fs';
import path from 'node:path';
import { gzipSync } from 'node:zlib';
import { launch, serve } from '../tests/web/lib.mjs';

const site = path.resolve(process.argv[2] || 'build-web/site');
const runs = Number(process.argv[3] || 10);

const kb = (bytes) => (bytes / 1024).toFixed(1).padStart(7) + ' KB';
let raw = 0, packed = 0;
console.log('file                   raw        gzip -9');
for (const name of readdirSync(site).sort()) {
  const bytes = readFileSync(path.join(site, name));
  const gz = gzipSync(bytes, {level: 9}).length;
  raw += bytes.length;
  packed += gz;
  console.log(`${name.padEnd(18)} ${kb(bytes.length)} ${kb(gz)}`);
}
console.log(`${'all'.padEnd(18)} ${kb(raw)} ${kb(packed)}`);

const server = await serve(site);
const browser = await launch();
const times = [];
try {
  for (let run = 0; run < runs; run++) {
    const page = await browser.newPage();
    await page.setCacheEnabled(false);
    await page.goto(server.url, {waitUntil: 'load'});
    await page.waitForFunction(() => window.quillpost && window.quillpost.first_frame_ms !== null,
                               {timeout: 10000});
    times.push(await page.evaluate(() => window.quillpost.first_frame_ms));
    await page.close();
  }
} finally {
  await browser.close();
  await server.close();
}
times.sort((a, b) => a - b);
const median = times[Math.floor(times.length / 2)];
console.log(`first frame: median ${median.toFixed(0)} ms after navigation start ` +
            `(fastest ${times[0].toFixed(0)}, slowest ${times[times.length - 1].toFixed(0)}, ${runs} loads)`);
