// The page-side half of WebDataFolder, linked with --js-library: the user data folder's files
// kept across visits in stores that fail apart. Each write of a progress file goes to the page's
// local storage (synchronous, so a tab closed right after a save keeps it) and to an IndexedDB
// record in a strict-durability transaction, on disk once it completes (local storage reaches
// the disk only some seconds later, and a browser killed meanwhile loses it). Both keep a write
// counter beside the text, and a visit reads the newer of the two. A damaged progress file the
// game sets aside is kept in IndexedDB too, each copy under a key of its own. The analytics
// files go to an IndexedDB database of their own in the background. Nothing here knows what the
// files hold. The script is minified by the closure compiler, which renames every property it
// can: the names of stored records and of the browser's options are written quoted, so they stay.
mergeInto(LibraryManager.library, {
  $skyhostData: {
    READ_ATTEMPTS: 3,
    RETRY_MS: 300,
    OPEN_TIMEOUT_MS: 3000,
    DATABASE: 'skyhost-analytics',
    FILES: 'files',
    PROGRESS_DATABASE: 'skyhost-progress',
    SET_ASIDE: 'corrupt',  // damaged progress files: {path, text, keptAt}, each under a new key
    root: '',         // the folder
    progress: [],     // paths of the progress files
    takenOver: [],    // progress files read from an earlier build's store, to be kept in this one
    analytics: [],    // paths of the analytics files
    // A store is written only once it was read: writing one whose copy could not be read would
    // replace what the player has with this visit's defaults.
    progressKept: false,
    progressDatabase: null,  // the lasting progress store ({text, writes} by path), once read
    writes: 0,        // the progress write counter: the highest stored, then one more a write
    lastingWrites: 0, // progress writes to IndexedDB not yet complete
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
    writesKey: function(path) { return 'skyhost-writes:' + path; },

    // Each progress file as local storage holds it: {text, writes}, writes 0 for a save made
    // before the counter was kept.
    readLocalProgress: function() {
      var found = {};
      skyhostData.progress.forEach(function(path) {
        var text = window.localStorage.getItem(skyhostData.progressKey(path));
        if (text !== null) found[path] = {'text': text, 'writes': Number(window.localStorage.getItem(skyhostData.writesKey(path))) || 0};
      });
      return found;
    },

    upgradeProgress: function(database) {
      database.createObjectStore(skyhostData.FILES);
      database.createObjectStore(skyhostData.SET_ASIDE, {'autoIncrement': true});
    },

    isSavedFile: function(record) {
      return record && typeof record['text'] === 'string' && Number.isSafeInteger(record['writes']);
    },

    readProgress: function(succeeded, failed) {
      var local;
      try {
        local = skyhostData.readLocalProgress();
      } catch (e) {
        return failed(e);
      }
      var chooseNewest = function(lasting) {
        // Only once both stores were read, so a failure never leaves half of the progress in.
        var found = 0;
        skyhostData.progress.forEach(function(path) {
          var mine = local[path], kept = lasting[path];
          var newest = !skyhostData.isSavedFile(kept) || (mine && mine['writes'] >= kept['writes']) ? mine : kept;
          if (!newest) return;
          FS.writeFile(path, newest['text']);
          skyhostData.writes = Math.max(skyhostData.writes, newest['writes']);
          found += 1;
        });
        if (found > 0) succeeded();
        else skyhostData.takeOverEarlierProgress(succeeded);
      };
      // A browser with no IndexedDB at all has nothing newer kept there.
      if (typeof indexedDB === 'undefined') return chooseNewest({});
      skyhostData.openDatabase(skyhostData.PROGRESS_DATABASE, skyhostData.upgradeProgress, function(database) {
        skyhostData.readRecords(database, skyhostData.FILES, skyhostData.progress, function(lasting) {
          skyhostData.progressDatabase = database;
          chooseNewest(lasting);
        }, failed);
      }, failed);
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
              entry.onsuccess = function() { if (entry.result && entry.result['contents']) taken.push([path, entry.result['contents']]); };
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
      var text = FS.readFile(path, {encoding: 'utf8'});
      skyhostData.writes += 1;
      var writes = skyhostData.writes;
      var inLocalStorage = true;
      try {
        window.localStorage.setItem(skyhostData.progressKey(path), text);
        window.localStorage.setItem(skyhostData.writesKey(path), String(writes));
      } catch (e) {
        inLocalStorage = false;
        skyhostData.tellOnce('progress', 'the game cannot be saved in local storage (' + e + ')');
      }
      skyhostData.keepLasting(skyhostData.FILES, {'text': text, 'writes': writes}, path, function(error) {
        if (!error) return;
        skyhostData.tellOnce('lasting progress', 'the game cannot be saved in IndexedDB (' + error + ')');
        if (!inLocalStorage) {
          skyhostData.noticeOnce('cannot save', 'This game cannot be saved in this browser right now (its storage refused). Progress lasts until the page closes.');
        }
      });
    },

    // Says `text` to the player once, on the page and in the console.
    noticeOnce: function(problem, text) {
      if (skyhostData.told[problem]) return;
      skyhostData.tellOnce(problem, text);
      if (Module['showNotice']) Module['showNotice'](text);
    },

    // Writes `value` to the lasting progress store (under `key`, or a new key when there is
    // none); `done(error)` hears of it once the write is on disk, or why it is not.
    keepLasting: function(storeName, value, key, done) {
      var database = skyhostData.progressDatabase;
      if (!database) return done('there is no IndexedDB');
      skyhostData.lastingWrites += 1;
      var finished = function(error) {
        skyhostData.lastingWrites -= 1;
        done(error);
      };
      try {
        var writing = database.transaction(storeName, 'readwrite', {'durability': 'strict'});
        var store = writing.objectStore(storeName);
        if (key === undefined) store.add(value);
        else store.put(value, key);
        writing.oncomplete = function() { finished(null); };
        writing.onabort = function() { finished(writing.error || 'the write was abandoned'); };
        // Sent now rather than when the frame's work ends: the sooner it is on disk, the less a
        // browser killed right after the level can lose.
        if (writing.commit) writing.commit();
      } catch (e) {
        finished(e);
      }
    },

    // A progress file the game set aside as damaged: its copy (path + '.corrupt' and on).
    setAsideFrom: function(path) {
      return skyhostData.progress.filter(function(file) { return path.indexOf(file + '.corrupt') === 0; })[0];
    },

    // Keeps the damaged copy for good and tells the player, once, what it cost: the file the
    // game read in part is still there; one it could not read at all is gone.
    keepSetAside: function(path, file) {
      var record = {'path': path, 'text': FS.readFile(path, {encoding: 'utf8'}), 'keptAt': new Date().toISOString()};
      skyhostData.keepLasting(skyhostData.SET_ASIDE, record, undefined, function(error) {
        if (error) skyhostData.tellOnce('set aside', 'the damaged ' + path + ' could not be kept (' + error + ')');
      });
      // The game copies a file it read in part before writing it again without what it left out.
      skyhostData.noticeOnce('damaged', FS.analyzePath(file).exists
        ? 'A part of your saved game could not be read and was left out; the rest of your progress is kept.'
        : 'Your saved game could not be read, so the game starts again from the first level.');
    },

    // Opens the database `name`, made by `upgrade(database)` when it is new.
    openDatabase: function(name, upgrade, succeeded, failed) {
      var settled = false;
      var settle = function(then, value) { if (!settled) { settled = true; then(value); } };
      // A store held by another tab mid-upgrade can stall the open; that counts as a failure.
      var timer = setTimeout(function() { settle(failed, 'no answer in ' + skyhostData.OPEN_TIMEOUT_MS + ' ms'); }, skyhostData.OPEN_TIMEOUT_MS);
      try {
        var request = indexedDB.open(name, 1);
        request.onupgradeneeded = function() { upgrade(request.result); };
        request.onerror = function() { clearTimeout(timer); settle(failed, request.error); };
        request.onsuccess = function() { clearTimeout(timer); settle(succeeded, request.result); };
      } catch (e) {
        clearTimeout(timer);
        settle(failed, e);
      }
    },

    // The records of `keys` in `storeName`, by key, to `succeeded`; the database is closed on a failure.
    readRecords: function(database, storeName, keys, succeeded, failed) {
      try {
        var reading = database.transaction(storeName, 'readonly');
        var store = reading.objectStore(storeName);
        var found = {};
        keys.forEach(function(key) {
          var request = store.get(key);
          request.onsuccess = function() { if (request.result !== undefined) found[key] = request.result; };
        });
        reading.oncomplete = function() { succeeded(found); };
        reading.onabort = function() { database.close(); failed(reading.error); };
      } catch (e) {
        database.close();
        failed(e);
      }
    },

    readAnalytics: function(succeeded, failed) {
      var upgrade = function(database) { database.createObjectStore(skyhostData.FILES); };
      skyhostData.openDatabase(skyhostData.DATABASE, upgrade, function(database) {
        skyhostData.readRecords(database, skyhostData.FILES, skyhostData.analytics, function(found) {
          Object.keys(found).forEach(function(path) { if (typeof found[path] === 'string') FS.writeFile(path, found[path]); });
          skyhostData.database = database;
          succeeded();
        }, failed);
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
  skyhost_mountDataFolder__postset: 'Module["savingData"] = function() { return skyhostData.lastingWrites > 0 || skyhostData.copying || Object.keys(skyhostData.unsaved).length > 0; };',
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

    // Both stores are read at once; the game starts when both are in.
    var reading = 2;
    var oneRead = function() {
      reading -= 1;
      if (reading === 0) {{{ makeDynCall('v', 'ready') }}}();
    };
    skyhostData.retry('the saved game', skyhostData.readProgress, function(read) {
      skyhostData.progressKept = read;
      skyhostData.takenOver.forEach(skyhostData.saveProgress);
      if (!read && Module['showNotice']) {
        Module['showNotice']('Your saved game could not be read, so this visit starts from the first level and will not be saved; what you saved before is left as it was. Reload the page to try again.');
      }
      oneRead();
    });
    skyhostData.retry('the analytics events', skyhostData.readAnalytics, function(read) {
      if (!read) err('skyhost: analytics events of this visit last until the page closes');
      oneRead();
    });
  },

  skyhost_dataFileWritten__deps: ['$skyhostData'],
  skyhost_dataFileWritten: function(file) {
    var path = UTF8ToString(file);
    var setAsideFrom = skyhostData.setAsideFrom(path);
    if (skyhostData.progress.indexOf(path) >= 0) {
      skyhostData.saveProgress(path);
    } else if (setAsideFrom) {
      skyhostData.keepSetAside(path, setAsideFrom);
    } else if (skyhostData.database && skyhostData.analytics.indexOf(path) >= 0) {
      skyhostData.unsaved[path] = true;
      skyhostData.copyAnalytics();
    }
  },
});
