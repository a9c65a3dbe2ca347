// The page-side half of WebDataFolder, linked with --js-library: the user data folder's files
// kept across visits in two stores that fail apart. The progress files go to the page's local
// storage at each write (synchronous, so a tab closed right after a save keeps it); the
// analytics files go to IndexedDB in the background. Nothing here knows what the files hold.
mergeInto(LibraryManager.library, {
  $skyhostData: {
    READ_ATTEMPTS: 3,
    RETRY_MS: 300,
    OPEN_TIMEOUT_MS: 3000,
    DATABASE: 'skyhost-analytics',
    FILES: 'files',
    root: '',         // the folder
    progress: [],     // paths of the progress files
    takenOver: [],    // progress files read from an earlier build's store, to be kept in this one
    analytics: [],    // paths of the analytics files
    // A store is written only once it was read: writing one whose copy could not be read would
    // replace what the player has with this visit's defaults.
    progressKept: false,
    database: null,   // the analytics store, once read
    unsaved: {},      // analytics paths written since their last copy
    copying: false,
    told: {},         // problems already reported, each said once

    tellOnce: function(problem, text) {
      if (skyhostData.told[problem]) return;
      skyhostData.told[problem] = true;
      err('skyhost: ' + text);
    },

    // Runs `attempt(succeeded, failed)` until it succeeds or has failed READ_ATTEMPTS times.
    retry: function(what, attempt, done) {
      var tries = 0;
      var again = function() {
        attempt(function() { done(true); }, function(error) {
          tries += 1;
          err('skyhost: ' + what + ' could not be read (' + error + '), attempt ' + tries + ' of ' + skyhostData.READ_ATTEMPTS);
          if (tries < skyhostData.READ_ATTEMPTS) setTimeout(again, skyhostData.RETRY_MS);
          else done(false);
        });
      };
      again();
    },

    progressKey: function(path) { return 'skyhost:' + path; },

    readProgress: function(succeeded, failed) {
      try {
        var found = [];
        skyhostData.progress.forEach(function(path) {
          var text = localStorage.getItem(skyhostData.progressKey(path));
          if (text !== null) found.push([path, text]);
        });
        // Only once every file was read, so a failure never leaves half of the progress in.
        found.forEach(function(entry) { FS.writeFile(entry[0], entry[1]); });
        if (found.length > 0) succeeded();
        else skyhostData.takeOverEarlierProgress(succeeded);
      } catch (e) {
        failed(e);
      }
    },

    // Earlier builds kept the whole folder in IndexedDB through emscripten's IDBFS (a database
    // named after the folder, one record per file); a game saved there is taken over once, and
    // that database is left as it is. Nothing found, or nothing readable, is a game not begun.
    takeOverEarlierProgress: function(done) {
      var finished = false;
      var finish = function(database) {
        if (finished) return;
        finished = true;
        if (database) database.close();
        done();
      };
      setTimeout(finish, skyhostData.OPEN_TIMEOUT_MS);
      try {
        var request = indexedDB.open(skyhostData.root, 21);
        // No such database: the open is called off, so none is made.
        request.onupgradeneeded = function() { request.transaction.abort(); };
        request.onerror = function() { finish(null); };
        request.onsuccess = function() {
          var database = request.result;
          try {
            var reading = database.transaction('FILE_DATA', 'readonly');
            var store = reading.objectStore('FILE_DATA');
            var taken = [];
            skyhostData.progress.forEach(function(path) {
              var entry = store.get(path);
              entry.onsuccess = function() { if (entry.result && entry.result.contents) taken.push([path, entry.result.contents]); };
            });
            reading.oncomplete = function() {
              taken.forEach(function(found) { FS.writeFile(found[0], found[1]); });
              skyhostData.takenOver = taken.map(function(found) { return found[0]; });
              finish(database);
            };
            reading.onabort = function() { finish(database); };
          } catch (e) {
            finish(database);
          }
        };
      } catch (e) {
        finish(null);
      }
    },

    saveProgress: function(path) {
      if (!skyhostData.progressKept) return;
      try {
        localStorage.setItem(skyhostData.progressKey(path), FS.readFile(path, {encoding: 'utf8'}));
      } catch (e) {
        skyhostData.tellOnce('progress', 'the game cannot be saved (' + e + ')');
        if (Module['showNotice']) Module['showNotice']('This game cannot be saved in this browser right now (its storage refused). Progress lasts until the page closes.');
      }
    },

    openDatabase: function(succeeded, failed) {
      var settled = false;
      var settle = function(then, value) { if (!settled) { settled = true; then(value); } };
      // A store held by another tab mid-upgrade can stall the open; that counts as a failure.
      var timer = setTimeout(function() { settle(failed, 'no answer in ' + skyhostData.OPEN_TIMEOUT_MS + ' ms'); }, skyhostData.OPEN_TIMEOUT_MS);
      try {
        var request = indexedDB.open(skyhostData.DATABASE, 1);
        request.onupgradeneeded = function() { request.result.createObjectStore(skyhostData.FILES); };
        request.onerror = function() { clearTimeout(timer); settle(failed, request.error); };
        request.onsuccess = function() { clearTimeout(timer); settle(succeeded, request.result); };
      } catch (e) {
        clearTimeout(timer);
        settle(failed, e);
      }
    },

    readAnalytics: function(succeeded, failed) {
      skyhostData.openDatabase(function(database) {
        try {
          var reading = database.transaction(skyhostData.FILES, 'readonly');
          var store = reading.objectStore(skyhostData.FILES);
          var found = [];
          skyhostData.analytics.forEach(function(path) {
            var request = store.get(path);
            request.onsuccess = function() { if (typeof request.result === 'string') found.push([path, request.result]); };
          });
          reading.oncomplete = function() {
            found.forEach(function(entry) { FS.writeFile(entry[0], entry[1]); });
            skyhostData.database = database;
            succeeded();
          };
          reading.onabort = function() { database.close(); failed(reading.error); };
        } catch (e) {
          database.close();
          failed(e);
        }
      }, failed);
    },

    // One copy at a time, of every analytics file written since the last one; a write during a
    // copy is taken by the next.
    copyAnalytics: function() {
      var paths = Object.keys(skyhostData.unsaved);
      if (!skyhostData.database || skyhostData.copying || paths.length === 0) return;
      skyhostData.unsaved = {};
      skyhostData.copying = true;
      var finished = function(error) {
        skyhostData.copying = false;
        if (error) {
          // Kept for the next write's copy: a full disk may have room later.
          paths.forEach(function(path) { skyhostData.unsaved[path] = true; });
          skyhostData.tellOnce('analytics', 'analytics events cannot be kept (' + error + ')');
          return;
        }
        skyhostData.copyAnalytics();
      };
      try {
        var writing = skyhostData.database.transaction(skyhostData.FILES, 'readwrite');
        var store = writing.objectStore(skyhostData.FILES);
        paths.forEach(function(path) {
          if (FS.analyzePath(path).exists) store.put(FS.readFile(path, {encoding: 'utf8'}), path);
          else store.delete(path);
        });
        writing.oncomplete = function() { finished(null); };
        writing.onabort = function() { finished(writing.error || 'the copy was abandoned'); };
      } catch (e) {
        finished(e);
      }
    },

    // The page is going away or out of sight: nothing written may wait.
    flushAll: function() {
      skyhostData.progress.forEach(function(path) { if (FS.analyzePath(path).exists) skyhostData.saveProgress(path); });
      skyhostData.copyAnalytics();
    },
  },

  skyhost_mountDataFolder__deps: ['$FS', '$skyhostData'],
  skyhost_mountDataFolder__postset: 'Module["savingData"] = function() { return skyhostData.copying || Object.keys(skyhostData.unsaved).length > 0; };',
  skyhost_mountDataFolder: function(folder, progressNames, analyticsNames, ready) {
    var root = UTF8ToString(folder);
    skyhostData.root = root;
    var pathsOf = function(names) {
      return UTF8ToString(names).split('\n').filter(Boolean).map(function(name) { return root + '/' + name; });
    };
    skyhostData.progress = pathsOf(progressNames);
    skyhostData.analytics = pathsOf(analyticsNames);
    FS.mkdirTree(root);
    document.addEventListener('visibilitychange', function() { if (document.visibilityState === 'hidden') skyhostData.flushAll(); });
    window.addEventListener('pagehide', skyhostData.flushAll);

    skyhostData.retry('the saved game', skyhostData.readProgress, function(read) {
      skyhostData.progressKept = read;
      skyhostData.takenOver.forEach(skyhostData.saveProgress);
      if (!read && Module['showNotice']) {
        Module['showNotice']('Your saved game could not be read, so this visit starts from the first level and will not be saved; what you saved before is left as it was. Reload the page to try again.');
      }
      skyhostData.retry('the analytics events', skyhostData.readAnalytics, function(read) {
        if (!read) err('skyhost: analytics events of this visit last until the page closes');
        {{{ makeDynCall('v', 'ready') }}}();
      });
    });
  },

  skyhost_dataFileWritten__deps: ['$skyhostData'],
  skyhost_dataFileWritten: function(file) {
    var path = UTF8ToString(file);
    if (skyhostData.progress.indexOf(path) >= 0) {
      skyhostData.saveProgress(path);
    } else if (skyhostData.database && skyhostData.analytics.indexOf(path) >= 0) {
      skyhostData.unsaved[path] = true;
      skyhostData.copyAnalytics();
    }
  },
});
