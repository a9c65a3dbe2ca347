// The page-side half of the browser platform, linked with --js-library: lasting storage for the
// user data folder (IndexedDB through emscripten's IDBFS), the page address's switches and
// numbers, messages on the page and word of the first drawn frame. The C++ side is WebDataFolder and WebPage.
mergeInto(LibraryManager.library, {
  $skyhostSaving: {running: false, again: false, failed: false},

  skyhost_mountDataFolder__deps: ['$FS', '$IDBFS'],
  skyhost_mountDataFolder: function(path, ready) {
    var folder = UTF8ToString(path);
    var done = function() { {{{ makeDynCall('v', 'ready') }}}(); };
    try {
      FS.mkdirTree(folder);
      FS.mount(IDBFS, {}, folder);
    } catch (e) {
      err('skyhost: ' + folder + ' cannot keep files across visits (' + e + '); progress lasts until the page closes');
      done();
      return;
    }
    FS.syncfs(true, function(error) {
      if (error) err('skyhost: the saved game cannot be read (' + error + '); starting from defaults');
      done();
    });
  },

  // Saves run one at a time; a write during a save queues one more, so the last write is kept.
  skyhost_flushDataFolder__deps: ['$FS', '$skyhostSaving'],
  skyhost_flushDataFolder__postset: 'Module["savingData"] = function() { return skyhostSaving.running; };',
  skyhost_flushDataFolder: function() {
    if (skyhostSaving.running) {
      skyhostSaving.again = true;
      return;
    }
    skyhostSaving.running = true;
    FS.syncfs(false, function saved(error) {
      // Said once: storage that fails (a private window, a full disk) fails at every write.
      if (error && !skyhostSaving.failed) err('skyhost: the game cannot be saved (' + error + '); progress lasts until the page closes');
      skyhostSaving.failed = skyhostSaving.failed || !!error;
      if (skyhostSaving.again) {
        skyhostSaving.again = false;
        FS.syncfs(false, saved);
        return;
      }
      skyhostSaving.running = false;
    });
  },

  skyhost_pageFlag: function(name) {
    var value = new URLSearchParams(location.search).get(UTF8ToString(name));
    return value === '1' || value === 'true' ? 1 : 0;
  },

  skyhost_pageNumber: function(name, lowest, highest, out) {
    var key = UTF8ToString(name);
    var value = new URLSearchParams(location.search).get(key);
    if (value === null) return 0;
    if (!/^[0-9]+$/.test(value) || Number(value) < lowest || Number(value) > highest) {
      err('skyhost: ?' + key + '= takes a whole number from ' + lowest + ' to ' + highest + ', not "' + value + '"; ignored');
      return 0;
    }
    HEAP32[out >> 2] = Number(value);
    return 1;
  },

  skyhost_showMessage: function(text) {
    var message = UTF8ToString(text);
    err('skyhost: ' + message);
    if (Module['showMessage']) Module['showMessage'](message);
  },

  skyhost_firstFrameDrawn: function() {
    performance.mark('skyhost-first-frame');
    if (Module['onFirstFrame']) Module['onFirstFrame']();
  },
});
