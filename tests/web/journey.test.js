// The whole try-out in a real browser: the tap-to-start page, home, shelf, a volume downloaded
// over fetch, its game played to the end popup, a coloured picture saved (a browser download),
// then a reload without sound (the intro ends by itself): the volume is still installed and the
// sound setting kept (the data folder lives in IndexedDB). Screenshots at 1024×768
// and 1920×1080 go to $TOBARIN_WEB_SHOTS (default build-web/shots).
'use strict';

const assert = require('node:assert/strict');
const fs = require('fs');
const path = require('path');
const {test} = require('node:test');
const {PageApp, launch, root, startWebServe} = require('./page');

const site = process.env.TOBARIN_WEB_SITE || path.join(root, 'build-web', 'site');
const shots = process.env.TOBARIN_WEB_SHOTS || path.join(root, 'build-web', 'shots');
const book = 'Page_0/Items/Book_10';

// From the page's first paint to the home: the start page's button, tapped with a finger, then
// the intro skipped with a tap, or (soundless) its sound stopped as a browser that does not
// allow it yet leaves it, and the intro (3 s) left to end by itself.
async function startToHome(page, app, shotName, {soundless = false} = {}) {
  await page.waitForSelector('#start.ready', {timeout: 120000});
  await page.tap('#start-button');
  await app.untilScene('vemo_b_kor_Intro', 60);
  const sound = await page.evaluate(() => Module.tobarinSoundStates());
  if (soundless) {
    await page.evaluate(() => Promise.all(window.tobarinTestSound.map((context) => context.suspend())));
    await app.untilScene('vemo_b_kor_Home', 12);
  } else {
    await app.tap('Touch');
  }
  await app.untilScene('vemo_b_kor_Home', 60);
  await page.waitForTimeout(500);
  await page.screenshot({path: path.join(shots, shotName)});
  return sound;
}

async function toShelf(page, app, shotName) {
  await app.tap('Shelf_Btn');
  await app.untilScene('vemo_b_kor_Main', 60);
  await page.waitForTimeout(700);
  await page.screenshot({path: path.join(shots, shotName)});
}

// Every sound context the page makes, for the test to stop.
function trackSound() {
  const NativeAudioContext = window.AudioContext;
  window.tobarinTestSound = [];
  window.AudioContext = function (...args) {
    const context = new NativeAudioContext(...args);
    window.tobarinTestSound.push(context);
    return context;
  };
  window.AudioContext.prototype = NativeAudioContext.prototype;
}

// The page's frames: every animation-frame callback (the app's frame: input, update, drawing
// calls) timed on the page's thread, and the intervals between frames.
function timeFrames() {
  const nativeFrame = window.requestAnimationFrame.bind(window);
  window.tobarinTestFrame = nativeFrame;
  window.tobarinFrameWork = [];
  window.requestAnimationFrame = (callback) => nativeFrame((t) => {
    const start = performance.now();
    callback(t);
    window.tobarinFrameWork.push(performance.now() - start);
  });
}

// Over `seconds`: the app's work per frame and the interval between frames (ms: mean, 95th percentile).
async function frameTimes(page, seconds) {
  return page.evaluate((s) => new Promise((resolve) => {
    const stats = (values) => {
      const sorted = values.slice().sort((a, b) => a - b);
      const mean = sorted.reduce((a, b) => a + b, 0) / sorted.length;
      return {mean: +mean.toFixed(2), p95: +sorted[Math.floor(sorted.length * 0.95)].toFixed(2)};
    };
    window.tobarinFrameWork = [];
    const times = [];
    const end = performance.now() + s * 1000;
    function frame(t) {
      times.push(t);
      if (t < end) return window.tobarinTestFrame(frame);
      const gaps = times.slice(1).map((x, i) => x - times[i]);
      resolve({frames: gaps.length, work: stats(window.tobarinFrameWork), interval: stats(gaps)});
    }
    window.tobarinTestFrame(frame);
  }), seconds);
}

