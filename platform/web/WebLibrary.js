// The page-side half of the browser platform, linked with --js-library: the page address's
// switches and numbers, messages on the page and word of the first drawn frame. The C++ side is
// WebPage; the user data folder's half is WebDataFolder.js.
mergeInto(LibraryManager.library, {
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
