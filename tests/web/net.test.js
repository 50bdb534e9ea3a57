// The browser build's HTTP client (the engine's web/ files) in Chromium against scripts/web-serve:
// GET, POST, a missing file, a download cut off after its first range and continued, a kept part
// of another version started over, a download queued behind another, and the data folder kept
// in IndexedDB across a reload.
'use strict';

const assert = require('node:assert/strict');
const crypto = require('crypto');
const fs = require('fs');
const path = require('path');
const {test} = require('node:test');
const {launch, root, startWebServe} = require('./page');

const checkDir = process.env.TOBARIN_WEB_NET_CHECK || path.join(root, 'build-web', 'net_check');
const build = process.env.TOBARIN_BUILD_DIR || path.join(root, 'build');
const bundlePath = '/content/08/vemo_b_kor_game_08.bundle';

async function runCheck(page, origin) {
  await page.goto(`${origin}/net_check.html?bundle=${encodeURIComponent(bundlePath)}`);
  await page.waitForSelector('#start.ready', {timeout: 60000});
  await page.click('#start-button');
  await page.waitForFunction(() => window.netCheck, null, {timeout: 120000});
  await page.waitForFunction(() => !Module.tobarinSyncPending(), null, {timeout: 30000});
  return page.evaluate(() => window.netCheck);
}

test('the page\'s HTTP client: ranges, resume, If-Range, queues, IndexedDB', {timeout: 5 * 60 * 1000}, async (t) => {
  assert.ok(fs.existsSync(path.join(checkDir, 'net_check.html')), `no ${checkDir}/net_check.html (scripts/web-build)`);
  const bundle = fs.readFileSync(path.join(build, 'content-server', bundlePath));
  assert.ok(bundle.length > 2 * 1024 * 1024, 'the bundle spans more than one 2 MB range');
  const sha = crypto.createHash('sha256').update(bundle).digest('hex');

  const server = await startWebServe(checkDir);
  const browser = await launch();
  t.after(async () => {
    await browser.close();
    server.stop();
  });
  const page = await (await browser.newContext()).newPage();
  const first = await runCheck(page, server.origin);

  assert.deepEqual(first.found_at_start, []);
  assert.equal(first.get.status, 200);
  assert.match(first.get.text, /"Version"/);
  assert.equal(first.get.error, '');
  assert.equal(first.post_404.status, 404);
  assert.match(first.post_404.error, /404/);
  assert.equal(first.download_404.status, 404);
  assert.equal(first.download_404.file_exists, false);

  assert.equal(first.cancelled.error, 'cancelled');
  assert.equal(first.cancelled.file_exists, false);
  assert.equal(first.resumed.error, '');
  assert.equal(first.resumed.resumed_from % (2 * 1024 * 1024), 0, 'whole ranges were kept');
  assert.ok(first.resumed.resumed_from >= 2 * 1024 * 1024, `it continued the kept part (${first.resumed.resumed_from})`);
  assert.equal(first.resumed.sha256, sha, 'the digest covers the kept part and the rest');
  assert.equal(first.resumed.received, bundle.length);
  assert.equal(first.resumed.part_exists, false);

  assert.equal(first.stale_part.error, '');
  assert.equal(first.stale_part.resumed_from, 0, 'a part of another version is not continued');
  assert.equal(first.stale_part.sha256, sha);
  assert.equal(first.after.error, '');
  assert.equal(first.after.file_exists, true);

  // The tab goes; the next visit finds the downloads in IndexedDB.
  await page.reload();
  const second = await runCheck(page, server.origin);
  for (const name of ['cut.bundle', 'stale.bundle', 'after.json']) {
    assert.ok(second.found_at_start.includes(name), `${name} outlived the reload: ${second.found_at_start}`);
  }
});
