// The browser build in Debian's Chromium (Playwright drives it over CDP) against scripts/web-serve
// on loopback, and the automation protocol answered by the page (window.tobarinAutomation).
'use strict';

const {spawn, execFileSync} = require('child_process');
const path = require('path');
const readline = require('readline');
const {chromium} = require('playwright-core');

const root = path.resolve(__dirname, '..', '..');

// scripts/web-serve on a free port; resolves with its origin and a stop function.
function startWebServe(site) {
  return new Promise((resolve, reject) => {
    const child = spawn(process.execPath, [path.join(root, 'scripts', 'web-serve'), '--site', site, '--port', '0'],
                        {stdio: ['ignore', 'pipe', 'inherit']});
    child.on('error', reject);
    child.on('exit', (code) => reject(new Error(`web-serve ended (${code}) before it gave its address`)));
    readline.createInterface({input: child.stdout}).once('line', (line) => {
      child.removeAllListeners('exit');
      resolve({origin: line.trim().replace(/\/$/, ''), stop: () => child.kill('SIGTERM')});
    });
  });
}

// Debian's Chromium, as found on PATH.
function chromiumPath() {
  return execFileSync('sh', ['-c', 'command -v chromium'], {encoding: 'utf8'}).trim();
}

async function launch() {
  const args = ['--autoplay-policy=user-gesture-required', '--enable-unsafe-swiftshader', '--use-angle=swiftshader'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');  // Chromium refuses root otherwise
  return chromium.launch({executablePath: chromiumPath(), headless: true, args});
}

// The automation protocol through the page.
class PageApp {
  constructor(page) {
    this.page = page;
  }
  async send(request) {
    const line = await this.page.evaluate((l) => window.tobarinAutomation(l), JSON.stringify(request));
    return JSON.parse(line);
  }
  async ok(request) {
    const reply = await this.send(request);
    if (!reply.ok) throw new Error(`${JSON.stringify(request)} → ${JSON.stringify(reply)}`);
    return reply;
  }
  // Polls `probe` (the page runs on the real clock) until it answers truthy; the last answer
  // goes into the error when it never does.
  async until(what, probe, seconds = 60) {
    const end = Date.now() + seconds * 1000;
    let last;
    while (Date.now() < end) {
      last = await probe();
      if (last) return last;
      await this.page.waitForTimeout(100);
    }
    throw new Error(`timed out after ${seconds} s waiting for ${what} (last: ${JSON.stringify(last)})\n` +
                    `the app's last log lines:\n${await this.lastLogLines(40)}`);
  }
  async lastLogLines(count) {
    const reply = await this.send({cmd: 'logs', since: 0}).catch((e) => ({lines: [String(e)]}));
    return (reply.lines || [JSON.stringify(reply)]).slice(-count).join('\n');
  }
  async scene() {
    return (await this.ok({cmd: 'scene'})).name;
  }
  untilScene(name, seconds) {
    return this.until(`scene ${name}`, async () => (await this.scene()) === name, seconds);
  }
  async active(objectPath) {
    const reply = await this.send({cmd: 'find', path: objectPath});
    return reply.ok && reply.objects.length > 0 && reply.objects[0].active;
  }
  untilActive(objectPath, seconds) {
    return this.until(objectPath, () => this.active(objectPath), seconds);
  }
  tap(objectPath) {
    return this.ok({cmd: 'tap', path: objectPath});
  }
  async get(objectPath, component, field) {
    return (await this.ok({cmd: 'get', path: objectPath, component, field})).value;
  }
}

module.exports = {PageApp, launch, root, startWebServe};
