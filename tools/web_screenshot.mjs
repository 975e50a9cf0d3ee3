// A picture of PageOne in the web edition, as headless Chromium draws it.
//
//   node tools/web_screenshot.mjs build-web/site docs/web-pageone.png
import path from 'node:path';
import { launch, poll, serve, screen_rows, sleep } from '../tests/web/lib.mjs';

const [site = 'build-web/site', out = 'docs/web-pageone.png'] = process.argv.slice(2);
const server = await serve(path.resolve(site));
const browser = await launch();
try {
  const page = await browser.newPage();
  await page.setViewport({width: 1000, height: 560});
  await page.goto(server.url, {waitUntil: 'load'});
  await page.waitForFunction(() => window.quillpost && window.quillpost.frames > 0);
  // Past the two opening screens.
  await page.keyboard.press('x');
  await page.keyboard.press('x');
  const page_one = async () =>
    (await screen_rows(page)).some((row) => row.includes('Press a highlighted letter'));
  if (!(await poll(page_one, 5000))) throw new Error('PageOne did not show');
  await sleep(300);  // the frame drawn
  await page.screenshot({path: out});
  console.log(`wrote ${out}`);
} finally {
  await browser.close();
  await server.close();
}
