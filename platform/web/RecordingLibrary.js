// The page-side half of WebRecording, linked with --js-library: the "Save recording" button,
// which downloads the session recorded so far as a text file, and Module.recording(), which
// gives automation the same text.
mergeInto(LibraryManager.library, {
  skyhost_offerRecording__deps: ['$FS'],
  skyhost_offerRecording: function(path) {
    var file = UTF8ToString(path);
    var recording = function() {
      Module['_skyhost_flushRecording']();
      return FS.readFile(file, {encoding: 'utf8'});
    };
    Module['recording'] = recording;

    var save = document.createElement('button');
    save.id = 'save-recording';
    save.type = 'button';
    save.textContent = 'Save recording';
    save.style.cssText = 'position:fixed;right:8px;bottom:calc(8px + env(safe-area-inset-bottom));z-index:10;' +
      'padding:8px 12px;border:0;border-radius:16px;background:rgba(33,53,105,0.8);color:#fff;' +
      'font:600 14px system-ui,sans-serif;';
    save.addEventListener('click', function() {
      var link = document.createElement('a');
      link.href = URL.createObjectURL(new Blob([recording()], {type: 'text/plain'}));
      link.download = 'skyhost-recording.txt';
      document.body.appendChild(link);
      link.click();
      link.remove();
      setTimeout(function() { URL.revokeObjectURL(link.href); }, 10000);
    });
    document.body.appendChild(save);
  },
});
