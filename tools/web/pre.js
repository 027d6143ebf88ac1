// The page's side of the game: saved data kept in the browser, the command line from the
// page's address, and what a browser asks of a game (sound after a touch, no page gestures).
var Module = typeof Module !== 'undefined' ? Module : {};

// The page's address may carry some of the game's options: ?autopilot (it drives every level
// started), ?autoplay (straight into the level, driven), ?headless (no drawing: for measuring),
// ?server=URL, ?level=N, ?train=N, ?scene=NAME.
Module.arguments = (function () {
  var args = [];
  var query = new URLSearchParams(window.location.search);
  ['autopilot', 'autoplay', 'headless'].forEach(function (name) {
    if (query.has(name)) args.push('--' + name);
  });
  ['server', 'level', 'train', 'scene'].forEach(function (name) {
    if (query.get(name)) args.push('--' + name, query.get(name));
  });
  return args;
})();

// Saved progress lives in the folder SDL gives as the player's, kept in IndexedDB: read before
// the game starts, written back at the end of every frame in which a file there changed.
var railrunData = '/libsdl/Quillon/RailRun';
var railrunDirty = false, railrunSyncing = true;  // nothing is written back before it is read
function railrunFlush() {
  if (!railrunDirty || railrunSyncing) return;
  railrunDirty = false;
  railrunSyncing = true;
  FS.syncfs(false, function (error) {
    railrunSyncing = false;
    if (error) console.warn('Saved data could not be written to the browser: ' + error);
    railrunFlush();
  });
}
Module.railrunFlush = railrunFlush;

// The game's own time in each frame (its CPU on the page's thread), for the measurements.
Module.railrunFrames = { count: 0, milliseconds: 0, longest: 0, started: 0 };
Module.preMainLoop = function () { Module.railrunFrames.started = performance.now(); };
Module.postMainLoop = function () {
  var frames = Module.railrunFrames, spent = performance.now() - frames.started;
  frames.count++;
  frames.milliseconds += spent;
  frames.longest = Math.max(frames.longest, spent);
  railrunFlush();
};
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdirTree(railrunData);
  FS.mount(IDBFS, {}, railrunData);
  ['write', 'unlink', 'rename', 'truncate', 'ftruncate', 'rmdir', 'mkdir'].forEach(function (name) {
    var original = FS[name];
    FS[name] = function () {
      railrunDirty = true;
      return original.apply(FS, arguments);
    };
  });
  addRunDependency('railrun-saved-data');
  FS.syncfs(true, function (error) {
    if (error) console.warn('Saved data could not be read from the browser: ' + error);
    railrunDirty = false;
    railrunSyncing = false;
    removeRunDependency('railrun-saved-data');
  });
});

// The browser starts sound only after the player's first touch; fullscreen and landscape are
// asked for then too, where the browser allows them.
function railrunFirstTouch() {
  var audio = Module.SDL2 && Module.SDL2.audioContext;
  if (audio && audio.state === 'suspended') audio.resume();
  if (!Module.railrunAskedFullscreen && window.matchMedia('(pointer: coarse)').matches &&
      !new URLSearchParams(window.location.search).has('nofullscreen')) {
    Module.railrunAskedFullscreen = true;
    var page = document.documentElement;
    if (page.requestFullscreen)
      page.requestFullscreen().then(function () {
        if (screen.orientation && screen.orientation.lock) return screen.orientation.lock('landscape');
      }).catch(function () {});
  }
}
['touchstart', 'mousedown', 'keydown'].forEach(function (type) {
  window.addEventListener(type, railrunFirstTouch, true);
});

// A hidden tab gets no animation frames, so the game stands still; its sound is held too.
document.addEventListener('visibilitychange', function () {
  var audio = Module.SDL2 && Module.SDL2.audioContext;
  if (document.hidden) {
    railrunFlush();
    if (audio) audio.suspend();
  } else if (audio) {
    audio.resume();
  }
});
window.addEventListener('pagehide', railrunFlush);