// Volume 10's game (a friend behind the door): three stages, each a knock, the question and the
// right button blinking with the friend's voice; that button tapped, then the end popup.
async function playDoorFriend(app) {
  const pageComponent = 'vemo_b_kor_game_10_p02';
  const started = async (name) => (await app.ok({cmd: 'sounds'})).sounds.filter((s) => s.name === name).length;
  await app.untilActive('Page_0/Next_Glow', 60);
  await app.tap('Page_0/Next_Btn');
  await app.untilActive('Page_1', 30);
  for (let stage = 0; stage < 3; stage++) {
    await app.until(`the knock of stage ${stage}`, async () => (await started(`Fx_Knock${stage + 1}`)) > 0, 30);
    assert.equal(await app.get('*/Page_1', pageComponent, 'm_iStage'), stage);
    const correct = await app.get('*/Page_1', pageComponent, 'm_iCorrectIndex');
    await app.untilActive(`Page_1/Highlight_${correct}`, 30);
    await app.tap(`Page_1/Answer_${correct}`);
    await app.until(`the door of stage ${stage} opening`,
                    async () => !(await app.get('Page_1/Answer_0', 'Button', 'interactable')), 10);
  }
  await app.untilActive('Page_1/EndPopup', 60);
}

// Volume 4's colouring page: the hat's crown coloured, the picture finished and saved; the page
// hands the saved picture over as a download. Returns the download.
async function colourAndSave(page, app) {
  const book4 = 'Page_0/Items/Book_04';
  await app.tap(`${book4}/Download_Btn`);
  await app.untilActive(`${book4}/Play_Btn`, 180);
  await app.tap(`${book4}/Play_Btn`);
  await app.untilScene('vemo_b_kor_Contaner', 60);
  await app.untilActive('*/Next_Glow', 60);
  await app.tap('*/Next_Btn');
  await app.untilActive('Page_1', 30);
  await page.waitForTimeout(200);
  await app.tap('SelectPanel/Select_1');
  await app.untilActive('UIController/Brush_3', 30);
  await page.waitForTimeout(3500);  // the picture comes in before the brushes take a touch
  await app.tap('UIController/Brush_3');
  await page.waitForTimeout(200);
  await app.tap('Item_hat/Region_crown');
  await app.untilActive('*/Complete_Btn', 30);
  await app.tap('*/Complete_Btn');
  await app.untilActive('*/Save_Btn', 30);
  await page.waitForTimeout(300);
  const download = page.waitForEvent('download', {timeout: 30000});
  await app.tap('*/Save_Btn');
  const saved = await app.until('the saved message', async () => (await app.ok({cmd: 'dialog'})).dialog, 30);
  assert.equal(saved.message, '이미지가 저장되었습니다.');
  await app.ok({cmd: 'dialog_press', button: '확인'});
  return download;
}

