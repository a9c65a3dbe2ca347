// The page-side half of the browser's sound, linked with --js-library: a Web Audio context made
// (or woken) by the player's first touch, as browsers require, asleep while the page is hidden,
// whose audio callback pulls mono samples from the game's mixer (WebSpeakers).
// `Module.soundState()` tells automation whether the audio runs and how loud it has been since
// the last look.
mergeInto(LibraryManager.library, {
  $skyhostAudio: {context: null, framesPlayed: 0, loudest: 0},

  skyhost_startSpeakers__deps: ['$skyhostAudio'],
  skyhost_startSpeakers: function(sampleRate) {
    var audio = skyhostAudio;
    var blockFrames = 2048;
    function start() {
      var Context = window.AudioContext || window.webkitAudioContext;
      if (!Context) {
        err('skyhost: this browser has no Web Audio; the game stays silent');
        return;
      }
      audio.context = new Context({sampleRate: sampleRate});
      var node = audio.context.createScriptProcessor(blockFrames, 0, 1);
      node.onaudioprocess = function(event) {
        var out = event.outputBuffer.getChannelData(0);
        var at = Module['_skyhost_mixSound'](out.length) >> 2;
        if (!at) return;
        out.set(HEAPF32.subarray(at, at + out.length));
        audio.framesPlayed += out.length;
        for (var i = 0; i < out.length; ++i) audio.loudest = Math.max(audio.loudest, Math.abs(out[i]));
      };
      node.connect(audio.context.destination);
    }
    // Made inside the touch's own handler, so the browser lets it play.
    function unlock() {
      if (!audio.context) start();
      if (audio.context && audio.context.state !== 'running') audio.context.resume();
    }
    ['touchend', 'pointerup', 'keydown'].forEach(function(type) {
      document.addEventListener(type, unlock, true);
    });
    // A page put away (another tab, the phone locked) falls silent and comes back with its sound.
    document.addEventListener('visibilitychange', function() {
      if (!audio.context) return;
      if (document.hidden) audio.context.suspend();
      else audio.context.resume();
    });
    // Its fields quoted, so the minifier keeps the names automation reads.
    Module['soundState'] = function() {
      var state = {'running': !!audio.context && audio.context.state === 'running',
                   'framesPlayed': audio.framesPlayed, 'loudest': audio.loudest};
      audio.loudest = 0;
      return state;
    };
  },

  skyhost_speakersRunning__deps: ['$skyhostAudio'],
  skyhost_speakersRunning: function() {
    return skyhostAudio.context && skyhostAudio.context.state === 'running' ? 1 : 0;
  },
});
