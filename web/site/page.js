// The page around the reader: the terminal widget, the keys it sends, the
// frames the reader writes to it, downloads of saved articles, blinking,
// and the size of the screen in the window.
'use strict';

(function () {
  const COLUMNS = 80;
  const ROWS = 25;
  // The VGA's sixteen colours, in the console's order (blue before red).
  const VGA = ['#000000', '#0000aa', '#00aa00', '#00aaaa', '#aa0000', '#aa00aa', '#aa5500',
    '#aaaaaa', '#555555', '#5555ff', '#55ff55', '#55ffff', '#ff5555', '#ff55ff', '#ffff55',
    '#ffffff'];
  // Where the reader's capability set puts them in the 256-colour palette.
  const VGA_PALETTE = [16, 19, 34, 37, 124, 127, 130, 248, 240, 63, 83, 87, 203, 207, 227, 231];
  const BLINK_PERIOD_MS = 457;

  // xterm's 256 colours above the first 16, with the VGA's in their places.
  function extended_palette() {
    const hex = (n) => n.toString(16).padStart(2, '0');
    const colours = [];
    const steps = [0, 95, 135, 175, 215, 255];
    for (let i = 16; i < 232; i++) {
      const n = i - 16;
      colours.push('#' + hex(steps[Math.floor(n / 36)]) + hex(steps[Math.floor(n / 6) % 6]) +
                   hex(steps[n % 6]));
    }
    for (let i = 232; i < 256; i++) colours.push('#' + hex(8 + 10 * (i - 232)).repeat(3));
    VGA_PALETTE.forEach((index, colour) => { colours[index - 16] = VGA[colour]; });
    return colours;
  }

  const palette = extended_palette();
  const term = new Terminal({
    cols: COLUMNS,
    rows: ROWS,
    scrollback: 0,
    fontFamily: '"DejaVu Sans Mono", "Liberation Mono", Menlo, Consolas, monospace',
    fontSize: 16,
    lineHeight: 1,
    letterSpacing: 0,
    cursorStyle: 'underline',
    cursorInactiveStyle: 'underline',
    cursorBlink: true,
    customGlyphs: true,
    drawBoldTextInBrightColors: false,
    minimumContrastRatio: 1,
    allowProposedApi: true,
    theme: {
      background: VGA[0],
      foreground: VGA[7],
      cursor: VGA[7],
      cursorAccent: VGA[0],
      extendedAnsi: palette,
    },
  });
  term.open(document.getElementById('screen'));
  // The GPU renderer draws box drawing and blocks itself, so that they join
  // without gaps at any size; without WebGL the widget's own renderer draws.
  try {
    const webgl = new WebglAddon.WebglAddon();
    webgl.onContextLoss(() => webgl.dispose());
    term.loadAddon(webgl);
  } catch (error) {
    console.warn('WebGL unavailable, drawing without it:', error);
  }

  const status = document.getElementById('status');
  const encoder = new TextEncoder();
  const page = {
    term,
    first_frame_ms: null,  // performance.now() when the first frame was drawn
    frames: 0,             // frames written and drawn
    ended: false,          // the reader has ended and waits to start again
    downloads: [],         // names offered as downloads, in order
    palette,
  };
  window.quillpost = page;

  // Keys: what an xterm sends for each key, one key event (or paste) a chunk.
  const input = [];
  let wake_input = null;
  let wake_restart = null;
  term.onData((data) => {
    if (wake_restart) return wake_restart();
    input.push(encoder.encode(data));
    if (wake_input) wake_input();
  });
  document.addEventListener('click', () => {
    term.focus();
    if (wake_restart) wake_restart();
  });

  // One chunk, or as much of it as `room` takes.
  function take_input(room) {
    if (input.length === 0) return new Uint8Array(0);
    const chunk = input[0];
    if (chunk.length <= room) return input.shift();
    input[0] = chunk.subarray(room);
    return chunk.subarray(0, room);
  }

  // Blinking cells get a cover in their background, all in step.
  let blink_key = '';
  let covers = [];
  function update_blink() {
    const buffer = term.buffer.active;
    const runs = [];
    for (let y = 0; y < ROWS; y++) {
      const line = buffer.getLine(buffer.viewportY + y);
      let run = null;
      for (let x = 0; x < COLUMNS; x++) {
        const cell = line.getCell(x);
        const blinks = cell.isBlink() && cell.getChars().trim() !== '';
        const bg = cell.isBgPalette() ? palette[cell.getBgColor() - 16] : VGA[0];
        if (blinks && run && run.bg === bg && run.x + run.width === x) {
          run.width++;
        } else if (blinks) {
          run = {y, x, width: 1, bg};
          runs.push(run);
        }
      }
    }
    const key = JSON.stringify(runs);
    if (key === blink_key) return;
    blink_key = key;
    covers.forEach((cover) => cover.marker.dispose());
    covers = [];
    const cursor_line = buffer.baseY + buffer.cursorY;
    const phase = -(performance.now() % BLINK_PERIOD_MS);
    for (const run of runs) {
      const marker = term.registerMarker(buffer.baseY + run.y - cursor_line);
      const decoration = term.registerDecoration({marker, x: run.x, width: run.width, layer: 'top'});
      if (!decoration) continue;
      decoration.onRender((element) => {
        element.classList.add('blink-cover');
        element.style.backgroundColor = run.bg;
        element.style.animationDelay = phase + 'ms';
      });
      covers.push({marker, decoration});
    }
  }

  // The largest whole font size at which the 80x25 cells fit the window,
  // above the status line.
  function fit() {
    const screen = term.element.querySelector('.xterm-screen');
    const room_w = window.innerWidth;
    const room_h = window.innerHeight - status.offsetHeight;
    for (let tries = 0; tries < 4; tries++) {
      const size = term.options.fontSize;
      const box = screen.getBoundingClientRect();
      const scale = Math.min(room_w / box.width, room_h / box.height);
      const next = Math.max(4, Math.floor(size * scale));
      if (next === size) break;
      term.options.fontSize = next;
    }
    // Rounding of cells can still overflow by a pixel: step down until it fits.
    while (term.options.fontSize > 4) {
      const box = screen.getBoundingClientRect();
      if (box.width <= room_w && box.height <= room_h) break;
      term.options.fontSize -= 1;
    }
  }
  window.addEventListener('resize', fit);
  fit();
  term.focus();

  createQuillpost({
    arguments: new URLSearchParams(location.search).getAll('arg'),
    // The frame diff's bytes for the next frame.
    qpWrite(bytes) {
      term.write(bytes, () => {
        update_blink();
        requestAnimationFrame(() => {
          page.frames++;
          if (page.first_frame_ms === null) page.first_frame_ms = performance.now();
        });
      });
    },
    async qpNextInput(room) {
      while (input.length === 0) await new Promise((resolve) => { wake_input = resolve; });
      wake_input = null;
      return take_input(room);
    },
    qpTakeInput: take_input,
    // A saved article, under the name the user typed; the browser makes the
    // name safe for its download folder.
    qpOffer(name, bytes) {
      const url = URL.createObjectURL(new Blob([bytes], {type: 'application/octet-stream'}));
      const link = document.createElement('a');
      link.href = url;
      link.download = name;
      document.body.append(link);
      link.click();
      link.remove();
      setTimeout(() => URL.revokeObjectURL(url), 60000);
      page.downloads.push(name);
      status.textContent = 'Saved as ' + name + ' (downloaded)';
    },
    // The reader has ended; its last screen stays.
    qpEnded() {
      page.ended = true;
      input.length = 0;
      status.textContent = 'The reader has ended. Press a key or click to read again.';
      return new Promise((resolve) => {
        wake_restart = () => {
          wake_restart = null;
          page.ended = false;
          status.textContent = '';
          resolve();
        };
      });
    },
  });
})();