test('from the start page through a downloaded game to a reload that keeps it', {timeout: 15 * 60 * 1000}, async (t) => {
  assert.ok(fs.existsSync(path.join(site, 'tobarin.html')), `no site in ${site} (scripts/web-build)`);
  fs.mkdirSync(shots, {recursive: true});
  const server = await startWebServe(site);
  const browser = await launch();
  t.after(async () => {
    await browser.close();
    server.stop();
  });
  // A tablet: touch, 4:3. One context for the whole test, so IndexedDB outlives the reload.
  const context = await browser.newContext({viewport: {width: 1024, height: 768}, hasTouch: true, acceptDownloads: true});
  await context.addInitScript(timeFrames);
  await context.addInitScript(trackSound);
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(String(e)));
  await page.goto(`${server.origin}/`);
  assert.equal(await page.evaluate(() => crossOriginIsolated), true, 'the page is cross-origin isolated (threads)');
  // Add to home screen: the page's manifest and the icons it names.
  const manifest = await page.evaluate(async () => {
    const link = document.querySelector('link[rel=manifest]');
    const m = await (await fetch(link.href)).json();
    const icons = await Promise.all(m.icons.map(async (icon) => {
      const r = await fetch(new URL(icon.src, link.href));
      return `${icon.sizes} ${r.status} ${r.headers.get('content-type')}`;
    }));
    return {name: m.name, display: m.display, icons};
  });
  assert.deepEqual(manifest, {name: '토바린 한글', display: 'fullscreen',
                              icons: ['192x192 200 image/png', '512x512 200 image/png']});
  await page.waitForSelector('#start.ready', {timeout: 120000});
  await page.screenshot({path: path.join(shots, 'start_1024x768.png')});
  const app = new PageApp(page);

  const sound = await startToHome(page, app, 'home_1024x768.png');
  assert.ok(sound.length > 0 && sound.every((s) => s === 'running'), `sound runs after the tap: ${sound}`);
  assert.deepEqual(await app.send({cmd: 'step', frames: 1}), {ok: false, error: 'real clock'});
  await toShelf(page, app, 'shelf_1024x768.png');
  const shelfFrames = await frameTimes(page, 3);

  assert.ok(await app.active(`${book}/Download_Btn`), 'volume 10 is offered for download');
  await app.tap(`${book}/Download_Btn`);
  await app.untilActive(`${book}/Play_Btn`, 180);
  await app.tap('Sound_Toggle/On');
  await app.untilActive('Sound_Toggle/Off', 10);

  await app.tap(`${book}/Play_Btn`);
  await app.untilScene('vemo_b_kor_Contaner', 60);
  await app.untilActive('vemo_b_kor_game_10', 60);
  await playDoorFriend(app);
  await page.screenshot({path: path.join(shots, 'game_10_end_1024x768.png')});
  const gameFrames = await frameTimes(page, 3);
  const memory = await page.evaluate(() => ({
    wasmHeapMB: +(Module.wasmMemory.buffer.byteLength / 1048576).toFixed(1),
    jsHeapMB: performance.memory ? +(performance.memory.usedJSHeapSize / 1048576).toFixed(1) : null,
  }));
  t.diagnostic(`frames on the shelf: ${JSON.stringify(shelfFrames)}; in game 10: ${JSON.stringify(gameFrames)}`);
  t.diagnostic(`memory in game 10: ${JSON.stringify(memory)}`);

  // The child's picture: saved in the data folder and offered as a browser download.
  await app.tap('Back_Btn');
  await app.untilScene('vemo_b_kor_Main', 60);
  const download = await colourAndSave(page, app);
  assert.match(download.suggestedFilename(), /\.png$/);
  const picture = path.join(shots, 'saved_picture.png');
  await download.saveAs(picture);
  assert.deepEqual([...fs.readFileSync(picture).subarray(0, 8)], [0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);
  await app.tap('Back_Btn');
  await app.untilScene('vemo_b_kor_Main', 60);

  // Everything the app wrote is in IndexedDB before the tab goes.
  await app.until('the data folder copied to IndexedDB', () => page.evaluate(() => !Module.tobarinSyncPending()), 30);
  await page.setViewportSize({width: 1920, height: 1080});
  await page.reload();
  await startToHome(page, app, 'home_1920x1080.png', {soundless: true});
  await toShelf(page, app, 'shelf_1920x1080.png');
  t.diagnostic(`frames on the shelf at 1920×1080: ${JSON.stringify(await frameTimes(page, 3))}`);
  assert.ok(await app.active(`${book}/Play_Btn`), 'volume 10 is still installed after the reload');
  assert.ok(await app.active('Sound_Toggle/Off'), 'the sound setting is kept');
  assert.equal(await app.active('Sound_Toggle/On'), false);
  assert.deepEqual(errors, [], 'no uncaught errors in the page');
});
