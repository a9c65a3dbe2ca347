// The page-side half of WebLaterFiles, linked with --js-library: fetches skyhost-later.json
// (each file's text by its path in the asset folder), writes the files into the folder and
// calls back. A failed download is tried again, each wait twice the last (up to half a minute),
// until it comes; from the third failure the page says so. The game plays on meanwhile, and a
// level waiting for its scene goes on once it is in.
mergeInto(LibraryManager.library, {
  skyhost_fetchLaterFiles__deps: ['$FS'],
  skyhost_fetchLaterFiles: function(folder, arrived) {
    var root = UTF8ToString(folder);
    var FIRST_RETRY_MS = 1000;
    var LONGEST_RETRY_MS = 30000;
    var TRIES_BEFORE_TELLING = 3;
    var tries = 0;
    var attempt = function() {
      fetch('skyhost-later.json').then(function(response) {
        if (!response.ok) throw new Error('HTTP ' + response.status);
        return response.json();
      }).then(function(files) {
        Object.keys(files).forEach(function(path) {
          var full = root + '/' + path;
          FS.mkdirTree(full.substring(0, full.lastIndexOf('/')));
          FS.writeFile(full, files[path]);
        });
        {{{ makeDynCall('v', 'arrived') }}}();
      }).catch(function(error) {
        tries += 1;
        var wait = Math.min(FIRST_RETRY_MS * Math.pow(2, tries - 1), LONGEST_RETRY_MS);
        err('skyhost: the later levels could not be downloaded (' + error.message + '); trying again in ' + wait + ' ms');
        if (tries === TRIES_BEFORE_TELLING && Module['showNotice']) {
          Module['showNotice']('The next levels could not be downloaded yet. Check the connection: the game keeps trying.');
        }
        setTimeout(attempt, wait);
      });
    };
    attempt();
  },
});
