// The page around the app (linked with --pre-js): the data folder kept in IndexedDB, the
// "tap to start" page that unlocks sound, and window.tobarinAutomation for outside tests.
// Worker threads load this file too; only the page's own thread does any of it.
if (typeof window !== 'undefined' && typeof document !== 'undefined') {
  (function () {
    const DATA = '/data';

    // Every AudioContext the app makes (SDL's) is resumed on the next gesture that may start
    // sound: touchend, pointerup, click or a key — never touchstart, which browsers do not
    // count for sound.
    const contexts = [];
    const NativeAudioContext = window.AudioContext || window.webkitAudioContext;
    if (NativeAudioContext) {
      const Tracked = function (...args) {
        const context = new NativeAudioContext(...args);
        contexts.push(context);
        return context;
      };
      Tracked.prototype = NativeAudioContext.prototype;
      window.AudioContext = Tracked;
      window.webkitAudioContext = Tracked;
    }
    function unlockSound() {
      for (const context of contexts) {
        if (context.state !== 'running') context.resume().catch(() => {});
      }
    }
    // What the page's sound contexts are doing ("running" once unlocked), for tests.
    Module.tobarinSoundStates = () => contexts.map((context) => context.state);
    for (const type of ['touchend', 'pointerup', 'click', 'keydown']) {
      document.addEventListener(type, unlockSound, {capture: true, passive: true});
    }

    // The data folder lives in IndexedDB: read in before main starts, written back whenever
    // the app says it changed (a download, an install, the preferences). One copy runs at a
    // time; a change during one is copied right after it.
    let syncing = false;
    let again = false;
    Module.tobarinSyncData = function () {
      if (syncing) {
        again = true;
        return;
      }
      syncing = true;
      FS.syncfs(false, (error) => {
        syncing = false;
        if (error) console.error('data folder: IndexedDB write failed', error);
        Module.tobarinSyncs = (Module.tobarinSyncs || 0) + 1;
        if (again) {
          again = false;
          Module.tobarinSyncData();
        }
      });
    };
    // True while a copy is running or asked for (a test waits for it before a reload).
    Module.tobarinSyncPending = () => syncing || again;

    Module.preRun = [].concat(Module.preRun || [], function () {
      FS.mkdir(DATA);
      FS.mount(IDBFS, {}, DATA);
      addRunDependency('data-folder');
      FS.syncfs(true, (error) => {
        if (error) console.error('data folder: IndexedDB read failed', error);
        removeRunDependency('data-folder');
      });
    });

    // main waits for the tap: sound may start from the first frame, and the intro plays heard.
    Module.noInitialRun = true;
    let started = false;
    function arguments_of_the_page() {
      const origin = window.location.origin;
      return (Module.tobarinArguments || []).concat([
        '--data-dir', DATA,
        '--storage-root', DATA + '/Pictures',
        '--service-url', origin,
        '--content-url', origin + '/content/',
      ]);
    }
    function start() {
      if (started) return;
      started = true;
      unlockSound();
      document.getElementById('start').hidden = true;
      Module.callMain(arguments_of_the_page());
    }
    const previousInitialized = Module.onRuntimeInitialized;
    Module.onRuntimeInitialized = function () {
      if (previousInitialized) previousInitialized();
      const button = document.getElementById('start-button');
      button.addEventListener('click', start);
      button.disabled = false;
      document.getElementById('start').classList.add('ready');
    };

    window.tobarinAutomation = function (line) {
      if (!started) return '{"ok":false,"error":"not started"}';
      return Module.ccall('tobarin_automation', 'string', ['string'], [String(line)]);
    };
  })();
}
