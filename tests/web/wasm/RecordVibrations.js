// A stand-in for the phone's vibration under node, put before the program (--pre-js): every
// call's pattern is kept in order in globalThis.vibrations.
globalThis.vibrations = [];
Object.defineProperty(globalThis, "navigator", {
  value: { vibrate: function (pattern) { globalThis.vibrations.push(pattern); return true; } },
  configurable: true,
});
