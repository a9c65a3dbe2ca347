// A stand-in for the phone's vibration under node: every call's pattern is kept in order.
globalThis.vibrations = [];
Object.defineProperty(globalThis, "navigator", {
  value: { vibrate: function (pattern) { globalThis.vibrations.push(pattern); return true; } },
  configurable: true,
});
